// A picture shown larger than the pixels it is drawn from is stair-stepped. The art generator
// draws the pictures the game shows larger than their design size at their largest place; this
// opens the screens and cards that show them and checks every picture drawn against its pixels.
#include "engine/director/Director.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "game/album/CharaAlbumScreen.h"
#include "game/album/CharaDetailLayer.h"
#include "game/album/FoodAlbumScreen.h"
#include "game/album/SubDetailLayer.h"
#include "game/dialogs/DialogStage.h"
#include "game/dialogs/HelpLayer.h"
#include "game/pot/ChangeTimeLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::test::DialogScreen;
using testing_support::TestApp;

// Long enough for every opening animation to have ended.
constexpr int kSettleFrames = 120;

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The pictures of the running scene shown larger than the pixels they are drawn from, each as
// "name: pixels shown at size" (design points: the size of the design on a phone of its size).
std::string blownUpPictures(engine::Director& director) {
    engine::DrawList list;
    director.buildDrawList(list);
    std::ostringstream found;
    for (const engine::DrawCommand& quad : list.commands()) {
        if (quad.kind != engine::DrawCommand::Kind::Quad || !quad.texture ||
            quad.texture->isMissing()) {
            continue;
        }
        const engine::Texture& texture = *quad.texture;
        const engine::Rect pixels = engine::pixelRegion(
            quad, texture.size(),
            {static_cast<float>(texture.pixelWidth()), static_cast<float>(texture.pixelHeight())});
        const float shownWidth = distance(quad.corners[0], quad.corners[1]);
        const float shownHeight = distance(quad.corners[0], quad.corners[3]);
        // Half a point of slack for places rounded to whole points.
        if (shownWidth > std::abs(pixels.size.width) + 0.5f ||
            shownHeight > std::abs(pixels.size.height) + 0.5f) {
            found << "  " << texture.name() << ": " << std::abs(pixels.size.width) << " x "
                  << std::abs(pixels.size.height) << " pixels shown at " << shownWidth << " x "
                  << shownHeight << "\n";
        }
    }
    return found.str();
}

// The ids of the foods the build drew a picture for.
std::vector<int> foodIds() {
    std::vector<int> ids;
    const std::filesystem::path folder =
        std::filesystem::path(MIRUMOKO_RESOURCES_DIR) / "ja" / "images" / "tenngai";
    for (int id = 1; std::filesystem::exists(folder / ("gomi" + std::to_string(id) + ".png"));
         ++id) {
        ids.push_back(id);
    }
    return ids;
}

TEST(PicturesShownSharp, EveryCardShowsItsPicturesAtMostAtTheirPixels) {
    struct Place {
        std::string name;
        std::function<engine::Node*(DialogScreen*)> open;
    };
    std::vector<Place> places;
    for (int id : foodIds()) {
        places.push_back({"food card " + std::to_string(id), [id](DialogScreen* s) {
                              return s->open(game::SubDetailLayer::create("", s, s->ok(), id, 1));
                          }});
    }
    ASSERT_GT(places.size(), 10u) << "the build drew too few foods to be looking at the game";
    for (int id : {1, 2, 71}) {
        places.push_back({"cat card " + std::to_string(id), [id](DialogScreen* s) {
                              return s->open(game::CharaDetailLayer::create("", s, s->ok(), id, 1));
                          }});
    }
    places.push_back(
        {"time dialog", [](DialogScreen* s) {
             return s->open(game::ChangeTimeLayer::create("", s, s->ok(), s->close(), 2, true, 30));
         }});
    places.push_back({"help", [](DialogScreen* s) {
                          return s->open(game::HelpLayer::create("", s, s->ok(), 1));
                      }});
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        TestApp app;
        DialogScreen* screen = game::test::runDialogScreen(app);
        ASSERT_NE(place.open(screen), nullptr);
        app.frames(kSettleFrames);
        EXPECT_EQ(blownUpPictures(app.director()), "");
    }
}

TEST(PicturesShownSharp, TheAlbumsShowTheirPicturesAtMostAtTheirPixels) {
    for (bool foods : {true, false}) {
        SCOPED_TRACE(foods ? "food album" : "character album");
        TestApp app;
        app.run(foods ? game::FoodAlbumScreen::scene() : game::CharaAlbumScreen::scene());
        app.frames(kSettleFrames);
        EXPECT_EQ(blownUpPictures(app.director()), "");
    }
}

} // namespace
