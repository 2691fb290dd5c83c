/*
 * Turns a step's keyboard input into edits of a TextEdit and shows the result through a label and
 * a caret bar. TakeInput passes typed text and editing keys to the same public methods a caller
 * can use, and these restart the blink and report changes. The label is not touched until
 * BeforeLayout, which copies the text over, measures it and works out the scroll and caret
 * position afresh.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sortie::engine {

namespace {

constexpr Key kRepeating[] = {Key::Backspace, Key::Delete, Key::Left, Key::Right};

}  // namespace

TextField::TextField(std::string name) : Selectable(std::move(name)) {
    RaycastTarget = true;
    label = &AddChild<Text>("Value");
    label->Align = TextAlign::Left;
    // Anchor and pivot both sit at the left middle, so the label's x is the left edge of its text.
    // BeforeLayout relies on this when it scrolls.
    label->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    label->Pivot = {0.0f, 0.5f};
    caretBar = &AddChild<Image>("Caret");
    caretBar->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    caretBar->RaycastTarget = false;
    caretBar->SetActive(false);
}

void TextField::SetValue(std::string text) {
    // MaxLength is public and may change at any time, so it is handed on before each insertion.
    edit.MaxLength = MaxLength;
    edit.SetValue(text);
    // Moved and not Changed: setting the value from code must not call OnChanged.
    Moved();
}

void TextField::Type(std::string_view utf8) {
    edit.MaxLength = MaxLength;
    Changed(edit.Insert(utf8));
}

void TextField::DeleteLast() {
    Changed(edit.Backspace());
}

void TextField::DeleteNext() {
    Changed(edit.Delete());
}

void TextField::CaretLeft() {
    edit.Left();
    Moved();
}

void TextField::CaretRight() {
    edit.Right();
    Moved();
}

void TextField::CaretHome() {
    edit.Home();
    Moved();
}

void TextField::CaretEnd() {
    edit.End();
    Moved();
}

bool TextField::Act(Key key) {
    switch (key) {
        case Key::Backspace:
            DeleteLast();
            return true;
        case Key::Delete:
            DeleteNext();
            return true;
        case Key::Left:
            CaretLeft();
            return true;
        case Key::Right:
            CaretRight();
            return true;
        case Key::Home:
            CaretHome();
            return true;
        case Key::End:
            CaretEnd();
            return true;
        default:
            return false;
    }
}

void TextField::TakeInput(const Input& input, float dt) {
    blink += dt;
    if (!input.TypedText().empty())
        Type(input.TypedText());
    // Typed text has already gone in, so a key pressed in the same step acts on the text including
    // it.
    for (Key key : {Key::Backspace, Key::Delete, Key::Left, Key::Right, Key::Home, Key::End}) {
        if (!input.GetKeyDown(key))
            continue;
        Act(key);
        const bool repeats =
            std::find(std::begin(kRepeating), std::end(kRepeating), key) != std::end(kRepeating);
        // The last key handled takes over the repeat; Home and End end it, as they do not repeat.
        heldKey = repeats ? key : Key::Unknown;
        repeatTimer = kRepeatDelay;
    }
    if (heldKey == Key::Unknown)
        return;
    // In the step of the press the key has already acted, so the delay starts to run with the next
    // step.
    if (!input.GetKey(heldKey) || input.GetKeyDown(heldKey)) {
        if (!input.GetKey(heldKey))
            heldKey = Key::Unknown;
        return;
    }
    repeatTimer -= dt;
    // A long step catches up on the repeats it covers: with 0.02 s left and a step of 0.1 s, the
    // timer goes from -0.08 to 0.025 and the key acts three times.
    while (repeatTimer <= 0.0f) {
        repeatTimer += kRepeatInterval;
        Act(heldKey);
    }
}

void TextField::OnSubmit() {
    if (OnSubmitted)
        OnSubmitted();
}

void TextField::BeforeLayout() {
    label->SetText(edit.Value());
    const Canvas* canvas = GetCanvas();
    ITextRasterizer* measure = canvas != nullptr ? &canvas->TextRasterizer() : nullptr;
    // Measured as the label draws it, rasterised at the window's scale: glyphs at a small size
    // in pixels are not simply narrower, and the caret must meet the drawn text.
    const float scale = canvas != nullptr && canvas->Scale() > 0.0f ? canvas->Scale() : 1.0f;
    const int rasterSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label->FontSize()) * scale)));
    // Measures in pixels and divides back to canvas units: at scale 1.5 a font size of 36 is
    // measured at 54. Without a canvas each width is 0.
    const auto width = [&](std::string_view s) {
        return measure != nullptr && !s.empty() ? measure->Measure(s, rasterSize).x / scale : 0.0f;
    };
    const float inner = std::max(0.0f, Size.x - 2.0f * kPadding);
    const float total = width(edit.Value());
    const float caretX = width(edit.BeforeCaret());
    // The caret stays in the box; the text fills it as far as it reaches.
    scroll = std::clamp(scroll, caretX - inner, caretX);
    // Closes the gap on the right after text is deleted. With inner 200, total 300 and the caret
    // at 250, a scroll of 0 first becomes 50, which this limit of 0 to 100 leaves alone; if the
    // total shrinks to 150, it goes back to 0.
    scroll = std::clamp(scroll, 0.0f, std::max(0.0f, total - inner));
    label->Size = {std::max(total, 1.0f), Size.y};
    label->AnchoredPosition = {kPadding - scroll, 0.0f};
    // Two pixels at least, or a small window loses it.
    caretBar->Size = {std::max(3.0f, 2.0f / scale), std::round(static_cast<float>(label->FontSize()) * 1.1f)};
    caretBar->Tint = label->TextColor;
    caretBar->AnchoredPosition = {kPadding + caretX - scroll, 0.0f};
    // Lit for the first half of the period, so setting blink to 0 always starts with the caret
    // shown.
    const bool on = std::fmod(blink, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    caretBar->SetActive(IsSelected() && IsInteractable() && on);
}

// The blink restarts even when nothing changed, such as Backspace at the start, but OnChanged is
// called only for a real change, after the edit is complete.
void TextField::Changed(bool changed) {
    Moved();
    if (changed && OnChanged)
        OnChanged(edit.Value());
}

void TextField::Moved() {
    // The caret shows at once wherever it went.
    blink = 0.0f;
}

}  // namespace sortie::engine
