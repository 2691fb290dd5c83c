/*
 * Shows a campaign's levels page by page and starts the chosen one after a short wait behind the
 * loading screen. SetLevelFromPersistantState picks the page but draws nothing, so RefreshView
 * must follow it; the paging buttons move _currentLevel, redraw and then reselect for the pad. A
 * click on a level or on the endless button only records a LevelSelection, and Update counts the
 * frames and hands it to GuiHandler.
 */
#include "game/gui/LevelSelector.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "game/hud/DoubleText.h"
#include "game/hud/GuiHandler.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

void ShowWidget(engine::Widget* w, bool shown) {
    if (w != nullptr)
        w->SetActive(shown);
}

// Copies anchors, pivot, position and scale, which puts the new widget where the old one was. No
// other property is carried over.
void TakePlace(engine::Widget& w, const engine::Widget& from) {
    w.AnchorMin = from.AnchorMin;
    w.AnchorMax = from.AnchorMax;
    w.Pivot = from.Pivot;
    w.AnchoredPosition = from.AnchoredPosition;
    w.Scale = from.Scale;
}

}  // namespace

void LevelSelector::NeedLinks(LinkCheck& need) const {
    // The endless button's pictures and the placeholders are not declared here; RefreshView tests
    // each of them before use.
    need.For("LevelSelector")
        .Need("Root", Root)
        .Need("LevelButtonTemplate", LevelButtonTemplate)
        .Need("GuiHandler", GuiHandler)
        .Need("HighScoreText", HighScoreText)
        .Need("LevelButtonStart", LevelButtonStart)
        .Need("EndlessButton", EndlessButton)
        .Need("UpButton", UpButton)
        .Need("DownButton", DownButton)
        .Need("LoadingScreen", LoadingScreen)
        .Need("TipText", TipText)
        .Need("Input", Input)
        .Need("Events", Events);
}

int LevelSelector::PageStart(int level) {
    // Integer division rounds down to a whole page: level 9 gives 8 / 9 = 0 and so 1, level 14
    // gives 13 / 9 = 1 and so 10. Zero and negative levels count as 1.
    return ((std::max(level, 1) - 1) / kPageSize) * kPageSize + 1;
}

// A true result also proves that GuiHandler is not null, which BackButtonClicked relies on.
bool LevelSelector::InLevelSelect() const {
    return GuiHandler != nullptr && GuiHandler->State == GuiState::LevelSelect;
}

void LevelSelector::SetLevelFromPersistantState() {
    const int m = GameCore::PersistantState.GetMaxLevel(GameCore::Campaign);
    _currentLevel = PageStart(m);
    _maxLevel = m;
}

void LevelSelector::RefreshView() {
    HideLoadingScreen();
    if (EndlessButton != nullptr) {
        const Campaign c = GameCore::Campaign;
        const auto& picture = c == Campaign::Easy           ? EndlessButtonEasy
                              : c == Campaign::DesertStrike ? EndlessButtonDesertStrike
                                                            : EndlessButtonNormal;
        // A campaign without its own picture leaves the button's present sprite in place.
        if (picture)
            EndlessButton->SpriteRef = picture;
    }
    _maxLevel = GameCore::PersistantState.GetMaxLevel(GameCore::Campaign);
    // Pages start at 1, 10, 19 and so on, so this hides the button on the first page only.
    ShowWidget(UpButton, _currentLevel > 8);
    // With a highest level of 12 the button shows on the pages starting at 1 and 10 and is hidden
    // at 19.
    ShowWidget(DownButton, _maxLevel >= _currentLevel);
    SetHighScore();

    // The button it points to is normally destroyed when its slot is refilled below, so the
    // pointer must not survive from the last page.
    FirstLevelButton = nullptr;
    if (!LevelButtonTemplate || LevelButtonStart == nullptr)
        return;
    for (int i = 0; i < kPageSize; ++i) {
        // Compared by subtraction, because _currentLevel + i could itself overflow near the
        // largest int.
        if (_currentLevel > std::numeric_limits<int>::max() - i)
            break;
        const int n = _currentLevel + i;
        const LevelState* state = GameCore::PersistantState.GetLevel(n, GameCore::Campaign);
        std::unique_ptr<LevelButton> button = LevelButtonTemplate(*LevelButtonStart, state != nullptr);
        // A failed build skips the slot, which keeps whatever button it held before.
        if (button == nullptr || button->Root == nullptr)
            continue;
        // A level with no saved state is locked; it gets no stars and can't become the pad's first
        // selection.
        button->Unlocked = state != nullptr;
        button->Selector = this;
        button->ApplyCampaign(GameCore::Campaign);
        if (state != nullptr) {
            button->SetStars(state->Stars);
            if (FirstLevelButton == nullptr)
                FirstLevelButton = button.get();
        }
        button->SetLevel(n);
        // The previous button's place is read while its widget is still there. On the first build
        // the slot is empty and the layout's placeholder gives the place instead.
        if (LevelButtons[i] != nullptr && LevelButtons[i]->Root != nullptr)
            TakePlace(*button->Root, *LevelButtons[i]->Root);
        else if (Placeholders[i] != nullptr)
            TakePlace(*button->Root, *Placeholders[i]);
        if (button->Button != nullptr) {
            // The handler keeps a plain pointer. Moving the unique_ptr into the array does not
            // move the button itself, so the pointer holds until the slot is refilled.
            LevelButton* raw = button.get();
            button->Button->OnClick = [raw] { raw->ButtonClicked(); };
        }
        // LevelButton holds its widget tree by plain pointer, so replacing the button alone would
        // leave the old tree under its parent beside the new one.
        if (LevelButtons[i] != nullptr && LevelButtons[i]->Root != nullptr &&
            LevelButtons[i]->Root->Parent() != nullptr)
            LevelButtons[i]->Root->Parent()->RemoveChild(*LevelButtons[i]->Root);
        LevelButtons[i] = std::move(button);
    }
}

void LevelSelector::SelectButton() {
    if (Events == nullptr)
        return;
    if (!GameCore::HasGamePad) {
        // Without a pad no button stays highlighted.
        Events->SetSelected(nullptr);
        return;
    }
    if (FirstLevelButton != nullptr && FirstLevelButton->Button != nullptr)
        Events->SetSelected(FirstLevelButton->Button);
    else
        Events->SetSelected(UpButton);
}

void LevelSelector::ShowLoadingScreen() {
    if (LoadingScreen == nullptr)
        return;
    if (TipText != nullptr) {
        const int n = GameCore::Rand.Next(1, 11);
        TipText->SetText(Localizer::GetString("tip" + std::to_string(n)));
    }
    LoadingScreen->SetActive(true);
}

void LevelSelector::HideLoadingScreen() {
    ShowWidget(LoadingScreen, false);
}

void LevelSelector::SetHighScore() {
    if (HighScoreText == nullptr)
        return;
    const PersistantState& s = GameCore::PersistantState;
    // Any speed other than Slow or Fast shows the medium score.
    const int score = s.GameSpeed == Speed::Slow   ? s.HighScoreSlow
                      : s.GameSpeed == Speed::Fast ? s.HighScoreFast
                                                   : s.HighScoreMedium;
    HighScoreText->SetText(Localizer::GetString("HighScore") + " " + std::to_string(score));
}

void LevelSelector::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        BackButtonClicked();
    if (!LevelSelection)
        return;
    const int before = LevelSelectionTicks++;
    // The count before raising runs from 0 to 5, so the run starts on the sixth update with a
    // choice pending. Choosing again during the wait replaces the level but does not restart the
    // count.
    if (before == 5) {
        // Copied out and cleared before StartGame, so the choice is used once and the next one
        // counts from zero.
        const sortie::LevelSelection chosen = *LevelSelection;
        LevelSelection.reset();
        LevelSelectionTicks = 0;
        if (GuiHandler != nullptr)
            GuiHandler->StartGame(chosen.Level, chosen.GameMode);
    }
}

void LevelSelector::LevelButtonClicked(LevelButton& button) {
    if (!InLevelSelect() || !button.Unlocked)
        return;
    ShowLoadingScreen();
    LevelSelection = sortie::LevelSelection{GameMode::Levels, button.Level};
}

void LevelSelector::EndlessButtonClicked() {
    if (!InLevelSelect())
        return;
    ShowLoadingScreen();
    // Endless runs have no level to pick and pass 1.
    LevelSelection = sortie::LevelSelection{GameMode::Endless, 1};
}

void LevelSelector::UpButtonClicked() {
    // Clamped so that paging up from the first page stays at 1.
    _currentLevel = std::max(_currentLevel - kPageSize, 1);
    RefreshView();
    SelectButton();
}

void LevelSelector::DownButtonClicked() {
    _currentLevel += kPageSize;
    RefreshView();
    SelectButton();
}

void LevelSelector::BackButtonClicked() {
    if (InLevelSelect())
        GuiHandler->EnterCampaignSelect();
}

void LevelSelector::AdNotifyClick() {
    // Only sets the state; the page is neither redrawn nor reselected here.
    if (GuiHandler != nullptr)
        GuiHandler->State = GuiState::LevelSelect;
}

}  // namespace sortie
