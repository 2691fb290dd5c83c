/*
 * Shows the sound and comfort preferences as text and edits them in place. The volume, shake and
 * toggle handlers change the store and then call Refresh, which reads the values back, so the
 * screen keeps no copy of a setting. Without a store those handlers change nothing and Refresh
 * shows default values.
 */
#include "game/gui/ComfortScreen.h"

#include "engine/ui/Button.h"
#include "game/gui/MenuInput.h"
#include "game/hud/DoubleText.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

std::string OnOff(bool on) {
    return Localizer::GetString(on ? "OptionOn" : "OptionOff");
}

// A value text left null is skipped, so the remaining ones still get their update.
void Put(DoubleText* text, const std::string& value) {
    if (text != nullptr)
        text->SetText(value);
}

}  // namespace

std::string ComfortScreen::VolumeText(int percent) {
    return std::to_string(percent) + " %";
}

void ComfortScreen::Show() {
    Screen::Show();
    // Rewrites the texts on opening, since preferences may have changed while the screen was
    // hidden.
    Refresh();
    SelectForPad(Events, FirstButton);
}

void ComfortScreen::Update() {
    if (Shown() && BackPressed(Input))
        BackClicked();
}

// Accepts other deltas than kVolumeStep: with a volume of 70, a delta of -10 passes 60 to
// SetMusicVolume.
void ComfortScreen::ChangeMusic(int delta) {
    if (Preferences != nullptr)
        Preferences->Change([delta](sortie::Preferences& p) { p.SetMusicVolume(p.MusicVolume() + delta); });
    Refresh();
}

void ComfortScreen::ChangeEffects(int delta) {
    if (Preferences != nullptr)
        Preferences->Change([delta](sortie::Preferences& p) { p.SetEffectsVolume(p.EffectsVolume() + delta); });
    Refresh();
}

void ComfortScreen::CycleShake() {
    if (Preferences != nullptr) {
        Preferences->Change([](sortie::Preferences& p) {
            // The last arm sends Full back to Off, and would do the same with a value that is
            // neither Off nor Reduced.
            p.Shake = p.Shake == ShakeStrength::Off       ? ShakeStrength::Reduced
                      : p.Shake == ShakeStrength::Reduced ? ShakeStrength::Full
                                                          : ShakeStrength::Off;
        });
    }
    Refresh();
}

void ComfortScreen::ToggleReducedFlash() {
    if (Preferences != nullptr)
        Preferences->Change([](sortie::Preferences& p) { p.ReducedFlash = !p.ReducedFlash; });
    Refresh();
}

void ComfortScreen::ToggleOutline() {
    if (Preferences != nullptr)
        Preferences->Change([](sortie::Preferences& p) { p.OutlineMode = !p.OutlineMode; });
    Refresh();
}

void ComfortScreen::TogglePauseOnFocusLoss() {
    if (Preferences != nullptr)
        Preferences->Change([](sortie::Preferences& p) { p.PauseOnFocusLoss = !p.PauseOnFocusLoss; });
    Refresh();
}

void ComfortScreen::ToggleMouseSteering() {
    if (Preferences != nullptr)
        Preferences->Change([](sortie::Preferences& p) { p.MouseSteering = !p.MouseSteering; });
    Refresh();
}

void ComfortScreen::BackClicked() {
    // Hiding comes first, so Closed runs after this screen has been taken down.
    Hide();
    if (Closed)
        Closed();
}

void ComfortScreen::Refresh() {
    const sortie::Preferences defaults;
    // With no store, a default-constructed Preferences supplies the values, so the texts are
    // filled either way.
    const sortie::Preferences& p = Preferences != nullptr ? Preferences->Get() : defaults;
    Put(MusicValue, VolumeText(p.MusicVolume()));
    Put(EffectsValue, VolumeText(p.EffectsVolume()));
    const char* shake = p.Shake == ShakeStrength::Off ? "ShakeOff" : p.Shake == ShakeStrength::Reduced ? "ShakeReduced" : "ShakeFull";
    Put(ShakeValue, Localizer::GetString(shake));
    Put(ReducedFlashValue, OnOff(p.ReducedFlash));
    Put(OutlineValue, OnOff(p.OutlineMode));
    Put(FocusPauseValue, OnOff(p.PauseOnFocusLoss));
    Put(MouseSteeringValue, OnOff(p.MouseSteering));
}

}  // namespace sortie
