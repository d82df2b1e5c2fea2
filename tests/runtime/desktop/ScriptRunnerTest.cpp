/*
 * Plays short scripts frame by frame against a target that counts calls, to check the promise of
 * framesOnlyWaiting. The runner first says how many frames ahead bring no input, those frames are
 * stepped, and the count must still be 0. The frame after them must then raise it.
 */
#include "runtime/desktop/ScriptRunner.h"
#include "runtime/desktop/Script.h"
#include "runtime/desktop/ScriptTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using runtime::Script;
using runtime::ScriptRunner;

// Counts what a script hands the game.
class CountingTarget : public runtime::ScriptTarget {
public:
    // Set back to 0 after each checked frame, so that the next round starts from silence.
    int calls = 0;
    void touchBegan(engine::Vec2) override { ++calls; }
    void touchMoved(engine::Vec2) override { ++calls; }
    void touchEnded(engine::Vec2) override { ++calls; }
    void keyBack() override { ++calls; }
    void keyEscape() override { ++calls; }
    void keyEnter() override { ++calls; }
    void keyMenu() override { ++calls; }
    void wheel(engine::Vec2, float) override { ++calls; }
    void enterBackground() override { ++calls; }
    void enterForeground() override { ++calls; }
    void jumpClock(std::int64_t) override { ++calls; }
    bool screenshot(const std::string&) override {
        ++calls;
        return true;
    }
    void quit() override { ++calls; }
};

// The frames a script says it only waits through get nothing from it, and the frame after
// them does: a loop may run them without looking at anything else.
TEST(ScriptRunnerTest, TheFramesItOnlyWaitsThroughGetNoInputAndTheNextOneDoes) {
    constexpr float kFrame = 1.0f / 60;
    const char* scripts[] = {
        "wait 1\ntap 10 20\nquit\n",
        "tap 10 20\nwait 0.5\nkey back\nwait 0.25\nwait 2\nclock +60\nquit\n",
        "drag 0 0 100 0 0.1\nwait 0.05\npress 1 1\nwait 1.5\nrelease 1 1\n",
    };
    for (const char* text : scripts) {
        SCOPED_TRACE(text);
        Script script;
        std::vector<std::string> errors;
        ASSERT_TRUE(Script::parse(text, "play.txt", script, errors));
        ScriptRunner runner(std::move(script));
        CountingTarget target;
        int waited = 0;
        // The bound stops a runner that never finishes, which then fails the check after the loop
        // instead of hanging.
        for (int frame = 0; frame < 600 && !runner.isFinished(); ++frame) {
            // The longest quiet stretch, 0.25 and then 2 seconds, is about 135 frames, well below
            // the 1000 passed here.
            const int quiet = runner.framesOnlyWaiting(kFrame, 1000);
            waited += quiet;
            for (int i = 0; i < quiet; ++i) {
                runner.step(kFrame, target);
            }
            EXPECT_EQ(target.calls, 0);
            // A count one too high fails the check above, and one too low fails the check below.
            runner.step(kFrame, target);
            EXPECT_GT(target.calls, 0);
            target.calls = 0;
        }
        EXPECT_TRUE(runner.isFinished());
        EXPECT_GT(waited, 0);
    }
}

} // namespace
