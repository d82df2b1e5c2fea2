#pragma once

#include "game/dialogs/DialogLayer.h"

#include <string>

namespace game {

// The stroll's pause dialog: what the run has gathered so far and whether to stop. It leaves
// the stroll fully visible beneath, and from its first timer tick holds the whole engine still
// (every action, animation and timer of the stroll) while its own buttons keep working.
class StrollPauseLayer : public DialogLayer {
public:
    static constexpr float kPauseInterval = 0.01f;

    StrollPauseLayer();

    static engine::RefPtr<StrollPauseLayer> create();
    static engine::RefPtr<StrollPauseLayer> create(const std::string& title, engine::Node* opener,
                                                   Callback onOk, Callback onClose, int acorns,
                                                   int cheese);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, Callback onClose,
                  int acorns, int cheese);

    // The question with the acorns found and, when there is any, the cheese.
    static std::string message(int acorns, int cheese);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);
    void menuAlertNatural(engine::Node* sender);
    // Holds the engine still; runs every 0.01 s while the dialog is open.
    void doneModal(engine::Node* sender);
    // Closes the dialog unanswered: the run it paused has ended meanwhile.
    void withdraw() { closeDialog(); }
};

} // namespace game
