#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/gui/MenuInput.h"
#include "services/LocalAdService.h"

namespace sortie {
namespace {

class MenuInputTest : public ::testing::Test {
protected:
    MenuInputTest()
        : clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 0))), ads(clock) {
        GameCore::ResetProcessState();
        ads.AttachOverlay(canvas.Root());
    }
    ~MenuInputTest() override { GameCore::ResetProcessState(); }

    // One step in which Escape was pressed and let go, or nothing happened.
    void Step(bool escape) {
        if (escape) {
            input.OnKeyDown(engine::Key::Escape);
            input.OnKeyUp(engine::Key::Escape);
        }
        input.BeginStep();
    }
    void StartBreak() {
        ads.Load("unit", nullptr);
        ads.Pump();
        ads.Show({[this] { ++rewarded; }, [this] { ++closed; }, nullptr});
        ASSERT_TRUE(ads.Showing());
    }

    engine::ClockService clock;
    engine::Canvas canvas;
    engine::Input input;
    LocalAdService ads;
    int rewarded = 0;
    int closed = 0;
};

TEST_F(MenuInputTest, EscapeIsBackWithoutABreak) {
    Step(true);
    EXPECT_TRUE(BackPressed(&input));
    Step(false);
    EXPECT_FALSE(BackPressed(&input));
    EXPECT_FALSE(BackPressed(nullptr));
}

// A dialog that closes on Escape does not hand the same Escape on to the screen under it.
TEST_F(MenuInputTest, OneEscapeIsOneBackWhoeverAsks) {
    Step(true);
    EXPECT_TRUE(BackPressed(&input));
    EXPECT_FALSE(BackPressed(&input));
    Step(true);
    EXPECT_TRUE(BackPressed(&input)) << "the next release is another";
}

// While a modal dialog is open only the dialog's own back sees Escape; the screen under it asks
// and gets nothing, without spending the press.
TEST_F(MenuInputTest, AModalDialogTakesTheBackActionFromTheScreenBeneath) {
    engine::EventSystem events(input);
    events.AddCanvas(canvas);
    engine::Widget& screen = canvas.Root().AddChild<engine::Widget>("screen");
    engine::Widget& dialog = canvas.Root().AddChild<engine::Widget>("dialog");
    dialog.Modal = true;
    Step(true);
    EXPECT_FALSE(BackPressed(&input, &events, &screen));
    EXPECT_TRUE(BackPressed(&input, &events, &dialog));
    dialog.SetActive(false);
    Step(true);
    EXPECT_TRUE(BackPressed(&input, &events, &screen));
}

// During a sponsor break Escape skips the break, like the pad's B, and no screen beneath sees
// it: not the caller that skipped it, nor any other asking later in that step; the next Escape
// is back again.
TEST_F(MenuInputTest, EscapeDuringABreakSkipsItAndReachesNothingBeneath) {
    StartBreak();
    Step(false);
    EXPECT_FALSE(BackPressed(&input));
    EXPECT_TRUE(ads.Showing());

    Step(true);
    EXPECT_FALSE(BackPressed(&input));
    EXPECT_FALSE(ads.Showing());
    EXPECT_FALSE(ads.Overlay()->ActiveSelf());
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(BackPressed(&input));

    // Another input's step is not the one the break took.
    engine::Input other;
    other.OnKeyDown(engine::Key::Escape);
    other.OnKeyUp(engine::Key::Escape);
    other.BeginStep();
    EXPECT_TRUE(BackPressed(&other));

    Step(false);
    EXPECT_FALSE(BackPressed(&input));
    Step(true);
    EXPECT_TRUE(BackPressed(&input));
    EXPECT_EQ(closed, 1);
}

// A break that runs out is paid; the Escape of a later step is a plain back.
TEST_F(MenuInputTest, ABreakThatEndsGivesBackTheKey) {
    StartBreak();
    clock.AdvanceSteps(static_cast<int64_t>(LocalAdService::kDefaultBreakSeconds * 300.0f) + 1);
    ads.Pump();
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(rewarded, 1);
    Step(true);
    EXPECT_TRUE(BackPressed(&input));
}

}  // namespace
}  // namespace sortie
