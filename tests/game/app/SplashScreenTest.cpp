/*
 * Launches the app and follows the splash screen until it gives way to the next one. The launch
 * updates a stored countdown that decides whether the review question appears, and an open
 * question holds the splash until it is answered. Tests that need several starts share one data
 * folder between apps; the others put the stored values in place before a single launch. Time is
 * moved on by hand, just short of and just past each expected change.
 */
#include "game/app/SplashScreen.h"
#include "game/data/PreferenceKeys.h"
#include "game/dialogs/RateLayer.h"
#include "game/services/Links.h"
#include "support/TempFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>

using game::SplashScreen;
using testing_support::TestApp;

namespace {

// A writable folder that outlives one app, as the phone's does between starts.
class DataFolder {
public:
    // Each call makes a new app on the same folder and launches it, so preferences carry over. Let
    // go of the previous app before starting the next, and keep this object alive longer than its
    // apps.
    std::unique_ptr<TestApp> start() const {
        TestApp::Options options;
        options.dataDir = folder_.folder();
        auto app = std::make_unique<TestApp>(std::move(options));
        app->launch();
        return app;
    }

private:
    TempFolder folder_;
};

bool onSplash(const TestApp& app) {
    return app.screen() && app.screen()->getTag() == SplashScreen::kTag;
}

// Looks only at the direct children of the splash, and gives null both when no question is open
// and when another screen is running.
game::RateLayer* reviewOf(const TestApp& app) {
    if (!onSplash(app)) {
        return nullptr;
    }
    for (const auto& child : app.screen()->getChildren()) {
        if (auto* review = dynamic_cast<game::RateLayer*>(child.get())) {
            return review;
        }
    }
    return nullptr;
}

// The countdown falls from 4 to 1 over the first four starts and reaches 0 on the fifth, which
// asks. Each app in the loop is destroyed before the next one starts.
TEST(SplashScreen, ReviewComesOnTheFifthStartOfAFreshInstall) {
    DataFolder folder;
    const int countdown[] = {4, 3, 2, 1};
    for (int start = 1; start <= 4; ++start) {
        auto app = folder.start();
        EXPECT_EQ(reviewOf(*app), nullptr) << "start " << start;
        EXPECT_EQ(app->prefs().getIntegerForKey(game::keys::kAlreadyReview, 99),
                  countdown[start - 1]);
        EXPECT_EQ(app->prefs().getIntegerForKey(game::keys::kStartCount, 0), start);
    }
    auto app = folder.start();
    ASSERT_NE(reviewOf(*app), nullptr);
    EXPECT_EQ(app->prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), 0);

    // While the question is open the splash stays.
    app->seconds(8);
    ASSERT_TRUE(onSplash(*app));
    ASSERT_NE(reviewOf(*app), nullptr);

    app->tap(430, 408); // "no"
    EXPECT_EQ(reviewOf(*app), nullptr);
    EXPECT_EQ(app->prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), -1);
    // After the answer the splash stays about one second more: it is still there at 0.9 seconds
    // and gone at 1.1.
    app->seconds(0.9f);
    EXPECT_TRUE(onSplash(*app));
    app->seconds(0.2f);
    EXPECT_FALSE(onSplash(*app));
    EXPECT_TRUE(app->host().callsNamed("launchUrl").empty());

    // Answered: never asked again.
    app.reset();
    for (int start = 0; start < 6; ++start) {
        EXPECT_EQ(reviewOf(*folder.start()), nullptr);
    }
}

TEST(SplashScreen, AcceptingTheReviewOpensTheStorePageAndMovesOn) {
    TestApp app;
    // A stored 1 drops to 0 at launch, which opens the question without the four earlier starts.
    app.prefs().setIntegerForKey(game::keys::kAlreadyReview, 1);
    app.launch();
    ASSERT_NE(reviewOf(app), nullptr);
    app.tap(210, 408);
    auto urls = app.host().callsNamed("launchUrl");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].args, std::vector<std::string>{game::links::kStorePage});
    app.seconds(1.1f);
    EXPECT_FALSE(onSplash(app));
}

// Values above zero drop by one, and the question opens when the result is 0. A stored 0 stays and
// asks again, -1 stays and never asks, and the lower values tried go back to 5 without asking.
TEST(SplashScreen, ReviewCountdown) {
    struct Case {
        int stored;
        int after;
        bool asks;
    };
    for (const Case& c :
         {Case{-7, 5, false}, Case{-2, 5, false}, Case{-1, -1, false}, Case{0, 0, true},
          Case{1, 0, true}, Case{2, 1, false}, Case{5, 4, false}}) {
        TestApp app;
        app.prefs().setIntegerForKey(game::keys::kAlreadyReview, c.stored);
        app.launch();
        // The fallback of 99 matches no expected value, so a missing key can't pass for a result.
        EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kAlreadyReview, 99), c.after)
            << c.stored;
        EXPECT_EQ(reviewOf(app) != nullptr, c.asks) << c.stored;
        EXPECT_TRUE(onSplash(app)) << c.stored;
    }
}

TEST(SplashScreen, MovesToTheFrontViewAfterFourSeconds) {
    TestApp app;
    app.launch();
    EXPECT_EQ(app.host().callsNamed("tracker").at(0).args, std::vector<std::string>{"splash"});
    app.seconds(3.9f);
    EXPECT_TRUE(onSplash(app));
    app.seconds(0.2f);
    EXPECT_FALSE(onSplash(app));
    // Reads with a fallback of 1, so only a stored 0 passes.
    EXPECT_EQ(app.prefs().getIntegerForKey(game::keys::kViewMode, 1), 0);
}

// Every hand-over key starts with a value other than its reset one, and each is read back with a
// fallback that would fail. The start count is already 10 and must not become 11.
TEST(SplashScreen, ResetsTheHandOverKeysAndCountsStartsUpToTen) {
    TestApp app;
    auto& prefs = app.prefs();
    prefs.setIntegerForKey(game::keys::kStartCount, 10);
    prefs.setIntegerForKey(game::keys::kViewMode, 1);
    prefs.setIntegerForKey(game::keys::kBuyItemId, 3);
    prefs.setIntegerForKey(game::keys::kAdViewId, 2);
    prefs.setBoolForKey(game::keys::kAdViewd, true);
    app.launch();
    EXPECT_EQ(prefs.getIntegerForKey(game::keys::kStartCount, 0), 10);
    EXPECT_EQ(prefs.getIntegerForKey(game::keys::kViewMode, 1), 0);
    EXPECT_EQ(prefs.getIntegerForKey(game::keys::kBuyItemId, 1), 0);
    EXPECT_EQ(prefs.getIntegerForKey(game::keys::kAdViewId, 1), 0);
    EXPECT_FALSE(prefs.getBoolForKey(game::keys::kAdViewd, true));
    EXPECT_FALSE(app.audio().preloaded().empty());
}

// Nothing is asked while the offer wall is unavailable. Once it is, a full second passes and still
// only one request is made.
TEST(SplashScreen, AsksForTheOfferWallBalanceOnceItIsAvailable) {
    TestApp app;
    app.launch();
    app.seconds(0.5f);
    EXPECT_TRUE(app.host().callsNamed("getCurrentTapJoyCoin").empty());
    app.host().setResult("tapjoyIsAvailable", 1);
    app.seconds(1);
    EXPECT_EQ(app.host().callsNamed("getCurrentTapJoyCoin").size(), 1u);
}

TEST(SplashScreen, BackQuitsAtOnce) {
    // Launch turns 5 into 4, which leaves the splash bare, and 1 into 0, which opens the question.
    for (int review : {5, 1}) { // with and without the review question open
        TestApp app;
        app.prefs().setIntegerForKey(game::keys::kAlreadyReview, review);
        app.launch();
        // Paused first to show that the back key works in that state too and also lifts the pause.
        app.director().pause();
        app.keyBack();
        EXPECT_TRUE(app.director().hasEnded()) << review;
        EXPECT_FALSE(app.director().isPaused());
    }
}

TEST(SplashScreen, TouchesOnTheSplashDoNothing) {
    TestApp app;
    app.launch();
    // The middle of the 640 by 1136 screen. One second later is well before the splash would leave
    // by itself after four, so leaving by then could only come from the touch.
    app.tap(320, 568);
    app.seconds(1);
    EXPECT_TRUE(onSplash(app));
}

} // namespace
