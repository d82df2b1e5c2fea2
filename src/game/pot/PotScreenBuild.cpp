/*
 * Loads the pot screen's tables and saved progress, then lays out its front view (the room with
 * time buttons and pots) or its back view (the street). loadTables has to run before
 * loadSavedState, which checks the saved lists against the tables, and both before buildPots,
 * buildFoodPictures and buildFrontView, which read rows and saved values. The pots, food pictures
 * and time bars are created hidden, and the judge's ticks show the ones that apply through
 * updatePots, showSelectedFoodPicture and showTimeButtons. Tags built from a base plus an id or
 * index tie the sprites and buttons back to their rows.
 */
#include "game/data/GameNumbers.h"
#include "game/data/TableColumns.h"
#include "game/pot/PotScreen.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "game/data/FoodsMet.h"
#include "game/data/SavedFiles.h"
#include "game/data/TableLoader.h"
#include "game/data/TableNames.h"
#include "game/pot/PotScreenPlaces.h"
#include "game/pot/SimmerStart.h"
#include "game/services/HostMethods.h"
#include "game/services/Ui.h"
#include "platform/ActivityAccessor.h"

#include <algorithm>

namespace game {

using engine::Director;
using engine::RefPtr;

// Loads the time and food tables itself instead of using time_ and gomi_, so it gives the full
// list even when loadTables has not run. The names repeat those the builders use: a picture
// renamed there has to be renamed here too, or the wrong file is decoded early.
std::vector<std::string> PotScreen::picturesToDecodeAhead() {
    // In the order the build asks for them: the room first, its largest.
    std::vector<std::string> names{"bg_tennai.png",     "nabe/nabe_back.png", "nabe/nabe_front.png",
                                   "nabe/nabe_cap.png", "nabe/nabe_out.png",  "nabe/nabe_knock.png",
                                   "nabe/kemuri.png"};
    // Each option has two pictures, so id 3 adds btn_time_3.png and btn_time_3_on.png, the same
    // pair buildFrontView asks for.
    for (const TableRow& row : TableLoader::loadPacked(tables::kTime)) {
        const std::string name = "btn_time_" + std::to_string(cellInt(row, col::time::kId));
        names.push_back(name + ".png");
        names.push_back(name + "_on.png");
    }
    for (const TableRow& row : TableLoader::loadPacked(tables::kGomi)) {
        const int id = cellInt(row, col::gomi::kId);
        // Rows with an id below 1 are skipped, as they are in buildFoodPictures, so no picture is
        // decoded that the screen would not show.
        if (id >= 1) {
            names.push_back(foodPictureName(id));
        }
    }
    for (const char* name : {"timemater.png",
                             "fevermater.png",
                             "materbg.png",
                             "feverbg.png",
                             "header_main.png",
                             "status_star.png",
                             "status_exp.png",
                             "expmater.png",
                             "btn_tab1_highlighted.png",
                             "btn_tab2.png",
                             "btn_tab2_highlighted.png",
                             "btn_tab6.png",
                             "btn_tab6_highlighted.png",
                             "btn_tab3.png",
                             "btn_tab3_highlighted.png",
                             "btn_tab4.png",
                             "btn_tab4_highlighted.png",
                             "btn_tab5.png",
                             "btn_tab5_highlighted.png",
                             "end.png",
                             "rest2.png",
                             "twitter.png",
                             "get.png",
                             "naviChara.png",
                             "fukidashi1.png",
                             "fukidashi2.png",
                             "fukidashi3.png",
                             "fukidashi4.png",
                             "fukidashi5.png"}) {
        names.emplace_back(name);
    }
    // The names stay bare until here and are turned into image paths in one pass, so an entry
    // added above must not carry its path already.
    for (std::string& name : names) {
        name = ui::imagePath(name);
    }
    return names;
}

// The one place that maps a food id to its picture, used both for decoding ahead and for building,
// so the two cannot drift apart. Id 12, unless it is the default food, gives tenngai/gomi12.png.
std::string PotScreen::foodPictureName(int id) {
    return id == numbers::kDefaultFood ? "default_item.png"
                                       : "tenngai/gomi" + std::to_string(id) + ".png";
}

void PotScreen::loadTables() {
    start_ = TableLoader::loadPacked(tables::kStart);
    time_ = TableLoader::loadPacked(tables::kTime);
    item_ = TableLoader::loadPacked(tables::kItem);
    chara_ = TableLoader::loadPacked(tables::kChara);
    gomi_ = TableLoader::loadPacked(tables::kGomi);
    letter_ = TableLoader::loadPacked(tables::kLetter);
    date_ = TableLoader::loadPacked(tables::kDate);
    rare_ = TableLoader::loadPacked(tables::kRare);
}

// Fills info_, items_, cats_, foods_ and album_ from the saved files, and writes starting values
// where the user info or the pot list has none. The second passed in becomes the start time of a
// new player and the time noted for foods already held.
void PotScreen::loadSavedState(std::int64_t now) {
    const std::string& writable = Director::get()->files().getWritablePath();
    if (std::optional<UserInfo> saved = UserInfo::readSaved(savedPath(saved::kUserInfo))) {
        info_ = *saved;
    } else {
        // The very first start: the file is written at once, so the start second stays.
        info_ = UserInfo::firstStart(now);
        saveUserData();
    }

    const OwnedList savedItems = OwnedListFile::read(writable, saved::kHaveItem);
    // An empty list counts as a first start. Every pot in the table gets an entry, the unowned
    // ones with count 0: were kPotsAtStart 2, ids 1 and 2 would get 1 and id 3 would get 0. The
    // test goes by id, not by row position, and the list is saved at once so the next start finds
    // it.
    if (savedItems.empty()) {
        items_.clear();
        for (const TableRow& row : item_) {
            const int id = cellInt(row, col::item::kId);
            if (id >= 1) {
                items_.push_back({id, id <= numbers::kPotsAtStart ? 1 : 0});
            }
        }
        saveUserItem();
    } else {
        items_ = normalizeOwnedList(savedItems, item_);
    }
    cats_ = normalizeOwnedList(OwnedListFile::read(writable, saved::kHaveChara), chara_);
    ownedCatsAtBuild_ = 0;
    for (const OwnedEntry& entry : cats_) {
        // A negative count adds nothing instead of lowering the sum: counts of 2, -1 and 3 give 5.
        ownedCatsAtBuild_ += std::max(entry.count, 0);
    }
    foods_ = normalizeOwnedList(OwnedListFile::read(writable, saved::kHaveFood), gomi_);
    // Saves from before the food album kept its record: the foods held are met.
    recordFoodsHeld(writable, foods_, now);
    album_ = AlbumListFile::read(savedPath(saved::kAlbumChara));
    // Comes last because the tuning depends on the pots owned, and items_ is settled only after
    // the branch above has read or seeded it.
    tuning_ = PotTuning::fromTables(start_, item_, items_);
}

// Stacks one hidden sprite per food on the same spot at the lower right. showSelectedFoodPicture
// later shows the one whose id matches and hides the rest; since no id below 1 is stored here,
// passing it 0 hides them all.
void PotScreen::buildFoodPictures() {
    const float right = origin_.x + visible_.width;
    for (const TableRow& row : gomi_) {
        const int id = cellInt(row, col::gomi::kId);
        if (id < 1) {
            continue;
        }
        RefPtr<engine::Sprite> picture =
            ui::showImage(this, foodPictureName(id), 3150, right - 30, origin_.y + 130, 100, 100);
        picture->setScale(0.3f);
        picture->setVisible(false);
        picture->setTag(kFoodPictureTag + id);
        foodPictures_[id] = picture;
    }
}

// Gives each pot in the table the next free place and six hidden sprites, one for each PotPart.
// updatePots decides afterwards which parts are seen, from ownership and the state of the simmer.
void PotScreen::buildPots() {
    const float left = origin_.x;
    const float top = origin_.y + visible_.height;
    struct PartLook {
        const char* picture;
        float w, h;
        int z;
    };
    // In PotPart order: back, front, lid, open pot, knock sign, steam.
    static constexpr PartLook looks[6] = {
        {"nabe/nabe_back.png", 178, 54, 400},  {"nabe/nabe_front.png", 182, 67, 405},
        {"nabe/nabe_cap.png", 178, 77, 408},   {"nabe/nabe_out.png", 151, 91, 409},
        {"nabe/nabe_knock.png", 262, 58, 409}, {"nabe/kemuri.png", 84, 110, 410}};
    pots_.clear();
    // Counts the places filled, not the rows read, so a skipped row leaves no gap. updatePots
    // pairs pots_[k] with catSlots[k], which makes this order matter beyond the layout.
    int k = 0;
    for (const TableRow& row : item_) {
        const int id = cellInt(row, col::item::kId);
        if (id < 1) {
            continue;
        }
        if (k >= static_cast<int>(kPotPlaces.size())) {
            break; // nine places: the content never holds more pots
        }
        const PotPlace& place = kPotPlaces[static_cast<std::size_t>(k)];
        const float x = left + place.x;
        // Places are measured downwards from the top left corner, while y grows upwards: with the
        // top at 1136, a place.y of 300 lands at 836.
        const float y = top - place.y;
        // Has to keep the order of looks, since one index reads both. The knock sign's centre lies
        // 30 above the lid's.
        const engine::Vec2 centres[6] = {
            {x, y + place.v},      {x, y},
            {x, y + place.w},      {x + place.u, y + place.q},
            {x, y + place.w + 30}, {x + place.r, y + place.w + place.p}};
        Pot pot;
        pot.id = id;
        // updatePots goes by this flag and not by items_, so a change in items_ alone does not
        // make a pot appear.
        pot.owned = potOwned(id, items_);
        for (int part = 0; part < 6; ++part) {
            const PartLook& look = looks[part];
            RefPtr<engine::Sprite> sprite =
                ui::showImage(this, look.picture, look.z + place.zo, centres[part].x,
                              centres[part].y, look.w, look.h);
            sprite->setScale(place.scale);
            sprite->setVisible(false);
            // Ten tags are set aside for each pot and parts run from 0 to 5, so they never
            // overlap: the lid (part 2) of the pot at k = 3 is kPotTag + 32.
            sprite->setTag(kPotTag + 10 * k + part);
            pot.parts[static_cast<std::size_t>(part)] = sprite;
        }
        // One pot is enough to set the flag, but it must pass both tests: the lifetime total
        // reaches its unlock mark and the purse covers its price. With a total of 500 against a
        // mark of 400, a purse of 90 still fails a price of 100.
        if (!pot.owned && info_.totalCoin >= cellInt(row, col::item::kUnlockTotal) &&
            info_.haveCoin >= cellInt(row, col::item::kPrice)) {
            canBuyItem_ = true;
        }
        pots_.push_back(std::move(pot));
        ++k;
    }
}

// Needs judge_ to exist already, as a food boost still running is handed to it here.
void PotScreen::buildFrontView(std::int64_t now) {
    const float left = origin_.x;
    const float bottom = origin_.y;
    const float right = origin_.x + visible_.width;
    const engine::Vec2 centre{origin_.x + visible_.width / 2, origin_.y + visible_.height / 2};
    ui::showImage(this, "bg_tennai.png", 100, centre.x, centre.y, 640, 1136);

    std::vector<int> ids;
    for (const TableRow& row : time_) {
        ids.push_back(cellInt(row, col::time::kId));
    }
    // The options share the 640 width evenly: four get 160 each, with centres at 80, 240, 400 and
    // 560 from the left. An empty table keeps the full width, which avoids a division by zero, and
    // the loop below then does nothing.
    const float optionWidth = ids.empty() ? 640.0f : 640.0f / static_cast<float>(ids.size());
    constexpr float kBaseline = 200;
    // One handler serves all the options. changeTime recovers the id by subtracting kTimeButtonTag
    // from the sender's tag, so the items must keep the tag base plus id.
    auto onTap = [this](engine::Node* sender) { changeTime(sender); };
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int id = ids[k];
        const float x = left + optionWidth * (static_cast<float>(k) + 0.5f);
        const std::string name = "btn_time_" + std::to_string(id);
        TimeOption option;
        option.id = id;
        option.threshold = SimmerOption::find(time_, id).threshold;
        // The plain and lit buttons lie on the same spot, and showTimeButtons shows one and hides
        // the other. It toggles the items inside the menus, which is why they are looked up by tag
        // and kept.
        RefPtr<engine::Menu> plain = ui::showMenu(this, kTimeButtonTag + id, name + ".png", 3100,
                                                  onTap, x, bottom + kBaseline, optionWidth, 105);
        RefPtr<engine::Menu> lit = ui::showMenu(this, kTimeButtonTag + id, name + "_on.png", 3100,
                                                onTap, x, bottom + kBaseline, optionWidth, 105);
        option.plain =
            static_cast<engine::MenuItemSprite*>(plain->getChildByTag(kTimeButtonTag + id));
        option.lit = static_cast<engine::MenuItemSprite*>(lit->getChildByTag(kTimeButtonTag + id));
        option.lit->setVisible(false);
        // The bars of all options share one place, so only the lit option may show its own. The
        // food bar lies one level above the time bar and covers it while a boost runs.
        option.timeBar = ui::showImagePositionZero(this, "timemater.png", 3130, left + 255,
                                                   bottom + 117, 331, 24);
        option.timeBar->setTag(kTimeBarTag + id);
        option.timeBar->setVisible(false);
        option.foodBar = ui::showImagePositionZero(this, "fevermater.png", 3131, left + 255,
                                                   bottom + 117, 331, 24);
        option.foodBar->setTag(kFoodBarTag + id);
        option.foodBar->setVisible(false);
        timeOptions_.push_back(std::move(option));
    }
    ui::showImage(this, "materbg.png", 3100, centre.x, bottom + 130, 640, 39);
    // The badge and its number stay hidden until a judge report carries a foodCountdown of 0 or
    // more.
    foodBadge_ = ui::showImage(this, "feverbg.png", 3133, right - 60, bottom + 130, 55, 55);
    foodBadge_->setTag(kFoodBadgeTag);
    foodBadge_->setVisible(false);
    foodCountdown_ = ui::showText(this, "0", 16, {255, 30, 30}, 3135, right - 88, bottom + 140, 50,
                                  engine::TextAlignment::Center);
    foodCountdown_->setTag(kFoodCountdownTag);
    foodCountdown_->setVisible(false);

    // The added food's speed-up goes on where it was left.
    if (info_.selectItemId > 0) {
        const FoodBoost boost = FoodBoost::of(gomi_, info_.selectItemId, info_.startTime, now);
        if (boost.left > 0) {
            judge_->foodBoost(static_cast<float>(boost.left));
        }
    }

    showFooterMenu(0);
    if (info_.startTime <= 0) {
        // Nobody has simmered yet: point at the first time button.
        tapHint_ = showTapHint(left + 120, bottom + 150, 3740);
        // An index of 0 or more marks a hint as showing; changeTime tests it to take the hint away
        // at the first tap.
        hintIndex_ = 0;
    }
    // The street outside is one tap away: its two large pictures decode while the room is up.
    Director::get()->textures().decodeAhead(
        {ui::imagePath(kStreetPicture), ui::imagePath(kBoardPicture)});
}

void PotScreen::buildBackView() {
    const engine::Vec2 centre{origin_.x + visible_.width / 2, origin_.y + visible_.height / 2};
    const float right = origin_.x + visible_.width;
    const float top = origin_.y + visible_.height;
    ui::showImage(this, kStreetPicture, 100, centre.x, centre.y, 640, 1136);
    // The lantern string hangs over the street and the foods but under the header row and its
    // buttons, which stay readable and tappable.
    ui::showImage(this, kBoardPicture, kBoardZ, centre.x, centre.y, 431, 750);

    const PromoPage& page = Director::get()->random().pick(kPromoPages);
    // Copied into a string of its own that the handler captures by value, because the tap comes
    // long after this function has returned.
    const std::string url = page.url;
    ui::showMenu(
        this, kPromoButtonTag, page.picture, page.picture, 300,
        [url](engine::Node*) { platform::ActivityAccessor::doFunction(host::kLaunchUrl, url); },
        right - 150, top - 860, 260, 315);
    showStrollDoor();
    showFooterMenu(1);
}

void PotScreen::buildButtons() {
    const float left = origin_.x;
    const float top = origin_.y + visible_.height;
    const float centreX = origin_.x + visible_.width / 2;
    if (platform::ActivityAccessor::doIntFunction(host::kOfferWallAvailable, "") == 1) {
        ui::showMenu(
            this, 987, "get.png", "get.png", 920, [this](engine::Node*) { gotoTapJoy(); },
            centreX + 197, top - 235, 232, 53);
    }
    ui::showMenu(
        this, 961, "end.png", "end.png", 1500, [this](engine::Node*) { gotoEnd(); }, left + 95,
        top - 180, 157, 59);
    ui::showMenu(
        this, 111, "rest2.png", "rest2.png", 1500, [this](engine::Node*) { gotoAppli(); },
        left + 80, top - 245, 120, 45);
    // The menu is kept here because its item, which carries the same tag 215, needs a press
    // callback besides the tap handler.
    engine::RefPtr<engine::Menu> share = ui::showMenu(
        this, 215, "twitter.png", "twitter.png", 1500, [this](engine::Node*) { gotoTweet(); },
        left + 230, top - 180, 56, 57);
    // The share's picture of the screen starts as the finger comes onto the button.
    if (auto* item = dynamic_cast<engine::MenuItem*>(share->getChildByTag(215))) {
        item->setPressCallback([](engine::Node*) { engine::Director::get()->prepareScreenshot(); });
    }
    ui::showMenu(
        this, 987, "get.png", "get.png", 1500, [this](engine::Node*) { confirmAppcReward(); },
        centreX + 197, top - 235, 232, 53);
    // The judge's tick calls navi() under this same condition, so the two have to change together.
    if (view_ == PotView::Front) {
        buildNavigator();
    }
    buildReviewButton();
}

// The handlers stand in tab order and selected counts along them from 0, which is why
// buildFrontView passes 0 and buildBackView passes 1.
void PotScreen::showFooterMenu(int selected) {
    ui::showSixTabFooter(
        this, selected,
        {[this](engine::Node*) { gotoFront(); }, [this](engine::Node*) { gotoBack(); },
         [this](engine::Node*) { openPuzzle(); }, [this](engine::Node*) { gotoShop(); },
         [this](engine::Node*) { gotoAlbum(); }, [this](engine::Node*) { gotoSettings(); }});
}

// Shows the hint at once and blinks it in a loop of 1.3 seconds: one second steady, 0.2 fading
// out, 0.1 fading in. The caller keeps the returned sprite if it wants to remove the hint later.
RefPtr<engine::Sprite> PotScreen::showTapHint(float x, float y, int z) {
    RefPtr<engine::Sprite> hint = ui::showImage(this, "tap.png", z, x, y, 163, 60);
    hint->setTag(kTapHintTag);
    RefPtr<engine::Action> blink = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1.0f), engine::FadeOut::create(0.2f),
                                  engine::FadeIn::create(0.1f)}));
    blink->setAmbient(true);
    hint->runAction(blink);
    return hint;
}

} // namespace game
