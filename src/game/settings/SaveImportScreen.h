#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/data/SaveTransfer.h"

#include <optional>
#include <string>

namespace game {

// The first screen of a start that brings a saved game from a file: the preview of what it
// holds and the question. Yes replaces the saved game (the current one kept beside it), no
// keeps it; either way the game then starts as always, from the splash.
class SaveImportScreen : public engine::Layer {
public:
    static constexpr int kTag = 9130;

    // A checked file waiting to be offered at launch; launch asks hasPending().
    static void setPending(SaveTransfer::Contents contents);
    static bool hasPending();

    // What the player is told when a file they gave is refused (the game stays as it was).
    static std::string refusalFor(SaveTransfer::Problem problem);

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<SaveImportScreen> create(SaveTransfer::Contents contents);

    explicit SaveImportScreen(SaveTransfer::Contents contents) : contents_(std::move(contents)) {}
    SaveImportScreen(const SaveImportScreen&) = delete;
    SaveImportScreen& operator=(const SaveImportScreen&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch& touch) override;
    // The back key answers no.
    void keyBackClicked() override;

    void importSave(engine::Node* sender);
    void keepSave(engine::Node* sender);

    bool hasAnswered() const { return answered_; }

private:
    void startGame();

    SaveTransfer::Contents contents_;
    bool answered_ = false;
};

} // namespace game
