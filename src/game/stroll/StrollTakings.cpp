/*
 * Keeps a stroll's takings in the preferences while it is open and pays them out once it is over.
 * keepStrollTakings() marks the run open, openStrollTakings() reads it back, and payStrollRun()
 * writes the payout and clears the mark. settleLeftStrollRun() joins the last two for a run found
 * open later, using the purse and food stock from disk.
 */
#include "game/stroll/StrollTakings.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/FoodsMet.h"
#include "game/data/GameNumbers.h"
#include "game/data/PreferenceKeys.h"
#include "game/data/SavedFiles.h"

namespace game {

namespace {

// An impossible count is dropped, not capped: -1 and kStrollCounterMost + 1 both give 0, while
// kStrollCounterMost itself stands.
int countOrZero(int value) {
    return value >= 0 && value <= numbers::kStrollCounterMost ? value : 0;
}

} // namespace

void keepStrollTakings(engine::Preferences& prefs, const StrollTakings& takings) {
    prefs.setBoolForKey(keys::kInMiniGame, true);
    prefs.setIntegerForKey(keys::kScore, takings.score);
    prefs.setIntegerForKey(keys::kSpecialScore, takings.cheese);
    prefs.flush();
}

std::optional<StrollTakings> openStrollTakings(const engine::Preferences& prefs) {
    if (!prefs.getBoolForKey(keys::kInMiniGame, keys::kInMiniGameDefault)) {
        return std::nullopt;
    }
    StrollTakings takings;
    takings.score = countOrZero(prefs.getIntegerForKey(keys::kScore, keys::kScoreDefault));
    takings.cheese =
        countOrZero(prefs.getIntegerForKey(keys::kSpecialScore, keys::kSpecialScoreDefault));
    return takings;
}

StrollSettlement payStrollRun(const std::string& writablePath, engine::Preferences& prefs,
                              const UserInfo& info, const OwnedList& food,
                              const StrollTakings& takings, std::int64_t now) {
    // The old records are read before the writes below replace them.
    const StrollRecords before{prefs.getIntegerForKey(keys::kBestScore, keys::kBestScoreDefault),
                               prefs.getIntegerForKey(keys::kTotalScore, keys::kTotalScoreDefault)};
    StrollSettlement settled = settleStrollRun(info, food, takings.score, takings.cheese, before);

    // The payout, the foods, the records and the run's closing are one commit.
    engine::SaveCommit commit;
    settled.info.write(saved::pathIn(writablePath, saved::kUserInfo));
    OwnedListFile::write(writablePath, saved::kHaveFood, settled.food);
    if (settled.cheeseStored) {
        const int cheese[] = {numbers::kCheeseFood};
        recordFoodsMet(writablePath, cheese, now);
    }
    prefs.setBoolForKey(keys::kInMiniGame, false);
    prefs.setIntegerForKey(keys::kBestScore, settled.records.best);
    prefs.setIntegerForKey(keys::kTotalScore, settled.records.total);
    prefs.setBoolForKey(keys::kEnd, false);
    prefs.setIntegerForKey(keys::kStepCount, 1);
    prefs.setIntegerForKey(keys::kScore, 0);
    prefs.setIntegerForKey(keys::kSpecialScore, 0);
    prefs.setIntegerForKey(keys::kCharaBgPosition, 0);
    // The preferences are flushed before apply(), so that the cleared mark goes in with the
    // payout. A payout saved without it would be paid again.
    prefs.flush();
    commit.apply();
    return settled;
}

bool settleLeftStrollRun(const std::string& writablePath, engine::Preferences& prefs,
                         std::int64_t now) {
    // This is a copy, so the log line below can still name the counts after payStrollRun() has set
    // the saved ones to 0.
    const std::optional<StrollTakings> takings = openStrollTakings(prefs);
    if (!takings) {
        return false;
    }
    const UserInfo info = UserInfo::readSaved(saved::pathIn(writablePath, saved::kUserInfo))
                              .value_or(UserInfo::firstStart(now));
    const OwnedList food = OwnedListFile::read(writablePath, saved::kHaveFood);
    payStrollRun(writablePath, prefs, info, food, *takings, now);
    engine::logTagged(engine::LogLevel::Info, "stroll",
                      "a stroll the game never came back to is paid: %d acorn points, %d cheese",
                      takings->score, takings->cheese);
    return true;
}

} // namespace game
