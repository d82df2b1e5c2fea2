#pragma once

#include "engine/core/InputEvent.h"
#include "runtime/session/GameSession.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class WebCanvas;
class WebRenderer;
} // namespace engine

namespace platform {
class WebActivityHost;
}

namespace runtime::web {

// The game in a browser: the page's canvas and its WebGL renderer, Web Audio, the packed
// content at /resources and the writable folder at /save kept in the browser's IndexedDB, and
// the web host activity, around the one game session, which runs one frame per animation frame
// of the page. The session opens the saved folder as on the desktop: rolling copies in
// backups/, a corrupt file put back from its copy at the start. Every write that reached the
// writable folder (the copies and files moved aside with it) is copied to IndexedDB at the end of
// the frame it happened in, and once at the start; hiding the page runs the game's background
// handler at once, since a hidden page gets no animation frames.
class WebApplication {
public:
    static constexpr const char* kResources = "/resources";
    static constexpr const char* kWritable = "/save";
    // Where the page copies a file the player chose (in the page's memory, not kept).
    static constexpr const char* kChosenFile = "/tmp/mirumoko-chosen-file";

    WebApplication();
    WebApplication(const WebApplication&) = delete;
    WebApplication& operator=(const WebApplication&) = delete;
    ~WebApplication();

    // Makes the services and starts the game; false with the reason for the page.
    bool start(std::string& error);
    // One animation frame: the page's events, the game's frame, the saves copied out.
    void frame();
    bool hasEnded() const;
    // Another tab of the game takes the saves: this one saves what it has, as when hidden, and
    // from then on runs no frame and writes nothing.
    void handOver();

private:
    // The page was hidden or shown again: once each way, at once.
    void lifecycle(const engine::InputEvent& event);
    void syncSaves();
    void takeCopyResults();
    void publishScreen();

    GameSession session_;
    std::unique_ptr<engine::WebRenderer> renderer_;
    std::unique_ptr<engine::WebCanvas> canvas_;
    std::shared_ptr<platform::WebActivityHost> host_;
    std::vector<engine::InputEvent> events_;
    double lastFrame_ = 0;
    bool savesChanged_ = false;
    bool inBackground_ = false;
    bool endShown_ = false;
    bool handedOver_ = false;
    std::string shownScreen_;
    // Frame cost per screen, in milliseconds of the game's own work.
    struct Cost {
        std::uint64_t frames = 0;
        double total = 0;
        double worst = 0;
    };
    std::map<std::string, Cost> costs_;
};

} // namespace runtime::web
