#pragma once

#include <cstdio>
#include <string>

namespace engine {

// While it lives, whatever the libraries below SDL write straight to the terminal (Wayland's
// "XDG_RUNTIME_DIR is invalid", a graphics driver's warnings while a display is probed) goes to
// the log at debug level under `tag` instead, one line each, so that the game's own message is
// all the player reads. Where the terminal cannot be taken over it is left as it is.
class StderrToLog {
public:
    explicit StderrToLog(std::string tag);
    // Gives the terminal back, then logs what was caught.
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

private:
    std::string tag_;
    std::FILE* caught_ = nullptr; // a temporary file standing in for the terminal
    int terminal_ = -1;           // the terminal's descriptor, kept to give it back
};

} // namespace engine
