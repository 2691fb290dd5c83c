/*
 * Saves preferences to a file, loads them through a second store and links that one to the game's
 * static settings. Linking copies the stored choices at once and registers a listener that repeats
 * this on each change until it is removed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/effects/Accessibility.h"
#include "game/input/GameControls.h"
#include "game/input/PlayPreferences.h"
#include "services/PreferencesStore.h"

namespace sortie {
namespace {

// The stored choices reach the game at once and follow every later change, until unlinked.
TEST(PlayPreferences, TheGameFollowsTheStore) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("sortie-play-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // This store ends with the block, so the second one can only get the choices from the
        // file.
        PreferencesStore first(PreferencesStore::FileIn(folder));
        first.Change([](Preferences& p) {
            p.Shake = ShakeStrength::Off;
            p.OutlineMode = true;
        });
    }
    PreferencesStore store(PreferencesStore::FileIn(folder));
    store.Load();
    const int id = LinkPlayPreferences(store);
    EXPECT_EQ(Accessibility::Current.ShakeScale, 0.0f);
    EXPECT_TRUE(Accessibility::Current.OutlineMode);
    EXPECT_FALSE(Accessibility::Current.ReducedFlash);

    store.Change([](Preferences& p) {
        p.ReducedFlash = true;
        p.Controls.BindKey(GameAction::Bomb, 0, KeyInput::OfKey(engine::Key::Q));
    });
    EXPECT_TRUE(Accessibility::Current.ReducedFlash);
    EXPECT_EQ(GameControls::Bindings.ActionOfKey(KeyInput::OfKey(engine::Key::Q)), GameAction::Bomb);

    store.RemoveListener(id);
    store.Change([](Preferences& p) { p.ReducedFlash = false; });
    // Still true: after the unlink the store's change no longer arrives.
    EXPECT_TRUE(Accessibility::Current.ReducedFlash);

    // These settings are static and would leak into later tests.
    Accessibility::Reset();
    GameControls::Reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sortie
