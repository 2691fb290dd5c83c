/*
 * Builds the settings screen: rank line, toggles, control methods, display and language entries,
 * with a language picker and a reset dialog over them. SettingsMenu holds the behaviour and
 * receives pointers to the widgets; SettingsParts, on the same scene object, owns the helper
 * objects that some of those pointers lead to. The build fills the menu's fields first, then calls
 * Bind and hides the root. ConnectSettingsPads is a separate step that hands the control methods
 * their game core and pad controllers, to be run once those exist.
 */
#include "content/screens/SettingsLayout.h"

#include <iterator>
#include <memory>
#include <vector>

#include "content/screens/RankLabel.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/progress/RankArt.h"
#include "content/screens/progress/RankHandler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCore.h"
#include "game/gui/InputSettings.h"
#include "game/gui/OkCancelDialog.h"
#include "game/gui/SettingsMenu.h"
#include "game/hud/GuiHandler.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

// Owns the settings' plain parts next to the menu.
class SettingsParts : public engine::Component {
public:
    // Held through unique_ptr so each InputSetting stays at its address while the vector grows;
    // JoystickSetting and the radio handlers keep raw pointers to them.
    std::vector<std::unique_ptr<InputSetting>> Methods;
    JoystickReleaseSetting Release;
    RankLabel Rank;
    RankHandler Insignia;
};

struct Toggle {
    engine::Button* Button = nullptr;
    engine::Widget* Off = nullptr;
};

Toggle MakeToggle(const ScreenContext& ctx, engine::Widget& parent, const char* name, const char* key,
                  Vec2 at) {
    Toggle t;
    t.Button = &kit::MenuButton(ctx, parent, name, key, at, Vec2(420.0f, 100.0f));
    engine::Image& off = t.Button->AddChild<engine::Image>("Disabled");
    off.Size = Vec2(64.0f, 64.0f);
    // At the button's left end, clear of the label.
    off.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    // Measured from the left edge: centred at 46 and 64 wide, the mark covers 14 to 78 of the
    // button's 420.
    off.AnchoredPosition = Vec2(46.0f, 0.0f);
    // The name is the one MenuButton gives its label; renaming it there would leave the text
    // unshifted.
    if (engine::Widget* label = t.Button->FindChild("Label"))
        label->AnchoredPosition = Vec2(28.0f, 0.0f);
    if (ctx.Art.Off)
        off.SpriteRef = ctx.Art.Off;
    else
        off.Tint = engine::Color(0.85f, 0.26f, 0.18f, 1.0f);
    // The mark sits on top of the button and must not take its clicks.
    off.RaycastTarget = false;
    t.Off = &off;
    return t;
}

struct MethodRow {
    ControlMethod Method;
    const char* Key;
};

// Table order is the order of the rows on screen, top to bottom. Key serves both as the string key
// and as the radio button's widget name.
constexpr MethodRow kMethods[] = {
    {ControlMethod::Keyboard, "ControlKeyboard"},
    {ControlMethod::TapToFly, "ControlTapToFly"},
    {ControlMethod::Joystick, "ControlJoystick"},
    {ControlMethod::LeftJoystick, "ControlLeftJoystick"},
    {ControlMethod::MovingJoystick, "ControlMovingJoystick"},
    {ControlMethod::GamePad, "ControlGamePad"},
};

// Each language is named in its own words, the same in every table.
struct LanguageRow {
    const char* Code;
    const char* Key;
};

// The first half fills the left column and the second half the right, so inserting an entry shifts
// those after it. Code is passed on to the menu's LanguageOption.
constexpr LanguageRow kLanguages[] = {
    {"en", "LanguageEnglish"}, {"de", "LanguageGerman"},  {"fr", "LanguageFrench"},
    {"es", "LanguageSpanish"}, {"it", "LanguageItalian"}, {"pt_BR", "LanguagePortuguese"},
    {"pl", "LanguagePolish"},  {"ru", "LanguageRussian"},
};
// The list shows them in two columns of equal length.
static_assert(std::size(kLanguages) % 2 == 0);

// Makes an unlabelled radio button showing the off sprite, if there is one. The caller connects it
// and hands both sprites, on and off, to the setting object.
engine::Button& Radio(const ScreenContext& ctx, engine::Widget& parent, const char* name, Vec2 at) {
    engine::Button& radio = parent.AddChild<engine::Button>(name);
    radio.Size = Vec2(56.0f, 56.0f);
    radio.AnchoredPosition = at;
    kit::SelectableLook(radio);
    radio.Navigation = engine::NavigationMode::Automatic;
    if (ctx.Art.RadioOff)
        radio.SpriteRef = ctx.Art.RadioOff;
    return radio;
}

// The list of languages over the settings, two columns of buttons and a back button; each
// button's gold bar marks the chosen language.
std::vector<SettingsMenu::LanguageOption> BuildLanguagePicker(const ScreenContext& ctx, engine::Widget& root,
                                                              SettingsMenu& menu) {
    // A dialog over the settings: the pad and the keys stay in it while it is open.
    engine::Widget& layer = kit::DialogLayer(root, "LanguagePicker");
    engine::Image& box = kit::Panel(ctx, layer, "Panel", Vec2(1100.0f, 700.0f));
    kit::Label(ctx, box, "Title", Localizer::GetString("SettingLanguage"), kit::kHeadingSize,
               Vec2(0.0f, 270.0f), Vec2(1000.0f, 90.0f));
    constexpr size_t kRows = std::size(kLanguages) / 2;
    std::vector<SettingsMenu::LanguageOption> options;
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        // With four rows, entry 5 goes to the right column, since 5 is not below 4, and to row 5 %
        // 4 = 1: x is 240 and y is 165 - 105 = 60.
        const Vec2 at(i < kRows ? -240.0f : 240.0f, 165.0f - 105.0f * float(i % kRows));
        engine::Button& button =
            kit::MenuButton(ctx, box, kLanguages[i].Key, kLanguages[i].Key, at, Vec2(460.0f, 90.0f));
        engine::Image& chosen = button.AddChild<engine::Image>("Chosen");
        chosen.Size = Vec2(420.0f, 6.0f);
        chosen.SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
        chosen.AnchoredPosition = Vec2(0.0f, 10.0f);
        chosen.Tint = kit::kGold;
        chosen.RaycastTarget = false;
        // Name is left for BuildSettingsMenu to fill in, as those labels belong to the settings
        // panel and not to this dialog.
        options.push_back({kLanguages[i].Code, &button, &chosen});
    }
    engine::Button& back =
        kit::MenuButton(ctx, box, "Back", "Back", Vec2(0.0f, -280.0f), Vec2(420.0f, 90.0f));
    // The pad moves down each column, across the rows, and from either column's foot to the back.
    const auto at = [&options](size_t column, size_t row) { return options[column * kRows + row].Button; };
    // The options are stored column after column, so at(1, 2) reads index 1 * 4 + 2 = 6. Links may
    // point at buttons made later, hence this second pass over the finished list.
    for (size_t column = 0; column < 2; ++column) {
        for (size_t row = 0; row < kRows; ++row) {
            engine::Button* b = at(column, row);
            b->Navigation = engine::NavigationMode::Explicit;
            b->Up = row == 0 ? static_cast<engine::Selectable*>(&back) : at(column, row - 1);
            b->Down = row + 1 == kRows ? static_cast<engine::Selectable*>(&back) : at(column, row + 1);
            // With two columns, 1 - column is the other one, so left and right both lead to the
            // same neighbour.
            b->Left = b->Right = at(1 - column, row);
        }
    }
    back.Navigation = engine::NavigationMode::Explicit;
    // Both columns lead down to the back button, but it has one way up, to the left column's last
    // entry; down wraps to the left column's first.
    back.Up = at(0, kRows - 1);
    back.Down = at(0, 0);
    menu.LanguagePicker = &layer;
    menu.LanguagePickerBack = &back;
    return options;
}

}  // namespace

SettingsMenu& BuildSettingsMenu(const ScreenContext& ctx, engine::Widget& layer) {
    engine::SceneObject& object = ctx.Scene.CreateObject("SettingsMenu");
    SettingsMenu& menu = object.AddComponent<SettingsMenu>();
    SettingsParts& parts = object.AddComponent<SettingsParts>();
    JoystickSetting& methods = object.AddComponent<JoystickSetting>();
    menu.GuiHandler = &ctx.Gui;
    menu.Input = &ctx.Input;
    menu.Events = ctx.Events;

    engine::Widget& root = kit::Layer(layer, "SettingsMenu");
    menu.Root = &root;
    kit::Dimmer(root, "Dim").Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.35f);
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1760.0f, 940.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("MenuSettings"), kit::kTitleSize, Vec2(0.0f, 403.0f),
               Vec2(1600.0f, 90.0f));
    parts.Rank.Title = &kit::Label(ctx, panel, "Rank", "", 40, Vec2(0.0f, 310.0f), Vec2(700.0f, 60.0f));
    engine::Widget& insignia = panel.AddChild<engine::Widget>("Insignia");
    insignia.Size = Vec2(200.0f, 160.0f);
    // Laid out in a 200 by 160 box and shown at 120 by 96.
    insignia.Scale = Vec2(0.6f, 0.6f);
    insignia.AnchoredPosition = Vec2(-600.0f, 300.0f);
    BuildRanks(parts.Insignia, insignia, Vec2(0.0f, 0.0f));
    parts.Rank.Insignia = &parts.Insignia;
    menu.RankHandler = &parts.Rank;

    // The four toggles.
    engine::Widget& toggles = panel.AddChild<engine::Widget>("Toggles");
    toggles.Size = Vec2(440.0f, 520.0f);
    toggles.AnchoredPosition = Vec2(-600.0f, -20.0f);
    const Toggle sound = MakeToggle(ctx, toggles, "SoundFx", "SettingSoundFx", Vec2(0.0f, 180.0f));
    const Toggle music = MakeToggle(ctx, toggles, "Music", "SettingMusic", Vec2(0.0f, 60.0f));
    const Toggle vibrate = MakeToggle(ctx, toggles, "Vibrate", "SettingVibrate", Vec2(0.0f, -60.0f));
    const Toggle engineSound =
        MakeToggle(ctx, toggles, "AircraftSound", "SettingAircraftSound", Vec2(0.0f, -180.0f));
    menu.SoundFxButton = sound.Button;
    menu.SoundFxDisabled = sound.Off;
    menu.MusicButton = music.Button;
    menu.MusicDisabled = music.Off;
    menu.VibrateButton = vibrate.Button;
    menu.VibrateDisabled = vibrate.Off;
    menu.AircraftSoundButton = engineSound.Button;
    menu.AircraftSoundDisabled = engineSound.Off;
    const Toggle adverts = MakeToggle(ctx, toggles, "Adverts", "SettingAdverts", Vec2(0.0f, -300.0f));
    menu.AdvertsButton = adverts.Button;
    menu.AdvertsDisabled = adverts.Off;

    // Control methods and the stick release.
    engine::Widget& phone = panel.AddChild<engine::Widget>("PhoneSettings");
    phone.Size = Vec2(620.0f, 640.0f);
    phone.AnchoredPosition = Vec2(0.0f, -20.0f);
    menu.PhoneSettings = &phone;
    kit::Label(ctx, phone, "Heading", Localizer::GetString("SettingControl"), 42, Vec2(0.0f, 270.0f),
               Vec2(600.0f, 60.0f));
    // The core as it stands at build time; ConnectSettingsPads replaces it later.
    methods.GameCore = ctx.Gui.GameCore;
    // The six rows run from 190 down to -140 in steps of 66, which leaves y at -206 for the
    // release heading and its buttons to continue from.
    float y = 190.0f;
    for (const MethodRow& row : kMethods) {
        auto setting = std::make_unique<InputSetting>();
        setting->ControlMethod = row.Method;
        setting->Mother = &methods;
        setting->RadioButton = ctx.Art.RadioOff;
        setting->RadioButtonChecked = ctx.Art.RadioOn;
        engine::Button& radio = Radio(ctx, phone, row.Key, Vec2(-250.0f, y));
        setting->ClickButton = &radio;
        DoubleText& title =
            kit::Label(ctx, phone, std::string(row.Key) + "Title", Localizer::GetString(row.Key), 36,
                       Vec2(40.0f, y), Vec2(500.0f, 56.0f));
        // Both layers need the same alignment, or the two would no longer coincide. The box starts
        // at 40 - 250 = -210, just right of the radio button's edge at -222.
        title.Front->Align = engine::TextAlign::Left;
        title.Back->Align = engine::TextAlign::Left;
        setting->ControlTitle = &title;
        // Taken before the unique_ptr is moved into parts.Methods and left null; the object itself
        // stays where it is, so the pointer remains valid.
        InputSetting* raw = setting.get();
        radio.OnClick = [raw] { raw->OnButtonPressed(); };
        methods.InputControllers.push_back(raw);
        parts.Methods.push_back(std::move(setting));
        y -= 66.0f;
    }
    menu.ControlSettings = &methods;
    kit::Label(ctx, phone, "ReleaseHeading", Localizer::GetString("SettingRelease"), 34,
               Vec2(0.0f, y - 10.0f), Vec2(600.0f, 56.0f));
    // From -206 the heading sits at -216 and the two buttons at -282.
    y -= 76.0f;
    JoystickReleaseSetting& release = parts.Release;
    release.RadioButton = ctx.Art.RadioOff;
    release.RadioButtonChecked = ctx.Art.RadioOn;
    release.YesButton = &Radio(ctx, phone, "ReleaseYes", Vec2(-200.0f, y));
    release.NoButton = &Radio(ctx, phone, "ReleaseNo", Vec2(60.0f, y));
    kit::Label(ctx, phone, "YesLabel", Localizer::GetString("Yes"), 36, Vec2(-110.0f, y),
               Vec2(120.0f, 56.0f));
    kit::Label(ctx, phone, "NoLabel", Localizer::GetString("No"), 36, Vec2(150.0f, y), Vec2(120.0f, 56.0f));
    release.Bind();
    menu.ReleaseSetting = &release;

    // Display modes and the reset.
    engine::Widget& pc = panel.AddChild<engine::Widget>("PcSettings");
    pc.Size = Vec2(440.0f, 360.0f);
    pc.AnchoredPosition = Vec2(600.0f, 60.0f);
    menu.PcSettings = &pc;
    engine::Button& display =
        kit::MenuButton(ctx, pc, "DisplayModes", "SettingDisplay", Vec2(0.0f, 100.0f), Vec2(420.0f, 100.0f));
    GuiHandler* gui = &ctx.Gui;
    display.OnClick = [gui] { gui->ShowResolutionMenu(); };
    engine::Button& reset =
        kit::MenuButton(ctx, pc, "Reset", "SettingReset", Vec2(0.0f, -40.0f), Vec2(420.0f, 100.0f));
    reset.OnClick = [&menu] { menu.ResetClicked(); };

    // The language: a button opens the list; under it the chosen one's name.
    engine::Button& language = kit::MenuButton(ctx, panel, "Language", "SettingLanguage",
                                               Vec2(600.0f, -105.0f), Vec2(420.0f, 90.0f));
    menu.LanguageButton = &language;
    std::vector<SettingsMenu::LanguageOption> options = BuildLanguagePicker(ctx, root, menu);
    // The options and kLanguages run in the same order, so index i means the same language in
    // both. The name labels share one position, so one at a time should be showing.
    for (size_t i = 0; i < options.size(); ++i) {
        DoubleText& name = kit::Label(ctx, panel, std::string("Chosen") + kLanguages[i].Key,
                                      Localizer::GetString(kLanguages[i].Key), 30, Vec2(600.0f, -172.0f),
                                      Vec2(440.0f, 40.0f));
        name.Color = kit::kGold;
        name.UpdateUI();
        // Set before push_back, which stores a copy in the menu.
        options[i].Name = name.Root;
        menu.Languages.push_back(options[i]);
    }
    menu.RunningLanguage = Localizer::Shared().Language();
    menu.LanguageNote =
        kit::Label(ctx, panel, "LanguageNote", Localizer::GetString("SettingLanguageNextStart"), 26,
                   Vec2(600.0f, -218.0f), Vec2(440.0f, 40.0f))
            .Root;

    menu.BackButton =
        &kit::MenuButton(ctx, panel, "Back", "Back", Vec2(600.0f, -330.0f), Vec2(420.0f, 110.0f));

    kit::LinkColumn({sound.Button, music.Button, vibrate.Button, engineSound.Button, adverts.Button});
    std::vector<engine::Selectable*> automatic{
        sound.Button, music.Button, vibrate.Button, engineSound.Button, adverts.Button,
        &display,     &reset,       &language,      menu.BackButton};
    // LinkColumn has just set the toggles to Explicit, so this loop must follow it for them to end
    // up Automatic like the rest.
    for (engine::Selectable* s : automatic) s->Navigation = engine::NavigationMode::Automatic;

    // The reset confirmation.
    engine::SceneObject& dialogObject = ctx.Scene.CreateObject("ResetConfirmation");
    OkCancelDialog& dialog = dialogObject.AddComponent<OkCancelDialog>();
    dialog.Input = &ctx.Input;
    dialog.Events = ctx.Events;
    // Built under the settings root, so hiding the settings hides the dialog with them, although
    // the dialog's component sits on its own scene object.
    engine::Widget& dialogRoot = kit::DialogLayer(root, "ResetConfirmation");
    engine::Image& box = kit::Panel(ctx, dialogRoot, "Panel", Vec2(1100.0f, 560.0f));
    kit::Label(ctx, box, "Title", Localizer::GetString("ResetTitle"), kit::kHeadingSize, Vec2(0.0f, 213.0f),
               Vec2(1000.0f, 90.0f));
    dialog.Details = &kit::Label(ctx, box, "Details", Localizer::GetString("ResetText"), 38,
                                 Vec2(0.0f, 40.0f), Vec2(1000.0f, 220.0f));
    engine::Button& ok =
        kit::MenuButton(ctx, box, "Ok", "ResetConfirm", Vec2(-250.0f, -185.0f), Vec2(440.0f, 100.0f));
    engine::Button& cancel =
        kit::MenuButton(ctx, box, "Cancel", "Cancel", Vec2(250.0f, -185.0f), Vec2(440.0f, 100.0f));
    ok.OnClick = [&dialog] { dialog.OkClicked(); };
    cancel.OnClick = [&dialog] { dialog.CancelClicked(); };
    kit::LinkRow({&ok, &cancel});
    dialog.CancelButton = &cancel;
    dialog.Root = &dialogRoot;
    menu.OkCancelDialog = &dialog;

    // Called after the buttons, languages and dialog are assigned, and before the root is hidden.
    menu.Bind();
    root.SetActive(false);
    return menu;
}

// The controllers are read from the core once, here, so call it again if the core gets new ones. A
// menu without control settings is left as it is.
void ConnectSettingsPads(SettingsMenu& menu, GameCore& core) {
    if (menu.ControlSettings == nullptr)
        return;
    menu.ControlSettings->GameCore = &core;
    menu.ControlSettings->GamePadController = core.GamePadController;
    menu.ControlSettings->XboxGamePadController = core.XboxGamePadController;
}

}  // namespace sortie
