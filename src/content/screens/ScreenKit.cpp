/*
 * Creates and styles the widgets that menu screens are assembled from, and stores the labels they
 * keep pointers to. The look functions ask the widget's canvas for a skin and use it when there is
 * one; otherwise they mostly fall back to flat colours. A widget must therefore be attached to its
 * parent before it is styled, which is why the builders add the child first. Labels are finished
 * locally, then handed to the TextStore, and callers work on the stored copy.
 */
#include "content/screens/ScreenKit.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSkin.h"
#include "engine/ui/Widget.h"
#include "services/Localizer.h"

namespace sortie {

// A deque's push_back leaves references to existing elements valid, so pointers handed out earlier
// survive; a vector could move its elements as it grows.
DoubleText& TextStore::Keep(DoubleText text) {
    texts.push_back(std::move(text));
    return texts.back();
}

void TextStore::Retext() {
    for (DoubleText& text : texts) {
        // Labels whose front layer has no source key keep their stored Text untouched, as do those
        // without a front layer.
        if (text.Front != nullptr && !text.Front->SourceKey().empty())
            text.Text = text.Front->GetText();
    }
}

namespace kit {

const engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color kPanel{0.11f, 0.15f, 0.18f, 0.92f};
const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

namespace {

const engine::Color kSelectedTint{1.0f, 0.9f, 0.45f, 1.0f};

}  // namespace

const engine::UiSkin* SkinOf(const engine::Widget& w) {
    const engine::Canvas* canvas = w.GetCanvas();
    return canvas != nullptr ? &canvas->Skin() : nullptr;
}

void ButtonLook(engine::Selectable& s, engine::Color tint) {
    if (const engine::UiSkin* skin = SkinOf(s)) {
        skin->StyleButton(s, tint);
        return;
    }
    s.Tint = tint;
    s.SelectedColor = kSelectedTint;
    s.RaycastTarget = true;
}

void PanelLook(engine::Image& image, engine::Color fallback) {
    if (const engine::UiSkin* skin = SkinOf(image))
        skin->StylePanel(image);
    else
        image.Tint = fallback;
}

void TagLook(engine::Image& image, engine::Color tint) {
    if (const engine::UiSkin* skin = SkinOf(image)) {
        image.SpriteRef = skin->Button;
        image.Slice = skin->ButtonSlice;
    }
    image.Tint = tint;
}

void StarLook(engine::Image& image, bool full) {
    if (const engine::UiSkin* skin = SkinOf(image))
        skin->StyleStar(image, full);
    else
        image.Tint = full ? kGold : engine::Color(0.3f, 0.33f, 0.37f, 1.0f);
}

void LockLook(engine::Image& image) {
    if (const engine::UiSkin* skin = SkinOf(image))
        skin->StyleLock(image);
    else
        image.Tint = engine::Color(0.85f, 0.86f, 0.88f, 1.0f);
}

engine::Widget& Layer(engine::Widget& parent, const std::string& name) {
    engine::Widget& layer = parent.AddChild<engine::Widget>(name);
    layer.Stretch();
    return layer;
}

engine::Image& Panel(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                     engine::Vec2 size, engine::Vec2 at) {
    engine::Image& panel = parent.AddChild<engine::Image>(name);
    panel.Size = size;
    panel.AnchoredPosition = at;
    // The skin wins over the art sprite. With neither, PanelLook fills in its flat fallback
    // colour.
    if (SkinOf(panel) == nullptr && ctx.Art.Panel)
        panel.SpriteRef = ctx.Art.Panel;
    else
        PanelLook(panel);
    panel.RaycastTarget = true;
    return panel;
}

engine::Image& Dimmer(engine::Widget& parent, const std::string& name) {
    engine::Image& dim = parent.AddChild<engine::Image>(name);
    dim.Stretch();
    dim.Tint = kDim;
    dim.RaycastTarget = true;
    return dim;
}

engine::Widget& DialogLayer(engine::Widget& parent, const std::string& name) {
    engine::Widget& layer = Layer(parent, name);
    layer.Modal = true;
    Dimmer(layer, "Dim");
    return layer;
}

DoubleText& Label(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                  const std::string& text, int size, engine::Vec2 at, engine::Vec2 box) {
    DoubleText label =
        DoubleText::Build(parent, name, size, static_cast<int>(box.x), static_cast<int>(box.y));
    label.Root->AnchoredPosition = at;
    FitInside(label);
    // String tables keep a text on one line; "\n" in it breaks the line.
    label.SetText(Localizer::Lines(text));
    // Keep stores a copy, so changes to the local label have to come before this line; later ones
    // go through the returned reference.
    return ctx.Texts.Keep(label);
}

void FitInside(DoubleText& label) {
    for (engine::Text* t : {label.Front, label.Back}) {
        if (t != nullptr)
            t->ShrinkToFit = true;
    }
}

engine::Vec2 LabelBox(engine::Vec2 button) {
    // Clear of the frame's rounded edge on both sides.
    const float margin = std::min(kLabelMargin, button.x * 0.1f);
    return {button.x - 2.0f * margin, button.y};
}

void SelectableLook(engine::Selectable& s) {
    s.SelectedColor = kSelectedTint;
    s.PressedColor = engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
    s.RaycastTarget = true;
    if (const engine::UiSkin* skin = SkinOf(s)) {
        skin->StyleFocus(s);
        s.PressedOffset = skin->PressedOffset;
    }
}

void TextBoxLook(engine::TextField& field) {
    // This comes first because the lines below undo parts of it: the pressed shift is zeroed, and
    // the selected and pressed colours go back to the normal one.
    SelectableLook(field);
    if (const engine::UiSkin* skin = SkinOf(field)) {
        field.SpriteRef = skin->Button;
        field.Slice = skin->ButtonSlice;
        field.PressedOffset = {};
    }
    field.Tint = engine::Color(0.2f, 0.24f, 0.3f, 1.0f);
    field.SelectedColor = field.NormalColor;
    field.PressedColor = field.NormalColor;
}

engine::Button& MenuButton(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                           const std::string& key, engine::Vec2 at, engine::Vec2 size) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = size;
    button.AnchoredPosition = at;
    const bool small = size.x < 300.0f;
    const UiArt::Art& normal = small ? ctx.Art.SmallButton : ctx.Art.Button;
    if (SkinOf(button) == nullptr && normal) {
        SelectableLook(button);
        button.SpriteRef = normal;
        button.SelectedSprite = small ? ctx.Art.SmallButtonSelected : ctx.Art.ButtonSelected;
        button.PressedSprite = ctx.Art.ButtonPressed;
        // The selected state has its own sprite here, so white replaces the gold tint that
        // SelectableLook set.
        button.SelectedColor = engine::Color::White();
    } else {
        ButtonLook(button);
    }
    // Height picks the font while width picks the art: a button of 420 by 90 gets size 36, one of
    // 420 by 100 gets size 44, and neither counts as small.
    const int fontSize = size.y < 100.0f ? kSmallButtonSize : kButtonSize;
    Label(ctx, button, "Label", Localizer::GetString(key), fontSize, {}, LabelBox(size));
    return button;
}

void LinkColumn(const std::vector<engine::Selectable*>& column) {
    const size_t n = column.size();
    for (size_t i = 0; i < n; ++i) {
        column[i]->Navigation = engine::NavigationMode::Explicit;
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. With
        // three entries, entry 0 gets Up 2 and Down 1, and entry 2 gets Down 0. A single entry
        // links to itself, and an empty list does nothing.
        column[i]->Up = column[(i + n - 1) % n];
        column[i]->Down = column[(i + 1) % n];
    }
}

void LinkRow(const std::vector<engine::Selectable*>& row) {
    const size_t n = row.size();
    for (size_t i = 0; i < n; ++i) {
        // Sets the side links alone; unlike LinkColumn, it leaves Navigation as the button had it.
        row[i]->Left = row[(i + n - 1) % n];
        row[i]->Right = row[(i + 1) % n];
    }
}

}  // namespace kit

}  // namespace sortie
