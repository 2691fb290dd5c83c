/*
 * Checks how player settings behave in memory and as JSON: key and pad bindings, their shown
 * names, volumes, shake and language. The binding tests mostly start from
 * ControlBindings::Defaults(), rebind, clear or reset, and then ask which action an input now
 * triggers; an input belongs to one action at a time, and pause must stay reachable on keyboard
 * and pad separately. Tests that read live input feed events to an engine::Input and look at them
 * between BeginStep and EndStep. The JSON tests run the same binding rules through
 * Preferences::FromJson, so a stored file cannot bring in a state the rebinding calls would
 * refuse. The name test works on the shared Localizer and has to leave it empty.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "services/Localizer.h"
#include "services/Preferences.h"

namespace sortie {
namespace {

using engine::Key;
using engine::MouseButton;
using engine::PadButton;
using nlohmann::json;

// Keeps the tables below short. Values made from the left and right key of a modifier compare
// equal, so K(Key::RightCtrl) matches K(Key::LeftCtrl).
KeyInput K(Key k) {
    return KeyInput::OfKey(k);
}

TEST(ControlBindingsTest, DefaultsAreTheGameKeysPlusPausing) {
    const ControlBindings b = ControlBindings::Defaults();
    struct Row {
        KeyInput Input;
        GameAction Action;
    };
    const Row rows[] = {
        {K(Key::Up), GameAction::SteerUp},
        {K(Key::W), GameAction::SteerUp},
        {K(Key::S), GameAction::SteerDown},
        {K(Key::A), GameAction::SteerLeft},
        {K(Key::Right), GameAction::SteerRight},
        {K(Key::B), GameAction::Bomb},
        {KeyInput::OfMouse(MouseButton::Right), GameAction::Bomb},
        {K(Key::Space), GameAction::Gun},
        {KeyInput::OfMouse(MouseButton::Left), GameAction::Gun},
        {K(Key::RightShift), GameAction::Special},
        {KeyInput::OfMouse(MouseButton::Middle), GameAction::Special},
        {K(Key::RightAlt), GameAction::NextWeapon},
        {KeyInput::OfWheel(), GameAction::NextWeapon},
        {K(Key::P), GameAction::Pause},
        {K(Key::Escape), GameAction::Pause},
    };
    // The input's stored name is printed on a mismatch, because the loop would otherwise not tell
    // which row failed.
    for (const Row& r : rows) EXPECT_EQ(b.ActionOfKey(r.Input), r.Action) << r.Input.Name();
    // An unbound input gives nullopt rather than some default action. Q is free here, which is why
    // later tests use it as a key that takes nothing from another action.
    EXPECT_EQ(b.ActionOfKey(K(Key::Q)), std::nullopt);
    EXPECT_EQ(b.ActionOfPad(PadButton::A), GameAction::Bomb);
    EXPECT_EQ(b.ActionOfPad(PadButton::B), GameAction::Gun);
    EXPECT_EQ(b.ActionOfPad(PadButton::RightShoulder), GameAction::Special);
    EXPECT_EQ(b.ActionOfPad(PadButton::Y), GameAction::NextWeapon);
    EXPECT_EQ(b.ActionOfPad(PadButton::Start), GameAction::Pause);
    // Back is the free pad button, used in the same way as Q when a pad binding must not disturb
    // another action.
    EXPECT_EQ(b.ActionOfPad(PadButton::Back), std::nullopt);
}

TEST(ControlBindingsTest, AnInputBoundToANewActionLeavesTheOldOne) {
    ControlBindings b = ControlBindings::Defaults();
    // Space starts in gun slot 0 and the right mouse button in bomb slot 1, so this one call both
    // moves a key between actions and overwrites an occupied slot.
    ASSERT_EQ(b.BindKey(GameAction::Bomb, 1, K(Key::Space)), BindResult::Done);
    EXPECT_EQ(b.ActionOfKey(K(Key::Space)), GameAction::Bomb);
    // The losing slot is emptied in place: the left mouse button stays in slot 1 and does not move
    // up to slot 0.
    EXPECT_TRUE(b.Keys(GameAction::Gun)[0].Empty());
    EXPECT_EQ(b.Keys(GameAction::Gun)[1], KeyInput::OfMouse(MouseButton::Left));
    // The slot's former key is simply unbound.
    EXPECT_EQ(b.ActionOfKey(KeyInput::OfMouse(MouseButton::Right)), std::nullopt);

    // Either side of a modifier is the same key.
    ASSERT_EQ(b.BindKey(GameAction::Gun, 0, K(Key::RightShift)), BindResult::Done);
    // Special holds the shift in slot 0 by default, so binding the right shift to the gun has to
    // empty that slot.
    EXPECT_TRUE(b.Keys(GameAction::Special)[0].Empty());
    EXPECT_EQ(b.Keys(GameAction::Gun)[0].Name(), "Shift");

    // Pad bindings follow the same rule: A leaves bomb slot 0 for pause slot 1, and Start stays in
    // pause slot 0.
    ASSERT_EQ(b.BindPad(GameAction::Pause, 1, PadButton::A), BindResult::Done);
    EXPECT_EQ(b.ActionOfPad(PadButton::A), GameAction::Pause);
    EXPECT_FALSE(b.Pad(GameAction::Bomb)[0].has_value());

    // Refusals come in two kinds. F11 is a real key that no action may have, so it is Reserved; a
    // slot index of 2 for keys or an empty input is Invalid. Pads do accept index 2, as the pause
    // test below shows. An empty input is no way to clear a slot; ClearKey does that.
    EXPECT_EQ(b.BindKey(GameAction::Bomb, 0, K(Key::F11)), BindResult::Reserved);
    EXPECT_EQ(b.BindKey(GameAction::Bomb, 2, K(Key::Q)), BindResult::Invalid);
    EXPECT_EQ(b.BindKey(GameAction::Bomb, 0, KeyInput{}), BindResult::Invalid);
}

// The keyboard and the pad each keep a way to pause: a keyboard player is never left with only
// the pad's Start, nor a pad player with only a key.
TEST(ControlBindingsTest, TheLastPauseBindingOfTheKeyboardAndOfThePadCannotGo) {
    ControlBindings b = ControlBindings::Defaults();
    // Pause has P in slot 0 and Escape in slot 1. P may go because Escape still pauses from the
    // keyboard.
    ASSERT_EQ(b.ClearKey(GameAction::Pause, 0), BindResult::Done);
    // Escape is the keyboard's last: neither clearing it nor giving it away is allowed, though
    // the pad still pauses.
    const ControlBindings before = b;
    EXPECT_EQ(b.ClearKey(GameAction::Pause, 1), BindResult::LastPauseBinding);
    // The refusal has to cover the indirect way too: binding Escape to the bomb would take it from
    // pause, which is the same loss as clearing it.
    EXPECT_EQ(b.BindKey(GameAction::Bomb, 0, K(Key::Escape)), BindResult::LastPauseBinding);
    // Start is the pad's last.
    EXPECT_EQ(b.ClearPad(GameAction::Pause, 0), BindResult::LastPauseBinding);
    EXPECT_EQ(b.BindPad(GameAction::Bomb, 0, PadButton::Start), BindResult::LastPauseBinding);
    // A refused call changes nothing at all. Comparing the whole object would also show a bomb
    // slot that was overwritten before the refusal.
    EXPECT_EQ(b, before);
    // Clearing an empty pause slot is harmless, and a new binding frees the old one again.
    EXPECT_EQ(b.ClearKey(GameAction::Pause, 0), BindResult::Done);
    // The rule counts what is left and favours no key or slot: with Q in slot 0 Escape can be
    // cleared, and then Q becomes the one that cannot.
    ASSERT_EQ(b.BindKey(GameAction::Pause, 0, K(Key::Q)), BindResult::Done);
    EXPECT_EQ(b.ClearKey(GameAction::Pause, 1), BindResult::Done);
    EXPECT_EQ(b.ClearKey(GameAction::Pause, 0), BindResult::LastPauseBinding);
    // The same on the pad, with the last slot: once Back sits in slot 2, Start can go, and Back is
    // then protected although slots 0 and 1 are empty.
    ASSERT_EQ(b.BindPad(GameAction::Pause, 2, PadButton::Back), BindResult::Done);
    EXPECT_EQ(b.ClearPad(GameAction::Pause, 0), BindResult::Done);
    EXPECT_EQ(b.ClearPad(GameAction::Pause, 2), BindResult::LastPauseBinding);
}

TEST(ControlBindingsTest, ResetsBringTheDefaultsBackAndTakeThemFromOtherActions) {
    ControlBindings b = ControlBindings::Defaults();
    // B moves from bomb slot 0 to gun slot 0 and pushes Space out; Q then replaces the right mouse
    // button in bomb slot 1. The bomb now holds nothing of its defaults.
    ASSERT_EQ(b.BindKey(GameAction::Gun, 0, K(Key::B)), BindResult::Done);
    ASSERT_EQ(b.BindKey(GameAction::Bomb, 1, K(Key::Q)), BindResult::Done);
    // Resetting one action restores all its slots and takes the inputs back from whoever holds
    // them. The gun loses B but does not get Space back, since only the bomb was reset, so gun
    // slot 0 ends up empty.
    b.ResetAction(GameAction::Bomb);
    EXPECT_EQ(b.ActionOfKey(K(Key::B)), GameAction::Bomb);
    EXPECT_EQ(b.ActionOfKey(KeyInput::OfMouse(MouseButton::Right)), GameAction::Bomb);
    EXPECT_EQ(b.ActionOfKey(K(Key::Q)), std::nullopt);
    EXPECT_TRUE(b.Keys(GameAction::Gun)[0].Empty());

    // Pause left holding only the key another action takes back gets its own defaults: the
    // keyboard would have no pause.
    ControlBindings c = ControlBindings::Defaults();
    // Space leaves the gun and replaces P in pause slot 0. With Escape cleared next, Space is the
    // keyboard's only pause, and it is also a default of the gun.
    ASSERT_EQ(c.BindKey(GameAction::Pause, 0, K(Key::Space)), BindResult::Done);
    ASSERT_EQ(c.ClearKey(GameAction::Pause, 1), BindResult::Done);
    ASSERT_EQ(c.ClearPad(GameAction::Pause, 0), BindResult::LastPauseBinding) << "the pad keeps Start";
    // The reset cannot be refused the way BindKey is, so it takes Space and then repairs pause,
    // which gets both P and Escape again.
    c.ResetAction(GameAction::Gun);
    EXPECT_EQ(c.ActionOfKey(K(Key::Space)), GameAction::Gun);
    EXPECT_EQ(c.Keys(GameAction::Pause), ControlBindings::Defaults().Keys(GameAction::Pause));

    c.ResetAll();
    EXPECT_EQ(c, ControlBindings::Defaults());
}

TEST(ControlBindingsTest, ActionsReadKeysMouseWheelAndPads) {
    ControlBindings b = ControlBindings::Defaults();
    engine::Input input;
    // The pad is announced before its buttons are reported, and the button events carry the same
    // id, 3.
    input.OnPadAdded(3, "pad");
    input.BeginStep();
    input.EndStep();

    // Events are fed in between steps and become readable after the next BeginStep. Pressed is
    // true just for that step, while Held lasts until the release.
    input.OnKeyDown(Key::RightShift);
    input.OnPadButton(3, PadButton::Start, true);
    input.BeginStep();
    EXPECT_TRUE(b.Pressed(input, GameAction::Special));
    EXPECT_TRUE(b.Held(input, GameAction::Special));
    EXPECT_TRUE(b.Pressed(input, GameAction::Pause));
    EXPECT_FALSE(b.Pressed(input, GameAction::Bomb));
    // The keys-only reading leaves the pad out.
    EXPECT_TRUE(b.PressedOnKeys(input, GameAction::Special));
    EXPECT_TRUE(b.HeldOnKeys(input, GameAction::Special));
    // Start is bound to pause on the pad alone, so the keys-only calls see no pause although
    // Pressed does.
    EXPECT_FALSE(b.PressedOnKeys(input, GameAction::Pause));
    EXPECT_FALSE(b.HeldOnKeys(input, GameAction::Pause));
    EXPECT_FALSE(b.ReleasedOnKeys(input, GameAction::Special));
    input.EndStep();

    // The wheel has no held state: a turn counts as a press of next weapon for one step and is
    // gone in the step after. The sign does not matter for a binding, as there is a single wheel
    // input.
    input.OnMouseWheel(-1.0f);
    input.BeginStep();
    EXPECT_FALSE(b.Pressed(input, GameAction::Special));
    EXPECT_TRUE(b.Held(input, GameAction::Special));
    EXPECT_TRUE(b.Held(input, GameAction::Pause));
    EXPECT_TRUE(b.Pressed(input, GameAction::NextWeapon));
    input.EndStep();

    // Rebinding while the key is down takes effect at once. The right shift is still held from the
    // first step, so the bomb reads as held and special does not, without any new key event.
    ASSERT_EQ(b.BindKey(GameAction::Bomb, 0, K(Key::LeftShift)), BindResult::Done);
    input.BeginStep();
    EXPECT_TRUE(b.Held(input, GameAction::Bomb));
    EXPECT_FALSE(b.Held(input, GameAction::Special));
    EXPECT_FALSE(b.Pressed(input, GameAction::NextWeapon));
    input.EndStep();

    // Let go: the shift's release is the bomb's now, the pad's Start is no key.
    input.OnKeyUp(Key::RightShift);
    input.OnPadButton(3, PadButton::Start, false);
    input.BeginStep();
    // The release goes to the action that owns the key now, not to the one that owned it when it
    // was pressed.
    EXPECT_TRUE(b.ReleasedOnKeys(input, GameAction::Bomb));
    EXPECT_FALSE(b.ReleasedOnKeys(input, GameAction::Special));
    EXPECT_FALSE(b.ReleasedOnKeys(input, GameAction::Pause));
}

TEST(ControlBindingsTest, APromptTakesWhatWasPressedThisStep) {
    engine::Input input;
    input.OnPadAdded(1, "pad");
    input.BeginStep();
    // With nothing pressed a prompt gets nullopt and can go on waiting.
    EXPECT_EQ(ControlBindings::PressedKeyInput(input), std::nullopt);
    EXPECT_EQ(ControlBindings::PressedPadButton(input), std::nullopt);
    input.EndStep();

    input.OnMouseButton(MouseButton::X2, true);
    input.OnKeyDown(Key::RightCtrl);
    input.OnPadButton(1, PadButton::RightShoulder, true);
    input.BeginStep();
    // A key and a mouse button went down in the same step, and the key wins over X2. The right
    // control key comes back as the same input as the left one.
    EXPECT_EQ(ControlBindings::PressedKeyInput(input), K(Key::LeftCtrl));
    EXPECT_EQ(ControlBindings::PressedPadButton(input), PadButton::RightShoulder);
    input.EndStep();

    // Held from the step before is no new press.
    input.BeginStep();
    // Without this a prompt opened by a key press would, one step later, bind the very key that
    // opened it.
    EXPECT_EQ(ControlBindings::PressedKeyInput(input), std::nullopt);
    input.EndStep();
    input.OnMouseButton(MouseButton::X1, true);
    input.BeginStep();
    EXPECT_EQ(ControlBindings::PressedKeyInput(input), KeyInput::OfMouse(MouseButton::X1));
    input.EndStep();
    input.OnMouseWheel(2.0f);
    input.BeginStep();
    // X1 is still held here but was pressed a step earlier, so the wheel is the only new input and
    // is the one taken.
    EXPECT_EQ(ControlBindings::PressedKeyInput(input), KeyInput::OfWheel());
}

// Shown names follow the player's language; what preferences.json stores does not.
TEST(ControlBindingsTest, KeyAndPadNamesAreShownInThePlayersLanguage) {
    // Language picks the string table, Input is the binding to name, and Shown is the text
    // expected in that language.
    struct Row {
        const char* Language;
        KeyInput Input;
        const char* Shown;
    };
    const Row rows[] = {
        {"en", K(Key::Space), "Space"},
        {"de", K(Key::Space), "Leertaste"},
        {"de", K(Key::RightCtrl), "Strg"},
        {"de", K(Key::PageUp), "Bild auf"},
        {"en", K(Key::Num4), "4"},
        {"de", KeyInput::OfMouse(MouseButton::Left), "Maus links"},
        {"en", KeyInput::OfMouse(MouseButton::Middle), "Mouse middle"},
        {"de", KeyInput::OfWheel(), "Mausrad"},
        {"de", K(Key::W), "W"},
        {"de", K(Key::F11), "F11"},
        {"de", KeyInput{}, ""},
    };
    // DisplayName reads its texts from this shared object, so whatever is loaded here would also
    // be seen by other tests in the process.
    Localizer& texts = Localizer::Shared();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.Shown);
        // Emptied before each load, so a text left over from the previous row's language cannot
        // make the row pass.
        texts.Clear();
        ASSERT_TRUE(texts.Load(std::filesystem::path(SORTIE_SOURCE_ASSETS) / "strings", r.Language));
        EXPECT_EQ(r.Input.DisplayName(), r.Shown);
        // The stored name must parse back to the same input whatever language is loaded. The
        // value_or lets the empty input in the last row pass even when its name parses to nothing.
        EXPECT_EQ(KeyInput::Parse(r.Input.Name()).value_or(KeyInput{}), r.Input) << "the stored name stays";
    }
    // These rely on the German table from the last row still being loaded, so a table ending in
    // another language would break them.
    EXPECT_EQ(PadButtonDisplayName(PadButton::LeftShoulder), "Schulter L");
    EXPECT_EQ(PadButtonDisplayName(PadButton::A), "A");
    EXPECT_EQ(PadButtonName(PadButton::LeftShoulder), "LeftShoulder");
    texts.Clear();
    EXPECT_EQ(K(Key::Space).DisplayName(), "Space") << "without tables the stored name";
}

TEST(PreferencesTest, DefaultsAndClamps) {
    Preferences p;
    EXPECT_EQ(p.MusicVolume(), 100);
    EXPECT_EQ(p.EffectsVolume(), 100);
    EXPECT_EQ(p.Shake, ShakeStrength::Full);
    EXPECT_FALSE(p.ReducedFlash || p.OutlineMode || p.FullScreen || p.PauseOnFocusLoss);
    EXPECT_TRUE(p.AdvertsEnabled);
    EXPECT_TRUE(p.MouseSteering);
    EXPECT_EQ(p.Renderer, RendererChoice::Accelerated);
    // Volumes are percentages held within 0 to 100: 140 becomes 100 and -3 becomes 0.
    p.SetMusicVolume(140);
    p.SetEffectsVolume(-3);
    EXPECT_EQ(p.MusicVolume(), 100);
    EXPECT_EQ(p.EffectsVolume(), 0);
    const std::pair<ShakeStrength, float> scales[] = {
        {ShakeStrength::Off, 0.0f}, {ShakeStrength::Reduced, 0.4f}, {ShakeStrength::Full, 1.0f}};
    for (auto [s, scale] : scales) {
        p.Shake = s;
        EXPECT_FLOAT_EQ(p.ShakeScale(), scale);
    }
}

TEST(PreferencesTest, VolumesSetTheMixerBuses) {
    engine::Mixer mixer(48000);
    Preferences p;
    p.SetMusicVolume(25);
    p.SetEffectsVolume(70);
    // Percentages become factors here, so 25 gives 0.25 and 70 gives 0.70. The master bus has no
    // setting and must stay at 1.0.
    ApplyAudioLevels(p, mixer);
    EXPECT_FLOAT_EQ(mixer.BusVolume(engine::Bus::Music), 0.25f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(engine::Bus::Effects), 0.70f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(engine::Bus::Master), 1.0f);
}

TEST(PreferencesTest, JsonRoundTripKeepsEveryValueAndUnknownKeys) {
    Preferences p;
    // The values are chosen to differ from the defaults; a field that is not written or not read
    // back would fall to its default and break the final comparison.
    p.Language = "de";
    p.SetMusicVolume(30);
    p.SetEffectsVolume(0);
    p.Shake = ShakeStrength::Reduced;
    p.ReducedFlash = true;
    p.OutlineMode = true;
    p.AdvertsEnabled = false;
    p.FullScreen = true;
    p.PauseOnFocusLoss = true;
    p.MouseSteering = false;
    p.Renderer = RendererChoice::Software;
    ASSERT_EQ(p.Controls.BindKey(GameAction::Gun, 1, KeyInput::OfMouse(MouseButton::X1)), BindResult::Done);
    ASSERT_EQ(p.Controls.BindPad(GameAction::Special, 0, PadButton::Back), BindResult::Done);
    // An emptied slot has to survive as well. If it were left out of the JSON, reading would bring
    // the default Up key back.
    ASSERT_EQ(p.Controls.ClearKey(GameAction::SteerUp, 0), BindResult::Done);

    // The document already holds foreign keys, both at the top level and inside sections that
    // WriteJson fills, so WriteJson must merge into existing objects and not replace them.
    json doc = json::parse(R"({"future": {"a": 1}, "audio": {"balance": -2}, "controls": {"touch": true}})");
    p.WriteJson(doc);
    // Going through text proves the values survive as a file would hold them, not merely as json
    // objects in memory.
    const json reread = json::parse(doc.dump());
    EXPECT_EQ(Preferences::FromJson(reread), p);
    EXPECT_EQ(reread["future"]["a"], 1);
    EXPECT_EQ(reread["audio"]["balance"], -2);
    EXPECT_EQ(reread["controls"]["touch"], true);
}

TEST(PreferencesTest, BadValuesKeepTheirDefaultsAndBrokenBindingsAreMended) {
    // Each bad value is handled alone: the true in outline_mode is still taken although its
    // neighbours have the wrong type or an unknown name. The volume 250.0 is a number, so it is
    // clamped to 100.
    const json doc = json::parse(R"({
        "language": 7,
        "audio": {"music": "loud", "effects": 250.0},
        "accessibility": {"screen_shake": "wobbly", "reduced_flash": "yes", "outline_mode": true},
        "display": {"renderer": "magic"},
        "controls": {
            "keys": {"bomb": ["Space", "NoSuchKey"], "gun": "Space", "pause": [], "special": [null, "F11"]},
            "pad": {"pause": ["Jump"], "gun": ["A", "A", "A", "A"]}
        }
    })");
    const Preferences p = Preferences::FromJson(doc);
    EXPECT_EQ(p.Language, "");
    // The language names a table in the strings folder, so path separators, dots and overlong
    // names are refused, while a plain name with an underscore, such as pt_BR, is accepted.
    for (const char* bad : {"../../secret", "en/fr", "a_name_far_too_long_for_a_table", "fr.txt"})
        EXPECT_EQ(Preferences::FromJson(json{{"language", bad}}).Language, "") << bad;
    EXPECT_EQ(Preferences::FromJson(json{{"language", "pt_BR"}}).Language, "pt_BR");
    EXPECT_EQ(p.MusicVolume(), 100);
    EXPECT_EQ(p.EffectsVolume(), 100);
    EXPECT_EQ(p.Shake, ShakeStrength::Full);
    EXPECT_FALSE(p.ReducedFlash);
    EXPECT_TRUE(p.OutlineMode);
    EXPECT_EQ(p.Renderer, RendererChoice::Accelerated);

    const ControlBindings& c = p.Controls;
    // The file gives Space to the bomb, which takes it from the gun's defaults. The unknown name
    // next to it leaves slot 1 empty; the default right mouse button does not fill it.
    EXPECT_EQ(c.ActionOfKey(K(Key::Space)), GameAction::Bomb);
    EXPECT_TRUE(c.Keys(GameAction::Bomb)[1].Empty());
    // A list that is not a list leaves the defaults, less what another action took.
    EXPECT_TRUE(c.Keys(GameAction::Gun)[0].Empty());
    EXPECT_EQ(c.Keys(GameAction::Gun)[1], KeyInput::OfMouse(MouseButton::Left));
    // A null is an empty slot and F11 is reserved, so special has no key at all. That is allowed:
    // pause is the action that must keep a binding.
    EXPECT_TRUE(c.Keys(GameAction::Special)[0].Empty() && c.Keys(GameAction::Special)[1].Empty());
    // Pause named nothing usable at all: it is given its defaults back.
    EXPECT_EQ(c.Keys(GameAction::Pause), ControlBindings::Defaults().Keys(GameAction::Pause));
    EXPECT_EQ(c.ActionOfPad(PadButton::Start), GameAction::Pause);
    // A moves from the bomb to the gun, and its repeats in the list leave their slots empty, so
    // one button never fills two slots.
    EXPECT_EQ(c.ActionOfPad(PadButton::A), GameAction::Gun);
    EXPECT_EQ(c.Pad(GameAction::Gun)[1], std::nullopt);
}

}  // namespace
}  // namespace sortie
