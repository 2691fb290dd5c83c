#pragma once
// What the interface handler asks of a page of the aircraft menu.

#include "game/gui/Screen.h"

namespace sortie {

// One page of the aircraft chooser; the handler shows the first page from the main menu and
// from the end screen, and the page closes the menu through GuiHandler::HideAircraftMenu.
class IAircraftMenu : public Screen {
public:
    // Refreshes the page from the live record.
    virtual void UpdateVisuals() = 0;
};

}  // namespace sortie
