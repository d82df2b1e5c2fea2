/*
 * Turns input events into lines that ScriptRunner can play back. record() picks the line for an
 * event, and the methods below it build the text; all of them end in write(), which first writes
 * the wait since the last line, counted from lastFrame_. open() has to come first, as write() does
 * nothing without a file, and close() adds the closing wait.
 */
#include "runtime/desktop/SessionRecorder.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace runtime {
namespace {

constexpr int kFramesPerSecond = 60;

// A float written so that it reads back as the same float.
std::string point(engine::Vec2 at) {
    // Nine significant digits are enough to tell any two 32-bit floats apart.
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", static_cast<double>(at.x),
                  static_cast<double>(at.y));
    return text;
}

} // namespace

// Closes the file without the closing wait, which only close() writes; after close() file_ is null
// and nothing is left to do.
SessionRecorder::~SessionRecorder() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool SessionRecorder::open(const std::string& path, std::uint64_t seed, std::int64_t clock,
                           bool headless, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr) {
        error = "cannot write the recording \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file_,
                 "# A recorded session of Mirumoko: seed %" PRIu64 ", wall clock from %" PRId64
                 ".\n"
                 "# Play it again on a copy of the data folder it started from:\n"
                 "#   mirumoko%s --seed %" PRIu64 " --clock %" PRId64 " --data DIR --script FILE\n",
                 seed, clock, headless ? " --headless" : "", seed, clock);
    std::fflush(file_);
    // Frames count from the start of the session, so a first input at frame 90 is written behind
    // "wait 1.500000".
    lastFrame_ = 0;
    quit_ = false;
    return true;
}

// Inputs with the same framesRun get no wait between them, so they play back in one frame too. An
// empty text writes the wait alone.
void SessionRecorder::write(std::uint64_t framesRun, const std::string& text) {
    if (file_ == nullptr) {
        return;
    }
    if (framesRun > lastFrame_) {
        // Whole frames: a wait of n/60 s, written to the microsecond, lasts n frames again.
        const std::uint64_t frames = framesRun - lastFrame_;
        // 61 frames give 1 second and 1 frame over: 1000000 / 60 is 16666 with 40 left, which
        // rounds up to "wait 1.016667". At most 59 frames are over, 983333 microseconds, so the
        // rounding never carries into the seconds. A wait rounded up is a little longer than its
        // frames; ScriptRunner's kEpsilon absorbs that, or it would last one frame more.
        std::fprintf(file_, "wait %" PRIu64 ".%06" PRIu64 "\n", frames / kFramesPerSecond,
                     (frames % kFramesPerSecond) * 1000000 / kFramesPerSecond +
                         ((frames % kFramesPerSecond) * 1000000 % kFramesPerSecond >= 30 ? 1 : 0));
        lastFrame_ = framesRun;
    }
    if (!text.empty()) {
        std::fprintf(file_, "%s\n", text.c_str());
    }
    std::fflush(file_);
}

void SessionRecorder::record(std::uint64_t framesRun, const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan:
        press(framesRun, event.location);
        break;
    case Kind::TouchMoved:
        move(framesRun, event.location);
        break;
    case Kind::TouchEnded:
        release(framesRun, event.location);
        break;
    case Kind::Scroll:
        wheel(framesRun, event.location, event.lines);
        break;
    case Kind::Back:
        line(framesRun, "key back");
        break;
    case Kind::Escape:
        line(framesRun, "key escape");
        break;
    case Kind::Accept:
        line(framesRun, "key enter");
        break;
    case Kind::Menu:
        line(framesRun, "key menu");
        break;
    case Kind::Background:
        line(framesRun, "background");
        break;
    case Kind::Foreground:
        line(framesRun, "foreground");
        break;
    case Kind::Close:
        line(framesRun, "quit");
        break;
    // lastFrame_ stays as it is, so the wait before the next line still covers the frames up to
    // here.
    case Kind::Fullscreen:
    case Kind::JumpClock:
    case Kind::RendererReset:
    case Kind::Redraw:
        break;
    }
}

void SessionRecorder::press(std::uint64_t framesRun, engine::Vec2 at) {
    write(framesRun, "press " + point(at));
}

void SessionRecorder::move(std::uint64_t framesRun, engine::Vec2 at) {
    write(framesRun, "move " + point(at));
}

void SessionRecorder::release(std::uint64_t framesRun, engine::Vec2 at) {
    write(framesRun, "release " + point(at));
}

void SessionRecorder::wheel(std::uint64_t framesRun, engine::Vec2 at, float lines) {
    char text[32];
    std::snprintf(text, sizeof text, " %.9g", static_cast<double>(lines));
    write(framesRun, "wheel " + point(at) + text);
}

// Only the first "quit" is written, since playback stops there and would not reach a second. quit_
// also tells close() to leave out the closing wait.
void SessionRecorder::line(std::uint64_t framesRun, const std::string& text) {
    if (text == "quit") {
        if (quit_) {
            return;
        }
        quit_ = true;
    }
    write(framesRun, text);
}

// std::to_string writes a minus but no plus, so the plus is added here: 600 gives "clock +600",
// -60 gives "clock -60".
void SessionRecorder::clock(std::uint64_t framesRun, std::int64_t seconds) {
    write(framesRun, "clock " + std::string(seconds >= 0 ? "+" : "") + std::to_string(seconds));
}

void SessionRecorder::close(std::uint64_t framesRun) {
    if (file_ == nullptr) {
        return;
    }
    if (!quit_) {
        // With the last line at frame 120 and the end at 300, this writes "wait 3.000000".
        write(framesRun, "");
    }
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace runtime
