#include "engine/render/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestApp;

TEST(TextureCache, MissingPictureIsLoggedOnceAndStillHasAPlace) {
    TestApp app;
    std::vector<std::string> lines;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view tag, std::string_view text) {
            if (tag == "texture") {
                lines.emplace_back(text);
            }
        });
    auto first = engine::Sprite::create("ja/images/no-such-picture.png");
    auto again = engine::Sprite::create("ja/images/no-such-picture.png", {0, 0, 30, 20});
    engine::setLogSink(previous);

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no-such-picture.png"), std::string::npos);
    EXPECT_TRUE(first->getTexture()->isMissing());
    EXPECT_EQ(first->getTexture(), again->getTexture());
    // Without a region the placeholder box gets a size of its own; with one, the region's.
    EXPECT_GT(first->getContentSize().width, 0);
    EXPECT_EQ(again->getContentSize(), engine::Size(30, 20));
}

TEST(TextureCache, PicturesAreSharedUntilUnusedAndReloadedOnRequest) {
    TestApp app;
    auto& cache = app.director().textures();
    auto sprite = engine::Sprite::create("ja/images/popup.png");
    ASSERT_FALSE(sprite->getTexture()->isMissing()) << "the art pipeline draws popup.png";
    EXPECT_EQ(cache.addImage("ja/images/popup.png"), sprite->getTexture());
    size_t held = cache.size();
    std::uint32_t handle = sprite->getTexture()->handle();
    cache.reloadAllTextures(); // a lost graphics context
    EXPECT_NE(sprite->getTexture()->handle(), handle);
    EXPECT_FALSE(sprite->getTexture()->isMissing());
    sprite.reset();
    app.director().purgeCachedData();
    EXPECT_EQ(cache.size(), held - 1);
}
