#pragma once
// What the interface handler asks of the pilot perk menu.

#include "game/gui/Screen.h"

namespace sortie {

// The perk chooser and the three extras; redrawn whenever the live record changes.
class IPilotPerks : public Screen {
public:
    virtual void UpdateVisuals() = 0;
};

}  // namespace sortie
