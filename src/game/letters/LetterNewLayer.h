#pragma once

#include "game/data/Table.h"
#include "game/dialogs/DialogLayer.h"

namespace game {

// A letter from the cats: the level-up heading, the letter's first line and its body.
class LetterNewLayer : public DialogLayer {
public:
    LetterNewLayer();

    static engine::RefPtr<LetterNewLayer> create();
    static engine::RefPtr<LetterNewLayer> create(const std::string& title, engine::Node* opener,
                                                 Callback onOk, int letter);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int letter);

    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The popup's text for a letter of the table: "first line\nbody", the body's "$" marks as
    // line breaks; a body of "z" means the letter has none. Empty lines when no row matches.
    static std::string textFor(const Table& letters, int letter);
};

} // namespace game
