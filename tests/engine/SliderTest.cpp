#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace sortie::engine {
namespace {

// A canvas at design size, so screen pixels are canvas units with y flipped; the track runs
// from x = 700 to 1100 on screen at y = 500.
struct Rig {
    Input input;
    Canvas canvas;
    EventSystem events{input};
    Slider* slider = nullptr;
    Button* above = nullptr;
    std::vector<int> changes;

    Rig() {
        input.SetScreenSize(1920, 1080);
        canvas.SetScreenSize(1920, 1080);
        events.AddCanvas(canvas);
        slider = &canvas.Root().AddChild<Slider>("Volume");
        slider->AnchorMin = slider->AnchorMax = {0, 0};
        slider->Pivot = {0, 0.5f};
        slider->AnchoredPosition = {700, 1080 - 500};
        slider->Size = {400, 30};
        slider->SetValue(50);
        slider->OnChanged = [this](int v) { changes.push_back(v); };
        above = &canvas.Root().AddChild<Button>("Above");
        above->AnchorMin = above->AnchorMax = {0, 0};
        above->AnchoredPosition = {900, 1080 - 300};
        above->Size = {100, 50};
        slider->Up = above;
        above->Down = slider;
    }
    // One step as the game runs it: the event system, then the slider's own update.
    void Step(float dt = 1.0f / 300.0f) {
        input.BeginStep(dt);
        events.Update(dt);
        slider->Track(input, &events, dt);
        input.EndStep();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
};

TEST(SliderTest, ValuesAreClampedAndSnappedToTheStep) {
    Rig r;
    const struct {
        int Asked;
        int Kept;
    } cases[] = {{-20, 0}, {0, 0}, {2, 0}, {3, 5}, {52, 50}, {53, 55}, {97, 95}, {98, 100}, {100, 100}, {250, 100}};
    for (const auto& c : cases) {
        r.slider->SetValue(c.Asked);
        EXPECT_EQ(r.slider->Value(), c.Kept) << c.Asked;
    }
    EXPECT_TRUE(r.changes.empty()) << "setting by code tells no one";
    r.slider->Step = 7;
    r.slider->Max = 20;
    r.slider->SetValue(20);
    EXPECT_EQ(r.slider->Value(), 14) << "a step that does not divide the range stops below the end";
    r.slider->Max = 100;
    r.slider->Step = 5;
    r.slider->SetValue(25);
    EXPECT_FLOAT_EQ(r.slider->Fraction(), 0.25f);
    EXPECT_FLOAT_EQ(r.slider->Fill().Size.x, 100.0f);
    EXPECT_FLOAT_EQ(r.slider->Handle().AnchoredPosition.x, 100.0f);
}

// Left and right move it a step while it is selected, held they repeat; up still leaves it.
TEST(SliderTest, KeysAndPadMoveItAStepAndRepeatWhenHeld) {
    Rig r;
    r.events.SetSelected(r.slider);
    r.input.OnKeyDown(Key::Right);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 55);
    r.Steps(147);  // held for half a second, the repeat begins
    EXPECT_EQ(r.slider->Value(), 55);
    r.Steps(4);
    EXPECT_EQ(r.slider->Value(), 60);
    r.Steps(26);  // and goes on every tenth of a second
    EXPECT_EQ(r.slider->Value(), 60);
    r.Steps(4);
    EXPECT_EQ(r.slider->Value(), 65);
    r.input.OnKeyUp(Key::Right);
    r.Step();
    EXPECT_EQ(r.events.Selected(), r.slider) << "left and right belong to the slider";

    r.input.OnPadAdded(1, "Pad");
    r.input.OnPadButton(1, PadButton::DPadLeft, true);
    r.Step();
    r.input.OnPadButton(1, PadButton::DPadLeft, false);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 60);
    EXPECT_EQ(r.changes, (std::vector<int>{55, 60, 65, 60}));

    r.slider->SetValue(0);
    r.input.OnKeyDown(Key::Left);
    r.Step();
    r.input.OnKeyUp(Key::Left);
    r.Step();
    EXPECT_EQ(r.changes.size(), 4u) << "at the end nothing changes";

    r.input.OnKeyDown(Key::Up);
    r.Step();
    EXPECT_EQ(r.events.Selected(), r.above);
    r.input.OnKeyUp(Key::Up);
    r.input.OnKeyDown(Key::Right);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 0) << "not selected, it does not move";
}

TEST(SliderTest, APointerDragsItAndAClickPutsItThere) {
    Rig r;
    r.input.OnMouseMove({800, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 25);
    r.input.OnMouseMove({1051, 505});
    r.Step();
    EXPECT_EQ(r.slider->Value(), 90);
    r.input.OnMouseMove({1500, 505});  // past the end, still held
    r.Step();
    EXPECT_EQ(r.slider->Value(), 100);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    r.input.OnMouseMove({700, 500});
    r.Step();
    EXPECT_EQ(r.slider->Value(), 100) << "let go, it stays";

    // Pressed and let go between two steps: only the click says where.
    r.input.OnMouseMove({960, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 65);
    EXPECT_EQ(r.changes, (std::vector<int>{25, 90, 100, 65}));

    r.slider->Interactable = false;
    r.input.OnMouseMove({700, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    EXPECT_EQ(r.slider->Value(), 65);
}

}  // namespace
}  // namespace sortie::engine
