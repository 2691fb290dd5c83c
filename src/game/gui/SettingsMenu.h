#pragma once
// The settings screen: sound, music, vibration and engine-sound toggles, the control method,
// the display modes, the language, the adverts and the pilot reset with its confirmation.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/gui/OkCancelDialog.h"
#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Input;
class Widget;
}  // namespace engine

class GuiHandler;
class JoystickReleaseSetting;
class PreferencesStore;
class JoystickSetting;
class RankDisplay;

// Toggles act only in its normal mode and on its own screen; the reset waits for a confirmation.
class SettingsMenu : public engine::Component, public Screen, public OkCancelHandler {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    enum class Mode { Normal = 0, ConfirmErase = 1, ChooseLanguage = 2 };

    // One language the player can choose, a button of the language list; its marker there and its
    // name on the settings show while it is the chosen one.
    struct LanguageOption {
        std::string Code;
        engine::Button* Button = nullptr;
        engine::Widget* Chosen = nullptr;
        engine::Widget* Name = nullptr;
    };

    sortie::GuiHandler* GuiHandler = nullptr;
    engine::Button* SoundFxButton = nullptr;
    engine::Button* MusicButton = nullptr;
    engine::Button* VibrateButton = nullptr;
    engine::Button* AircraftSoundButton = nullptr;
    // Shown while their setting is off.
    engine::Widget* SoundFxDisabled = nullptr;
    engine::Widget* MusicDisabled = nullptr;
    engine::Widget* VibrateDisabled = nullptr;
    engine::Widget* AircraftSoundDisabled = nullptr;
    engine::Button* BackButton = nullptr;
    sortie::OkCancelDialog* OkCancelDialog = nullptr;
    // The pilot's rank insignia; the screen passes it the pilot level.
    RankDisplay* RankHandler = nullptr;
    // The control-method panel and the desktop panel (display modes).
    engine::Widget* PhoneSettings = nullptr;
    engine::Widget* PcSettings = nullptr;
    JoystickSetting* ControlSettings = nullptr;
    JoystickReleaseSetting* ReleaseSetting = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    // The language and adverts choices live in the preferences; without them those buttons do
    // nothing.
    PreferencesStore* Preferences = nullptr;
    std::vector<LanguageOption> Languages;
    // Opens the language list over the settings; its back button (or Escape) closes it.
    engine::Button* LanguageButton = nullptr;
    engine::Widget* LanguagePicker = nullptr;
    engine::Button* LanguagePickerBack = nullptr;
    // The language the texts are in now.
    std::string RunningLanguage = "en";
    // Shown while the chosen language waits for the next start (no ApplyLanguage to apply it).
    engine::Widget* LanguageNote = nullptr;
    // Puts the interface into another language at once (may be absent: then at the next start).
    std::function<void(const std::string& code)> ApplyLanguage;
    engine::Button* AdvertsButton = nullptr;
    engine::Widget* AdvertsDisabled = nullptr;

    Mode CurrentMode() const { return mode; }

    // Binds the buttons and hides the confirmation; the scene calls it once linked.
    void Bind();
    void Show() override;
    void Hide() override;
    void Update() override;
    void BackButtonClicked();
    void SoundFxButtonClicked();
    void MusicButtonClicked();
    void VibrateButtonClicked();
    void AircraftSoundClicked();
    void ResetClicked();
    void OpenLanguages();
    void CloseLanguages();
    // Chooses the language (and closes the list).
    void LanguageClicked(const std::string& code);
    void AdvertsClicked();
    // The language the preferences choose, or the running one when they leave it to the system.
    std::string ChosenLanguage() const;
    void OnPersistantStateChanged(const PersistantState& state) override;
    void HandleOk() override;
    void HandleCancel() override;

private:
    bool TogglesAllowed() const;
    void SelectBack();
    void ShowPreferences();

    Mode mode = Mode::Normal;
    bool answeredThisFrame = false;
};

}  // namespace sortie
