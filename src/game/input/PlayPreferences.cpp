/*
 * Pushes the stored preferences into the running controls and accessibility options, once when
 * linked and again whenever the store calls its listener.
 */
#include "game/input/PlayPreferences.h"

#include "game/effects/Accessibility.h"
#include "game/input/GameControls.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

void ApplyPlayPreferences(const Preferences& prefs) {
    GameControls::Apply(prefs);
    Accessibility::Apply(prefs);
}

}  // namespace

int LinkPlayPreferences(PreferencesStore& store) {
    ApplyPlayPreferences(store.Get());
    return store.AddListener(ApplyPlayPreferences);
}

}  // namespace sortie
