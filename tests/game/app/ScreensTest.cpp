/*
 * Creates each listed screen through the scene factory, runs it and compares the name the director
 * reports with a fixed text. The expected names are written out rather than derived from the enum
 * or a class, so a rename in the code can't change both sides at once.
 */
#include "game/app/Screens.h"
#include "engine/director/Director.h"
#include "game/services/ScreenNames.h"
#include "support/CaseName.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::TestApp;

namespace {

// What the browser page's data-screen, the frame-times file and the monkey call each screen
// while it runs. The browser test waits for these texts, so a class renamed leaves them be.
struct PublishedScreen {
    // Separate from the published text, which may hold a hyphen: test names in GoogleTest allow
    // only letters, digits and underscores, so "ItemShop" stands beside "item-shop".
    const char* name; // the case
    game::Screen screen;
    const char* published;
};

// Adds nothing to the base; it only ties the test body to the table of screens.
class ScreenPublished : public ::testing::TestWithParam<PublishedScreen> {};

TEST_P(ScreenPublished, RunsUnderTheNameItWasFirstPublishedUnder) {
    TestApp app;
    // The name is read from the running scene, so the factory and the naming are tested together.
    // A new screen needs its own row below to be covered.
    app.run(game::createScene(GetParam().screen));
    EXPECT_EQ(app.director().runningSceneName(), GetParam().published);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPublished,
    ::testing::Values(PublishedScreen{"Splash", game::Screen::Splash, "splash"},
                      PublishedScreen{"Pot", game::Screen::Pot, "pot"},
                      PublishedScreen{"ItemShop", game::Screen::ItemShop, "item-shop"},
                      PublishedScreen{"FoodShop", game::Screen::FoodShop, "food-shop"},
                      PublishedScreen{"GoodsShop", game::Screen::GoodsShop, "goods-shop"},
                      PublishedScreen{"Letters", game::Screen::Letters, "letters"},
                      PublishedScreen{"CharaAlbum", game::Screen::CharaAlbum, "chara-album"},
                      PublishedScreen{"FoodAlbum", game::Screen::FoodAlbum, "food-album"},
                      PublishedScreen{"Settings", game::Screen::Settings, "settings"},
                      PublishedScreen{"SaveImport", game::Screen::SaveImport, "save-import"},
                      PublishedScreen{"Puzzle", game::Screen::Puzzle, "puzzle"},
                      PublishedScreen{"Stroll", game::Screen::Stroll, "stroll"}),
    testing_support::CaseName());

} // namespace
