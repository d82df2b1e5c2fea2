#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/InputEvent.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace runtime {

// Writes every input of a session as a play script, each in the frame it came at: waits of
// whole frames between them, the finger as press / move / release, the keys, trips to the
// background and back, and moves of the wall clock. The header names the seed and the first
// second of the wall clock, so that --script with the same flags, on a copy of the data
// folder the session started from, plays it again to the same saved files. Each line reaches
// the file when it is written: a session that ends badly keeps what it did.
class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Opens (replaces) the file and writes the header; false with a reason when it cannot.
    bool open(const std::string& path, std::uint64_t seed, std::int64_t clock, bool headless,
              std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    // One input, before the frame after `framesRun` frames runs: its script line. The window
    // closed is "quit"; what the game never sees (fullscreen, a lost context, a redraw) and
    // the clock's jumps (see clock) write nothing.
    void record(std::uint64_t framesRun, const engine::InputEvent& event);
    void press(std::uint64_t framesRun, engine::Vec2 at);
    void move(std::uint64_t framesRun, engine::Vec2 at);
    void release(std::uint64_t framesRun, engine::Vec2 at);
    void wheel(std::uint64_t framesRun, engine::Vec2 at, float lines);
    // "key back", "background", "clock +600", "quit": a line without coordinates.
    void line(std::uint64_t framesRun, const std::string& text);
    void clock(std::uint64_t framesRun, std::int64_t seconds);

    // At the end of the session: the frames after the last input up to the end (unless the
    // session was quit: the game ends the same way again by itself), then closes the file.
    void close(std::uint64_t framesRun);

private:
    void write(std::uint64_t framesRun, const std::string& text);

    std::FILE* file_ = nullptr;
    std::uint64_t lastFrame_ = 0;
    bool quit_ = false;
};

} // namespace runtime
