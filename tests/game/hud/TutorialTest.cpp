/*
 * Runs a three-card sequence on simulated time and compares step number, completion flag and
 * visible card at chosen moments. Completion is separate from the last card: it comes six seconds
 * in, while the second card is still up.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/ui/Widget.h"
#include "game/hud/Tutorial.h"

namespace sortie {
namespace {

constexpr float kStep = 1.0f / 300.0f;

TEST(TutorialTest, ThreeCardsOfFiveSecondsCompleteAfterSix) {
    engine::Widget root("Tutorial");
    Tutorial t;
    t.Root = &root;
    t.Tutorial0 = &root.AddChild<engine::Widget>("0");
    t.Tutorial1 = &root.AddChild<engine::Widget>("1");
    t.Tutorial2 = &root.AddChild<engine::Widget>("2");
    t.Play();
    auto shown = [&] {
        return std::make_tuple(t.Tutorial0->ActiveSelf(), t.Tutorial1->ActiveSelf(),
                               t.Tutorial2->ActiveSelf());
    };
    EXPECT_EQ(shown(), std::make_tuple(true, false, false));
    struct Mark {
        int Steps;  // total steps run
        int Step;
        bool Complete;
        std::tuple<bool, bool, bool> Shown;
    };
    // With 300 steps a second the marks lie just beside the changes, so rounding in the summed
    // time can't matter: 1499 steps are 4.997 s, 1510 are 5.033 s, 1810 are 6.033 s.
    const Mark marks[] = {{1499, 0, false, {true, false, false}}, {1510, 1, false, {false, true, false}},
                          {1790, 1, false, {false, true, false}}, {1810, 1, true, {false, true, false}},
                          {3010, 2, true, {false, false, true}},  {4510, 3, true, {false, false, false}}};
    int run = 0;
    for (const Mark& m : marks) {
        for (; run < m.Steps; ++run) t.Advance(kStep);
        EXPECT_EQ(t.Step(), m.Step) << m.Steps;
        EXPECT_EQ(t.Complete(), m.Complete) << m.Steps;
        EXPECT_EQ(shown(), m.Shown) << m.Steps;
    }
    // Hidden, it stands still; shown again, it starts over.
    t.Play();
    t.Hide();
    // Over six seconds of steps, enough to complete if hidden time counted.
    for (int i = 0; i < 2000; ++i) t.Advance(kStep);
    EXPECT_FALSE(t.Complete());
    EXPECT_EQ(t.Step(), 0);
}

}  // namespace
}  // namespace sortie
