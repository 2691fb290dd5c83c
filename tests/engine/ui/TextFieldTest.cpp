#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace sortie::engine {
namespace {

constexpr float kDt = 1.0f / 300.0f;

// A field above a button on a canvas at design size, driven through the event system as the
// game drives it.
struct Rig {
    Input input;
    Canvas canvas;
    EventSystem events{input};
    TextField& field = canvas.Root().AddChild<TextField>("Field");
    Button& below = canvas.Root().AddChild<Button>("Below");
    int submitted = 0;
    int clicked = 0;

    Rig() {
        input.SetScreenSize(1920, 1080);
        events.AddCanvas(canvas);
        field.Size = {600, 80};
        field.AnchoredPosition = {0, 100};
        field.MaxLength = 256;
        field.Down = &below;
        field.OnSubmitted = [this] { ++submitted; };
        below.Size = {200, 80};
        below.AnchoredPosition = {0, -100};
        below.Up = &field;
        below.OnClick = [this] { ++clicked; };
    }
    void Step() {
        input.BeginStep(kDt);
        events.Update(kDt);
        input.EndStep();
    }
    void Type(const std::string& text) {
        input.OnTextInput(text);
        Step();
    }
    void Hold(Key k, int steps) {
        input.OnKeyDown(k);
        for (int i = 0; i < steps; ++i) Step();
        input.OnKeyUp(k);
        Step();
    }
    void Tap(Key k) { Hold(k, 1); }
    std::string Shown() const {
        std::string s = field.Value();
        s.insert(field.Caret(), "|");
        return s;
    }
    // Lays the canvas out as a frame would.
    void Layout() {
        canvas.Walk([](Widget&, const WidgetTransform&, const std::optional<RectF>&) { return true; });
    }
};

TEST(TextFieldTest, TheSelectedFieldTakesTypingAndItsEditingKeys) {
    Rig r;
    r.Step();
    EXPECT_FALSE(r.input.TextInputWanted()) << "nothing to type into";
    r.Type("ignored");
    EXPECT_EQ(r.field.Value(), "") << "an unselected field takes no typing";

    r.events.SetSelected(&r.field);
    r.Step();
    EXPECT_TRUE(r.input.TextInputWanted());
    // Letters the menus steer with (WASD) are text here, and the arrows move the caret.
    r.Type("/home/sad");
    for (Key k : {Key::S, Key::W, Key::A, Key::D}) r.Tap(k);
    EXPECT_EQ(r.events.Selected(), &r.field);
    for (Key k : {Key::Left, Key::Left, Key::Left}) r.Tap(k);
    r.Type("me/");
    EXPECT_EQ(r.Shown(), "/home/me/|sad");
    r.Tap(Key::Home);
    r.Tap(Key::Delete);
    r.Type("~");
    r.Tap(Key::End);
    r.Tap(Key::Backspace);
    EXPECT_EQ(r.Shown(), "~home/me/sa|");
    EXPECT_EQ(r.events.Selected(), &r.field) << "no key so far led out of the field";

    r.Tap(Key::Enter);
    EXPECT_EQ(r.submitted, 1);
    EXPECT_EQ(r.clicked, 0);

    // Down leaves the field; then typing goes nowhere and the platform may stop composing text.
    r.Tap(Key::Down);
    EXPECT_EQ(r.events.Selected(), &r.below);
    EXPECT_FALSE(r.input.TextInputWanted());
    r.Type("x");
    EXPECT_EQ(r.field.Value(), "~home/me/sa");
    r.Tap(Key::Up);
    EXPECT_EQ(r.events.Selected(), &r.field);

    // A click on the field selects it for the mouse's player too.
    r.events.SetSelected(nullptr);
    const RectF box = r.field.ScreenRect();
    r.input.OnMouseMove({box.x + 10, box.y + 10});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(r.events.Selected(), &r.field);
    r.Type("!");
    EXPECT_EQ(r.field.Value(), "~home/me/sa!");
}

TEST(TextFieldTest, HeldEditingKeysRepeatAfterAPause) {
    Rig r;
    r.events.SetSelected(&r.field);
    r.field.SetValue(std::string(100, 'a'));
    // Held shorter than the pause: one character.
    r.Hold(Key::Backspace, static_cast<int>(TextField::kRepeatDelay * 300) - 10);
    EXPECT_EQ(r.field.Value().size(), 99u);
    // Held a second: the pause, then one every interval.
    r.Hold(Key::Backspace, 300);
    // The press acts on its step, the repeats over the 299 steps after it.
    const float heldFor = 299 * kDt;
    const size_t expected =
        2 + static_cast<size_t>((heldFor - TextField::kRepeatDelay) / TextField::kRepeatInterval);
    const size_t removed = 99 - r.field.Value().size();
    EXPECT_GE(removed, expected - 1);
    EXPECT_LE(removed, expected + 1);
    // Left repeats too; Home does not need to.
    r.Hold(Key::Left, 300);
    EXPECT_EQ(r.field.Caret(), r.field.Value().size() - removed)
        << "the caret went as far as the text was cut";
}

TEST(TextFieldTest, TheCaretStaysInViewOfATextLongerThanTheBox) {
    Rig r;
    r.events.SetSelected(&r.field);
    const std::string text(80, 'x');
    r.Type(text);
    r.Layout();
    BitmapFontRasterizer font;
    const float size = static_cast<float>(r.field.Label().FontSize());
    const RectF box = r.field.Rect();
    const RectF caret = r.field.CaretBar().Rect();
    ASSERT_TRUE(r.field.CaretBar().ActiveSelf()) << "selected, the caret shows at once";
    EXPECT_GT(font.Measure(text, static_cast<int>(size)).x, box.w) << "the case needs a long text";
    // At the end the text's end meets the box's inner right edge, with the caret on it.
    EXPECT_NEAR(caret.x + caret.w * 0.5f, box.x + box.w - TextField::kPadding, 1.0f);
    const RectF label = r.field.Label().Rect();
    EXPECT_NEAR(label.x + font.Measure(text, static_cast<int>(size)).x, box.x + box.w - TextField::kPadding,
                1.0f);

    // Home shows the start again; the caret goes with it.
    r.Tap(Key::Home);
    r.Layout();
    EXPECT_NEAR(r.field.Label().Rect().x, box.x + TextField::kPadding, 0.5f);
    EXPECT_NEAR(r.field.CaretBar().Rect().x + r.field.CaretBar().Rect().w * 0.5f, box.x + TextField::kPadding,
                0.5f);
    // Three characters right: the text stays put, the caret moves.
    for (int i = 0; i < 3; ++i) r.Tap(Key::Right);
    r.Layout();
    EXPECT_NEAR(r.field.Label().Rect().x, box.x + TextField::kPadding, 0.5f);
    EXPECT_NEAR(r.field.CaretBar().Rect().x + r.field.CaretBar().Rect().w * 0.5f,
                box.x + TextField::kPadding + font.Measure("xxx", static_cast<int>(size)).x, 0.5f);

    // Not selected, no caret.
    r.events.SetSelected(&r.below);
    r.Step();
    r.Layout();
    EXPECT_FALSE(r.field.CaretBar().ActiveSelf());
}

// Text is rasterised at the window's scale in whole pixels, and glyphs at a small size are not
// simply narrower: the caret goes where the text is drawn in a small window too.
TEST(TextFieldTest, TheCaretMeetsTheTextAsItIsDrawnInASmallWindow) {
    Rig r;
    r.input.SetScreenSize(1194, 672);
    r.events.SetSelected(&r.field);
    const std::string text = "/home/pilot/Sync";
    r.Type(text);
    r.Layout();
    BitmapFontRasterizer font;
    const float scale = r.canvas.Scale();
    ASSERT_LT(scale, 0.7f);
    const int drawnSize =
        static_cast<int>(std::lround(static_cast<float>(r.field.Label().FontSize()) * scale));
    const float drawnEnd = r.field.Label().Rect().x + font.Measure(text, drawnSize).x / scale;
    ASSERT_NE(font.Measure(text, r.field.Label().FontSize()).x, font.Measure(text, drawnSize).x / scale)
        << "the case needs a size the font does not scale to evenly";
    const RectF caret = r.field.CaretBar().Rect();
    EXPECT_NEAR(caret.x + caret.w * 0.5f, drawnEnd, 0.5f);
    EXPECT_GE(caret.w * scale, 2.0f) << "wide enough to see";
}

}  // namespace
}  // namespace sortie::engine
