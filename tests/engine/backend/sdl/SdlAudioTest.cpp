/*
 * Checks the SDL sound player in two situations: when no sound device opens, and when the mixer
 * library gets loaded. The first group runs the whole playback interface in the test's own
 * process, changing the driver variable for a case and putting it back afterwards. The second
 * group asks the dynamic loader whether the mixer is present, in a child process whose exit code
 * carries the answer back.
 */
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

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
    // Copied at once, since a later setenv may invalidate the string getenv points to.
    std::string saved = before ? before : "";
    if (GetParam().driver) {
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    }
    engine::FileUtils files({MIRUMOKO_RESOURCES_DIR}, std::filesystem::temp_directory_path());
    LogCapture log;
    {
        // The inner scope destroys the player before the variable is restored and the log is
        // judged, so problems logged on shutdown count too.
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
        // Here the old pointer is only compared with null, never read: it tells a variable that
        // was unset from one that was empty, which the saved string cannot.
        if (before) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    // front() is evaluated only when the expectation fails, so an empty list is never asked for
    // its first entry.
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

// Headless asks for no device and leaves the environment alone; NoDriver asks for one under a
// driver name SDL does not know, so opening it fails.
INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioNoDeviceTest,
                         ::testing::Values(NoDeviceCase{"Headless", false, nullptr},
                                           NoDeviceCase{"NoDriver", true, "no-such-driver"}),
                         [](const auto& param) { return std::string(param.param.name); });

struct MixerCase {
    const char* name;
    bool useDevice;
    bool mixerLoaded;
};

class SdlAudioMixerTest : public ::testing::TestWithParam<MixerCase> {};

// Whether the mixer library is in this process, without loading it.
bool mixerInProcess() {
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but that handle still adds
    // a reference, which dlclose gives back.
    void* library = dlopen(engine::SdlMixer::kLibrary, RTLD_NOW | RTLD_NOLOAD);
    if (library) {
        dlclose(library);
    }
    return library != nullptr;
}

// The mixer and its decoders load with a sound device, never for a player without one. Each case
// runs in a process of its own (a new one, not a copy), so a case before it cannot have loaded
// the mixer.
TEST_P(SdlAudioMixerTest, TheMixerLoadsWithTheDeviceOnly) {
    // In this style the child runs the test again from its beginning up to EXPECT_EXIT, so it
    // works out the same parameter and file path itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MixerCase& mixer = GetParam();
    const std::string device = (std::filesystem::temp_directory_path() / "mixer-test.raw").string();
    EXPECT_EXIT(
        {
            // The disk driver is a device on any machine: it writes the samples to a file.
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", device.c_str(), 1);
            engine::FileUtils files({MIRUMOKO_RESOURCES_DIR},
                                    std::filesystem::temp_directory_path());
            engine::SdlAudio audio(files, mixer.useDevice);
            audio.playBackgroundMusic("sounds/bgm01.mp3", true);
            audio.playEffect("sounds/effect_button.mp3");
            std::exit(mixerInProcess() == mixer.mixerLoaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Runs in the parent once the child has exited; a file that was never written is no error for
    // remove.
    std::filesystem::remove(device);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlAudioMixerTest,
                         ::testing::Values(MixerCase{"WithoutADevice", false, false},
                                           MixerCase{"WithADevice", true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
