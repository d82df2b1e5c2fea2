#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace runtime {

// The time each frame took, one line per frame, for measuring the whole program:
// "FRAME CPU_MS SINCE_START_MS SCREEN" where CPU_MS is the main thread's processor time spent
// on the frame (input, script, update and drawing; not the wait for the next one),
// SINCE_START_MS the wall time from the start of the run to the end of the frame and SCREEN
// the class of the running scene's first layer ("-" when there is none).
class FrameTimes {
public:
    FrameTimes() = default;
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;
    ~FrameTimes();

    // The clock starts when the log is made; with an empty path nothing is written. False
    // when the file cannot be made.
    bool open(const std::string& path);
    void frameBegins();
    bool enabled() const { return file_ != nullptr; }
    void frameEnds(std::uint64_t frame, const std::string& screen);

private:
    static double threadCpuMs();

    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double frameCpuStart_ = 0;
};

} // namespace runtime
