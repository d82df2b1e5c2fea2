/*
 * Checks that sprites made from a batch node use its one sheet texture, taken from the shared
 * texture cache, and are drawn as ordinary quads, one command for each sprite. A sheet that cannot
 * be found still has to give a texture, marked missing, and sprites of the requested size.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "WidgetStage.h"

#include <gtest/gtest.h>

using testing_support::writePngHeader;

TEST(SpriteBatchNode, SpritesShareTheSheetAndDrawAsUsual) {
    WidgetStage stage;
    // The file must exist before the batch is created, since the sheet's size is read from it.
    writePngHeader(stage.folder() + "game.png", 256, 128);
    auto batch = engine::SpriteBatchNode::create("game.png", 29);
    ASSERT_TRUE(batch->getTexture());
    EXPECT_FALSE(batch->getTexture()->isMissing());
    EXPECT_EQ(batch->getTexture()->size(), engine::Size(256, 128));
    EXPECT_EQ(batch->getCapacity(), 29u);
    // The same sheet from the cache.
    EXPECT_EQ(batch->getTexture().get(), stage.director().textures().addImage("game.png").get());

    auto first = batch->createSprite({0, 0, 32, 32});
    auto second = batch->createSprite({32, 0, 64, 32});
    first->setPosition(100, 100);
    second->setPosition(200, 100);
    batch->addChild(first);
    batch->addChild(second);
    stage.layer()->addChild(batch);
    stage.start();

    const auto& commands = stage.director().lastDrawList().commands();
    ASSERT_EQ(commands.size(), 2u);
    for (const auto& command : commands) {
        EXPECT_EQ(command.texture, batch->getTexture().get());
    }
    EXPECT_EQ(commands[1].source, engine::Rect(32, 0, 64, 32));
    // The 64 x 32 sprite is centred at (200, 100): 200 - 32 = 168 and 100 - 16 = 84.
    EXPECT_EQ(commands[1].corners[0], engine::Vec2(168, 84));
}

TEST(SpriteBatchNode, MissingSheetStillMakesSprites) {
    WidgetStage stage;
    auto batch = engine::SpriteBatchNode::create("nothing.png");
    ASSERT_TRUE(batch->getTexture());
    EXPECT_TRUE(batch->getTexture()->isMissing());
    // The size comes from the requested rectangle, not from the texture.
    EXPECT_EQ(batch->createSprite({0, 0, 10, 20})->getContentSize(), engine::Size(10, 20));
}
