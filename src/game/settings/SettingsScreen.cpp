/*
 * Shows the settings panel: the sound and notice switches, export and import of a saved game, a
 * link to more apps and the tab footer. A switch tap stores the flipped value and rebuilds that
 * switch's menu. A file to import arrives later, through a callback that looks up the running
 * screen again, and one that passes is parked with SaveImportScreen before this screen leaves. The
 * front, back, shop, album and import exits go through exit_, while dialogOpen_ and the notice's
 * tag keep a save notice from opening over another dialog.
 */
#include "game/settings/SettingsScreen.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SaveTransfer.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/puzzle/PuzzleTab.h"
#include "game/services/HostMethods.h"
#include "game/services/Navigator.h"
#include "game/services/PopupAdvert.h"
#include "game/services/ScreenNames.h"
#include "game/services/Sound.h"
#include "game/services/Ui.h"
#include "game/settings/SaveImportScreen.h"
#include "platform/ActivityAccessor.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace game {

using engine::Director;

namespace {

// Heights above the centre of the visible area, used by init() and the change methods alike; the
// four rows, at 285, 195, 105 and 15, stand 90 apart.
constexpr float kSoundSwitchUp = 285;
constexpr float kNoticeSwitchUp = 195;
// The export row of the panel ("データ引き継ぎ"), one row below the switches, in what was its
// empty middle.
constexpr float kExportRowUp = 105;
// The button that reads a game in, under the export's, in the panel's empty stretch above the
// more-apps line.
constexpr float kImportButtonUp = 15;

// The running settings screen, when nothing is between screens.
SettingsScreen* runningSettings() {
    Director* director = Director::get();
    // Callers get null during a transition and drop what they had for the screen.
    if (director == nullptr || director->isInTransition()) {
        return nullptr;
    }
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || scene->getChildren().empty()) {
        return nullptr;
    }
    // scene() adds the settings layer first to an empty scene, so it is the front child; the cast
    // gives null when another screen is running.
    return dynamic_cast<SettingsScreen*>(scene->getChildren().front().get());
}

} // namespace

engine::RefPtr<engine::Scene> SettingsScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::Settings);
    scene->addChild(create());
    return scene;
}

engine::RefPtr<SettingsScreen> SettingsScreen::create() {
    engine::RefPtr<SettingsScreen> screen = engine::makeRef<SettingsScreen>();
    screen->init();
    return screen;
}

bool SettingsScreen::init() {
    engine::Layer::init();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    Director* director = Director::get();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    sound::playMusic();
    dialogOpen_ = false;

    const float centreX = visibleOrigin_.x + visibleSize_.width / 2;
    const float centreY = visibleOrigin_.y + visibleSize_.height / 2;
    const float top = visibleOrigin_.y + visibleSize_.height;
    ui::showImage(this, "bg_zukan1.png", 80, centreX, centreY, 640, 1136);
    ui::showImage(this, "header_main.png", 900, centreX, top - 68, 640, 136);
    ui::showImage(this, "init.png", 100, centreX, centreY, 640, 900);
    // The icons shown here have to be hidden again on the way out, which leave() and offerSave()
    // both do.
    platform::ActivityAccessor::doFunction(host::kIconShow, host::kIconsCentred);

    auto& prefs = director->preferences();
    soundSwitch_ = showSwitch(kSoundSwitchTag,
                              prefs.getIntegerForKey(keys::kSoundFlag, keys::kSoundFlagDefault),
                              centreY + kSoundSwitchUp, &SettingsScreen::changeSound);
    noticeSwitch_ = showSwitch(kNoticeSwitchTag,
                               prefs.getIntegerForKey(keys::kNoticeFlag, keys::kNoticeFlagDefault),
                               centreY + kNoticeSwitchUp, &SettingsScreen::changeNotice);
    ui::showMenu(
        this, kAppliButtonTag, "recommend.png", 300, [this](engine::Node*) { gotoAppli(); },
        centreX, centreY - 140, 561, 61);
    ui::showMenu(
        this, kExportButtonTag, "btn_transfer.png", 300,
        [this](engine::Node* sender) { exportSave(sender); }, centreX + 145, centreY + kExportRowUp,
        220, 64);
    if (platform::ActivityAccessor::canAskForFile()) {
        ui::showMenu(
            this, kImportButtonTag, "btn_import.png", 300,
            [this](engine::Node* sender) { askForSave(sender); }, centreX + 145,
            centreY + kImportButtonUp, 220, 64);
    }
    showFooterMenu(4);
    countDownPopupAdvert(prefs);
    return true;
}

// Normal and pressed pictures are the same, as the stored value alone decides the look. The
// pointer returned does not own the menu: the screen holds it as a child, so the pointer is good
// only until the menu is removed.
engine::Menu* SettingsScreen::showSwitch(int tag, int stored, float y,
                                         void (SettingsScreen::*onTap)(engine::Node*)) {
    const std::string picture = switchPicture(stored);
    return ui::showMenu(
               this, tag, picture, picture, 300,
               [this, onTap](engine::Node* sender) { (this->*onTap)(sender); },
               visibleOrigin_.x + visibleSize_.width / 2 + 100, y, 134, 64)
        .get();
}

// A stored value that isOn() accepts becomes 0, another becomes 1, and a missing key counts as 1.
// The picture is fixed when a menu is built, so the old menu is removed and a new one takes its
// place under the same tag. shown refers to the caller's pointer, which therefore follows to the
// new menu.
int SettingsScreen::flipSwitch(const char* key, engine::Menu*& shown, int tag, float y,
                               void (SettingsScreen::*onTap)(engine::Node*)) {
    auto& prefs = Director::get()->preferences();
    const int value = isOn(prefs.getIntegerForKey(key, 1)) ? 0 : 1;
    if (shown) {
        shown->removeFromParent();
    }
    prefs.setIntegerForKey(key, value);
    shown = showSwitch(tag, value, y, onTap);
    prefs.flush();
    return value;
}

void SettingsScreen::changeSound(engine::Node*) {
    // The same height as in init(), so the new switch lands where the old one was.
    const float centreY = visibleOrigin_.y + visibleSize_.height / 2;
    const int value = flipSwitch(keys::kSoundFlag, soundSwitch_, kSoundSwitchTag,
                                 centreY + kSoundSwitchUp, &SettingsScreen::changeSound);
    // Setting the volumes here makes the change heard at once. The music is not stopped, so it
    // runs on silently while the switch is off.
    const float volume = isOn(value) ? 1.0f : 0.0f;
    engine::AudioEngine& audio = Director::get()->audio();
    audio.setEffectsVolume(volume);
    audio.setBackgroundMusicVolume(volume);
}

void SettingsScreen::changeNotice(engine::Node*) {
    const float centreY = visibleOrigin_.y + visibleSize_.height / 2;
    flipSwitch(keys::kNoticeFlag, noticeSwitch_, kNoticeSwitchTag, centreY + kNoticeSwitchUp,
               &SettingsScreen::changeNotice);
}

void SettingsScreen::gotoAppli() {
    platform::ActivityAccessor::doFunction("gfAppli", "");
}

// Refuses while the puzzle question is open, while the screen is leaving and while a notice is up.
// A second tap on export therefore finds the first tap's notice and does nothing.
bool SettingsScreen::canOpenNotice() const {
    return !dialogOpen_ && !exit_.isLeaving() &&
           DialogLayer::findOpen(*this, SaveNoticeLayer::kTag) == nullptr;
}

void SettingsScreen::showNotice(const std::string& message, const std::string& detail) {
    if (engine::RefPtr<SaveNoticeLayer> notice = SaveNoticeLayer::create(message, detail)) {
        // canOpenNotice() finds an open notice by this tag; without it notices could stack.
        notice->setTag(SaveNoticeLayer::kTag);
        addChild(notice, DialogLayer::kOpenerZ);
    }
}

void SettingsScreen::exportSave(engine::Node*) {
    if (!canOpenNotice()) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    Director* director = Director::get();
    const std::string folder = director->files().getWritablePath();
    const std::string name = SaveTransfer::fileNameFor(kExportStem, director->wallClock().now());
    // Folder and name are joined as they are, so the folder has to end in a separator.
    const SaveTransfer::Problem problem =
        SaveTransfer::exportTo(folder, folder + name, director->wallClock().now());
    if (problem != SaveTransfer::Problem::None) {
        showNotice(SaveNoticeLayer::kExportFailedMessage);
    } else if (platform::ActivityAccessor::offerFile(folder + name, name)) {
        // The player has it now; the folder keeps no copy of it.
        std::error_code ignored;
        // This form reports errors without throwing, so a copy that cannot be deleted does not
        // keep the notice from showing.
        std::filesystem::remove(folder + name, ignored);
        // The name on two lines (after the stem) fits the notice in any font.
        showNotice(SaveNoticeLayer::kDownloadedMessage,
                   std::string(kExportStem) + "-\n" + name.substr(std::strlen(kExportStem) + 1));
    } else {
        // The file was written but not handed over, so it stays and the notice says where it is.
        showNotice(SaveNoticeLayer::kExportedMessage, folder + "\n" + name);
    }
}

void SettingsScreen::askForSave(engine::Node*) {
    if (!canOpenNotice()) {
        return;
    }
    sound::playEffect(DialogLayer::kButtonSound);
    // The answer comes between frames, maybe after the player has left this screen: it is
    // taken only by the settings screen still showing.
    platform::ActivityAccessor::askForFile(std::string(SaveTransfer::kExtension),
                                           [](const std::string& path) {
                                               if (SettingsScreen* settings = runningSettings()) {
                                                   settings->offerSave(path);
                                               }
                                           });
}

void SettingsScreen::offerSave(const std::string& path) {
    // Checked again because time has passed since askForSave(): a notice or the puzzle question
    // may have opened meanwhile.
    if (!canOpenNotice()) {
        return;
    }
    // An empty path skips the read and keeps this value, which gives the general could-not-read
    // message.
    SaveTransfer::Problem problem = SaveTransfer::Problem::Unreadable;
    std::optional<SaveTransfer::Contents> contents;
    if (!path.empty()) {
        contents = SaveTransfer::readFrom(path, problem);
    }
    if (!contents) {
        showNotice(SaveImportScreen::refusalFor(problem));
        return;
    }
    // Has to come before the exit: SaveImportScreen::scene() empties the slot when the lambda
    // below runs, and would offer default contents if nothing were waiting.
    SaveImportScreen::setPending(std::move(*contents));
    exit_.leave([] {
        platform::ActivityAccessor::doFunction(host::kIconHide, "");
        Navigator::switchTo(SaveImportScreen::scene());
    });
}

bool SettingsScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void SettingsScreen::onTouchEnded(engine::Touch&) {}

void SettingsScreen::keyBackClicked() {
    Director::get()->resume();
    Navigator::endGame();
}

void SettingsScreen::keyMenuClicked() {}

// The actions go by place in the row: front, back, puzzle, shop, album, settings. The last is
// empty because the player is already here.
void SettingsScreen::showFooterMenu(int selected) {
    ui::showSixTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { openPuzzle(); }, [this](engine::Node*) { gotoShop(); },
         [this](engine::Node*) { gotoAlbum(); }, [](engine::Node*) {}});
}

// The lambda copies a plain function pointer and captures nothing of this screen, so it does not
// depend on the screen when it runs.
void SettingsScreen::leave(void (*go)()) {
    exit_.leave([go] {
        // The icon strip shown with this screen goes with it.
        platform::ActivityAccessor::doFunction(host::kIconHide, "");
        go();
    });
}

void SettingsScreen::gotoFront() {
    leave(&Navigator::gotoFront);
}

void SettingsScreen::gotoBack() {
    leave(&Navigator::gotoBack);
}

void SettingsScreen::gotoShop() {
    leave(&Navigator::gotoShop);
}

void SettingsScreen::gotoAlbum() {
    leave(&Navigator::gotoAlbum);
}

void SettingsScreen::openPuzzle() {
    if (dialogOpen_ || exit_.isLeaving()) {
        return;
    }
    // Raised before the question opens, so another tap on the tab, an export or an import finds it
    // set. returnGame() lowers it again, while gotoPuzzle() leaves it up.
    dialogOpen_ = true;
    puzzle_tab::open(
        this, [this](engine::Node*) { gotoPuzzle(); }, [this](engine::Node*) { returnGame(); });
}

void SettingsScreen::gotoPuzzle() {
    puzzle_tab::gotoPuzzle();
}

void SettingsScreen::returnGame() {
    dialogOpen_ = false;
}

} // namespace game
