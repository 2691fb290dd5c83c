#pragma once
// Keeps the game's running bindings and comfort options in step with the preferences store.

namespace sortie {

class PreferencesStore;

// Copies the store's bindings and accessibility options into GameControls and Accessibility
// now and after every change. Returns the listener's id, for PreferencesStore::RemoveListener.
int LinkPlayPreferences(PreferencesStore& store);

}  // namespace sortie
