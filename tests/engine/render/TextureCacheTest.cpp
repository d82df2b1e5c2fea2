#include "engine/render/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using testing_support::EngineHarness;
using testing_support::LogCapture;

TEST(TextureCache, MissingPictureIsLoggedOnceAndStillHasAPlace) {
    EngineHarness app;
    LogCapture log;
    auto first = engine::Sprite::create("ja/images/no-such-picture.png");
    auto again = engine::Sprite::create("ja/images/no-such-picture.png", {0, 0, 30, 20});

    EXPECT_EQ(log.count("texture", ""), 1);
    EXPECT_EQ(log.count("texture", "no-such-picture.png"), 1);
    EXPECT_TRUE(first->getTexture()->isMissing());
    EXPECT_EQ(first->getTexture(), again->getTexture());
    // Without a region the placeholder box gets a size of its own; with one, the region's.
    EXPECT_GT(first->getContentSize().width, 0);
    EXPECT_EQ(again->getContentSize(), engine::Size(30, 20));
}

TEST(TextureCache, PicturesAreSharedUntilUnusedAndReloadedOnRequest) {
    EngineHarness app;
    testing_support::writePngHeader(app.dataDir() + "ja/images/popup.png", 40, 30);
    auto& cache = app.director().textures();
    auto sprite = engine::Sprite::create("ja/images/popup.png");
    ASSERT_FALSE(sprite->getTexture()->isMissing());
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 30));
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
