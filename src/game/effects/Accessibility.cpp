/*
 * Builds the effect options from the player's preferences; Current starts with the defaults until
 * something replaces it.
 */
#include "game/effects/Accessibility.h"

#include "services/Preferences.h"

namespace sortie {

Accessibility Accessibility::Current;

Accessibility Accessibility::From(const Preferences& prefs) {
    Accessibility a;
    a.ShakeScale = prefs.ShakeScale();
    a.ReducedFlash = prefs.ReducedFlash;
    a.OutlineMode = prefs.OutlineMode;
    return a;
}

}  // namespace sortie
