#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scene.h"
#include "game/services/ScreenExit.h"

#include <string>

namespace game {

// The settings screen: the sound and reminder switches, the saved game written out (and, where
// the host can ask the player for a file, read in), the more-apps button and the footer.
class SettingsScreen : public engine::Layer {
public:
    static constexpr int kSoundSwitchTag = 333;
    static constexpr int kNoticeSwitchTag = 334;
    static constexpr int kAppliButtonTag = 334;
    static constexpr int kExportButtonTag = 335;
    static constexpr int kImportButtonTag = 336;
    // The export's file name starts so, followed by the moment and ".mirumoko".
    static constexpr const char* kExportStem = "mirumoko-save";

    // What a stored switch value shows: 1 is on, anything else off.
    static bool isOn(int stored) { return stored == 1; }
    static const char* switchPicture(int stored) {
        return isOn(stored) ? "switch_on.png" : "switch_off.png";
    }

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SettingsScreen> create();

    SettingsScreen() = default;
    SettingsScreen(const SettingsScreen&) = delete;
    SettingsScreen& operator=(const SettingsScreen&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void returnGameToPlay() {}

    // The two switches: each tap stores the other value and shows it. Sound takes effect at
    // once; the reminders when the app next schedules them.
    void changeSound(engine::Node* sender);
    void changeNotice(engine::Node* sender);
    // The host's more-apps list.
    void gotoAppli();
    // Writes the whole saved game to one file and tells where: in the writable folder, or, where
    // the host hands files to the player (a browser's download), handed over and gone from it.
    void exportSave(engine::Node* sender);
    // Asks the host for a file to bring a game from (shown only where it can ask).
    void askForSave(engine::Node* sender);
    // The file the player gave: a good one leaves for the import's preview; one that is refused
    // is told with its reason, and nothing changes.
    void offerSave(const std::string& path);

    void gotoFront();
    void gotoBack();
    void gotoShop();
    void gotoAlbum();
    void gotoDummy() {}

    // The footer's puzzle tab.
    void openPuzzle();
    void gotoPuzzle();
    void returnGame();

    bool isLeaving() const { return exit_.isLeaving(); }
    bool isDialogOpen() const { return dialogOpen_; }
    engine::Menu* getSoundSwitch() const { return soundSwitch_; }
    engine::Menu* getNoticeSwitch() const { return noticeSwitch_; }

private:
    void showFooterMenu(int selected);
    // The switch's menu for a stored value, in the switch's place.
    engine::Menu* showSwitch(int tag, int stored, float y,
                             void (SettingsScreen::*onTap)(engine::Node*));
    // Flips a stored switch and shows the new value in place of `shown`; the new value.
    int flipSwitch(const char* key, engine::Menu*& shown, int tag, float y,
                   void (SettingsScreen::*onTap)(engine::Node*));
    void leave(void (*go)());
    bool canOpenNotice() const;
    void showNotice(const std::string& message, const std::string& detail = {});

    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    ScreenExit exit_;
    bool dialogOpen_ = false;
    engine::Menu* soundSwitch_ = nullptr;  // child of this layer
    engine::Menu* noticeSwitch_ = nullptr; // child of this layer
};

} // namespace game
