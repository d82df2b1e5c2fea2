/*
 * Starts the pot screen over damaged saved files and checks that it still comes up. A schedule
 * loses just its senseless entries, while an unreadable progress file gives way to a new user and
 * is kept under another name.
 */
#include "PotScreenFixture.h"
#include "engine/storage/PlistValue.h"
#include "engine/storage/PropertyList.h"
#include "game/data/SavedFiles.h"

#include <gtest/gtest.h>

using engine::plist::Value;
using game::PotScreen;
using game::ScheduleEntry;
using pot_test::PotApp;

TEST(PotScreenBadInput, SavedScheduleEntriesThatMakeNoSenseAreDroppedOneByOne) {
    PotApp pot;
    pot.writeUserInfo(pot.simmering(5, 60));
    const std::string past = std::to_string(pot.now() - 5);
    const std::string later = std::to_string(pot.now() + 600);
    // Each entry is id, second and state, all as text.
    Value::Array entries{
        Value(Value::Array{"1", past, "1"}),   // shown: kept and placed
        Value(Value::Array{"999", past, "1"}), // a cat the table does not know
        Value(Value::Array{"2", past, "7"}),   // no such state
        Value(Value::Array{"4", "-30", "0"}),  // before 1970
        Value(Value::Array{"5", later, "0"}),  // waiting: kept
    };
    // Written as a raw property list, because the entries are meant to hold values a proper
    // schedule would not.
    ASSERT_TRUE(engine::PropertyList::writeFile(
        pot.path(game::saved::kTimeSchedule),
        Value(Value::Dictionary{
            {std::string(game::saved::kScheduleKey), Value(std::move(entries))}})));

    PotScreen* game = pot.start();
    ASSERT_NE(game, nullptr);
    // The seconds are worked out again after the start, so the match needs the clock to stand at
    // the same second.
    const game::Schedule expected{{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown},
                                  {5, static_cast<int>(pot.now() + 600), ScheduleEntry::kWaiting}};
    EXPECT_EQ(game->judge().state().charaSchedule, expected);
    ASSERT_NE(pot.cat(0), nullptr);
    // Cat 5 is still waiting, so it takes no slot and is not counted as out.
    EXPECT_EQ(pot.cat(1), nullptr);
    EXPECT_EQ(game->judge().state().charaOut, 1);
}

TEST(PotScreenBadInput, AProgressFileThatIsNotAPropertyListStartsAfreshAndKeepsACopy) {
    PotApp pot;
    std::FILE* file = std::fopen(pot.path(game::saved::kUserInfo).c_str(), "w");
    std::fputs("not a property list", file);
    std::fclose(file);
    PotScreen* game = pot.start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->userInfo().initTime, pot.now());
    EXPECT_TRUE(pot.app().savedExists("userinfo.plist.corrupt"));
}
