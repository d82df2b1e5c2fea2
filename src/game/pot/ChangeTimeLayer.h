#pragma once

#include "game/data/GameNumbers.h"
#include "game/data/OwnedListFile.h"
#include "game/data/Table.h"
#include "game/dialogs/DialogLayer.h"

#include <string>
#include <vector>

namespace game {

// Opens when the player taps a time option on the pot screen: it names the option and pages
// through the foods the player can add to the simmer ("プラス具材"). OK stores the food under
// "setFoodId" and hands over to the pot screen, which starts the simmer.
class ChangeTimeLayer : public DialogLayer {
public:
    static constexpr int kOkTag = 801;
    static constexpr int kSelectorTag = 500;
    static constexpr int kDefaultFood = numbers::kDefaultFood;

    // A food the player can add and how many they hold (the default food counts as one).
    struct Entry {
        int foodId = 0;
        int count = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    ChangeTimeLayer();

    static engine::RefPtr<ChangeTimeLayer> create();
    // `running` and `minutes` describe the simmer now running; the dialog does not need them.
    static engine::RefPtr<ChangeTimeLayer> create(const std::string& text, engine::Node* opener,
                                                  Callback onOk, Callback onClose, int timeId,
                                                  bool running, int minutes);

    void setStyle(const std::string& text, engine::Node* opener, Callback onOk, Callback onClose,
                  int timeId, bool running, int minutes);

    void nextItem();
    void prevItem();
    void menuAlertOK(engine::Node* sender);
    void menuAlertClose(engine::Node* sender);

    // The default food first, then every other food of the table the player holds, in table
    // order.
    static std::vector<Entry> entriesFor(const Table& foods, const OwnedList& owned);
    // The option's label from the time table; empty for an id the table does not have.
    static std::string titleFor(const Table& times, int timeId);
    // The food's name and count; the default food never runs out.
    static std::string labelFor(const Table& foods, const Entry& entry);

    const std::vector<Entry>& getEntries() const { return entries_; }
    // 1-based, like the entries as the player pages through them.
    int getCurrent() const { return current_; }
    bool isHintShown() const { return hintShown_; }

private:
    // What each entry shows; all children of the dialog.
    struct EntryNodes {
        engine::Sprite* picture = nullptr;
        engine::Label* label = nullptr;
        engine::MenuItem* previous = nullptr;
        engine::MenuItem* next = nullptr;
    };

    void showEntry(int index, bool shown);
    void turnTo(int next);

    std::vector<Entry> entries_;
    int current_ = 1;
    bool switching_ = false;
    bool hintShown_ = false;
    std::vector<EntryNodes> nodes_;
    engine::Sprite* hint_ = nullptr;
};

} // namespace game
