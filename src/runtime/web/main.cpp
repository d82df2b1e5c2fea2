#include "runtime/web/WebApplication.h"

#include "engine/backend/web/WebConsole.h"
#include "engine/core/Log.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

EM_JS(void, mirumoko_start_failed, (const char* reason),
      { Mirumoko.startFailed(UTF8ToString(reason)); });

// Lives as long as the page: the browser's animation frames call it.
std::unique_ptr<runtime::web::WebApplication>& theApplication() {
    static std::unique_ptr<runtime::web::WebApplication> application;
    return application;
}

void runFrame(void* application) {
    static_cast<runtime::web::WebApplication*>(application)->frame();
}

} // namespace

// The page's call when another tab of the game takes the saves (mirumoko-app.js).
extern "C" EMSCRIPTEN_KEEPALIVE void mirumoko_hand_over() {
    if (theApplication()) {
        theApplication()->handOver();
    }
}

int main() {
    // Before the first line: information as information, warnings as warnings.
    engine::WebConsole::install();
    std::unique_ptr<runtime::web::WebApplication>& application = theApplication();
    application = std::make_unique<runtime::web::WebApplication>();
    std::string error;
    if (!application->start(error)) {
        engine::logTagged(engine::LogLevel::Error, "runtime", "%s", error.c_str());
        mirumoko_start_failed(error.c_str());
        application.reset();
        return 1;
    }
    // The splash is drawn now, not an animation frame later; the page's animation frames run
    // the frames after it.
    application->frame();
    emscripten_set_main_loop_arg(runFrame, application.get(), 0, false);
    return 0;
}
