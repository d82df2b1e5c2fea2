// The game's sound through SDL_mixer into SDL's disk audio driver: what a player would hear,
// read back as samples.
#include "engine/backend/sdl/SdlAudio.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Sound.h"
#include "game/settings/SettingsScreen.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testing_support::TestApp;

namespace {

constexpr float kSoundSwitchX = 320 + 100;
constexpr float kSoundSwitchY = 568 + 285;

// Sets an environment variable for the test's life and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* before = std::getenv(name)) {
            before_ = before;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

class SoundOnDisk : public ::testing::Test {
protected:
    // The loudest sample (16-bit, as the mixer is opened) the device received while the game
    // ran for `seconds` of real time, after a settling time for what was mixed before.
    int loudestWhile(double seconds) {
        runFor(0.2);
        std::uintmax_t from = std::filesystem::file_size(output_);
        runFor(seconds);
        std::uintmax_t to = std::filesystem::file_size(output_);
        EXPECT_GT(to, from) << "the device took no samples";
        std::ifstream in(output_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<char> bytes(static_cast<size_t>(to - from));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        int loudest = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t sample;
            std::memcpy(&sample, &bytes[i], sizeof sample);
            loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
        }
        return loudest;
    }

    // Frames of 1/60 s, each as long as on a screen.
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            app_->frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(16'667));
        }
    }

    TempFolder folder_;
    std::string output_ = folder_.path() + "/device.raw";
    ScopedEnvironment driver_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnvironment file_{"SDL_DISKAUDIOFILE", output_};
    engine::SdlAudio* audio_ = nullptr;
    std::optional<TestApp> app_;

    void SetUp() override {
        TestApp::Options options;
        options.makeAudio = [this](const engine::FileUtils& files) {
            auto audio = std::make_unique<engine::SdlAudio>(files, true);
            audio_ = audio.get();
            return audio;
        };
        app_.emplace(std::move(options));
        if (!audio_->hasDevice()) {
            GTEST_SKIP() << "this SDL has no disk audio driver";
        }
    }
};

// A sample this loud is a sound; the mixer's silence is 0.
constexpr int kHeard = 256;

TEST_F(SoundOnDisk, MusicAndEffectsSoundTheSwitchSilencesThemAndTheBackgroundPausesThem) {
    app_->run(game::SettingsScreen::scene());
    ASSERT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_GT(loudestWhile(0.5), kHeard) << "the settings screen's music";

    audio_->stopBackgroundMusic(false);
    EXPECT_EQ(loudestWhile(0.3), 0) << "nothing plays";
    game::sound::playEffect("sounds/effect_enter.mp3");
    EXPECT_GT(loudestWhile(0.3), kHeard) << "an effect";
    game::sound::playMusic();
    EXPECT_GT(loudestWhile(0.3), kHeard) << "the music again";

    app_->tap(kSoundSwitchX, kSoundSwitchY); // sound off
    ASSERT_EQ(app_->prefs().getIntegerForKey(game::keys::kSoundFlag, -1), 0);
    game::sound::playEffect("sounds/effect_enter.mp3");
    EXPECT_EQ(loudestWhile(0.5), 0) << "switched off: neither music nor effects";

    app_->tap(kSoundSwitchX, kSoundSwitchY); // sound on
    EXPECT_GT(loudestWhile(0.3), kHeard) << "switched on again";

    app_->background();
    EXPECT_EQ(loudestWhile(0.5), 0) << "in the background";
    app_->foreground();
    EXPECT_GT(loudestWhile(0.3), kHeard) << "back in the foreground";
}

} // namespace
