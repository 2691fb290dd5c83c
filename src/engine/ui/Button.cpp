#include "engine/ui/Button.h"

namespace sortie::engine {

Button::Button(std::string name) : Selectable(std::move(name)) {}

void Button::Click() {
    if (!IsInteractable() || !OnClick)
        return;
    // A copy: the callback may rebuild the menu and destroy this button with its OnClick.
    auto callback = OnClick;
    callback();
}

}  // namespace sortie::engine
