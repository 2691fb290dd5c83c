/*
 * Drives buttons with simulated mouse and keyboard input and judges their look by the quads the
 * canvas emits. Rig ties the parts together: events go into Input, Step lets the EventSystem act
 * on them, and Draw collects a fresh DrawList. QuadsOf then picks out quads by texture, which
 * tells the normal frame, the pressed frame, the focus glow and the untextured children apart.
 * Tests compare that drawn result with the state the button reports, since the two may differ on
 * purpose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSkin.h"

namespace sortie::engine {
namespace {

const Color kGreen{0.35f, 0.54f, 0.38f, 1.0f};

// A canvas at design size: one screen pixel per canvas unit, y flipped.
struct Rig {
    Input input;
    Canvas canvas;
    // Takes input by reference, so it is declared after it; the canvas is also declared first and
    // so outlives the event system it is added to.
    EventSystem events{input};
    std::vector<std::string> clicks;

    Rig() {
        input.SetScreenSize(1920, 1080);
        events.AddCanvas(canvas);
    }

    const UiSkin& Skin() const { return canvas.Skin(); }

    // A skinned button centred at screen point (x, y) with a flat "Label" child.
    Button& AddButton(const std::string& name, float x, float y) {
        auto& b = canvas.Root().AddChild<Button>(name);
        b.AnchorMin = b.AnchorMax = {0, 0};
        // Callers give y downward as on the screen; the anchor is at the canvas' bottom-left, so
        // it is flipped here.
        b.AnchoredPosition = {x, 1080 - y};
        b.Size = {300, 100};
        Skin().StyleButton(b, kGreen);
        // With no sprite it is drawn as a solid quad, which is how the tests find it: by a null
        // texture.
        auto& label = b.AddChild<Image>("Label");
        label.Size = {200, 40};
        label.Tint = Color::White();
        // Captures this, so a Rig must stay where it was built.
        b.OnClick = [this, name] { clicks.push_back(name); };
        return b;
    }

    // One step of 1/300 s. The update has to run between BeginStep and EndStep, while the input of
    // this step is current.
    void Step() {
        input.BeginStep(1.0f / 300.0f);
        events.Update(1.0f / 300.0f);
        input.EndStep();
    }
    // Press and release get a step each, so that the event system sees both instead of a key that
    // is already up again.
    void Tap(Key k) {
        input.OnKeyDown(k);
        Step();
        input.OnKeyUp(k);
        Step();
    }
    void Click(Vec2 at) {
        input.OnMouseMove(at);
        input.OnMouseButton(MouseButton::Left, true);
        Step();
        input.OnMouseButton(MouseButton::Left, false);
        Step();
    }

    DrawList Draw() {
        DrawList list;
        canvas.Collect(list, RectF{0, 0, 1920, 1080});
        return list;
    }
};

// The screen box covered by every quad of one texture (nullptr: solid quads).
struct Box {
    int Quads = 0;
    // Starts inside out so that the first vertex sets all four bounds. Without a matching quad it
    // stays that way, so check Quads before using the bounds.
    float X0 = 1e9f, Y0 = 1e9f, X1 = -1e9f, Y1 = -1e9f;
    Color Col;
};

Box QuadsOf(const DrawList& list, const Texture* tex) {
    Box b;
    for (const DrawItem& item : list.Items()) {
        if (item.Tex != tex)
            continue;
        ++b.Quads;
        // The last matching quad wins, and only its first corner is read; this suits quads of one
        // colour.
        b.Col = item.V[0].Col;
        for (const Vertex& v : item.V) {
            b.X0 = std::min(b.X0, v.Pos.x);
            b.Y0 = std::min(b.Y0, v.Pos.y);
            b.X1 = std::max(b.X1, v.Pos.x);
            b.Y1 = std::max(b.Y1, v.Pos.y);
        }
    }
    return b;
}

TEST(SelectableLookTest, DisabledButtonIsGreyFadesItsLabelAndTakesNoClick) {
    Rig r;
    Button& b = r.AddButton("b", 400, 300);
    b.Interactable = false;
    r.Click({400, 300});
    // Selected by force, so that Enter is aimed at this button and only its disabled state can
    // stop the click.
    r.events.SetSelected(&b);
    r.Tap(Key::Enter);
    EXPECT_TRUE(r.clicks.empty()) << "neither the pointer nor the pad's submit clicks a disabled button";
    EXPECT_EQ(b.State(), SelectionState::Disabled);
    EXPECT_FALSE(b.ShowsFocus()) << "a disabled button never looks selected";

    const DrawList list = r.Draw();
    const Box frame = QuadsOf(list, r.Skin().Button.Tex.get());
    ASSERT_EQ(frame.Quads, 9) << "the frame is nine-sliced";
    EXPECT_EQ(frame.Col, r.Skin().DisabledTint) << "grey whatever the button's own colour";
    EXPECT_EQ(QuadsOf(list, r.Skin().Focus.Tex.get()).Quads, 0);
    const Box label = QuadsOf(list, nullptr);
    ASSERT_EQ(label.Quads, 1);
    EXPECT_FLOAT_EQ(label.Col.a, r.Skin().DisabledContentAlpha);

    b.Interactable = true;
    // Clears the selection so that the frame compared below is that of a button at rest.
    r.events.SetSelected(nullptr);
    const DrawList again = r.Draw();
    EXPECT_EQ(QuadsOf(again, r.Skin().Button.Tex.get()).Col, kGreen);
    EXPECT_FLOAT_EQ(QuadsOf(again, nullptr).Col.a, 1.0f);
    r.Click({400, 300});
    // Exactly one entry: the click and the Enter made while it was disabled were dropped, not kept
    // for later.
    EXPECT_EQ(r.clicks, std::vector<std::string>{"b"});
}

TEST(SelectableLookTest, PadNavigationMovesTheFocusGlowToTheNewSelection) {
    Rig r;
    Button& a = r.AddButton("a", 400, 300);
    Button& b = r.AddButton("b", 900, 300);
    a.Right = &b;
    b.Left = &a;
    // The selection is placed by hand; Right then follows the explicit link from a to b.
    r.events.SetSelected(&a);
    r.Tap(Key::Right);
    ASSERT_EQ(r.events.Selected(), &b);
    EXPECT_TRUE(b.IsSelected());
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.ShowsFocus());
    EXPECT_FALSE(a.ShowsFocus());

    const DrawList list = r.Draw();
    const Box glow = QuadsOf(list, r.Skin().Focus.Tex.get());
    ASSERT_EQ(glow.Quads, 9);
    const float m = r.Skin().FocusMargin;
    // Around b (centred at 900, 300, 300 x 100), the margin beyond each side.
    EXPECT_FLOAT_EQ(glow.X0, 750 - m);
    EXPECT_FLOAT_EQ(glow.X1, 1050 + m);
    EXPECT_FLOAT_EQ(glow.Y0, 250 - m);
    EXPECT_FLOAT_EQ(glow.Y1, 350 + m);
    EXPECT_EQ(glow.Col, r.Skin().FocusColor);
    // Under the button: the glow is emitted before the frame it surrounds.
    const auto& items = list.Items();
    const auto firstGlow = std::find_if(items.begin(), items.end(),
                                        [&](const DrawItem& i) { return i.Tex == r.Skin().Focus.Tex.get(); });
    const auto lastFrame = std::find_if(
        items.rbegin(), items.rend(), [&](const DrawItem& i) { return i.Tex == r.Skin().Button.Tex.get(); });
    // The reverse iterator is turned into a forward index: for the last of 18 items it is 18 - 0 -
    // 1 = 17. If no frame quad were found this would be -1 and the check would fail.
    EXPECT_LT(firstGlow - items.begin(), items.rend() - lastFrame - 1);
}

TEST(SelectableLookTest, ControlsWithoutTheirOwnGlowTakeTheSkinsWhenThePadCanReachThem) {
    struct Case {
        const char* Name;
        NavigationMode Navigation;
        bool Selected;
        int GlowQuads;
    };
    const std::vector<Case> cases = {
        {"reachable and selected", NavigationMode::Explicit, true, 9},
        {"found by position", NavigationMode::Automatic, true, 9},
        {"not selected", NavigationMode::Automatic, false, 0},
        {"out of the pad's reach (a mouse press selects it)", NavigationMode::None, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rig r;
        // Not passed through StyleButton, so whatever glow appears comes from the canvas' skin.
        auto& plain = r.canvas.Root().AddChild<Button>("plain");
        plain.Size = {200, 80};
        plain.Navigation = c.Navigation;
        if (c.Selected)
            r.events.SetSelected(&plain);
        // ShowsFocus and the drawn quads are checked against the same number, so the two cannot
        // drift apart.
        EXPECT_EQ(plain.ShowsFocus(), c.GlowQuads > 0);
        EXPECT_EQ(QuadsOf(r.Draw(), r.Skin().Focus.Tex.get()).Quads, c.GlowQuads);
    }
}

TEST(SelectableLookTest, PressedButtonSinksWhileItsHitAreaStays) {
    Rig r;
    Button& b = r.AddButton("b", 400, 300);
    // Measured before the press, as the reference for how far the frame moves.
    const Box rest = QuadsOf(r.Draw(), r.Skin().Button.Tex.get());
    // Two pixels above the button's lower edge at 350, a place that a hit area moving down with
    // the frame could lose only at the other end; the edge itself is tested further down.
    r.input.OnMouseMove({400, 348});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    ASSERT_TRUE(b.IsPressed());
    const DrawList list = r.Draw();
    const Box sunk = QuadsOf(list, r.Skin().ButtonPressed.Tex.get());
    ASSERT_EQ(sunk.Quads, 9) << "the pressed frame replaces the normal one";
    // Canvas y is up and screen y down: a negative offset moves the button down the screen.
    EXPECT_FLOAT_EQ(sunk.Y0 - rest.Y0, -r.Skin().PressedOffset.y);
    EXPECT_FLOAT_EQ(sunk.X0, rest.X0);
    // At rest the label's top is at 300 - 40 / 2 = 280.
    EXPECT_FLOAT_EQ(QuadsOf(list, nullptr).Y0, 280 - r.Skin().PressedOffset.y) << "the label sinks with it";
    EXPECT_EQ(r.events.WidgetUnder({400, 348}), &b) << "hit tests keep the laid-out place";
    // Three pixels below the laid-out edge at 350: a miss, however far down the frame is drawn.
    EXPECT_EQ(r.events.WidgetUnder({400, 353}), nullptr);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(r.clicks, std::vector<std::string>{"b"}) << "a release at the top edge still clicks";
    EXPECT_EQ(QuadsOf(r.Draw(), r.Skin().Button.Tex.get()).Y0, rest.Y0);
}

TEST(SelectableLookTest, ThePadsSubmitFlashesThePressedLookWithoutHoldingTheButton) {
    Rig r;
    Button& b = r.AddButton("b", 400, 300);
    r.events.SetSelected(&b);
    r.input.OnKeyDown(Key::Enter);
    r.Step();
    // The key is up, but no step has run since, so the checks below see the state left by the
    // press alone.
    r.input.OnKeyUp(Key::Enter);
    EXPECT_EQ(r.clicks, std::vector<std::string>{"b"});
    EXPECT_FALSE(b.IsPressed()) << "the game's logic sees no held press";
    EXPECT_EQ(b.State(), SelectionState::Selected);
    // LookState picks the picture, State is what the logic reads; during the flash they differ.
    EXPECT_EQ(b.LookState(), SelectionState::Pressed);
    EXPECT_EQ(QuadsOf(r.Draw(), r.Skin().ButtonPressed.Tex.get()).Quads, 9);
    EXPECT_NE(b.VisualOffset(), Vec2{});
    // The flash time in steps of 1/300 s, rounded down and then one more to get past its end; a
    // flash of 0.1 s would take 31 steps.
    const int steps = static_cast<int>(r.events.SubmitFlash * 300.0f) + 1;
    for (int i = 0; i < steps; ++i) r.Step();
    EXPECT_EQ(b.LookState(), SelectionState::Selected) << "the flash is brief";
    EXPECT_EQ(QuadsOf(r.Draw(), r.Skin().Button.Tex.get()).Quads, 9);

    // A click that removes its own button leaves nothing behind to flash.
    b.OnClick = [&r, &b] { r.canvas.Root().RemoveChild(b); };
    r.Tap(Key::Enter);
    // One more update after the removal, in which a flash still tied to the button would be
    // touched.
    r.Step();
    EXPECT_EQ(r.canvas.Root().FindChild("b"), nullptr);
}

TEST(SelectableLookTest, NineSliceKeepsCornersAndShrinksThemOnlyToFit) {
    struct Case {
        Vec2 Size;
        float Corner;  // screen pixels at design size
        size_t Quads;  // a middle row or column that shrank to nothing is left out
    };
    // The corner is the slice of 22 units, but at most half of the shorter side. At 44 x 30 it is
    // 15: the middle row is 30 - 2 x 15 = 0 high and drops out, the middle column keeps 44 - 30 =
    // 14, leaving 3 x 2 = 6 quads. At 30 x 30 both middles vanish and the 4 corners remain.
    const std::vector<Case> cases = {
        {{400, 100}, 22, 9}, {{44, 30}, 15, 6}, {{30, 200}, 15, 6}, {{30, 30}, 15, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size.x) + " x " + std::to_string(c.Size.y));
        Rig r;
        auto& img = r.canvas.Root().AddChild<Image>("i");
        img.AnchorMin = img.AnchorMax = {0, 0};
        img.Pivot = {0, 0};
        img.Size = c.Size;
        img.SpriteRef = r.Skin().Button;
        img.Slice = r.Skin().ButtonSlice;
        const DrawList list = r.Draw();
        ASSERT_EQ(list.Size(), c.Quads);
        // The first quad is the top-left corner: bottom-left of the canvas is at screen y 1080.
        const DrawItem& tl = list.Items()[0];
        EXPECT_FLOAT_EQ(tl.V[0].Pos.x, 0.0f);
        EXPECT_FLOAT_EQ(tl.V[0].Pos.y, 1080 - c.Size.y);
        EXPECT_FLOAT_EQ(tl.V[2].Pos.x - tl.V[0].Pos.x, c.Corner);
        EXPECT_FLOAT_EQ(tl.V[2].Pos.y - tl.V[0].Pos.y, c.Corner);
        // Its texture area is the sprite's whole corner, whatever the widget's size.
        const Texture& tex = *r.Skin().Button.Tex;
        // The slice is in canvas units, so pixels per unit turns it into texels; the UV
        // differences below are multiplied by the texture's size to compare in the same measure.
        const float texels = r.Skin().ButtonSlice * r.Skin().Button.PixelsPerUnit;
        EXPECT_FLOAT_EQ((tl.V[2].Uv.x - tl.V[0].Uv.x) * static_cast<float>(tex.Width()), texels);
        EXPECT_FLOAT_EQ((tl.V[2].Uv.y - tl.V[0].Uv.y) * static_cast<float>(tex.Height()), texels);
        const Box all = QuadsOf(list, &tex);
        // Together the pieces still span the whole widget, also where the corners had to shrink.
        EXPECT_FLOAT_EQ(all.X1 - all.X0, c.Size.x);
        EXPECT_FLOAT_EQ(all.Y1 - all.Y0, c.Size.y);
    }
}

TEST(SelectableLookTest, TheInterfaceDrawsAboveTheWorldWhateverTheWorldsDepthAndOrder) {
    Rig r;
    r.AddButton("b", 400, 300);
    // A weapon button waiting for its reload: disabled, with no look of its own.
    auto& weapon = r.canvas.Root().AddChild<Button>("weapon");
    weapon.Size = {120, 120};
    weapon.Interactable = false;
    DrawList list = r.Draw();
    const Box waiting = QuadsOf(list, nullptr);
    ASSERT_EQ(waiting.Quads, 2);  // the label and the weapon button
    // QuadsOf keeps the colour of the last match, which is the weapon button as it was added after
    // b.
    EXPECT_EQ(waiting.Col.a, 1.0f) << "opaque: nothing of the world shows through a disabled button";
    EXPECT_LT(waiting.Col.r, 0.8f) << "but greyed";
    const size_t ui = list.Size();
    // A tree right in front of the camera with a huge order, added after the interface.
    list.AddRect(RectF{0, 0, 1920, 1080}, Color::White(), kLayerWorld, -1e6f, 1 << 30);
    // The world quad was appended last, so it can only reach the front by the sort, and the sort
    // has to compare layers before depth and order.
    list.Sort();
    ASSERT_EQ(list.Size(), ui + 1);
    EXPECT_EQ(list.Items().front().Layer, kLayerWorld);
    for (size_t i = 1; i < list.Size(); ++i) EXPECT_EQ(list.Items()[i].Layer, kLayerUi);
}

}  // namespace
}  // namespace sortie::engine
