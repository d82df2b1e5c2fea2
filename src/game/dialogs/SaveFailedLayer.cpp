#include "game/dialogs/SaveFailedLayer.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/SaveCommit.h"

#include <algorithm>

namespace game {
namespace {

constexpr int kNoticeZ = DialogLayer::kOpenerZ + 500;

// What the player has been told of the saves that failed.
struct Watch {
    bool owed = false;   // a failure the player has not answered yet
    float quietLeft = 0; // seconds after an answer before the next one is told
};

Watch& watch() {
    static Watch instance;
    return instance;
}

// Runs at the start of each frame, never in the middle of the save that failed.
void watchFrame(engine::Director& director, float dt) {
    Watch& w = watch();
    w.quietLeft = std::max(0.0f, w.quietLeft - dt);
    if (!engine::SaveCommit::hasUnsaved()) {
        // Everything reached the disk: the next failure is news again.
        w = Watch{};
        return;
    }
    if (!w.owed || w.quietLeft > 0 || director.isInTransition()) {
        return;
    }
    engine::Scene* scene = director.getRunningScene();
    if (!scene || scene->getChildren().empty()) {
        return;
    }
    engine::Node& screen = *scene->getChildren().front();
    if (DialogLayer::findOpen(screen, SaveFailedLayer::kTag) != nullptr) {
        return;
    }
    if (engine::RefPtr<SaveFailedLayer> dialog = SaveFailedLayer::create()) {
        dialog->setTag(SaveFailedLayer::kTag);
        screen.addChild(dialog, kNoticeZ);
    }
}

// How long until watchFrame may show the dialog: only a failure the player was not told of
// yet shows anything, once the quiet time after the last notice has passed.
double secondsUntilShown() {
    const Watch& w = watch();
    if (!w.owed || !engine::SaveCommit::hasUnsaved()) {
        return engine::Director::kNothingDue;
    }
    return std::max(w.quietLeft, 0.0f);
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
    Watch& w = watch();
    w.owed = false;
    w.quietLeft = kRepeatSeconds;
    acknowledgeAndClose();
}

void SaveFailedLayer::listenForFailures(engine::Director& director) {
    watch() = Watch{};
    director.setFrameHook([&director](float dt) { watchFrame(director, dt); }, secondsUntilShown);
    engine::SaveCommit::setFailureListener([](const std::string& path, const std::string& reason) {
        Watch& w = watch();
        if (!w.owed) {
            engine::logTagged(engine::LogLevel::Warning, "SaveFailedLayer",
                              "telling the player that %s could not be saved (%s)", path.c_str(),
                              reason.c_str());
        }
        w.owed = true;
    });
}

void SaveFailedLayer::stopListening(engine::Director& director) {
    director.setFrameHook({});
    engine::SaveCommit::setFailureListener({});
    watch() = Watch{};
}

} // namespace game
