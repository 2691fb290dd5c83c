/*
 * Feeds raw pad events into an Input and checks what the generic pad reader makes of them. Events
 * become visible at BeginStep, the pops are read next, and the reader's Update followed by EndStep
 * closes the step. A pop reports a press once and then stays latched until a step in which the
 * button is up. Connection and the reading without a pad are tested apart from the fixture, with
 * no pad added beforehand.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/Input.h"
#include "game/input/GamePadController.h"

namespace sortie {
namespace {

using engine::Input;
using engine::PadAxis;
using engine::PadButton;

constexpr int kPad = 3;

// What the five presses report in one step, in the order A, B, X, Y, Start.
std::array<bool, 5> PopAll(IGamePadController& c) {
    // A braced list is evaluated left to right, so the results match the order above. Each call
    // uses up its press, so call this once per step.
    return {c.PopA(), c.PopB(), c.PopX(), c.PopY(), c.PopStart()};
}

class GamePadControllerTest : public ::testing::Test {
protected:
    // The pad is added and a step begun here, so each test starts with the pad already visible.
    void SetUp() override {
        input.OnPadAdded(kPad, "Generic USB Joystick");
        Step();
    }
    // One step as the engine runs it: input, the game's reads (by the caller), component updates.
    void Step() { input.BeginStep(); }
    // Update must run after the pops and before the input closes its step, the order the latches
    // are tested in.
    void EndStep() {
        pad.Update();
        input.EndStep();
    }

    Input input;
    // Built from input, so it has to be declared after it: members are initialised in declaration
    // order.
    GamePadController pad{input};
};

TEST_F(GamePadControllerTest, EachLogicalButtonComesFromItsNamedInputs) {
    struct Case {
        PadButton button;
        std::array<bool, 5> pops;
    };
    const Case cases[] = {
        {PadButton::A, {true, false, false, false, false}},
        {PadButton::B, {false, true, false, false, false}},
        {PadButton::X, {false, false, true, false, false}},
        {PadButton::LeftShoulder, {false, false, true, false, false}},
        {PadButton::RightShoulder, {false, false, true, false, false}},
        {PadButton::Y, {false, false, false, true, false}},
        // The generic reader has no Start.
        {PadButton::Start, {false, false, false, false, false}},
        {PadButton::DPadUp, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        input.OnPadButton(kPad, c.button, true);
        Step();
        EXPECT_EQ(PopAll(pad), c.pops);
        EXPECT_EQ(pad.BDown(), c.button == PadButton::B);
        EndStep();
        // Letting go and running a whole step frees the latch, so one case can't swallow the press
        // of the next.
        input.OnPadButton(kPad, c.button, false);
        Step();
        EndStep();
    }
}

TEST_F(GamePadControllerTest, HoldingReportsOnePressReleasingAndPushingAgainAnother) {
    input.OnPadButton(kPad, PadButton::A, true);
    Step();
    EXPECT_TRUE(pad.PopA());
    // The second read in the same step already finds the press used up.
    EXPECT_FALSE(pad.PopA());
    EndStep();
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_FALSE(pad.PopA()) << "held, step " << i;
        EndStep();
    }
    input.OnPadButton(kPad, PadButton::A, false);
    Step();
    EXPECT_FALSE(pad.PopA());
    EndStep();
    input.OnPadButton(kPad, PadButton::A, true);
    Step();
    EXPECT_TRUE(pad.PopA());
    EndStep();
}

TEST_F(GamePadControllerTest, XStaysLatchedWhileAnyOfItsThreeButtonsIsHeld) {
    input.OnPadButton(kPad, PadButton::X, true);
    Step();
    EXPECT_TRUE(pad.PopX());
    EndStep();
    // Rolling from X onto a shoulder without letting go of both is still the same press.
    input.OnPadButton(kPad, PadButton::LeftShoulder, true);
    input.OnPadButton(kPad, PadButton::X, false);
    Step();
    EXPECT_FALSE(pad.PopX());
    EndStep();
    // Now all three buttons are up for a full step, which frees the shared latch; only then does
    // the right shoulder count as a new press.
    input.OnPadButton(kPad, PadButton::LeftShoulder, false);
    Step();
    EndStep();
    input.OnPadButton(kPad, PadButton::RightShoulder, true);
    Step();
    EXPECT_TRUE(pad.PopX());
    EndStep();
}

TEST_F(GamePadControllerTest, ATapBetweenTwoStepsCountsOnce) {
    input.OnPadButton(kPad, PadButton::Y, true);
    // Down and up both arrive before the step begins, so the button is no longer held when it is
    // read. The press must still be reported, and must not return in the next step.
    input.OnPadButton(kPad, PadButton::Y, false);
    Step();
    EXPECT_TRUE(pad.PopY());
    EndStep();
    Step();
    EXPECT_FALSE(pad.PopY());
    EndStep();
}

TEST_F(GamePadControllerTest, StickIsTheHorizontalAndVerticalAxesUpPositive) {
    struct Case {
        float padX, padY;  // as the pad reports them, y down
        float x, y;
    };
    // Past the dead zone d the travel is stretched to fill the whole range, (0.6 - d) / (1 - d),
    // so full deflection still reads 1. Values inside it, such as 0.1 and -0.15, read 0.
    const float past = (0.6f - Input::kDefaultDeadZone) / (1.0f - Input::kDefaultDeadZone);
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},  {0.1f, -0.15f, 0.0f, 0.0f},  {1.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 0.0f, -1.0f}, {-0.6f, -0.6f, -past, past},
    };
    for (const Case& c : cases) {
        input.OnPadAxis(kPad, PadAxis::LeftX, c.padX);
        input.OnPadAxis(kPad, PadAxis::LeftY, c.padY);
        Step();
        EXPECT_NEAR(pad.GetXStick(), c.x, 1e-5f) << c.padX << ", " << c.padY;
        EXPECT_NEAR(pad.GetYStick(), c.y, 1e-5f) << c.padX << ", " << c.padY;
        EndStep();
    }
}

TEST(GamePadControllerConnection, ConnectedWhileAnyPadIsThere) {
    Input input;
    GamePadController pad{input};
    input.BeginStep();
    EXPECT_FALSE(pad.IsConnected());
    input.OnPadAdded(1, "");  // a pad without a name is still a pad
    input.BeginStep();
    EXPECT_TRUE(pad.IsConnected());
    input.OnPadRemoved(1);
    input.BeginStep();
    EXPECT_FALSE(pad.IsConnected());
}

TEST(GamePadControllerConnection, NeitherPressesNorStickWithoutAPad) {
    Input input;
    GamePadController pad{input};
    input.BeginStep();
    EXPECT_EQ(PopAll(pad), (std::array<bool, 5>{}));
    EXPECT_EQ(pad.GetXStick(), 0.0f);
    EXPECT_EQ(pad.GetYStick(), 0.0f);
}

}  // namespace
}  // namespace sortie
