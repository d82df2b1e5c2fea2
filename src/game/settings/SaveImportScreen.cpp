/*
 * Offers a checked save to the player and either imports it or leaves the current game alone. The
 * contents wait in a static slot until scene() takes them out and hands them to the screen, whose
 * init() puts up the question. The first answer sets answered_, after which both answer methods
 * return at once. Each answer leads to the splash, a failed import by way of a notice.
 */
#include "game/settings/SaveImportScreen.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/dialogs/DialogLayer.h"
#include "game/dialogs/ImportSaveLayer.h"
#include "game/dialogs/SaveNoticeLayer.h"
#include "game/services/Navigator.h"
#include "game/services/ScreenNames.h"
#include "game/services/Ui.h"

namespace game {
namespace {

// Built on first use; it holds one file at a time, so a second setPending() replaces the first.
std::optional<SaveTransfer::Contents>& pending() {
    static std::optional<SaveTransfer::Contents> contents;
    return contents;
}

// Unlike the refusals below, this does not promise that the current data is unchanged, since the
// import has been tried by then.
constexpr const char* kImportFailedMessage = "ごめんね、データを\nひきつげなかったよ";

} // namespace

void SaveImportScreen::setPending(SaveTransfer::Contents contents) {
    pending() = std::move(contents);
}

bool SaveImportScreen::hasPending() {
    return pending().has_value();
}

std::string SaveImportScreen::refusalFor(SaveTransfer::Problem problem) {
    using Problem = SaveTransfer::Problem;
    switch (problem) {
    case Problem::NotASave:
        return "ミルモコのデータでは\nないみたい\nいまのデータはそのままだよ";
    case Problem::NewerVersion:
        return "あたらしいバージョンの\nデータだよ "
               "ゲームを\nアップデートしてね\nいまのデータはそのままだよ";
    case Problem::Truncated:
        return "データがとちゅうで\nきれているよ\nいまのデータはそのままだよ";
    case Problem::WrongChecksum:
        return "データが書き出したあとで\nかわっているよ\nいまのデータはそのままだよ";
    case Problem::Damaged:
    case Problem::Unreachable:
        return "データがこわれているよ\nいまのデータはそのままだよ";
    // These get the general sentence at the end, that the file could not be read, which blames
    // nothing in its contents.
    case Problem::Unreadable:
    case Problem::None:
    case Problem::NothingSaved:
    case Problem::CannotWrite:
        break;
    }
    return "ファイルを\nよみこめなかったよ\nいまのデータはそのままだよ";
}

engine::RefPtr<engine::Scene> SaveImportScreen::scene() {
    engine::RefPtr<engine::Scene> scene = namedScene(Screen::SaveImport);
    // Taking the contents out empties the slot, so hasPending() turns false and the same file is
    // not offered twice. With nothing waiting, the screen gets default contents.
    std::optional<SaveTransfer::Contents> contents = std::exchange(pending(), std::nullopt);
    scene->addChild(create(contents ? std::move(*contents) : SaveTransfer::Contents{}));
    return scene;
}

engine::RefPtr<SaveImportScreen> SaveImportScreen::create(SaveTransfer::Contents contents) {
    engine::RefPtr<SaveImportScreen> screen =
        engine::makeRef<SaveImportScreen>(std::move(contents));
    screen->init();
    return screen;
}

bool SaveImportScreen::init() {
    engine::Layer::init();
    setTag(kTag);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    engine::Director* director = engine::Director::get();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float centreX = origin.x + size.width / 2;
    const float centreY = origin.y + size.height / 2;
    ui::showImage(this, "bg_zukan1.png", 80, centreX, centreY, 640, 1136);
    ui::showImage(this, "header_main.png", 900, centreX, origin.y + size.height - 68, 640, 136);
    // The dialog gets a summary only; the contents stay in this screen for importSave().
    if (engine::RefPtr<ImportSaveLayer> dialog = ImportSaveLayer::create(
            contents_.summary(), this, [this](engine::Node* sender) { importSave(sender); },
            [this](engine::Node* sender) { keepSave(sender); })) {
        dialog->setTag(ImportSaveLayer::kTag);
        addChild(dialog, DialogLayer::kOpenerZ);
    }
    return true;
}

bool SaveImportScreen::onTouchBegan(engine::Touch&) {
    return true;
}

void SaveImportScreen::keyBackClicked() {
    // An open dialog gets the back key first; the key counts as a no only when there was none to
    // dismiss.
    if (!DialogLayer::dismissTopmost(*this)) {
        keepSave(nullptr);
    }
}

void SaveImportScreen::importSave(engine::Node*) {
    if (answered_) {
        return;
    }
    // Set before the import starts, so a second tap cannot run it again.
    answered_ = true;
    engine::Director* director = engine::Director::get();
    std::string keptAs;
    const SaveTransfer::Problem problem =
        SaveTransfer::importInto(director->files().getWritablePath(), contents_,
                                 director->preferences(), director->wallClock().now(), &keptAs);
    if (problem != SaveTransfer::Problem::None) {
        engine::logTagged(engine::LogLevel::Error, "SaveImport", "import failed: %s",
                          SaveTransfer::describe(problem).c_str());
        // The notice's callback starts the game, so this path returns early. If no notice can be
        // made, control drops to startGame() below and the player is not left stuck here.
        if (engine::RefPtr<SaveNoticeLayer> notice = SaveNoticeLayer::create(
                kImportFailedMessage, {}, this, [this](engine::Node*) { startGame(); })) {
            notice->setTag(SaveNoticeLayer::kTag);
            addChild(notice, DialogLayer::kOpenerZ);
            return;
        }
    } else if (!keptAs.empty()) {
        engine::logTagged(engine::LogLevel::Info, "SaveImport", "the game replaced is kept in %s",
                          keptAs.c_str());
    }
    startGame();
}

void SaveImportScreen::keepSave(engine::Node*) {
    if (answered_) {
        return;
    }
    answered_ = true;
    engine::logTagged(engine::LogLevel::Info, "SaveImport", "import declined; nothing changed");
    startGame();
}

void SaveImportScreen::startGame() {
    Navigator::switchTo(Screen::Splash);
}

} // namespace game
