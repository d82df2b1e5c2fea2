// A failed expectation on one of the game's enums names the enumerator, not its bytes.
#include "game/pot/EncounterJudge.h"
#include "game/pot/PotView.h"
#include "game/pot/ScheduleRoll.h"
#include "game/puzzle/PuzzleBoard.h"
#include "game/puzzle/PuzzleClock.h"
#include "game/shop/ShopRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(EnumNames, TheGamesEnumsPrintAsTheirNames) {
    using testing::PrintToString;
    const std::vector<std::pair<std::string, std::string>> printed = {
        {PrintToString(game::PotView::Back), "Back"},
        {PrintToString(game::GapPace::FoodBoost), "FoodBoost"},
        {PrintToString(game::JudgeEvent::Kind::PuzzleCoins), "PuzzleCoins"},
        {PrintToString(game::PuzzleState::timeUp), "timeUp"},
        {PrintToString(game::PuzzleRefill::tutorial), "tutorial"},
        {PrintToString(game::ShopCategory::Goods), "Goods"},
        {PrintToString(game::RowState::AboveNotOwned), "AboveNotOwned"},
        {PrintToString(game::PurchaseOutcome::CannotPay), "CannotPay"},
        // A value no enumerator has (a number read from a saved file) still prints.
        {PrintToString(static_cast<game::PotView>(7)), "PotView(7)"},
    };
    for (const auto& [actual, expected] : printed) {
        EXPECT_EQ(actual, expected);
    }
}
