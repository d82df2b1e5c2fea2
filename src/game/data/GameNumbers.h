#pragma once

// The game's own numbers that more than one place relies on: the pot screen and the content
// validator, the shop and the purchase, the albums, the stroll. A number that only one screen
// uses for its own layout stays with that screen.
namespace game::numbers {

// The pot screen: nine pot places a cat can sit in (item row k stands in place k, so the item
// table holds at most nine pots) and thirty places outside where foods lie.
inline constexpr int kPotPlaces = 9;
inline constexpr int kFoodSlots = 30;

// A new shop owns the first four pots; pot 1 always counts as owned, whatever the saved list
// says.
inline constexpr int kPotsAtStart = 4;
inline constexpr int kFirstPot = 1;

// Food 1 is the coin found outside: always at hand, never used up, never sold.
inline constexpr int kDefaultFood = 1;
// The food the first letter gives, which is also the stroll's cheese.
inline constexpr int kFirstLetterFood = 11;
inline constexpr int kCheeseFood = kFirstLetterFood;

// Special cats: time options 1 to 5 each have two, chara 50 + option and 55 + option. The
// first joins the pool once more than 119 cats have been collected, the second past 299; each
// enters the pool this many times.
inline constexpr int kSpecialTimeOptions = 5;
inline constexpr int kFirstSpecialOffset = 50;
inline constexpr int kSecondSpecialOffset = 55;
inline constexpr int kFirstSpecialAbove = 119;
inline constexpr int kSecondSpecialAbove = 299;
inline constexpr int kSpecialCopies = 20;

// How many of one thing the player can own: each pot and each goods once, up to ten of a food.
// Every food count is held at ten, also what a letter or the stroll brings.
inline constexpr int kMostOfAPot = 1;
inline constexpr int kMostOfAFood = 10;
inline constexpr int kMostOfAGoods = 1;

// Levels ("readLetter" + 1) that open the shop's tabs: food from 3 (from 8 on the goods
// screen), goods from 12.
inline constexpr int kFoodTabLevel = 3;
inline constexpr int kFoodTabLevelOnGoods = 8;
inline constexpr int kGoodsTabLevel = 12;

// Shop and letters lists: one row per thing, this high, in a viewport this high (letters: 815).
inline constexpr int kListRowHeight = 150;
inline constexpr int kShopListHeight = 770;
inline constexpr int kLettersListHeight = 815;
// A buy button and an album cell carry this tag + the row's id.
inline constexpr int kRowButtonTag = 3000;

// Albums: cats six to a page, foods four.
inline constexpr int kCharaAlbumCells = 6;
inline constexpr int kFoodAlbumCells = 4;

// Goods and what each does in the stroll: a slower drain of stamina, a better rest, a second
// shield against a hit.
inline constexpr int kGoodsSlowerDrain = 1;
inline constexpr int kGoodsBetterRest = 2;
inline constexpr int kGoodsShield = 3;

// The stroll: four background panels of eight plan slots (the first four are placed), pools of
// twenty entities for each of the eight kinds, counters of five digits.
inline constexpr int kStrollPanels = 4;
inline constexpr int kStrollSlots = 8;
inline constexpr int kStrollPlacedSlots = 4;
inline constexpr int kStrollKinds = 8;
inline constexpr int kStrollPoolSize = 20;
inline constexpr int kStrollCounterDigits = 5;
inline constexpr int kStrollCounterMost = 99999;
// Ticks a second while walking; rolling is this many times as fast.
inline constexpr int kStrollTicksPerSecond = 60;
inline constexpr int kStrollRollSpeed = 5;
// The longest frame the stroll's clock takes in: after a stall (the app stopped, a slow
// device) the world does not leap past the runner between two collision passes.
inline constexpr float kStrollLongestFrame = 0.1f;
// Seconds between collision passes.
inline constexpr float kStrollCollisionInterval = 0.05f;
// The stamina gauge and its rates per tick: a rolling tick costs 1 / drain, a walking or tired
// tick regains the recovery. Goods change them.
inline constexpr float kStrollStaminaMax = 100.0f;
inline constexpr float kStrollDrain = 3.0f;
inline constexpr float kStrollDrainSlower = 4.0f;
inline constexpr float kStrollWalkRecovery = 0.4f;
inline constexpr float kStrollWalkRecoveryBetter = 0.6f;
inline constexpr float kStrollTiredRecovery = 0.75f;
inline constexpr float kStrollTiredRecoveryBetter = 0.9f;
// Hits the runner can take, and with the shield; seconds of immunity after the shield takes one.
inline constexpr int kStrollShields = 1;
inline constexpr int kStrollShieldsWithGoods = 2;
inline constexpr float kStrollImmunitySeconds = 3.0f;

} // namespace game::numbers
