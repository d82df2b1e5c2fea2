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
    const char* name; // the case
    game::Screen screen;
    const char* published;
};

class ScreenPublished : public ::testing::TestWithParam<PublishedScreen> {};

TEST_P(ScreenPublished, RunsUnderTheNameItWasFirstPublishedUnder) {
    TestApp app;
    app.run(game::createScene(GetParam().screen));
    EXPECT_EQ(app.director().runningSceneName(), GetParam().published);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPublished,
    ::testing::Values(PublishedScreen{"Splash", game::Screen::Splash, "game::Splash"},
                      PublishedScreen{"Pot", game::Screen::Pot, "game::Game"},
                      PublishedScreen{"ItemShop", game::Screen::ItemShop, "game::Shop"},
                      PublishedScreen{"FoodShop", game::Screen::FoodShop, "game::ShopItem"},
                      PublishedScreen{"GoodsShop", game::Screen::GoodsShop, "game::ShopGoods"},
                      PublishedScreen{"Letters", game::Screen::Letters, "game::Letter"},
                      PublishedScreen{"CharaAlbum", game::Screen::CharaAlbum, "game::AlbumChara"},
                      PublishedScreen{"FoodAlbum", game::Screen::FoodAlbum, "game::AlbumSub"},
                      PublishedScreen{"Settings", game::Screen::Settings, "game::Etc"},
                      PublishedScreen{"SaveImport", game::Screen::SaveImport, "game::SaveImport"},
                      PublishedScreen{"Puzzle", game::Screen::Puzzle, "game::Puzzle"},
                      PublishedScreen{"Stroll", game::Screen::Stroll, "game::MiniGame"}),
    testing_support::CaseName());

} // namespace
