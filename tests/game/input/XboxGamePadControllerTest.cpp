/*
 * Tests the reader that takes only pads with a matching name, next to the generic one that accepts
 * whatever pad is there. Both read the same Input, so a single event shows which of them reacts.
 * The vendor reader looks for its pad by name, and presses, stick and vibration then depend on
 * that pad being found. Vibrations end up in a recording app service, where the tests count and
 * compare them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/input/Input.h"
#include "game/input/GamePadController.h"
#include "game/input/XboxGamePadController.h"

namespace sortie {
namespace {

using engine::Input;
using engine::NullAppServices;
using engine::PadAxis;
using engine::PadButton;

std::array<bool, 5> PopAll(IGamePadController& c) {
    return {c.PopA(), c.PopB(), c.PopX(), c.PopY(), c.PopStart()};
}

class XboxGamePadControllerTest : public ::testing::Test {
protected:
    // Pads get ids from 10 upwards in the order of the names; the tests use these ids for their
    // events. The step begun here makes the pads visible to the readers.
    void Connect(std::vector<std::string> names) {
        int id = 10;
        for (auto& n : names) input.OnPadAdded(id++, n);
        input.BeginStep();
    }
    void EndStep() {
        // Only the vendor reader is updated, so the generic one's latches aren't renewed between
        // steps in these tests.
        vendor.Update();
        input.EndStep();
    }

    Input input;
    NullAppServices app{"unused"};
    // The vendor interface is switched on explicitly. Both readers are built from the members
    // above, which therefore have to be declared first.
    XboxGamePadController vendor{input, app, /*vendorInterface=*/true};
    GamePadController generic{input};
};

TEST_F(XboxGamePadControllerTest, WhichReaderClaimsThePadsByTheirNames) {
    struct Case {
        std::vector<std::string> names;
        bool vendorClaims;
        bool genericClaims;
        int vendorPad;  // id read by the vendor reader
    };
    // Upper and lower case don't matter, and X-Box and XInput count as well, but the "box" in
    // Boxer is not enough. When the first pad doesn't match, the search goes on: with a PS5 pad at
    // 10 the Xbox pad at 11 is taken. The generic reader needs no name at all.
    const Case cases[] = {
        {{}, false, false, -1},
        {{"Xbox 360 Controller"}, true, true, 10},
        {{"Xbox Series X Controller"}, true, true, 10},
        {{"XInput Controller #1"}, true, true, 10},
        {{"Microsoft X-Box One pad"}, true, true, 10},
        {{"XBOX WIRELESS CONTROLLER"}, true, true, 10},
        {{"PS4 Controller"}, false, true, -1},
        {{"Nintendo Switch Pro Controller"}, false, true, -1},
        {{"Boxer Arcade Stick"}, false, true, -1},
        {{""}, false, true, -1},
        {{"PS5 Controller", "Xbox One S Controller"}, true, true, 11},
    };
    for (const Case& c : cases) {
        // Each case gets its own Input and readers, since pads added to the fixture's would pile
        // up.
        Input fresh;
        int id = 10;
        for (const auto& n : c.names) fresh.OnPadAdded(id++, n);
        fresh.BeginStep();
        XboxGamePadController v{fresh, app, /*vendorInterface=*/true};
        GamePadController g{fresh};
        std::string label = c.names.empty() ? "(none)" : c.names.back();
        EXPECT_EQ(v.IsConnected(), c.vendorClaims) << label;
        EXPECT_EQ(g.IsConnected(), c.genericClaims) << label;
        // PadIndex is empty without a matching pad; -1 stands for that in the table.
        EXPECT_EQ(v.PadIndex().value_or(-1), c.vendorPad) << label;
    }
}

TEST_F(XboxGamePadControllerTest, ReadsItsOwnPadButtonByButtonWithStart) {
    struct Case {
        PadButton button;
        std::array<bool, 5> pops;
    };
    // Unlike the generic reader, this one knows Start, and a shoulder button does not count as X.
    const Case cases[] = {
        {PadButton::A, {true, false, false, false, false}},
        {PadButton::B, {false, true, false, false, false}},
        {PadButton::X, {false, false, true, false, false}},
        {PadButton::Y, {false, false, false, true, false}},
        {PadButton::Start, {false, false, false, false, true}},
        {PadButton::LeftShoulder, {false, false, false, false, false}},
    };
    Connect({"Xbox One Controller"});
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        input.OnPadButton(10, c.button, true);
        input.BeginStep();
        EXPECT_EQ(PopAll(vendor), c.pops);
        EXPECT_EQ(vendor.BDown(), c.button == PadButton::B);
        EndStep();
        // No new event was sent, so the button is still down and the latch must hold the press
        // back.
        input.BeginStep();
        EXPECT_EQ(PopAll(vendor), (std::array<bool, 5>{})) << "held";
        EndStep();
        input.OnPadButton(10, c.button, false);
        input.BeginStep();
        // The latch opens only when Update runs in a step with the button up, so the release needs
        // a complete step before the next push.
        EndStep();
        input.OnPadButton(10, c.button, true);
        input.BeginStep();
        EXPECT_EQ(PopAll(vendor), c.pops) << "pushed again";
        EndStep();
        input.OnPadButton(10, c.button, false);
        input.BeginStep();
        EndStep();
    }
}

TEST_F(XboxGamePadControllerTest, WithoutTheVendorInterfaceNoPadIsEverClaimed) {
    // Without the third argument the vendor interface is off. The name would match, but the pad
    // isn't claimed, and the generic reader still gets its press.
    XboxGamePadController plain{input, app};
    Connect({"Xbox 360 Controller"});
    input.OnPadButton(10, PadButton::A, true);
    input.OnPadAxis(10, PadAxis::LeftX, 1.0f);
    input.BeginStep();
    EXPECT_FALSE(plain.IsConnected());
    EXPECT_EQ(PopAll(plain), (std::array<bool, 5>{}));
    EXPECT_EQ(plain.GetXStick(), 0.0f);
    plain.PlayVibration(VibrationType::Crash);
    EXPECT_TRUE(app.Vibrations().empty());
    EXPECT_TRUE(generic.IsConnected());
    EXPECT_TRUE(generic.PopA());
}

TEST_F(XboxGamePadControllerTest, IgnoresOtherPads) {
    Connect({"PS4 Controller", "Xbox 360 Controller"});
    input.OnPadButton(10, PadButton::A, true);
    input.OnPadAxis(10, PadAxis::LeftX, 1.0f);
    input.BeginStep();
    // The press and the stick so far belong to pad 10, which only the generic reader listens to.
    EXPECT_FALSE(vendor.PopA());
    EXPECT_EQ(vendor.GetXStick(), 0.0f);
    EXPECT_TRUE(generic.PopA());
    // Now the vendor reader's own pad moves. Raw y points down, so -1 is read as 1.
    input.OnPadAxis(11, PadAxis::LeftX, -1.0f);
    input.OnPadAxis(11, PadAxis::LeftY, -1.0f);
    input.BeginStep();
    EXPECT_EQ(vendor.GetXStick(), -1.0f);
    EXPECT_EQ(vendor.GetYStick(), 1.0f);  // pushed up
}

TEST_F(XboxGamePadControllerTest, WithoutItsPadNothingIsReadAndNothingRumbles) {
    // A pad is present, only not a matching one, so this differs from having no pad at all.
    Connect({"PS4 Controller"});
    input.OnPadButton(10, PadButton::A, true);
    input.OnPadButton(10, PadButton::Start, true);
    input.OnPadButton(10, PadButton::B, true);
    input.OnPadAxis(10, PadAxis::LeftX, 1.0f);
    input.BeginStep();
    EXPECT_EQ(PopAll(vendor), (std::array<bool, 5>{}));
    EXPECT_FALSE(vendor.BDown());
    EXPECT_EQ(vendor.GetXStick(), 0.0f);
    vendor.PlayVibration(VibrationType::Crash);
    generic.PlayVibration(VibrationType::Crash);  // the generic reader cannot rumble
    EXPECT_TRUE(app.Vibrations().empty());
}

TEST_F(XboxGamePadControllerTest, UnpluggingFreesTheLatches) {
    Connect({"Xbox 360 Controller"});
    input.OnPadButton(10, PadButton::A, true);
    input.BeginStep();
    EXPECT_TRUE(vendor.PopA());
    EndStep();
    // The pad goes while A is still down and no release is ever sent. The step without it must
    // free the latch, or the press after plugging in again would be lost.
    input.OnPadRemoved(10);
    input.BeginStep();
    EndStep();
    input.OnPadAdded(10, "Xbox 360 Controller");
    input.OnPadButton(10, PadButton::A, true);
    input.BeginStep();
    EXPECT_TRUE(vendor.PopA());
}

TEST_F(XboxGamePadControllerTest, EachVibrationKindPlaysItsPattern) {
    Connect({"Xbox 360 Controller"});
    struct Case {
        VibrationType type;
        bool plays;
    };
    // The value 9 is no named kind; like None it has to be ignored.
    const Case cases[] = {{VibrationType::None, false},
                          {VibrationType::Light, true},
                          {VibrationType::Heavy, true},
                          {VibrationType::Crash, true},
                          {static_cast<VibrationType>(9), false}};
    for (const Case& c : cases) {
        // The record keeps growing over the loop, so the check is by how much it grew.
        size_t before = app.Vibrations().size();
        vendor.PlayVibration(c.type);
        // Stops on a wrong count before back() is used, which on an empty record would be
        // undefined.
        ASSERT_EQ(app.Vibrations().size(), before + (c.plays ? 1 : 0)) << static_cast<int>(c.type);
        if (!c.plays)
            continue;
        const NullAppServices::Vibration& v = app.Vibrations().back();
        VibrationPattern want = *VibrationPatternFor(c.type);
        EXPECT_EQ(v.Low, want.Low);
        EXPECT_EQ(v.High, want.High);
        EXPECT_EQ(v.Milliseconds, want.Milliseconds);
    }
}

TEST(VibrationPatterns, GrowFromLightToHeavyToCrash) {
    // Dereferenced without a check, so these three kinds must have a pattern.
    VibrationPattern light = *VibrationPatternFor(VibrationType::Light);
    VibrationPattern heavy = *VibrationPatternFor(VibrationType::Heavy);
    VibrationPattern crash = *VibrationPatternFor(VibrationType::Crash);
    EXPECT_FALSE(VibrationPatternFor(VibrationType::None).has_value());
    for (const VibrationPattern& p : {light, heavy, crash}) {
        EXPECT_GE(p.Low, 0.0f);
        EXPECT_LE(p.High, 1.0f);
        EXPECT_LE(p.Low, 1.0f);
        EXPECT_GT(p.Milliseconds, 0);
    }
    // Strength is compared as the sum of both values, so one of them alone may fall from one kind
    // to the next as long as the sum rises. Duration has to rise too.
    EXPECT_LT(light.Low + light.High, heavy.Low + heavy.High);
    EXPECT_LT(heavy.Low + heavy.High, crash.Low + crash.High);
    EXPECT_LT(light.Milliseconds, heavy.Milliseconds);
    EXPECT_LT(heavy.Milliseconds, crash.Milliseconds);
}

}  // namespace
}  // namespace sortie
