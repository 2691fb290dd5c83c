#pragma once
// The comfort options the game's effects read while they play: shake strength, reduced flash
// and the enemy outline.

namespace sortie {

class Preferences;

// Process-wide, like the rest of the game's running state; the scene copies the player's
// preferences into it, tests set it directly and call Reset afterwards.
struct Accessibility {
    // The camera shake's offset is multiplied by this (0 = no shake).
    float ShakeScale = 1.0f;
    // The big explosions use their dimmed variants.
    bool ReducedFlash = false;
    // Enemies are drawn with a high-contrast outline.
    bool OutlineMode = false;

    static Accessibility Current;
    static void Reset() { Current = Accessibility(); }
    static Accessibility From(const Preferences& prefs);
    static void Apply(const Preferences& prefs) { Current = From(prefs); }
};

}  // namespace sortie
