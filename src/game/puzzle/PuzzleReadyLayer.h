#pragma once

#include "game/dialogs/DialogLayer.h"

namespace game {

// Asks whether to start a puzzle game. The first game is always the practice round; after it
// the player may play once per cat collected ("haveMedal"), and with no plays left the only
// button closes the dialog.
class PuzzleReadyLayer : public DialogLayer {
public:
    // Which of its three faces the dialog shows.
    enum class Form { Practice, NoMedals, Medals };

    PuzzleReadyLayer();

    static engine::RefPtr<PuzzleReadyLayer> create();
    static engine::RefPtr<PuzzleReadyLayer> create(const std::string& title, engine::Node* opener,
                                                   Callback onOk, Callback onClose = {});

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk,
                  Callback onClose = {});

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    Form getForm() const { return form_; }

    // The face and text for the saved marks.
    static Form formFor(bool isTutorial, int medals);
    static std::string messageFor(Form form, int medals);

private:
    Form form_ = Form::Practice;
};

} // namespace game
