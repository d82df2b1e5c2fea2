// The floor the whole-program benchmarks measure the game against: plain SDL drawing one
// picture and one line of text into the game's 640 x 1136 frame, with nothing of the engine
// or the game. It opens the same window (or the same software canvas headless), loads one
// picture and one font, and draws them every frame at 60 frames a second, or waits for
// events without drawing ("--wait"). Frame times are written in the game's own format.
//
// mirumoko-floor --picture FILE --font FILE [--headless] [--wait] [--scale F] [--frames N]
//                [--seconds S] [--frame-times FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

// All drawing uses this 640 x 1136 coordinate space. The scale option only changes the window, and
// the headless canvas has exactly this size whatever the scale.
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// Both limits may be set, and whichever is reached first ends the run. With neither, a window run
// lasts until a quit event, and a headless run, which reads no events, has no end of its own.
struct Options {
    std::string picture;
    std::string font;
    std::string frameTimes;
    bool headless = false;
    bool wait = false;
    float scale = 0.5f;
    long frames = 0;    // 0: no limit
    double seconds = 0; // 0: no limit
};

// CPU time used so far by the calling thread, in milliseconds: 2 s and 500,000,000 ns give 2500.
// Only the difference between two calls matters, and time spent asleep does not count towards it.
double threadCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Flags that take a value consume the next argument through ++i. When such a flag comes last,
// hasValue is false and it falls through to the final branch, so "--frames" on its own at the end
// is refused like an unknown flag.
bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--wait") {
            options.wait = true;
        } else if (flag == "--picture" && hasValue) {
            options.picture = argv[++i];
        } else if (flag == "--font" && hasValue) {
            options.font = argv[++i];
        } else if (flag == "--frame-times" && hasValue) {
            options.frameTimes = argv[++i];
        } else if (flag == "--scale" && hasValue) {
            options.scale = std::strtof(argv[++i], nullptr);
        } else if (flag == "--frames" && hasValue) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (flag == "--seconds" && hasValue) {
            options.seconds = std::strtod(argv[++i], nullptr);
        } else {
            std::fprintf(stderr, "mirumoko-floor: unknown or incomplete argument \"%s\"\n",
                         flag.c_str());
            return false;
        }
    }
    // strtof gives 0 for text that is not a number, so a garbled scale is refused here too.
    // Garbled limits also become 0, but there 0 means no limit.
    if (options.picture.empty() || options.font.empty() || options.scale <= 0) {
        std::fprintf(stderr, "mirumoko-floor: needs --picture FILE and --font FILE\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    // Taken before SDL is set up, so the elapsed times in the log include start-up and the first
    // one shows how long the first frame took to arrive.
    const Clock::time_point start = Clock::now();
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }
    // A log that cannot be opened leaves a null pointer, and the run goes on without writing frame
    // times.
    std::FILE* log =
        options.frameTimes.empty() ? nullptr : std::fopen(options.frameTimes.c_str(), "w");

    // Headless starts no subsystem, so no display is needed; the software renderer works on a
    // plain surface. TTF_Init runs only once SDL_Init has succeeded.
    if (SDL_Init(options.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "mirumoko-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (options.headless) {
        // The renderer draws straight into this surface, so the surface has to outlive it.
        canvas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    } else {
        window = SDL_CreateWindow("Mirumoko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(kWidth * options.scale),
                                  static_cast<int>(kHeight * options.scale), SDL_WINDOW_RESIZABLE);
        renderer = window ? SDL_CreateRenderer(window, -1,
                                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                          : nullptr;
        if (renderer) {
            // Lets the drawing below keep its 640 x 1136 coordinates: at scale 0.5 the window is
            // 320 x 568 and everything is drawn at half size.
            SDL_RenderSetScale(renderer, options.scale, options.scale);
        }
    }
    // A null renderer or a failed load is carried forward as null, and the single check after the
    // text is made reports it.
    SDL_Texture* picture = renderer ? IMG_LoadTexture(renderer, options.picture.c_str()) : nullptr;
    TTF_Font* font = TTF_OpenFont(options.font.c_str(), 32);
    SDL_Texture* text = nullptr;
    int textWidth = 0;
    int textHeight = 0;
    if (font) {
        // The line is rasterised once and kept as a texture, so a frame pays only for copying it.
        // The surface is not needed after the upload, and freeing a null one does nothing.
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font, "みるもこ 0123456789", {255, 255, 255, 255});
        if (line && renderer) {
            textWidth = line->w;
            textHeight = line->h;
            text = SDL_CreateTextureFromSurface(renderer, line);
        }
        SDL_FreeSurface(line);
    }
    if (!renderer || !picture || !text) {
        std::fprintf(stderr, "mirumoko-floor: cannot set up: %s\n", SDL_GetError());
        return 1;
    }
    int pictureWidth = 0;
    int pictureHeight = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &pictureWidth, &pictureHeight);

    const auto interval = std::chrono::duration<double>(1.0 / 60);
    long frame = 0;
    bool running = true;
    while (running) {
        const Clock::time_point frameStart = Clock::now();
        const double cpuStart = threadCpuMs();
        SDL_Event event;
        if (!options.headless) {
            // The first pass skips the wait so the picture gets drawn once. Later the 100 ms limit
            // brings the loop round without events, so the frame and second limits are still
            // checked.
            if (options.wait && frame > 0) {
                // Nothing moves: sleep until the window has something to say.
                if (SDL_WaitEventTimeout(&event, 100) && event.type == SDL_QUIT) {
                    running = false;
                }
            }
            // Empties the queue on every pass, including whatever arrived behind the event that
            // ended the wait.
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) {
                    running = false;
                }
            }
        }
        if (!options.wait || frame == 0) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            // Centres the picture at its own size: a width of 600 gives x = 20, and one of 700
            // gives x = -30, cutting 30 off each side.
            const SDL_Rect where{(kWidth - pictureWidth) / 2, (kHeight - pictureHeight) / 2,
                                 pictureWidth, pictureHeight};
            SDL_RenderCopy(renderer, picture, nullptr, &where);
            const SDL_Rect line{(kWidth - textWidth) / 2, 100, textWidth, textHeight};
            SDL_RenderCopy(renderer, text, nullptr, &line);
            SDL_RenderPresent(renderer);
        }
        ++frame;
        // Written before the pacing sleep: the frame number counted from 1, this thread's CPU time
        // for the pass, and the wall time since start. Work done on other threads is not in the
        // CPU figure.
        if (log) {
            std::fprintf(log, "%ld %.3f %.3f floor\n", frame, threadCpuMs() - cpuStart,
                         std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        // Checked after the frame has been counted, so "--frames 1" draws exactly one frame.
        if ((options.frames > 0 && frame >= options.frames) ||
            (options.seconds > 0 &&
             std::chrono::duration<double>(Clock::now() - start).count() >= options.seconds)) {
            running = false;
        }
        // Sleeps only for what is left of the frame: after 4 ms of work, about 12.7 ms. If waiting
        // for vsync already filled the interval there is no sleep. Headless runs flat out, and
        // waiting runs are paced by the event timeout.
        if (!options.headless && !options.wait) {
            const auto spent = Clock::now() - frameStart;
            if (spent < interval) {
                std::this_thread::sleep_for(interval - spent);
            }
        }
    }
    if (log) {
        std::fclose(log);
    }
    // Order matters: textures belong to the renderer and go first, then the renderer, then the
    // surface it draws on. The font must be closed before TTF_Quit.
    SDL_DestroyTexture(text);
    SDL_DestroyTexture(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
    if (window) {
        SDL_DestroyWindow(window);
    }
    TTF_Quit();
    SDL_Quit();
    return 0;
}
