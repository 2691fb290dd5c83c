/*
 * Puts an on-screen stick on a canvas and plays presses, releases and clock steps against it. A
 * press sets the knob from the point's offset to the stick's centre, GetAngle turns the knob into
 * a heading and may queue way points, and a release centres the knob, empties the queue and
 * latches a tap. Reset makes the stick deaf for a while, so the tests let time pass before
 * pressing. Points go in as window pixels, while distances and knob positions come back in design
 * units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/input/Joystick.h"

namespace sortie {
namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;

struct Window {
    int w, h;
};
const Window kWindows[] = {{1920, 1080}, {1280, 720}};

// A stick at the bottom right of a canvas, as the right-hand stick sits.
class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pause flag is static and shared with other tests, so it is saved here and put back
        // in TearDown.
        savedPause = GameCore::GamePaused;
        GameCore::GamePaused = false;
        Build(1920, 1080);
    }
    void TearDown() override { GameCore::GamePaused = savedPause; }

    // Replaces canvas, scene and stick together, so pointers taken from an earlier build are
    // invalid afterwards. A parent scale other than 1 shows whether conversions take the widget's
    // ancestors into account.
    void Build(int w, int h, Vec2 parentScale = {1.0f, 1.0f}) {
        canvas = std::make_unique<engine::Canvas>();
        canvas->SetScreenSize(w, h);
        engine::Widget& panel = canvas->Root().AddChild<engine::Widget>("Panel");
        panel.Stretch();
        panel.Scale = parentScale;
        stick = &panel.AddChild<engine::Image>("Stick");
        stick->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        stick->AnchoredPosition = {-300.0f, 250.0f};
        stick->Size = {200.0f, 200.0f};
        lever = &stick->AddChild<engine::Image>("Lever");
        lever->Size = {80.0f, 80.0f};
        scene = std::make_unique<engine::Scene>();
        joystick = &scene->CreateObject("Joystick").AddComponent<Joystick>(*stick, lever);
        Steps(125);  // past the deaf time after creation
    }
    // Runs the scene's updates without waiting for real time.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene->UpdateAll();
    }
    float Scale() const { return canvas->Scale(); }
    // The window point at this offset (design units, y up) from the stick's centre.
    Vec2 At(Vec2 offset) const {
        Vec2 c = canvas->CanvasToScreen(stick->Rect().Center());
        // Window y grows downwards while offsets grow upwards, hence the minus. The offset is
        // scaled by the canvas only, not by the panel's own scale.
        return {c.x + offset.x * Scale(), c.y - offset.y * Scale()};
    }
    // Degrees count counter-clockwise from the right. The default length of 40 stays under the
    // knob's limit of 50, so the knob isn't clamped.
    Vec2 AtAngle(float degrees, float length = 40.0f) const {
        return At({length * std::cos(degrees * kDeg), length * std::sin(degrees * kDeg)});
    }

    bool savedPause = false;
    std::unique_ptr<engine::Canvas> canvas;
    // Declared after canvas and so destroyed before it: the joystick goes away while the widgets
    // it was given still exist.
    std::unique_ptr<engine::Scene> scene;
    engine::Image* stick = nullptr;
    engine::Image* lever = nullptr;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, KnobFollowsThePointUpToFiftyUnitsInEveryWindowSize) {
    struct Case {
        Vec2 offset;  // design units from the centre, y up
        Vec2 knob;
        int distance;
    };
    // Distance is the offset's length with the fraction cut off, and the knob is pulled back to
    // length 50 along the same direction. For (60.9, -81.2) the length is 101.5, so the distance
    // is 101 and the knob is scaled by 50 / 101.5 to (30, -40). Offsets avoid whole lengths, where
    // rounding could tip the result.
    const Case cases[] = {
        {{12.3f, 9.2f}, {12.3f, 9.2f}, 15},      {{-30.3f, 40.4f}, {-30.0f, 40.0f}, 50},
        {{60.9f, -81.2f}, {30.0f, -40.0f}, 101}, {{-200.5f, 0.0f}, {-50.0f, 0.0f}, 200},
        {{0.0f, 1000.5f}, {0.0f, 50.0f}, 1000},
    };
    for (const Window& win : kWindows) {
        Build(win.w, win.h);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(win.w) + " wide, offset " + std::to_string(c.offset.x) + ", " +
                         std::to_string(c.offset.y));
            Vec2 p = At(c.offset);
            EXPECT_EQ(joystick->GetDistance(p), c.distance);
            joystick->MouseButtonDown(p);
            EXPECT_TRUE(joystick->IsPressed());
            EXPECT_NEAR(joystick->JoyPos().x, c.knob.x, 2e-3f);
            EXPECT_NEAR(joystick->JoyPos().y, c.knob.y, 2e-3f);
            EXPECT_EQ(joystick->JoyPos().z, 0.0f);
            EXPECT_NEAR(lever->AnchoredPosition.x, c.knob.x, 2e-3f);
            EXPECT_NEAR(lever->AnchoredPosition.y, c.knob.y, 2e-3f);
        }
    }
}

TEST_F(JoystickTest, APressOnTheCentreKeepsTheKnobWhereItWas) {
    joystick->MouseButtonDown(At({0.0f, 30.0f}));
    // A zero offset has no direction, so the knob keeps the 30 units of the press before.
    joystick->MouseButtonDown(At({0.0f, 0.0f}));
    EXPECT_NEAR(joystick->JoyPos().y, 30.0f, 1e-3f);
}

TEST_F(JoystickTest, DeafForFourTenthsOfUnpausedTimeAfterReset) {
    joystick->Reset();
    // 100 steps are too few to end the deaf time, and the 300 paused ones add nothing. The last 25
    // bring the unpaused total to 125, the same number Build waits.
    Steps(100);
    joystick->MouseButtonDown(At({30.0f, 0.0f}));
    EXPECT_FALSE(joystick->IsPressed());
    GameCore::GamePaused = true;
    Steps(300);
    joystick->MouseButtonDown(At({30.0f, 0.0f}));
    EXPECT_FALSE(joystick->IsPressed()) << "paused time does not count";
    GameCore::GamePaused = false;
    Steps(25);
    joystick->MouseButtonDown(At({30.0f, 0.0f}));
    EXPECT_TRUE(joystick->IsPressed());
    EXPECT_NEAR(joystick->JoyPos().x, 30.0f, 1e-3f);
}

TEST_F(JoystickTest, ReleaseCentresTheKnobAndLatchesOneTap) {
    EXPECT_FALSE(joystick->IsTapped());
    joystick->MouseButtonUp();
    EXPECT_FALSE(joystick->IsTapped()) << "letting go of a stick nobody held is no tap";
    joystick->MouseButtonDown(AtAngle(120.0f));
    // At 120 degrees from heading 0 this queues a way point, so the release below has something to
    // empty.
    joystick->GetAngle(0.0f);
    EXPECT_FALSE(joystick->WayPoints().empty());
    joystick->MouseButtonUp();
    EXPECT_FALSE(joystick->IsPressed());
    EXPECT_EQ(joystick->JoyPos(), engine::Vec3{});
    EXPECT_EQ(lever->AnchoredPosition, Vec2{});
    EXPECT_TRUE(joystick->WayPoints().empty());
    EXPECT_TRUE(joystick->IsTapped());
    // Reading the tap clears it, so a second read finds none.
    EXPECT_FALSE(joystick->IsTapped());
}

TEST_F(JoystickTest, ACentredStickKeepsTheLastDirectionUntilReset) {
    joystick->MouseButtonDown(AtAngle(-60.0f));
    EXPECT_NEAR(joystick->GetAngle(0.0f), -60.0f * kDeg, 1e-4f);
    joystick->MouseButtonUp();
    // The knob is centred now, so the angle comes from memory; the heading passed in, 0, must not
    // replace it.
    EXPECT_NEAR(joystick->GetAngle(0.0f), -60.0f * kDeg, 1e-4f);
    joystick->Reset();
    EXPECT_EQ(joystick->GetAngle(0.0f), 0.0f);
}

TEST_F(JoystickTest, CounterClockwiseSweepsGoThroughWayPoints) {
    // One press and one read: where the stick points, the heading handed in, the angle expected
    // back and the length of the queue after the read.
    struct Read {
        float stick;    // degrees
        float heading;  // degrees
        float result;   // degrees
        size_t wayPoints;
    };
    struct Case {
        const char* name;
        std::vector<Read> reads;
    };
    // Only counter-clockwise turns of more than 30 degrees are queued. In the followed sweep, 40,
    // 80 and 120 line up while the heading lags. At heading 26 point 40 is 14 away and is dropped,
    // at 64 point 80 is 16 away and stays, at 66 it goes. At 95 the stick itself is only 25 ahead,
    // so the queue is emptied. In the last case -150 equals 210, which is 40 beyond 170.
    const Case cases[] = {
        {"clockwise by any angle goes straight there",
         {{-90.0f, 0.0f, -90.0f, 0}, {-170.0f, 0.0f, -170.0f, 0}, {100.0f, 150.0f, 100.0f, 0}}},
        {"counter-clockwise by up to 30 goes straight there",
         {{29.5f, 0.0f, 29.5f, 0}, {10.0f, 0.0f, 10.0f, 0}}},
        {"just past 30 starts a way point", {{30.5f, 0.0f, 30.5f, 1}}},
        {"further counter-clockwise starts a way point", {{90.0f, 0.0f, 90.0f, 1}, {90.0f, 50.0f, 90.0f, 1}}},
        {"a sweep is followed point by point",
         {{40.0f, 0.0f, 40.0f, 1},
          {80.0f, 0.0f, 40.0f, 2},
          {120.0f, 10.0f, 40.0f, 3},
          {120.0f, 26.0f, 80.0f, 2},
          {120.0f, 64.0f, 80.0f, 2},
          {120.0f, 66.0f, 120.0f, 1},
          {120.0f, 95.0f, 120.0f, 0}}},
        {"a small step of the sweep adds no point", {{60.0f, 0.0f, 60.0f, 1}, {85.0f, 0.0f, 60.0f, 1}}},
        {"within 30 of the heading drops every point", {{100.0f, 0.0f, 100.0f, 1}, {20.0f, 0.0f, 20.0f, 0}}},
        {"way points wrap across the half turn",
         {{170.0f, 120.0f, 170.0f, 1}, {-150.0f, 120.0f, 170.0f, 2}, {-150.0f, 160.0f, -150.0f, 1}}},
    };
    for (const Case& c : cases) {
        joystick->Reset();
        // Reset empties the queue but also makes the stick deaf, so the presses would be ignored
        // without this wait.
        Steps(125);
        for (size_t i = 0; i < c.reads.size(); ++i) {
            const Read& r = c.reads[i];
            // The stick is pressed again without a release, since a release would empty the way
            // points the next read depends on.
            joystick->MouseButtonDown(AtAngle(r.stick));
            float got = joystick->GetAngle(r.heading * kDeg) / kDeg;
            EXPECT_NEAR(got, r.result, 1e-2f) << c.name << ", read " << i;
            EXPECT_EQ(joystick->WayPoints().size(), r.wayPoints) << c.name << ", read " << i;
        }
    }
}

TEST_F(JoystickTest, MoveToPutsTheCentreUnderTheFinger) {
    struct Case {
        Window win;
        Vec2 parentScale;
    };
    const Case cases[] = {
        {{1920, 1080}, {1.0f, 1.0f}}, {{1280, 720}, {1.0f, 1.0f}}, {{1280, 720}, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        Build(c.win.w, c.win.h, c.parentScale);
        SCOPED_TRACE(std::to_string(c.win.w) + " wide, parent scale " + std::to_string(c.parentScale.x));
        // Moves the knob off centre first, so that the check for a zero knob after MoveTo means
        // something.
        joystick->MouseButtonDown(At({20.0f, 20.0f}));
        Vec2 finger{0.3f * static_cast<float>(c.win.w), 0.6f * static_cast<float>(c.win.h)};
        joystick->MoveTo(finger);
        EXPECT_EQ(joystick->GetDistance(finger), 0);
        EXPECT_EQ(joystick->JoyPos(), engine::Vec3{});
        Vec2 centre = canvas->CanvasToScreen(stick->Rect().Center());
        EXPECT_NEAR(centre.x, finger.x, 0.05f);
        EXPECT_NEAR(centre.y, finger.y, 0.05f);
        // 100 design units to the right of the new centre.
        Vec2 right{finger.x + 100.5f * Scale(), finger.y};
        // Still 100 under a parent scale of 0.5, so distance is measured in canvas units and not
        // in the panel's scaled ones.
        EXPECT_EQ(joystick->GetDistance(right), 100);
    }
}

}  // namespace
}  // namespace sortie
