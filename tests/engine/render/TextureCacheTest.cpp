/*
 * Exercises the texture cache through sprites inside an engine harness, mostly with small PNG
 * files written to its data folder. Sprites ask for pictures by path, and the tests watch what the
 * cache then holds: one shared texture per path, a placeholder for a missing picture, and unused
 * pictures until they are trimmed or purged. Holding or resetting a sprite decides whether its
 * picture counts as used, so the order of those steps matters.
 */
#include "engine/render/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/PictureSizes.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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
    // Taken while the sprite still holds the picture. The last check compares against this count,
    // so it does not depend on how many other textures the cache contains.
    size_t held = cache.size();
    std::uint32_t handle = sprite->getTexture()->handle();
    cache.reloadAllTextures(); // a lost graphics context
    EXPECT_NE(sprite->getTexture()->handle(), handle);
    EXPECT_FALSE(sprite->getTexture()->isMissing());
    // The sprite has to let go first: the purge is expected to drop the picture once only the
    // cache holds it.
    sprite.reset();
    app.director().purgeCachedData();
    EXPECT_EQ(cache.size(), held - 1);
}

TEST(TextureCache, TrimKeepsTheUnusedPicturesAskedForLatestWithinItsBudget) {
    struct Case {
        size_t budget;
        std::vector<std::string> kept; // besides the picture still on show
    };
    // 40 x 30 pictures: 4,800 bytes of pixels each. "b" was asked for longest ago, then "c",
    // then "a" (asked for again last).
    for (const Case& c : std::vector<Case>{{3 * 4800, {"a", "b", "c"}},
                                           {2 * 4800 + 100, {"a", "c"}},
                                           {4800, {"a"}},
                                           {4799, {}},
                                           {0, {}}}) {
        SCOPED_TRACE(c.budget);
        EngineHarness app;
        auto& cache = app.director().textures();
        for (const char* name : {"a", "b", "c", "held"}) {
            testing_support::writePngHeader(app.dataDir() + "ja/images/" + name + ".png", 40, 30);
        }
        const size_t before = cache.size();
        auto held = engine::Sprite::create("ja/images/held.png");
        for (const char* name : {"a", "b", "c", "a"}) {
            // Shown once, then left: only the cache holds it.
            engine::Sprite::create(std::string("ja/images/") + name + ".png");
        }
        // The picture on show is in use and does not count, and "a" counts once although it was
        // asked for twice: 3 * 4,800 = 14,400 bytes.
        EXPECT_EQ(cache.unusedBytes(), 3u * 4800);

        // Pictures are kept from the latest asked for backwards. With a budget of 9,700 bytes, "a"
        // and "c" take 9,600 and "b" would make it 14,400, so "b" goes; with 4,799 not even one
        // fits.
        cache.trimUnusedTextures(c.budget);
        EXPECT_EQ(cache.size(), before + 1 + c.kept.size());
        EXPECT_EQ(cache.unusedBytes(), c.kept.size() * 4800);
        for (const std::string& kept : c.kept) {
            // Still loaded: asking again hands over the same picture without loading it.
            const size_t size = cache.size();
            cache.addImage("ja/images/" + kept + ".png");
            EXPECT_EQ(cache.size(), size) << kept;
        }
        EXPECT_FALSE(held->getTexture()->isMissing());
        EXPECT_EQ(cache.addImage("ja/images/held.png"), held->getTexture());
    }
}

TEST(TextureCache, APictureDrawnLargerTakesItsDesignSizeFromTheContentsList) {
    EngineHarness app;
    LogCapture log;
    testing_support::writePngHeader(app.dataDir() + "ja/images/big.png", 64, 64);
    testing_support::writePngHeader(app.dataDir() + "ja/images/plain.png", 40, 30);
    {
        // The inner scope closes the file, so the whole list is on disk before the first sprite
        // makes the cache load a picture.
        std::ofstream list(app.dataDir() + engine::PictureSizes::kFileName);
        list << "# design sizes\n"
                "ja/images/big.png 32 32\n"
                "ja/images/broken.png 32\n";
    }
    auto& cache = app.director().textures();
    auto big = engine::Sprite::create("ja/images/big.png");
    auto place = engine::Sprite::create("ja/images/big.png", {0, 0, 100, 100});
    auto plain = engine::Sprite::create("ja/images/plain.png");

    EXPECT_EQ(big->getContentSize(), engine::Size(32, 32));
    EXPECT_EQ(big->getTexture()->size(), engine::Size(32, 32));
    EXPECT_EQ(big->getTexture()->pixelWidth(), 64);
    EXPECT_EQ(big->getTexture()->pixelHeight(), 64);
    EXPECT_EQ(place->getContentSize(), engine::Size(100, 100));
    EXPECT_EQ(plain->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(plain->getTexture()->pixelWidth(), 40);
    EXPECT_EQ(log.count("texture", "picture-sizes.txt:3"), 1);

    cache.reloadAllTextures(); // a lost graphics context keeps the design size
    EXPECT_EQ(big->getTexture()->size(), engine::Size(32, 32));
    // What a picture costs is its pixels.
    big.reset();
    place.reset();
    plain.reset();
    // The two sprites of big.png share one texture, so it is charged once: 64 * 64 * 4 = 16,384
    // plus 4,800 for plain.png, 21,184 bytes in all. Going by the design size would charge only
    // 4,096 for the first.
    EXPECT_EQ(cache.unusedBytes(), 64u * 64 * 4 + 40u * 30 * 4);
}
