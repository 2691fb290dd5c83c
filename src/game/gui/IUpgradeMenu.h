#pragma once
// What the interface handler asks of the upgrade menu.

#include "game/gui/Screen.h"

namespace sortie {

// The star shop opened from the end screen; its back button returns through
// GuiHandler::ShowGameEndAfterUpgrade.
class IUpgradeMenu : public Screen {
public:
    // A permanent upgrade was bought since the menu was opened.
    virtual bool IsDirty() const = 0;
    // Some property panel can pay for its next level.
    virtual bool CanAffordSomething() const = 0;
    // The free-stars video ended: shows the succeeded or the failed notice.
    virtual void ShowAdResult(bool success) = 0;
};

}  // namespace sortie
