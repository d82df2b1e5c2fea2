/*
 * Builds and runs a paging dialog in which the player picks one food and confirms it. setStyle
 * loads the time and food tables and the owned list, turns them into entries_, and lays out a
 * picture, a label and two selectors per entry up front, with only the first entry visible. Paging
 * then just switches visibility: nextItem and prevItem go through turnTo, which moves the 1-based
 * current_. menuAlertOK saves the food at current_ and calls the OK callback, so setStyle has to
 * run before these handlers are used.
 */
#include "game/pot/ChangeTimeLayer.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableColumns.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/services/Ui.h"

#include <cstdio>

namespace game {

ChangeTimeLayer::ChangeTimeLayer() : DialogLayer(200, TouchClaim::Menus) {}

engine::RefPtr<ChangeTimeLayer> ChangeTimeLayer::create() {
    return build<ChangeTimeLayer>();
}

// Creates and lays out the dialog in one go; when the plain create gives nothing, the layout is
// skipped and the empty pointer is handed on.
engine::RefPtr<ChangeTimeLayer> ChangeTimeLayer::create(const std::string& text,
                                                        engine::Node* opener, Callback onOk,
                                                        Callback onClose, int timeId, bool running,
                                                        int minutes) {
    engine::RefPtr<ChangeTimeLayer> dialog = create();
    if (dialog) {
        dialog->setStyle(text, opener, std::move(onOk), std::move(onClose), timeId, running,
                         minutes);
    }
    return dialog;
}

std::vector<ChangeTimeLayer::Entry> ChangeTimeLayer::entriesFor(const Table& foods,
                                                                const OwnedList& owned) {
    // The default food is always there, even if a broken table left it out.
    std::vector<Entry> list{{kDefaultFood, 1}};
    for (const TableRow& row : foods) {
        int id = cellInt(row, col::gomi::kId);
        // The default food already heads the list, so its own row must not add it a second time;
        // ids below it are skipped as well.
        if (id <= kDefaultFood) {
            continue;
        }
        // A food the player holds none of gets no page: with 3 of one food and 0 of the next, only
        // {id, 3} is added.
        if (int count = ownedCount(owned, id); count >= 1) {
            list.push_back({id, count});
        }
    }
    return list;
}

std::string ChangeTimeLayer::titleFor(const Table& times, int timeId) {
    const TableRow* row = findRow(times, timeId);
    return row ? cellText(*row, col::time::kLabel) : std::string();
}

std::string ChangeTimeLayer::labelFor(const Table& foods, const Entry& entry) {
    // An id the table lacks leaves the name empty, but the label still shows the brackets and the
    // count.
    const TableRow* row = findRow(foods, entry.foodId);
    std::string name = row ? cellText(*row, col::gomi::kName) : std::string();
    // The entry's count of 1 only keeps the default food in the list; the player sees ∞ instead.
    if (entry.foodId == kDefaultFood) {
        return "「" + name + "」\n持ってる数：∞";
    }
    return "「" + name + "」\n持ってる数：" + std::to_string(entry.count);
}

void ChangeTimeLayer::setStyle(const std::string&, engine::Node* opener, Callback onOk,
                               Callback onClose, int timeId, bool, int) {
    beginStyle(opener, std::move(onOk), std::move(onClose));
    // Must agree with the loop below, which leaves entry 0 as the visible one.
    current_ = 1;
    switching_ = false;
    hintShown_ = false;

    engine::Director* director = engine::Director::get();
    Table times = TableLoader::loadPacked(tables::kTime);
    Table foods = TableLoader::loadPacked(tables::kGomi);
    OwnedList owned = OwnedListFile::read(director->files().getWritablePath(), saved::kHaveFood);
    entries_ = entriesFor(foods, owned);

    engine::Vec2 c = centre();
    float left = origin().x;
    addBlocker();
    addPicture("popup.png", {578, 432}, c);

    // nodes_ runs parallel to entries_, index by index, so nodes of an earlier layout have to go
    // first.
    nodes_.clear();
    // entriesFor returns at least the default food, so last is never negative and page 1 exists.
    int last = static_cast<int>(entries_.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const Entry& entry = entries_[static_cast<size_t>(i)];
        EntryNodes shown;
        std::string picture = entry.foodId == kDefaultFood
                                  ? "default_item.png"
                                  : "tenngai/gomi" + std::to_string(entry.foodId) + ".png";
        shown.picture = addPicture(picture, {100, 100}, {c.x, c.y + 20}, 120);
        shown.label = addMessage(labelFor(foods, entry), 26, {66, 33, 33}, {c.x - 200, c.y - 25},
                                 400, engine::TextAlignment::Center, 1200);
        // The ends of the list get the greyed selector that does nothing.
        Callback none = handler(&DialogLayer::gotoDummy);
        // With three entries, i = 0 gets a grey "previous", i = 1 gets two live selectors and i =
        // 2 gets a grey "next".
        bool hasNext = i < last;
        bool hasPrevious = i > 0;
        engine::RefPtr<engine::Menu> next = ui::showMenu(
            this, kSelectorTag, hasNext ? "btn_selector_next_on.png" : "btn_selector_next_off.png",
            910, hasNext ? Callback([this](engine::Node*) { nextItem(); }) : none, c.x + 140,
            c.y + 10, 134, 66);
        engine::RefPtr<engine::Menu> previous =
            ui::showMenu(this, kSelectorTag,
                         hasPrevious ? "btn_selector_prev_on.png" : "btn_selector_prev_off.png",
                         910, hasPrevious ? Callback([this](engine::Node*) { prevItem(); }) : none,
                         c.x - 140, c.y + 10, 134, 66);
        // The item inside the menu is looked up by the same tag the menu was made with; the item,
        // not the menu, is what showEntry hides.
        shown.next = static_cast<engine::MenuItem*>(next->getChildByTag(kSelectorTag));
        shown.previous = static_cast<engine::MenuItem*>(previous->getChildByTag(kSelectorTag));
        nodes_.push_back(shown);
        showEntry(i, i == 0);
    }

    auto& prefs = director->preferences();
    // The tap hint appears only if there is something to page to, and is marked as seen before it
    // is shown, so it comes up once and not at every opening.
    if (entries_.size() >= 2 && prefs.getIntegerForKey(keys::kGuide2, keys::kGuide2Default) == 0) {
        prefs.setIntegerForKey(keys::kGuide2, 1);
        prefs.flush();
        hintShown_ = true;
        hint_ = addPicture("tap.png", {163, 60}, {c.x + 190, c.y - 35}, 920);
        engine::RefPtr<engine::Action> blink =
            engine::RepeatForever::create(engine::Sequence::create({engine::DelayTime::create(1.0f),
                                                                    engine::FadeOut::create(0.2f),
                                                                    engine::FadeIn::create(0.1f)}));
        blink->setAmbient(true);
        hint_->runAction(blink);
    }

    addMessage(titleFor(times, timeId), 38, {66, 33, 33}, {left + 70, c.y + 175}, 500,
               engine::TextAlignment::Center);
    addMessage("プラス具材", 32, {66, 66, 66}, {left + 120, c.y + 110}, 400,
               engine::TextAlignment::Center);

    addButton(kOkTag, "food_btn_yes.png", {176, 68}, {acceptX(), c.y - 160},
              handler(&ChangeTimeLayer::menuAlertOK));
    // Without a close callback there is no decline button, and OK is the only button added here.
    if (closeCallback_) {
        addButton(kDeclineTag, "food_btn_no.png", {176, 68}, {declineX(), c.y - 160},
                  handler(&ChangeTimeLayer::menuAlertClose));
    }
}

// Takes a 0-based index, unlike current_. All four nodes switch together, because the selectors of
// all entries lie on the same spot and only the visible entry's may show.
void ChangeTimeLayer::showEntry(int index, bool shown) {
    const EntryNodes& entry = nodes_[static_cast<size_t>(index)];
    entry.picture->setVisible(shown);
    entry.label->setVisible(shown);
    entry.previous->setVisible(shown);
    entry.next->setVisible(shown);
}

// Takes a 1-based page: turnTo(3) hides every entry and then shows nodes_[2]. The callers check
// the range; switching_ keeps them from starting another turn meanwhile.
void ChangeTimeLayer::turnTo(int next) {
    switching_ = true;
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        showEntry(i, false);
    }
    current_ = next;
    showEntry(current_ - 1, true);
    switching_ = false;
}

void ChangeTimeLayer::nextItem() {
    if (switching_ || current_ >= static_cast<int>(entries_.size())) {
        return;
    }
    // Only this direction needs to clear the hint: it is shown on page 1, where prevItem does
    // nothing, so the first real turn is a step forward.
    if (hintShown_) {
        hintShown_ = false;
        hint_->stopAllActions();
        hint_->setVisible(false);
    }
    turnTo(current_ + 1);
}

void ChangeTimeLayer::prevItem() {
    if (switching_ || current_ <= 1) {
        return;
    }
    turnTo(current_ - 1);
}

void ChangeTimeLayer::menuAlertOK(engine::Node*) {
    // A second tap after closing must not store the food or call back again.
    if (isClosed()) {
        return;
    }
    // The callback or closeDialog may drop the last outside reference, and members are still used
    // after the callback.
    engine::RefPtr<ChangeTimeLayer> keepAlive(this);
    auto& prefs = engine::Director::get()->preferences();
    // Stored and flushed before the callback, so whoever starts the simmer from there already
    // finds the chosen food. The food is stored even when canAccept refuses the callback.
    prefs.setIntegerForKey(keys::kSetFoodId, entries_[static_cast<size_t>(current_ - 1)].foodId);
    prefs.flush();
    if (canAccept()) {
        okCallback_(this);
    }
    playEffect(kEnterSound);
    closeDialog();
}

void ChangeTimeLayer::menuAlertClose(engine::Node* sender) {
    closeAndAnswer(sender, kDeclineTag);
}

} // namespace game
