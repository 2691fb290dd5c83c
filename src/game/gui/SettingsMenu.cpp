/*
 * Runs the settings screen around mode, which says whether the settings, the erase confirmation or
 * the language list takes input. The sound, music and vibration clicks pass TogglesAllowed and go
 * on to GuiHandler; their markers follow when OnPersistantStateChanged delivers the record.
 * Language and adverts are written to Preferences instead and repainted by ShowPreferences. Bind
 * has to run after the links are set. Closing the list or the confirmation sets answeredThisFrame,
 * which the next Update consumes.
 */
#include "game/gui/SettingsMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/gui/InputSettings.h"
#include "game/gui/MenuInput.h"
#include "game/gui/RankDisplay.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/PilotState.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

void ShowWidget(engine::Widget* w, bool shown) {
    if (w != nullptr)
        w->SetActive(shown);
}

}  // namespace

void SettingsMenu::NeedLinks(LinkCheck& need) const {
    need.For("SettingsMenu")
        .Need("Root", Root)
        .Need("GuiHandler", GuiHandler)
        .Need("SoundFxButton", SoundFxButton)
        .Need("MusicButton", MusicButton)
        .Need("VibrateButton", VibrateButton)
        .Need("AircraftSoundButton", AircraftSoundButton)
        .Need("SoundFxDisabled", SoundFxDisabled)
        .Need("MusicDisabled", MusicDisabled)
        .Need("VibrateDisabled", VibrateDisabled)
        .Need("AircraftSoundDisabled", AircraftSoundDisabled)
        .Need("BackButton", BackButton)
        .Need("OkCancelDialog", OkCancelDialog)
        .Need("RankHandler", RankHandler)
        .Need("PhoneSettings", PhoneSettings)
        .Need("PcSettings", PcSettings)
        .Need("ControlSettings", ControlSettings)
        .Need("ReleaseSetting", ReleaseSetting)
        .Need("Input", Input)
        .Need("Events", Events)
        .Need("Preferences", Preferences)
        .Need("Languages", Languages)
        .Need("LanguageButton", LanguageButton)
        .Need("LanguagePicker", LanguagePicker)
        .Need("LanguagePickerBack", LanguagePickerBack)
        .Need("LanguageNote", LanguageNote)
        .Need("AdvertsButton", AdvertsButton)
        .Need("AdvertsDisabled", AdvertsDisabled);
}

// Buttons that are null now are skipped, so one linked later has no handler until Bind runs again.
// The handlers capture this, so the menu must outlive any click on them.
void SettingsMenu::Bind() {
    auto bind = [](engine::Button* b, std::function<void()> f) {
        if (b != nullptr)
            b->OnClick = std::move(f);
    };
    bind(SoundFxButton, [this] { SoundFxButtonClicked(); });
    bind(MusicButton, [this] { MusicButtonClicked(); });
    bind(VibrateButton, [this] { VibrateButtonClicked(); });
    bind(AircraftSoundButton, [this] { AircraftSoundClicked(); });
    bind(BackButton, [this] { BackButtonClicked(); });
    bind(AdvertsButton, [this] { AdvertsClicked(); });
    // The code is copied into each handler, so a click does not depend on the Languages element it
    // came from.
    for (const LanguageOption& option : Languages)
        bind(option.Button, [this, code = option.Code] { LanguageClicked(code); });
    bind(LanguageButton, [this] { OpenLanguages(); });
    bind(LanguagePickerBack, [this] { CloseLanguages(); });
    ShowWidget(LanguagePicker, false);
    if (OkCancelDialog != nullptr) {
        OkCancelDialog->Handler = this;
        OkCancelDialog->Hide();
    }
}

void SettingsMenu::Show() {
    Screen::Show();
    ShowWidget(LanguagePicker, false);
    // A language list left open when the screen was hidden keeps its mode, since Hide does not
    // change it; without this the toggles would stay refused.
    if (mode == Mode::ChooseLanguage)
        mode = Mode::Normal;
    if (RankHandler != nullptr)
        RankHandler->ShowRank(GameCore::PersistantState.PilotState.Level);
    // Both panels end up active whatever they were before, and they are off while BackButton takes
    // the selection.
    ShowWidget(PhoneSettings, false);
    ShowWidget(PcSettings, false);
    SelectBack();
    ShowWidget(PhoneSettings, true);
    ShowWidget(PcSettings, true);
    if (ControlSettings != nullptr)
        ControlSettings->UpdateGui();
    if (ReleaseSetting != nullptr)
        ReleaseSetting->UpdateGui();
    ShowPreferences();
}

void SettingsMenu::Hide() {
    Screen::Hide();
}

void SettingsMenu::Update() {
    if (!Shown() || !Root->ActiveInHierarchy())
        return;
    // The confirmation answers Escape itself while it shows; the press that closed it must not
    // also leave the screen.
    const bool answered = answeredThisFrame;
    // Read and cleared before any branch, so the flag holds back at most one Update. For example,
    // Escape closes the list and sets it; the next Update finds answered true and does not leave
    // the screen, and the one after acts normally.
    answeredThisFrame = false;
    if (mode == Mode::ChooseLanguage) {
        if (BackPressed(Input, Events, LanguagePicker))
            CloseLanguages();
        return;
    }
    if (mode == Mode::Normal && !answered && BackPressed(Input, Events, Root))
        BackButtonClicked();
}

// True only with GuiHandler set, which the toggle handlers rely on when they dereference it
// without a check of their own.
bool SettingsMenu::TogglesAllowed() const {
    return mode == Mode::Normal && GuiHandler != nullptr && GuiHandler->State == GuiState::Upgrade;
}

void SettingsMenu::BackButtonClicked() {
    if (mode == Mode::Normal && GuiHandler != nullptr)
        GuiHandler->ShowMenu();
}

void SettingsMenu::SoundFxButtonClicked() {
    if (TogglesAllowed())
        GuiHandler->ToggleSoundFx();
}

void SettingsMenu::MusicButtonClicked() {
    if (TogglesAllowed())
        GuiHandler->ToggleMusic();
}

void SettingsMenu::VibrateButtonClicked() {
    if (TogglesAllowed())
        GuiHandler->ToggleVibrate();
}

void SettingsMenu::AircraftSoundClicked() {
    if (TogglesAllowed())
        GuiHandler->ToggleAircraftSound();
}

// Nothing is erased yet: the new mode blocks the toggles and the back button until HandleOk or
// HandleCancel returns it to Normal.
void SettingsMenu::ResetClicked() {
    mode = Mode::ConfirmErase;
    if (OkCancelDialog != nullptr)
        OkCancelDialog->Show();
}

void SettingsMenu::OpenLanguages() {
    if (!TogglesAllowed() || LanguagePicker == nullptr)
        return;
    mode = Mode::ChooseLanguage;
    LanguagePicker->SetActive(true);
    const std::string chosen = ChosenLanguage();
    // Focus stays on the list's back button when no entry matches the chosen code, for instance
    // when Languages is empty.
    engine::Button* focus = LanguagePickerBack;
    for (const LanguageOption& option : Languages)
        if (option.Code == chosen)
            focus = option.Button;
    SelectForPad(Events, focus);
}

void SettingsMenu::CloseLanguages() {
    // LanguageClicked calls this too, so outside the list it must neither move the selection nor
    // swallow the next back press.
    if (mode != Mode::ChooseLanguage)
        return;
    ShowWidget(LanguagePicker, false);
    mode = Mode::Normal;
    answeredThisFrame = true;
    SelectForPad(Events, LanguageButton);
}

void SettingsMenu::LanguageClicked(const std::string& code) {
    // The list has to close first, because TogglesAllowed refuses while the mode is
    // ChooseLanguage.
    CloseLanguages();
    if (!TogglesAllowed() || Preferences == nullptr)
        return;
    if (!Preferences->Change([&code](sortie::Preferences& p) { p.Language = code; }))
        GameCore::Log.Write("Preferences not saved: " + Preferences->LastError());
    // A failed save is only logged; the language is still applied. Choosing "de" while "en" runs
    // calls ApplyLanguage and makes "de" the running one. Without ApplyLanguage, RunningLanguage
    // stays "en", and once "de" is in the preferences ShowPreferences turns LanguageNote on.
    if (ApplyLanguage && code != RunningLanguage) {
        ApplyLanguage(code);
        RunningLanguage = code;
    }
    ShowPreferences();
}

void SettingsMenu::AdvertsClicked() {
    if (!TogglesAllowed() || Preferences == nullptr)
        return;
    if (!Preferences->Change([](sortie::Preferences& p) { p.AdvertsEnabled = !p.AdvertsEnabled; }))
        GameCore::Log.Write("Preferences not saved: " + Preferences->LastError());
    ShowPreferences();
}

std::string SettingsMenu::ChosenLanguage() const {
    if (Preferences != nullptr && !Preferences->Get().Language.empty())
        return Preferences->Get().Language;
    return RunningLanguage;
}

void SettingsMenu::ShowPreferences() {
    const std::string chosen = ChosenLanguage();
    for (const LanguageOption& option : Languages) {
        ShowWidget(option.Chosen, option.Code == chosen);
        ShowWidget(option.Name, option.Code == chosen);
    }
    ShowWidget(LanguageNote, chosen != RunningLanguage);
    ShowWidget(AdvertsDisabled, Preferences != nullptr && !Preferences->Get().AdvertsEnabled);
}

void SettingsMenu::OnPersistantStateChanged(const PersistantState& state) {
    ShowWidget(SoundFxDisabled, !state.SoundFxEnabled);
    ShowWidget(MusicDisabled, !state.MusicEnabled);
    ShowWidget(VibrateDisabled, !state.VibrateEnabled);
    ShowWidget(AircraftSoundDisabled, !state.AircraftSoundEnabled);
}

void SettingsMenu::HandleOk() {
    if (OkCancelDialog != nullptr)
        OkCancelDialog->Hide();
    // The fresh PilotState goes into the live record before SaveLocal, so the save already sees
    // the reset. The rest of the record is untouched.
    GameCore::PersistantState.PilotState = PilotState();
    if (RankHandler != nullptr)
        RankHandler->ShowRank(1);
    if (GuiHandler != nullptr && GuiHandler->GameCore != nullptr)
        GuiHandler->GameCore->SaveLocal();
    mode = Mode::Normal;
    answeredThisFrame = true;
    SelectBack();
}

// Cancelling saves nothing and leaves PilotState as it was.
void SettingsMenu::HandleCancel() {
    if (OkCancelDialog != nullptr)
        OkCancelDialog->Hide();
    mode = Mode::Normal;
    answeredThisFrame = true;
    SelectBack();
}

void SettingsMenu::SelectBack() {
    SelectForPad(Events, BackButton);
}

}  // namespace sortie
