#pragma once
// The pilot's name on the game service's sign-in dialog, and the dialog's back key.

namespace sortie {

namespace engine {
class Widget;
}  // namespace engine

class SignInMenu;
struct ScreenContext;

// A labelled name field across `panel` (the dialog's box) above its buttons; Escape or the pad's
// B closes the dialog as its cancel button does.
void AddPilotName(const ScreenContext& ctx, engine::Widget& panel, SignInMenu& dialog);

}  // namespace sortie
