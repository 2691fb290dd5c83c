/*
 * Creates the widgets the progression screens are assembled from. Every function adds its piece
 * under the given parent, sets size and position, applies the shared look and hands the piece back
 * for further wiring. A returned DoubleText or ProgressBar only points into the widget tree, so it
 * must not be used after those widgets are gone.
 */
#include "content/screens/progress/ProgressLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace sortie {

engine::Widget& Layer(engine::Widget& parent, const std::string& name) {
    engine::Widget& layer = parent.AddChild<engine::Widget>(name);
    layer.Stretch();
    return layer;
}

engine::Image& Panel(engine::Widget& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                     engine::Color tint) {
    engine::Image& panel = parent.AddChild<engine::Image>(name);
    panel.Size = size;
    panel.AnchoredPosition = at;
    // The look is chosen by comparing colours: any tint equal to kPanel gets the frame, while
    // kGold, for instance, stays a flat tile.
    if (tint == progress_look::kPanel)
        kit::PanelLook(panel, tint);
    else
        panel.Tint = tint;
    return panel;
}

engine::Button& TextButton(engine::Widget& parent, const std::string& name, const std::string& text,
                           engine::Vec2 size, engine::Vec2 at, engine::Color tint, int fontSize) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = size;
    button.AnchoredPosition = at;
    if (tint == progress_look::kPanel) {
        // A card: the panel's frame, still with the pressed and selected looks.
        kit::PanelLook(button, tint);
        kit::SelectableLook(button);
    } else {
        kit::ButtonLook(button, tint);
    }
    button.RaycastTarget = true;
    button.Navigation = engine::NavigationMode::Automatic;
    // The text box is derived from the button's size and cut to whole units, so a resized button
    // needs a new label box too.
    const engine::Vec2 box = kit::LabelBox(size);
    DoubleText label =
        DoubleText::Build(button, "Label", fontSize, static_cast<int>(box.x), static_cast<int>(box.y));
    kit::FitInside(label);
    label.SetText(text);
    return button;
}

DoubleText Label(engine::Widget& parent, const std::string& name, const std::string& text, int fontSize,
                 engine::Vec2 box, engine::Vec2 at, engine::Color color) {
    DoubleText label =
        DoubleText::Build(parent, name, fontSize, static_cast<int>(box.x), static_cast<int>(box.y));
    label.Root->AnchoredPosition = at;
    label.Color = color;
    kit::FitInside(label);
    label.SetText(text);
    return label;
}

ProgressBar TenSlots(engine::Widget& parent, engine::Vec2 at, float width) {
    ProgressBar bar;
    engine::Widget& row = parent.AddChild<engine::Widget>("ProgressBar");
    row.Size = engine::Vec2(width, 26.0f);
    row.AnchoredPosition = at;
    // With a width of 400 each step is 40: slots are 34 wide with gaps of 6, and their centres run
    // from -180 to 180. The width must stay above 60 or the slots have no width left.
    const float step = width / static_cast<float>(ProgressBar::kSlots);
    for (int i = 0; i < ProgressBar::kSlots; ++i) {
        engine::Image& slot = row.AddChild<engine::Image>("Slot" + std::to_string(i));
        slot.Size = engine::Vec2(step - 6.0f, 22.0f);
        slot.AnchoredPosition = engine::Vec2(-width * 0.5f + step * (static_cast<float>(i) + 0.5f), 0.0f);
        bar.ProgressSlots[static_cast<size_t>(i)] = &slot;
    }
    // Comes after the loop, when every slot pointer is filled; level 0 starts the bar with all
    // slots unlit.
    bar.SetLevel(0);
    return bar;
}

DoubleText StarCounter(engine::Widget& parent, engine::Vec2 at) {
    engine::Widget& box = parent.AddChild<engine::Widget>("Stars");
    box.Size = engine::Vec2(260.0f, 70.0f);
    box.AnchoredPosition = at;
    engine::Image& star = box.AddChild<engine::Image>("Star");
    star.Size = engine::Vec2(44.0f, 44.0f);
    star.AnchoredPosition = engine::Vec2(-100.0f, 0.0f);
    star.RaycastTarget = false;
    kit::StarLook(star);
    DoubleText count = DoubleText::Build(box, "Count", 48, 200, 70);
    count.Root->AnchoredPosition = engine::Vec2(40.0f, 0.0f);
    count.Color = progress_look::kGold;
    // Left alignment on both text layers keeps the number starting beside the star however many
    // digits it has, and keeps the shadow under it.
    count.Front->Align = engine::TextAlign::Left;
    count.Back->Align = engine::TextAlign::Left;
    count.SetText("0");
    return count;
}

}  // namespace sortie
