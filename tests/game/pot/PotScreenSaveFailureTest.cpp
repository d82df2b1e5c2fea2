#include "PotScreenFixture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/SaveCommit.h"
#include "game/data/SavedNumber.h"
#include "game/data/UserInfo.h"
#include "game/dialogs/SaveFailedLayer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

using engine::AtomicFile;
using game::DialogLayer;
using game::PotScreen;
using game::SaveFailedLayer;
using game::ScheduleEntry;
using pot_test::PotApp;

namespace {

// The coins held as the disk has them, past what the game keeps unsaved.
int coinsOnDisk(const PotApp& pot) {
    std::ifstream in(pot.path("userinfo.plist"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<engine::plist::Value> root = engine::PropertyList::parse(text);
    if (!root || root->get("haveCoin") == nullptr) {
        return -1;
    }
    return game::readSavedInt(*root->get("haveCoin")).value_or(-1);
}

struct FullDisk {
    FullDisk() {
        AtomicFile::setFaultHook([](const AtomicFile::FaultPoint&) { return ENOSPC; });
    }
    ~FullDisk() { AtomicFile::setFaultHook({}); }
};

int noticesOpen(const PotScreen& game) {
    int open = 0;
    for (const auto& child : game.getChildren()) {
        auto* notice = dynamic_cast<SaveFailedLayer*>(child.get());
        open += notice != nullptr && !notice->isClosing() ? 1 : 0;
    }
    return open;
}

// The notice's watch, ended with the test with whatever it left unsaved.
struct Listening {
    explicit Listening(engine::Director& watched) : director(watched) {
        SaveFailedLayer::listenForFailures(director);
    }
    ~Listening() {
        SaveFailedLayer::stopListening(director);
        engine::SaveCommit::forgetUnsaved();
    }
    engine::Director& director;
};

void answer(PotApp& pot, DialogLayer& notice) {
    pot.tapNode(
        notice.getChildByTag(DialogLayer::kMenuTag)->getChildByTag(DialogLayer::kNoticeTag));
    pot.app().seconds(0.5f);
}

} // namespace

TEST(PotScreenSaveFailure, ACatchThatCannotBeSavedIsToldKeptAndSavedWithTheNextCommit) {
    PotApp pot;
    Listening listening(pot.app().director());
    pot.writeUserInfo(pot.simmering(5, 60));
    pot.writeSchedule("timeschedule.plist",
                      {{1, static_cast<int>(pot.now() - 5), ScheduleEntry::kShown}});
    PotScreen* game = pot.start();
    const int before = coinsOnDisk(pot);
    ASSERT_GE(before, 0);

    int coins = 0;
    {
        FullDisk full;
        pot.tapNode(pot.cat(0));
        pot.app().seconds(0.2f);
        pot.tapNode(pot.cat(0));
        pot.app().seconds(1);
        coins = game->userInfo().haveCoin;
        ASSERT_GT(coins, before);
        EXPECT_EQ(coinsOnDisk(pot), before);
        EXPECT_EQ(noticesOpen(*game), 1);
        // The game goes on with what it holds: the next screen would read the catch.
        EXPECT_EQ(pot.savedUserInfo().haveCoin, coins);

        // Its answer closes it; the disk still full, the saves of going away and of the
        // screen built again on return are not told again at once.
        DialogLayer* notice = DialogLayer::findOpen(*game, SaveFailedLayer::kTag);
        ASSERT_NE(notice, nullptr);
        answer(pot, *notice);
        EXPECT_EQ(noticesOpen(*game), 0);
        pot.app().background();
        pot.app().foreground();
        pot.app().seconds(1);
        game = pot.screen();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->userInfo().haveCoin, coins);
        EXPECT_EQ(noticesOpen(*game), 0);
        EXPECT_EQ(coinsOnDisk(pot), before);
    }
    // Space again: the next commit writes every kept file, the catch's cat with its coins.
    pot.app().background();
    EXPECT_EQ(coinsOnDisk(pot), coins);
    EXPECT_FALSE(engine::SaveCommit::unsavedData(pot.path("havechara.plist")));
    int cats = 0;
    for (const game::OwnedEntry& entry : pot.savedOwned(game::saved::kHaveChara)) {
        cats += entry.count;
    }
    EXPECT_EQ(cats, 1);
}

TEST(PotScreenSaveFailure, ADiskFullFromTheStartIsToldOnTheFirstScreensAndAgainWhileSavesFail) {
    PotApp pot;
    testing_support::TestApp& app = pot.app();
    Listening listening(app.director());
    FullDisk full;
    // The launch's own writes fail before any screen exists.
    app.launch();
    ASSERT_NE(app.screen(), nullptr);
    EXPECT_NE(DialogLayer::findOpen(*app.screen(), SaveFailedLayer::kTag), nullptr)
        << "told over the splash";

    // Left unanswered, it goes with the splash and comes back over the pot screen.
    app.seconds(6);
    PotScreen* game = pot.screen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(noticesOpen(*game), 1);
    DialogLayer* notice = DialogLayer::findOpen(*game, SaveFailedLayer::kTag);
    ASSERT_NE(notice, nullptr);
    answer(pot, *notice);
    EXPECT_EQ(noticesOpen(*game), 0);

    // Answered, a failing save is not told at every frame; a minute of play later it is again.
    app.background();
    app.foreground();
    app.seconds(SaveFailedLayer::kRepeatSeconds - 2);
    game = pot.screen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(noticesOpen(*game), 0);
    app.seconds(3);
    EXPECT_EQ(noticesOpen(*game), 1);
    app.seconds(SaveFailedLayer::kRepeatSeconds * 2);
    EXPECT_EQ(noticesOpen(*game), 1) << "one notice, however long it stays unanswered";
}

TEST(PotScreenSaveFailure, ASaveThatWorksAgainEndsTheNotices) {
    PotApp pot;
    Listening listening(pot.app().director());
    PotScreen* game = pot.start();
    {
        FullDisk full;
        pot.app().background();
        pot.app().foreground();
        pot.app().seconds(2);
        game = pot.screen();
        ASSERT_NE(game, nullptr);
        DialogLayer* notice = DialogLayer::findOpen(*game, SaveFailedLayer::kTag);
        ASSERT_NE(notice, nullptr);
        answer(pot, *notice);
        // A failure while the notice is quiet, then room on the disk before it is told.
        pot.app().background();
        pot.app().foreground();
    }
    pot.app().background();
    pot.app().foreground();
    pot.app().seconds(SaveFailedLayer::kRepeatSeconds + 1);
    game = pot.screen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(noticesOpen(*game), 0);
    EXPECT_FALSE(engine::SaveCommit::hasUnsaved());

    // The next failure is told at once.
    FullDisk full;
    pot.app().background();
    pot.app().foreground();
    pot.app().seconds(2);
    game = pot.screen();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(noticesOpen(*game), 1);
}
