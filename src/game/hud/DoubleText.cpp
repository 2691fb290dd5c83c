/*
 * Keeps a label and its shadow in step by writing both widgets from the fields held here. Changing
 * the text runs UpdateUI, which ends in the layout, so sizes and colours edited beforehand take
 * effect too. Copies of a DoubleText hold the same widget pointers and so drive the same label.
 */
#include "game/hud/DoubleText.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace sortie {

DoubleText DoubleText::Build(engine::Widget& parent, const std::string& name, int size, int width,
                             int height) {
    DoubleText made;
    made.Size = size;
    made.Width = width;
    made.Height = height;
    made.Root = &parent.AddChild<engine::Widget>(name);
    made.Root->Size = engine::Vec2(static_cast<float>(width), static_cast<float>(height));
    made.Back = &made.Root->AddChild<engine::Text>("Back");
    made.Front = &made.Root->AddChild<engine::Text>("Front");
    made.UpdateUI();
    return made;
}

void DoubleText::UpdateUI() {
    if (Front == nullptr)
        return;
    Front->SetText(Text);
    if (Back != nullptr)
        Back->SetText(Text);
    UpdateUILayout();
}

void DoubleText::UpdateUILayout() {
    if (Front == nullptr)
        return;
    // Reapplied here so that a Color set directly on the field reaches the widget, with Opacity as
    // its alpha.
    SetOpacity(Opacity);
    const engine::Vec2 box(static_cast<float>(Width), static_cast<float>(Height));
    Front->SetFontSize(Size);
    Front->Size = box;
    if (Back != nullptr) {
        Back->SetFontSize(Size);
        Back->Size = box;
        // With Shift at 3 and the front at (0, 0), the shadow sits at (3, -3).
        Back->AnchoredPosition =
            Front->AnchoredPosition + engine::Vec2(static_cast<float>(Shift), -static_cast<float>(Shift));
    }
}

void DoubleText::SetOpacity(float v) {
    Opacity = v;
    Color.a = v;
    if (Front != nullptr)
        Front->TextColor = Color;
    if (Back != nullptr)
        Back->TextColor = engine::Color(0.0f, 0.0f, 0.0f, v);
}

void DoubleText::SetActive(bool active) {
    if (Root != nullptr)
        Root->SetActive(active);
}

bool DoubleText::Shown() const {
    return Root != nullptr && Root->ActiveSelf();
}

}  // namespace sortie
