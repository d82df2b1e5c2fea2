/*
 * Logs the processor and wall time of each frame as a line of text. A null file_ means logging is
 * off and turns both frame calls into no-ops. The processor clock belongs to the calling thread,
 * so frameBegins() and frameEnds() must run in pairs on one thread.
 */
#include "runtime/desktop/FrameTimes.h"

#include <ctime>

namespace runtime {

FrameTimes::~FrameTimes() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool FrameTimes::open(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

double FrameTimes::threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void FrameTimes::frameBegins() {
    if (file_ != nullptr) {
        frameCpuStart_ = threadCpuMs();
    }
}

void FrameTimes::frameEnds(std::uint64_t frame, const std::string& screen) {
    if (file_ == nullptr) {
        return;
    }
    const double cpu = threadCpuMs() - frameCpuStart_;
    const double since =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    std::fprintf(file_, "%llu %.3f %.3f %s\n", static_cast<unsigned long long>(frame), cpu, since,
                 screen.empty() ? "-" : screen.c_str());
}

} // namespace runtime
