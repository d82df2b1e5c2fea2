#include "game/dialogs/SaveFailedLayer.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SaveCommit.h"

namespace game {
namespace {

constexpr int kNoticeZ = DialogLayer::kOpenerZ + 500;

// The notice goes up from the next frame, never in the middle of the save that failed.
void showOverRunningScreen() {
    engine::Director* director = engine::Director::get();
    engine::Scene* scene = director != nullptr ? director->getRunningScene() : nullptr;
    if (!scene || scene->getChildren().empty()) {
        return;
    }
    engine::RefPtr<engine::Node> screen = scene->getChildren().front();
    screen->scheduleOnce(
        "saveFailedNotice",
        [screen = screen.get()](float) {
            if (DialogLayer::findOpen(*screen, SaveFailedLayer::kTag) != nullptr) {
                return;
            }
            if (engine::RefPtr<SaveFailedLayer> dialog = SaveFailedLayer::create()) {
                dialog->setTag(SaveFailedLayer::kTag);
                screen->addChild(dialog, kNoticeZ);
            }
        },
        0);
}

} // namespace

SaveFailedLayer::SaveFailedLayer() : DialogLayer(128, TouchClaim::Layer) {}

engine::RefPtr<SaveFailedLayer> SaveFailedLayer::create() {
    engine::RefPtr<SaveFailedLayer> dialog = build<SaveFailedLayer>();
    if (!dialog) {
        return nullptr;
    }
    dialog->beginStyle(nullptr, {}, {});
    engine::Vec2 c = dialog->centre();
    dialog->addBlocker();
    dialog->addPicture("popup.png", {578, 432}, c);
    dialog->addMessage(kMessage, 32, {99, 33, 33}, {dialog->origin().x + 70, c.y + 130}, 500,
                       engine::TextAlignment::Center);
    dialog->addButton(kNoticeTag, "food_btn_yes.png", {176, 68}, {c.x, c.y - 160},
                      dialog->handler(&SaveFailedLayer::menuAlertOK));
    return dialog;
}

void SaveFailedLayer::menuAlertOK(engine::Node*) {
    acknowledgeAndClose();
}

void SaveFailedLayer::listenForFailures() {
    engine::SaveCommit::setFailureListener([](const std::string& path, const std::string& reason) {
        engine::logTagged(engine::LogLevel::Warning, "SaveFailedLayer",
                          "telling the player that %s could not be saved (%s)", path.c_str(),
                          reason.c_str());
        showOverRunningScreen();
    });
}

} // namespace game
