#pragma once
// The two input rules every menu shares: the back action and the pad's default selection.

namespace sortie {

namespace engine {
class EventSystem;
class Input;
class Selectable;
class Widget;
}  // namespace engine

// Escape released this frame, or the chosen pad's B pressed: one report per push, to whichever
// screen asks first. Never while a sponsor break is on screen: its card takes the back action
// (Escape skips it).
bool BackPressed(const engine::Input* input);
// The same for the screen or dialog rooted at `owner`: false, taking nothing, while a modal dialog
// `owner` lies outside of is open, so the pad's B stays for the dialog, which takes the back action.
bool BackPressed(const engine::Input* input, const engine::EventSystem* events, const engine::Widget* owner);
// With a pad connected selects `button`, else clears the selection, so the mouse shows no focus.
void SelectForPad(engine::EventSystem* events, engine::Selectable* button);

}  // namespace sortie
