#pragma once
// The two input rules every menu shares: the back action and the pad's default selection.

namespace sortie {

namespace engine {
class EventSystem;
class Input;
class Selectable;
}  // namespace engine

// Escape released this frame, or the chosen pad's B pressed (one report per push). Never while a
// sponsor break is on screen: its card takes the back action (Escape skips it).
bool BackPressed(const engine::Input* input);
// With a pad connected selects `button`, else clears the selection, so the mouse shows no focus.
void SelectForPad(engine::EventSystem* events, engine::Selectable* button);

}  // namespace sortie
