/*
 * Builds the list of display modes and tracks the chosen one. InitOptions creates an entry per
 * mode and preselects the stored one; a click then goes from the entry to SelectOption, and a pad
 * selection to ScrollToOption. Options owns the entries, and SelectedOption merely points at one
 * of them.
 */
#include "game/gui/ResolutionPanel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Widget.h"
#include "game/hud/DoubleText.h"
#include "game/persistence/Resolution.h"

namespace sortie {

// Changes only this entry's look; SelectOption keeps the highlight and SelectedOption in step.
void ResOption::SetSelected() {
    highlighted = true;
    if (Bg != nullptr)
        Bg->Tint.a = 0.4f;
}

void ResOption::SetDeselected() {
    highlighted = false;
    if (Bg != nullptr)
        Bg->Tint.a = 0.0f;
}

void ResOption::SetText(const std::string& v) {
    if (Text != nullptr)
        Text->SetText(v);
}

void ResOption::OnClicked() {
    if (ResolutionPanel != nullptr)
        ResolutionPanel->SelectOption(*this);
}

void ResOption::OnSelected() {
    if (ResolutionPanel != nullptr)
        ResolutionPanel->ScrollToOption(*this);
}

std::string ResolutionPanel::TextOf(const engine::DisplayMode& mode) {
    const std::string size = std::to_string(mode.Width) + " x " + std::to_string(mode.Height);
    // The platform reports 0 when it does not know the rate: say nothing rather than "0 Hz".
    if (mode.RefreshRate <= 0)
        return size;
    return size + " @ " + std::to_string(mode.RefreshRate) + " Hz";
}

void ResolutionPanel::InitOptions(const std::vector<engine::DisplayMode>& modes, const Resolution& stored) {
    if (Panel != nullptr)
        Panel->ClearChildren();
    Options.clear();
    // Pointed into the entries just destroyed. It stays null if nothing can be built or matched.
    SelectedOption = nullptr;
    if (!ResOptionTemplate || Panel == nullptr)
        return;
    for (const engine::DisplayMode& mode : modes) {
        std::unique_ptr<ResOption> option = ResOptionTemplate(*Panel);
        if (option == nullptr)
            continue;
        option->ResolutionPanel = this;
        option->Width = mode.Width;
        option->Height = mode.Height;
        option->RefreshRate = mode.RefreshRate;
        option->SetText(TextOf(mode));
        if (mode.Width == stored.Width && mode.Height == stored.Height &&
            mode.RefreshRate == stored.RefreshRate) {
            option->SetSelected();
            SelectedOption = option.get();
        } else {
            option->SetDeselected();
        }
        if (option->Root != nullptr) {
            option->Root->Scale = engine::Vec2(1.0f, 1.0f);
            if (RowHeight > 0.0f) {
                option->Root->SetAnchors(engine::Vec2(0.0f, 1.0f), engine::Vec2(1.0f, 1.0f));
                option->Root->Pivot = engine::Vec2(0.5f, 1.0f);
                option->Root->Size = engine::Vec2(0.0f, RowHeight);
                // Options.size() is the number of rows already placed, as this entry is added
                // further down: with a RowHeight of 40 the third one sits at -80.
                option->Root->AnchoredPosition =
                    engine::Vec2(0.0f, -RowHeight * static_cast<float>(Options.size()));
            }
        }
        if (option->Button != nullptr) {
            // The entry itself stays put when its unique_ptr moves into Options, so the raw
            // pointer remains valid until the list is rebuilt.
            ResOption* raw = option.get();
            option->Button->OnClick = [raw] { raw->OnClicked(); };
        }
        Options.push_back(std::move(option));
    }
    if (EmptyText != nullptr)
        EmptyText->SetActive(Options.empty());
    if (RowHeight > 0.0f)
        Panel->Size.y = RowHeight * static_cast<float>(Options.size());
    if (SelectedOption != nullptr)
        return;
    // No exact match, so the rate is ignored and the first entry of the stored size wins: stored
    // 1920 x 1080 at 60 with 59 and 144 listed in that order selects 59.
    for (auto& option : Options) {
        if (option->Width == stored.Width && option->Height == stored.Height) {
            option->SetSelected();
            SelectedOption = option.get();
            return;
        }
    }
}

void ResolutionPanel::SelectOption(ResOption& option) {
    SelectedOption = &option;
    for (auto& o : Options) o->SetDeselected();
    option.SetSelected();
}

void ResolutionPanel::ScrollToOption(ResOption& option) {
    if (Scroll == nullptr || option.Root == nullptr || !Scroll->Vertical)
        return;
    // Centre the entry in the viewport, within the content's extent.
    const engine::RectF view = Scroll->Rect();
    const engine::RectF item = option.Root->Rect();
    // Distance between the two centres. A view at y 100, height 300, has its centre at 250; an
    // item at y 20, height 40, at 40, so d is 210. An offset of 50 becomes 260, or 200 if that is
    // the maximum.
    const float d = (view.y + view.h * 0.5f) - (item.y + item.h * 0.5f);
    engine::Vec2 offset = Scroll->Offset();
    offset.y = std::clamp(offset.y + d, 0.0f, Scroll->MaxOffset().y);
    offset.x = 0.0f;
    Scroll->SetOffset(offset);
}

}  // namespace sortie
