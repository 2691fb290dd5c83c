/*
 * Turns key and pad state into a pause request or a menu focus once per update. The pause key is
 * handled first; the focus part then runs only when nothing is selected and no unpaused run is
 * going on. FirstControl searches the layers in the order given and the first hit becomes the
 * selection.
 */
#include "content/run/MenuKeys.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/gui/PauseMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/input/GameControls.h"

namespace sortie {

namespace {

bool InRun() {
    return GameCore::State == GameState::Playing || GameCore::State == GameState::LevelComplete;
}

}  // namespace

engine::Selectable* MenuKeys::FirstControl(engine::Widget& root) {
    if (!root.ActiveSelf())
        return nullptr;
    // Root itself may be the answer. A control with navigation turned off is passed over, but its
    // children are still searched.
    if (auto* s = dynamic_cast<engine::Selectable*>(&root);
        s != nullptr && s->IsInteractable() && s->Navigation != engine::NavigationMode::None)
        return s;
    const auto& children = root.Children();
    // An overlay filling its parent (a dialog over its screen) draws over the rest: it goes first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const engine::Widget& c = **it;
        // Anchors from (0,0) to (1,1) mark a filling overlay. The reverse loop tries the last
        // drawn one first; one without a usable control gives nullptr and the search goes on.
        if (c.AnchorMin == engine::Vec2(0.0f, 0.0f) && c.AnchorMax == engine::Vec2(1.0f, 1.0f)) {
            if (engine::Selectable* found = FirstControl(**it))
                return found;
        }
    }
    for (const auto& child : children) {
        if (engine::Selectable* found = FirstControl(*child))
            return found;
    }
    return nullptr;
}

void MenuKeys::Update() {
    if (Input == nullptr || Gui == nullptr)
        return;
    const bool pauseKey = GameControls::Bindings.ReleasedOnKeys(*Input, GameAction::Pause);
    const bool modesShown = Pause != nullptr && Pause->Shown() && Pause->ResolutionMenu != nullptr &&
                            Pause->ResolutionMenu->ActiveInHierarchy();
    const bool verifyShown = Pause != nullptr && Pause->Shown() && Pause->VerifyResolution.Shown();
    // Only Playing counts here, although InRun also takes in LevelComplete. Open display modes or
    // the resolution check keep the key for themselves.
    if (pauseKey && GameCore::State == GameState::Playing && !modesShown && !verifyShown)
        Gui->OnPauseClicked();
    if (Events == nullptr || Events->Selected() != nullptr)
        return;
    if (InRun() && !GameCore::GamePaused)
        return;
    // A connected pad always has a focus to move; the keyboard gets one on its first arrow.
    const bool arrow = Input->GetKeyDown(engine::Key::Up) || Input->GetKeyDown(engine::Key::Down) ||
                       Input->GetKeyDown(engine::Key::Left) || Input->GetKeyDown(engine::Key::Right) ||
                       Input->GetKeyDown(engine::Key::Tab);
    if (!arrow && !GameCore::HasGamePad)
        return;
    // A layer that is null, hidden or without a usable control is passed over, and the next one
    // gets its turn.
    for (engine::Widget* layer : Layers) {
        if (layer == nullptr)
            continue;
        if (engine::Selectable* first = FirstControl(*layer)) {
            Events->SetSelected(first);
            return;
        }
    }
}

}  // namespace sortie
