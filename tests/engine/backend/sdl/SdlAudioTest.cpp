/*
 * Checks that the audio engine keeps its full state when there is no sound device, whether none
 * was asked for or the driver cannot be had. Each case sets up the environment, walks one engine
 * through music, effects and volumes, then puts the environment back and looks at the captured
 * log.
 */
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::LogCapture;

struct NoDeviceCase {
    const char* name;
    bool useDevice;
    const char* driver; // SDL_AUDIODRIVER while the engine starts; null: leave it
};

class SdlAudioNoDeviceTest : public ::testing::TestWithParam<NoDeviceCase> {};

TEST_P(SdlAudioNoDeviceTest, PlaysSilentlyKeepsItsStateAndReportsNoProblem) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, since setenv may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    if (GetParam().driver) {
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    }
    engine::FileUtils files({MIRUMOKO_RESOURCES_DIR}, std::filesystem::temp_directory_path());
    LogCapture log;
    {
        // The inner scope destroys the engine before the log is checked, so problems logged on
        // shutdown count as well.
        engine::SdlAudio audio(files, GetParam().useDevice);
        EXPECT_FALSE(audio.hasDevice());

        audio.preloadBackgroundMusic("sounds/bgm01.mp3");
        audio.preloadEffect("sounds/effect_button.mp3");
        audio.playBackgroundMusic("sounds/bgm01.mp3", true);
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(audio.currentMusic(), "sounds/bgm01.mp3");
        audio.pauseBackgroundMusic();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        audio.resumeBackgroundMusic();
        EXPECT_TRUE(audio.isBackgroundMusicPlaying());

        // Even a silent effect must get a non-zero id.
        EXPECT_NE(audio.playEffect("sounds/effect_button.mp3"), 0u);
        audio.pauseAllEffects();
        EXPECT_TRUE(audio.effectsPaused());
        audio.resumeAllEffects();
        EXPECT_FALSE(audio.effectsPaused());
        audio.stopAllEffects();

        audio.setEffectsVolume(0.25f);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
        audio.setBackgroundMusicVolume(3.0f); // kept within 0..1
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);

        audio.stopBackgroundMusic(true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    if (GetParam().driver) {
        // A variable that was not set is removed again, as an empty one is not the same as none.
        // The checks above are EXPECTs, which carry on after a failure, so this point is still
        // reached.
        if (before) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioNoDeviceTest,
                         ::testing::Values(NoDeviceCase{"Headless", false, nullptr},
                                           NoDeviceCase{"NoDriver", true, "no-such-driver"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
