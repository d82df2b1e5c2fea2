/*
 * Checks that comparing two frames' draw lists finds just the areas where they differ, and that
 * areas are merged once there are too many to keep. Each parameterized case fills an earlier and a
 * later list through two builder functions, then hands both to the comparison together with a
 * function that measures how far one command reaches, so the expected rectangles follow from
 * simple sizes and no font is needed. Lists whose clips do not match up are expected to be
 * refused. A separate test adds rectangles directly, without any lists.
 */
#include "engine/render/ChangedAreas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::ChangedAreas;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;

// Corners run along x first, then along y: box(100, 100) gives (100, 100), (110, 100), (110, 110),
// (100, 110). The measuring in reach relies on this order.
DrawCommand box(float x, float y, float size = 10) {
    DrawCommand quad;
    quad.corners[0] = {x, y};
    quad.corners[1] = {x + size, y};
    quad.corners[2] = {x + size, y + size};
    quad.corners[3] = {x, y + size};
    return quad;
}

// A quad reaches as far as its corners; a text as far as its box of 100 x 20 at its origin.
Rect reach(const DrawList& list, const DrawCommand& command) {
    if (command.kind == DrawCommand::Kind::Text) {
        // The run is looked up through the command, so the list passed in must be the one the
        // command belongs to.
        const engine::TextRun& run = list.text(command);
        return {run.transform.tx, run.transform.ty, 100, 20};
    }
    const float x = command.corners[0].x;
    const float y = command.corners[0].y;
    // Width comes from corner 1 and height from corner 3, which holds only for upright boxes with
    // corner 0 at the smallest x and y, as box makes them.
    return {x, y, command.corners[1].x - x, command.corners[3].y - y};
}

// The measured size stays 100 x 20 whatever the line says, so a change of words alone can be
// noticed only by comparing the runs, not their reach.
engine::TextRun text(const std::string& line, float x, float y) {
    engine::TextRun run;
    run.lines = {line};
    run.transform.tx = x;
    run.transform.ty = y;
    return run;
}

struct Case {
    // Becomes the end of the test's name, so gtest needs it to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(DrawList&)> before;
    std::function<void(DrawList&)> after;
    bool comparable;
    // The order counts too, as the vectors are compared element by element.
    std::vector<Rect> areas;
};

class ChangedAreasTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedAreasTest, FindsWhereTheFramesDiffer) {
    const Case& c = GetParam();
    DrawList before;
    DrawList after;
    c.before(before);
    c.after(after);
    ChangedAreas changed;
    EXPECT_EQ(changed.compare(before, after, reach), c.comparable);
    // The areas are not looked at after a refusal, so the empty lists in those cases say nothing
    // about what compare leaves behind.
    if (c.comparable) {
        EXPECT_EQ(changed.areas(), c.areas);
    }
}

// The scene behind every case: a background, a clip with a box in it, a label.
void scene(DrawList& list) {
    list.addQuad(box(0, 0, 640));
    list.pushClip(Rect(0, 0, 300, 300));
    list.addQuad(box(50, 50));
    list.popClip();
    // Lies outside the 300 x 300 clip and comes after its end, so it would be cut away if the clip
    // were still open.
    list.addText(text("nabe", 400, 400));
}

INSTANTIATE_TEST_SUITE_P(Lists, ChangedAreasTest,
                         ::testing::Values(Case{"same", scene, scene, true, {}},
                                           Case{"boxMoved",
                                                [](DrawList& l) {
                                                    scene(l);
                                                    l.addQuad(box(100, 100));
                                                },
                                                [](DrawList& l) {
                                                    scene(l);
                                                    // Both the old place (x 100 to 110) and the new one
                                                    // (x 104 to 114) count as changed, which gives one
                                                    // area from 100 to 114, 14 wide.
                                                    l.addQuad(box(104, 100));
                                                },
                                                true,
                                                {Rect(100, 100, 14, 10)}},
                                           Case{"boxAddedInTheMiddleOnly",
                                                scene,
                                                [](DrawList& l) {
                                                    l.addQuad(box(0, 0, 640));
                                                    // Pushes the later commands one place down the list.
                                                    // Matching by position alone would report them as
                                                    // changed too, but only the new box may be.
                                                    l.addQuad(box(200, 500));
                                                    l.pushClip(Rect(0, 0, 300, 300));
                                                    l.addQuad(box(50, 50));
                                                    l.popClip();
                                                    l.addText(text("nabe", 400, 400));
                                                },
                                                true,
                                                {Rect(200, 500, 10, 10)}},
                                           Case{"textChangedAndFarBoxMoved",
                                                [](DrawList& l) {
                                                    scene(l);
                                                    l.addQuad(box(10, 600));
                                                },
                                                [](DrawList& l) {
                                                    l.addQuad(box(0, 0, 640));
                                                    l.pushClip(Rect(0, 0, 300, 300));
                                                    l.addQuad(box(50, 50));
                                                    l.popClip();
                                                    l.addText(text("neko", 400, 400));
                                                    // The old box covers y 600 to 610 and the new one
                                                    // 610 to 620, so they join to a height of 20. The
                                                    // label's area is far away and stays separate.
                                                    l.addQuad(box(10, 610));
                                                },
                                                true,
                                                {Rect(400, 400, 100, 20), Rect(10, 600, 10, 20)}},
                                           Case{"clipClosedElsewhere",
                                                scene,
                                                [](DrawList& l) {
                                                    l.addQuad(box(0, 0, 640));
                                                    l.pushClip(Rect(0, 0, 300, 300));
                                                    l.addQuad(box(50, 50));
                                                    // The same commands as in the scene with the last
                                                    // two swapped, which puts the label under the clip.
                                                    l.addText(text("nabe", 400, 400));
                                                    l.popClip();
                                                },
                                                false,
                                                {}},
                                           Case{"clipLeftOpen",
                                                scene,
                                                [](DrawList& l) {
                                                    l.addQuad(box(0, 0, 640));
                                                    l.pushClip(Rect(0, 0, 300, 300));
                                                    l.addQuad(box(60, 50));
                                                    l.addText(text("nabe", 400, 400));
                                                },
                                                false,
                                                {}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ChangedAreas, KeepsAtMostItsNumberOfAreasJoiningTheClosestFirst) {
    ChangedAreas areas(2);
    areas.add(Rect(0, 0, 10, 10));
    areas.add(Rect(500, 500, 10, 10));
    // A third area is one over the limit of two. It is 10 away from the first and hundreds from
    // the second, so it joins the first: x 0 to 30, including the unchanged gap between them.
    areas.add(Rect(20, 0, 10, 10));
    EXPECT_EQ(areas.areas(), (std::vector<Rect>{Rect(0, 0, 30, 10), Rect(500, 500, 10, 10)}));
    // One that overlaps a kept area is joined with it, and with what the union then meets.
    areas.add(Rect(25, 5, 480, 500));
    // The added area spans x 25 to 505 and y 5 to 505, so it meets both kept ones, and the union
    // of all three runs from 0 to 510 each way.
    EXPECT_EQ(areas.areas(), (std::vector<Rect>{Rect(0, 0, 510, 510)}));
    EXPECT_FLOAT_EQ(areas.coveredArea(), 510 * 510);
}

} // namespace
