#pragma once

#include "game/data/Table.h"
#include "game/dialogs/DialogLayer.h"

namespace game {

// A food's card: picture, number, name, description on ruled lines and rarity stars. Unlike
// the cat card it has no share.
class SubDetailLayer : public DialogLayer {
public:
    static constexpr int kCloseTag = 801;
    static constexpr int kRuledLines = 13;

    SubDetailLayer();

    static engine::RefPtr<SubDetailLayer> create();
    // `source` is 1 from an album, 0 from the pot screen.
    static engine::RefPtr<SubDetailLayer> create(const std::string& title, engine::Node* opener,
                                                 Callback onOk, int id, int source);

    void setStyle(const std::string& title, engine::Node* opener, Callback onOk, int id,
                  int source);

    // The close button.
    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    int getFoodId() const { return foodId_; }
    int getSource() const { return source_; }

private:
    void showCard(const TableRow& row);

    int foodId_ = 0;
    int source_ = 0;
};

} // namespace game
