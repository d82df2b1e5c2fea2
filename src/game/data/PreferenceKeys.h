#pragma once

#include <string>

namespace game::keys {

// Every key of the preference store, with the default its readers use ("...Default"). Keys
// that are only written, or whose default never matters, carry 0 / false. Every group of
// writes ends with a flush.

// Pot screen view: 0 front (inside), 1 back (outside).
inline constexpr const char* kViewMode = "viewMode";
inline constexpr int kViewModeDefault = 0;
inline constexpr const char* kAlbumCharaOffset = "albumCharaOffset";
inline constexpr int kAlbumCharaOffsetDefault = 0;
inline constexpr const char* kAlbumSubOffset = "albumSubOffset";
inline constexpr int kAlbumSubOffsetDefault = 0;
inline constexpr const char* kLetterAlbumOffset = "letterAlbumOffset";
inline constexpr int kLetterAlbumOffsetDefault = 0;

// The app went to the background / came back from it.
inline constexpr const char* kPause = "pause";
inline constexpr bool kPauseDefault = false;
inline constexpr const char* kRefresh = "refresh";
inline constexpr bool kRefreshDefault = false;
inline constexpr const char* kGetTapJoyCoin = "getTapJoyCoin";
inline constexpr int kGetTapJoyCoinDefault = 0;

// Hand-overs to the pot screen: an item just bought, a card just shared, puzzle coins.
inline constexpr const char* kNewItem = "newItem";
inline constexpr int kNewItemDefault = 0;
inline constexpr const char* kNewTweet = "newTweet";
inline constexpr int kNewTweetDefault = 0;
inline constexpr const char* kGetKoban = "getKoban";
inline constexpr int kGetKobanDefault = 0;

// Puzzle plays available. The pot screen reads -1 as "never computed"; the puzzle reads 0.
inline constexpr const char* kHaveMedal = "haveMedal";
inline constexpr int kHaveMedalDefault = -1;
inline constexpr int kHaveMedalPuzzleDefault = 0;

// The food chosen in the simmer-time dialog; reset to 0 when the simmer starts.
inline constexpr const char* kSetFoodId = "setFoodId";
inline constexpr int kSetFoodIdDefault = 1;

// Help pages already seen: "tutorial" + the page number.
inline constexpr const char* kTutorial1 = "tutorial1";
inline constexpr int kTutorial1Default = 0;
inline constexpr const char* kTutorial2 = "tutorial2";
inline constexpr int kTutorial2Default = 0;
inline constexpr const char* kTutorial3 = "tutorial3";
inline constexpr int kTutorial3Default = 0;
inline constexpr const char* kTutorial4 = "tutorial4";
inline constexpr int kTutorial4Default = 0;
inline constexpr const char* kTutorial10 = "tutorial10";
inline constexpr int kTutorial10Default = 0;
inline constexpr const char* kTutorial101 = "tutorial101";
inline constexpr int kTutorial101Default = 0;
// The key a help page writes when it is accepted.
inline std::string tutorialKey(int page) {
    return "tutorial" + std::to_string(page);
}

// One-time hints.
inline constexpr const char* kGuide2 = "guide2";
inline constexpr int kGuide2Default = 0;
inline constexpr const char* kGuide3 = "guide3";
inline constexpr int kGuide3Default = 0;
inline constexpr const char* kGuide4 = "guide4";
inline constexpr int kGuide4Default = 0;
inline constexpr const char* kGuide5 = "guide5";
inline constexpr int kGuide5Default = 0;

// Starts (at most 10) and the review prompt.
inline constexpr const char* kStartCount = "startCount";
inline constexpr int kStartCountDefault = 0;
inline constexpr const char* kAlreadyReview = "alreadyReview";
inline constexpr int kAlreadyReviewDefault = 5;
inline constexpr const char* kIsAlreadyGotoReview = "isAlreadyGotoReview";
inline constexpr int kIsAlreadyGotoReviewDefault = 0;

// Sound and notification switches.
inline constexpr const char* kBgm = "bgm";
inline constexpr int kBgmDefault = 1;
inline constexpr const char* kSoundFlag = "soundFlag";
inline constexpr int kSoundFlagDefault = 1;
inline constexpr const char* kNoticeFlag = "noticeFlag";
inline constexpr int kNoticeFlagDefault = 1;

// Visits left before the next popup advert.
inline constexpr const char* kGfPopupCount = "gfPopupCount";
inline constexpr int kGfPopupCountDefault = 10;
inline constexpr const char* kAdViewId = "adViewId";
inline constexpr int kAdViewIdDefault = 0;
inline constexpr const char* kAdViewd = "adViewd";
inline constexpr bool kAdViewdDefault = false;

// Shop purchases: waiting for confirmation, and confirmed.
inline constexpr const char* kBuyItemId = "buyItemId";
inline constexpr int kBuyItemIdDefault = 0;
inline constexpr const char* kBuyFoodId = "buyFoodId";
inline constexpr int kBuyFoodIdDefault = 0;
inline constexpr const char* kBuyGoodsId = "buyGoodsId";
inline constexpr int kBuyGoodsIdDefault = 0;
inline constexpr const char* kBoughtItemId = "boughtItemId";
inline constexpr int kBoughtItemIdDefault = 0;
inline constexpr const char* kBoughtFoodId = "boughtFoodId";
inline constexpr int kBoughtFoodIdDefault = 0;
inline constexpr const char* kBoughtGoodsId = "boughtGoodsId";
inline constexpr int kBoughtGoodsIdDefault = 0;

// The letter the letters list is about to open.
inline constexpr const char* kShowLetterId = "showLetterId";
inline constexpr int kShowLetterIdDefault = 0;

// Puzzle.
inline constexpr const char* kIsTutorial = "isTutorial";
inline constexpr bool kIsTutorialDefault = true;
inline constexpr const char* kAlreadyTutorial = "alreadyTutorial";
inline constexpr int kAlreadyTutorialDefault = 0;
inline constexpr const char* kLastScore = "lastScore";
inline constexpr int kLastScoreDefault = 0;
inline constexpr const char* kIsMax = "isMax";
inline constexpr int kIsMaxDefault = 0;
inline constexpr const char* kIsCharaNew = "isCharaNew";
inline constexpr int kIsCharaNewDefault = 0;
inline constexpr const char* kChooseItem1 = "chooseItem1";
inline constexpr int kChooseItem1Default = 0;
inline constexpr const char* kChooseItem2 = "chooseItem2";
inline constexpr int kChooseItem2Default = 0;
inline constexpr const char* kChooseItem3 = "chooseItem3";
inline constexpr int kChooseItem3Default = 0;
inline constexpr const char* kChooseHaveItem1 = "chooseHaveItem1";
inline constexpr int kChooseHaveItem1Default = 0;
inline constexpr const char* kChooseHaveItem2 = "chooseHaveItem2";
inline constexpr int kChooseHaveItem2Default = 0;
inline constexpr const char* kChooseHaveItem3 = "chooseHaveItem3";
inline constexpr int kChooseHaveItem3Default = 0;

// Stroll: running flag, the run state kept for a restore, and the records.
inline constexpr const char* kInMiniGame = "inMiniGame";
inline constexpr bool kInMiniGameDefault = false;
inline constexpr const char* kForcePause = "forcePause";
inline constexpr bool kForcePauseDefault = false;
inline constexpr const char* kEnd = "end";
inline constexpr bool kEndDefault = false;
inline constexpr const char* kScore = "score";
inline constexpr int kScoreDefault = 0;
inline constexpr const char* kSpecialScore = "specialScore";
inline constexpr int kSpecialScoreDefault = 0;
inline constexpr const char* kStepCount = "stepCount";
inline constexpr int kStepCountDefault = 0;
inline constexpr const char* kCharaBgPosition = "charaBgPosition";
inline constexpr int kCharaBgPositionDefault = 0;
inline constexpr const char* kBestScore = "bestscore";
inline constexpr int kBestScoreDefault = 0;
inline constexpr const char* kTotalScore = "totalscore";
inline constexpr int kTotalScoreDefault = 0;

} // namespace game::keys
