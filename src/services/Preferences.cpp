/*
 * Holds the player's settings and control bindings, and converts both to and from JSON. KeyInput
 * folds keys, mouse buttons and the wheel into one comparable value, and ControlBindings keeps
 * slots of them per action. BindKey and BindPad move an input to its new slot and refuse a change
 * that would take the last Pause input from the keyboard and mouse or from the pad. FromJson
 * starts from the defaults and replaces what the document gives in a usable form; WriteJson
 * updates a document in place and leaves members it does not know. The same name tables serve
 * reading and writing.
 */
#include "services/Preferences.h"

#include <algorithm>
#include <utility>

#include "engine/audio/Mixer.h"
#include "services/Localizer.h"

namespace sortie {

using engine::Key;
using engine::MouseButton;
using engine::PadButton;
using nlohmann::json;

namespace {

// Indexed by GameAction, so the order must follow the enum. The names are also the member names in
// the saved bindings: renaming one makes older files lose that action's list.
constexpr std::array<std::string_view, kGameActionCount> kActionNames = {
    "steer_up", "steer_down", "steer_left", "steer_right", "bomb", "gun", "special", "next_weapon", "pause",
};

// Indexed by PadButton. A button added to the enum without a name here would get an empty view,
// which BindPad takes as invalid.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};

// Indexed by MouseButton and saved as written, spaces included; Translated removes the spaces for
// its lookup key.
constexpr std::array<std::string_view, static_cast<size_t>(MouseButton::Count)> kMouseNames = {
    "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse X1", "Mouse X2",
};
constexpr std::string_view kWheelName = "Mouse Wheel";

// Modifiers by their side-free names; the left key stands for both.
struct Modifier {
    Key Left;
    Key Right;
    std::string_view Name;
};
constexpr Modifier kModifiers[] = {
    {Key::LeftShift, Key::RightShift, "Shift"},
    {Key::LeftCtrl, Key::RightCtrl, "Ctrl"},
    {Key::LeftAlt, Key::RightAlt, "Alt"},
    {Key::LeftSuper, Key::RightSuper, "Super"},
};

// Finds the row for either side of a modifier, or null for any other key. OfKey, Name and the
// three state checks below all rely on it to treat both sides as one.
const Modifier* ModifierOf(Key k) {
    for (const Modifier& m : kModifiers) {
        if (m.Left == k || m.Right == k)
            return &m;
    }
    return nullptr;
}

// Bindings store the left key only, so both sides must be asked; otherwise a right Shift would do
// nothing for an action bound to "Shift".
bool KeyHeld(const engine::Input& input, Key k) {
    if (const Modifier* m = ModifierOf(k))
        return input.GetKey(m->Left) || input.GetKey(m->Right);
    return input.GetKey(k);
}

bool KeyDown(const engine::Input& input, Key k) {
    if (const Modifier* m = ModifierOf(k))
        return input.GetKeyDown(m->Left) || input.GetKeyDown(m->Right);
    return input.GetKeyDown(k);
}

bool KeyUp(const engine::Input& input, Key k) {
    if (const Modifier* m = ModifierOf(k))
        return input.GetKeyUp(m->Left) || input.GetKeyUp(m->Right);
    return input.GetKeyUp(k);
}

// The index found is the enum value, since the tables follow their enums. Matching is exact,
// including case.
template <class Names>
std::optional<size_t> Find(const Names& names, std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return i;
    }
    return std::nullopt;
}

}  // namespace

// A negative value becomes a huge size_t in the cast, so the one upper check catches both ends and
// gives an empty name.
std::string_view ActionName(GameAction action) {
    const auto i = static_cast<size_t>(action);
    return i < kActionNames.size() ? kActionNames[i] : std::string_view();
}

std::optional<GameAction> ParseActionName(std::string_view name) {
    if (auto i = Find(kActionNames, name))
        return static_cast<GameAction>(*i);
    return std::nullopt;
}

// Makes the stored form of a key: RightShift becomes LeftShift, so the two compare equal and
// cannot be bound to two actions apart. A value outside the enum gives an empty input, which
// BindKey refuses.
KeyInput KeyInput::OfKey(Key key) {
    if (key == Key::Unknown || static_cast<int>(key) < 0 || key >= Key::Count)
        return {};
    if (const Modifier* m = ModifierOf(key))
        key = m->Left;
    KeyInput k;
    k.Type = Kind::Key;
    k.KeyCode = key;
    return k;
}

// The range check matters to Name, which indexes kMouseNames with the button and does not check
// again.
KeyInput KeyInput::OfMouse(MouseButton button) {
    if (static_cast<int>(button) < 0 || button >= MouseButton::Count)
        return {};
    KeyInput k;
    k.Type = Kind::Mouse;
    k.Button = button;
    return k;
}

KeyInput KeyInput::OfWheel() {
    KeyInput k;
    k.Type = Kind::Wheel;
    return k;
}

// The name used in the saved file, the same in every language; Parse reads it back. An empty input
// has an empty name.
std::string KeyInput::Name() const {
    switch (Type) {
        case Kind::Key:
            if (const Modifier* m = ModifierOf(KeyCode))
                return std::string(m->Name);
            return engine::ToString(KeyCode);
        case Kind::Mouse:
            return std::string(kMouseNames[static_cast<size_t>(Button)]);
        case Kind::Wheel:
            return std::string(kWheelName);
        case Kind::None:
            break;
    }
    return {};
}

namespace {

// "KeyName" and "Mouse Left" make the key "KeyNameMouseLeft". Has is asked first because Get would
// log a missing key and return the key itself, where the plain name reads better.
std::string Translated(const std::string& prefix, std::string_view name) {
    std::string key = prefix;
    for (char c : name) {
        if (c != ' ')
            key += c;
    }
    Localizer& texts = Localizer::Shared();
    return texts.Has(key) ? texts.Get(key) : std::string(name);
}

}  // namespace

std::string KeyInput::DisplayName() const {
    return Empty() ? std::string() : Translated("KeyName", Name());
}

// The side-free modifier names come from this file's own table, so they are matched here before
// the engine's parser is asked. Going through OfKey folds a right-hand key from that parser as
// well.
std::optional<KeyInput> KeyInput::Parse(std::string_view name) {
    if (name == kWheelName)
        return OfWheel();
    if (auto i = Find(kMouseNames, name))
        return OfMouse(static_cast<MouseButton>(*i));
    for (const Modifier& m : kModifiers) {
        if (m.Name == name)
            return OfKey(m.Left);
    }
    if (std::optional<Key> k = engine::ParseKey(name); k && *k != Key::Unknown)
        return OfKey(*k);
    return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < kPadNames.size() ? kPadNames[i] : std::string_view();
}

// The empty check keeps a button out of range from being looked up as the bare prefix "PadName".
std::string PadButtonDisplayName(PadButton button) {
    const std::string_view name = PadButtonName(button);
    return name.empty() ? std::string() : Translated("PadName", name);
}

std::optional<PadButton> ParsePadButtonName(std::string_view name) {
    if (auto i = Find(kPadNames, name))
        return static_cast<PadButton>(*i);
    return std::nullopt;
}

std::string_view ShakeStrengthName(ShakeStrength s) {
    switch (s) {
        case ShakeStrength::Off:
            return "off";
        case ShakeStrength::Reduced:
            return "reduced";
        case ShakeStrength::Full:
            // Full shares the return below with any value outside the enum, so a name always comes
            // back.
            break;
    }
    return "full";
}

std::optional<ShakeStrength> ParseShakeStrength(std::string_view name) {
    // Compares with the names that are written, so each spelling stands in one place. Another
    // strength must be added to this list as well as to the switch, or it could be saved but not
    // read.
    for (ShakeStrength s : {ShakeStrength::Off, ShakeStrength::Reduced, ShakeStrength::Full}) {
        if (ShakeStrengthName(s) == name)
            return s;
    }
    return std::nullopt;
}

std::string_view RendererChoiceName(RendererChoice r) {
    // Anything but Software counts as accelerated.
    return r == RendererChoice::Software ? "software" : "accelerated";
}

std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    for (RendererChoice r : {RendererChoice::Accelerated, RendererChoice::Software}) {
        if (RendererChoiceName(r) == name)
            return r;
    }
    return std::nullopt;
}

ControlBindings ControlBindings::Defaults() {
    ControlBindings b;
    // Fills slots from the first on and leaves the rest empty. The copy checks no bounds, so a
    // list must not be longer than kKeySlots or kPadSlots.
    auto set = [&b](GameAction a, std::initializer_list<KeyInput> k, std::initializer_list<PadButton> p) {
        std::copy(k.begin(), k.end(), b.keys[Index(a)].begin());
        std::copy(p.begin(), p.end(), b.pad[Index(a)].begin());
    };
    using K = KeyInput;
    set(GameAction::SteerUp, {K::OfKey(Key::Up), K::OfKey(Key::W)}, {PadButton::DPadUp});
    set(GameAction::SteerDown, {K::OfKey(Key::Down), K::OfKey(Key::S)}, {PadButton::DPadDown});
    set(GameAction::SteerLeft, {K::OfKey(Key::Left), K::OfKey(Key::A)}, {PadButton::DPadLeft});
    set(GameAction::SteerRight, {K::OfKey(Key::Right), K::OfKey(Key::D)}, {PadButton::DPadRight});
    set(GameAction::Bomb, {K::OfKey(Key::B), K::OfMouse(MouseButton::Right)}, {PadButton::A});
    set(GameAction::Gun, {K::OfKey(Key::Space), K::OfMouse(MouseButton::Left)}, {PadButton::B});
    set(GameAction::Special, {K::OfKey(Key::LeftShift), K::OfMouse(MouseButton::Middle)},
        {PadButton::X, PadButton::LeftShoulder, PadButton::RightShoulder});
    set(GameAction::NextWeapon, {K::OfKey(Key::LeftAlt), K::OfWheel()}, {PadButton::Y});
    set(GameAction::Pause, {K::OfKey(Key::P), K::OfKey(Key::Escape)}, {PadButton::Start});
    // The slots were written directly, without BindKey's clearing of duplicates, so the lists
    // above must not name an input twice. ResetAction also counts on Pause having an input on both
    // devices here.
    return b;
}

// F11 cannot be given to an action: BindKey answers Reserved. PressedKeyInput still reports it, so
// a screen that waits for a key can show that answer.
bool ControlBindings::IsReserved(KeyInput input) {
    return input.Type == KeyInput::Kind::Key && input.KeyCode == Key::F11;
}

// For a screen that waits for a new binding. Keys come before mouse buttons and the wheel, so when
// several go down in one step the lowest key code wins.
std::optional<KeyInput> ControlBindings::PressedKeyInput(const engine::Input& input) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        if (input.GetKeyDown(static_cast<Key>(k)))
            return KeyInput::OfKey(static_cast<Key>(k));
    }
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b) {
        if (input.GetMouseButtonDown(static_cast<MouseButton>(b)))
            return KeyInput::OfMouse(static_cast<MouseButton>(b));
    }
    if (input.MouseWheel() != 0.0f)
        return KeyInput::OfWheel();
    return std::nullopt;
}

std::optional<PadButton> ControlBindings::PressedPadButton(const engine::Input& input) {
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        if (input.GetPadButtonDown(engine::Input::kAnyPad, static_cast<PadButton>(b)))
            return static_cast<PadButton>(b);
    }
    return std::nullopt;
}

// Counts filled Pause slots, mouse and wheel inputs included.
int ControlBindings::PauseKeyCount() const {
    int n = 0;
    for (const KeyInput& k : keys[Index(GameAction::Pause)]) n += k.Empty() ? 0 : 1;
    return n;
}

int ControlBindings::PausePadCount() const {
    int n = 0;
    for (const auto& b : pad[Index(GameAction::Pause)]) n += b ? 1 : 0;
    return n;
}

// Compares before and after for each device: going from one Pause input to none is a loss, from
// none to none is not. FromJson needs the second case, since it empties the Pause slots before
// filling them again.
bool ControlBindings::LosesPause(const ControlBindings& next) const {
    return (PauseKeyCount() > 0 && next.PauseKeyCount() == 0) ||
           (PausePadCount() > 0 && next.PausePadCount() == 0);
}

// True when either device lacks a Pause input; a key alone does not make up for a missing pad
// button.
bool ControlBindings::PauseMissing() const {
    return PauseKeyCount() == 0 || PausePadCount() == 0;
}

BindResult ControlBindings::BindKey(GameAction action, int slot, KeyInput input) {
    // An input whose fields were set by hand may hold a right-hand modifier or a bad key code.
    // OfKey folds the first and empties the second, so the comparisons below work on stored forms.
    input = input.Type == KeyInput::Kind::Key ? KeyInput::OfKey(input.KeyCode) : input;
    if (input.Empty() || slot < 0 || slot >= kKeySlots || Index(action) >= keys.size())
        return BindResult::Invalid;
    if (IsReserved(input))
        return BindResult::Reserved;
    // The change is tried on a copy, so a refusal leaves the bindings as they were. With Pause on
    // P and Escape, giving P to Gun works; giving Escape to Bomb after that returns
    // LastPauseBinding.
    ControlBindings next = *this;
    for (KeySlots& slots : next.keys) {
        for (KeyInput& k : slots) {
            // Takes the input from whichever slot holds it, in this action too, so an input has
            // one place. This must come before the new slot is set, or it would wipe that slot.
            if (k == input)
                k = {};
        }
    }
    next.keys[Index(action)][size_t(slot)] = input;
    if (LosesPause(next))
        return BindResult::LastPauseBinding;
    *this = next;
    return BindResult::Done;
}

BindResult ControlBindings::BindPad(GameAction action, int slot, PadButton button) {
    // An empty name means the button lies outside the table, so this also checks the button's
    // range.
    if (slot < 0 || slot >= kPadSlots || Index(action) >= pad.size() || PadButtonName(button).empty())
        return BindResult::Invalid;
    // Works like BindKey: remove the button everywhere, place it, then keep the copy only if Pause
    // still has a pad button.
    ControlBindings next = *this;
    for (PadSlots& slots : next.pad) {
        for (auto& b : slots) {
            if (b == button)
                b.reset();
        }
    }
    next.pad[Index(action)][size_t(slot)] = button;
    if (LosesPause(next))
        return BindResult::LastPauseBinding;
    *this = next;
    return BindResult::Done;
}

BindResult ControlBindings::ClearKey(GameAction action, int slot) {
    if (slot < 0 || slot >= kKeySlots || Index(action) >= keys.size())
        return BindResult::Invalid;
    KeyInput& k = keys[Index(action)][size_t(slot)];
    // No copy is needed, as clearing touches a single slot. It is refused only for the last filled
    // Pause slot; clearing an empty slot changes nothing and returns Done.
    if (action == GameAction::Pause && !k.Empty() && PauseKeyCount() == 1)
        return BindResult::LastPauseBinding;
    k = {};
    return BindResult::Done;
}

BindResult ControlBindings::ClearPad(GameAction action, int slot) {
    if (slot < 0 || slot >= kPadSlots || Index(action) >= pad.size())
        return BindResult::Invalid;
    auto& b = pad[Index(action)][size_t(slot)];
    // The pad side is judged alone: the last pad button for Pause stays even when keys are bound
    // to it.
    if (action == GameAction::Pause && b && PausePadCount() == 1)
        return BindResult::LastPauseBinding;
    b.reset();
    return BindResult::Done;
}

// Writes the slots directly, so it has to keep the rules itself: one place for each input, and
// Pause on both devices.
void ControlBindings::ResetAction(GameAction action) {
    if (Index(action) >= keys.size())
        return;
    const ControlBindings defaults = Defaults();
    const size_t a = Index(action);
    // The action's own inputs come back; whoever holds one of them now lets go of it.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == a)
            continue;
        for (KeyInput& k : keys[i]) {
            // An empty slot may match an empty default here, and emptying it again does no harm.
            if (std::find(defaults.keys[a].begin(), defaults.keys[a].end(), k) != defaults.keys[a].end())
                k = {};
        }
        for (auto& b : pad[i]) {
            if (b && std::find(defaults.pad[a].begin(), defaults.pad[a].end(), b) != defaults.pad[a].end())
                b.reset();
        }
    }
    // Had Pause held only Space, resetting Gun would take it, and Pause would then get P, Escape
    // and Start back. That inner call cannot repeat, because the Pause defaults fill both devices.
    // They share no input with another action's defaults, so the action reset first keeps its own.
    keys[a] = defaults.keys[a];
    pad[a] = defaults.pad[a];
    // Pause may have been left with only inputs this action takes back.
    if (PauseMissing())
        ResetAction(GameAction::Pause);
}

std::optional<GameAction> ControlBindings::ActionOfKey(KeyInput input) const {
    // Folds modifiers as BindKey does, so asking for the right Shift finds the action bound to
    // "Shift".
    input = input.Type == KeyInput::Kind::Key ? KeyInput::OfKey(input.KeyCode) : input;
    if (input.Empty())
        return std::nullopt;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The binding rules leave an input with one action, so the first match is the answer.
        if (std::find(keys[i].begin(), keys[i].end(), input) != keys[i].end())
            return static_cast<GameAction>(i);
    }
    return std::nullopt;
}

std::optional<GameAction> ControlBindings::ActionOfPad(PadButton button) const {
    for (size_t i = 0; i < pad.size(); ++i) {
        if (std::find(pad[i].begin(), pad[i].end(), button) != pad[i].end())
            return static_cast<GameAction>(i);
    }
    return std::nullopt;
}

// Covers keys, mouse and wheel and leaves out the pad, which Held adds. An action out of range is
// never held.
bool ControlBindings::HeldOnKeys(const engine::Input& input, GameAction action) const {
    if (Index(action) >= keys.size())
        return false;
    for (const KeyInput& k : keys[Index(action)]) {
        // Type is tested first because KeyCode and Button mean something only for their own kind;
        // an empty slot matches none of the three.
        if ((k.Type == KeyInput::Kind::Key && KeyHeld(input, k.KeyCode)) ||
            (k.Type == KeyInput::Kind::Mouse && input.GetMouseButton(k.Button)) ||
            (k.Type == KeyInput::Kind::Wheel && input.MouseWheel() != 0.0f)) {
            return true;
        }
    }
    return false;
}

bool ControlBindings::PressedOnKeys(const engine::Input& input, GameAction action) const {
    if (Index(action) >= keys.size())
        return false;
    for (const KeyInput& k : keys[Index(action)]) {
        // A wheel has no held state: any turn in the step is a press.
        if ((k.Type == KeyInput::Kind::Key && KeyDown(input, k.KeyCode)) ||
            (k.Type == KeyInput::Kind::Mouse && input.GetMouseButtonDown(k.Button)) ||
            (k.Type == KeyInput::Kind::Wheel && input.MouseWheel() != 0.0f)) {
            return true;
        }
    }
    return false;
}

// True when any input of the action goes up in this step, even while another one for the same
// action is still down.
bool ControlBindings::ReleasedOnKeys(const engine::Input& input, GameAction action) const {
    if (Index(action) >= keys.size())
        return false;
    for (const KeyInput& k : keys[Index(action)]) {
        // A turn of the wheel counts as released in the same step in which it counts as pressed,
        // so code that waits for a release is not left waiting.
        if ((k.Type == KeyInput::Kind::Key && KeyUp(input, k.KeyCode)) ||
            (k.Type == KeyInput::Kind::Mouse && input.GetMouseButtonUp(k.Button)) ||
            (k.Type == KeyInput::Kind::Wheel && input.MouseWheel() != 0.0f)) {
            return true;
        }
    }
    return false;
}

bool ControlBindings::Held(const engine::Input& input, GameAction action) const {
    if (HeldOnKeys(input, action))
        return true;
    // The check above guarded only the key slots; the pad array needs its own before it is
    // indexed.
    if (Index(action) >= pad.size())
        return false;
    for (const auto& b : pad[Index(action)]) {
        if (b && input.GetPadButton(engine::Input::kAnyPad, *b))
            return true;
    }
    return false;
}

// Looks at single inputs, so pressing a second input of an action counts as a new press while the
// first is still held.
bool ControlBindings::Pressed(const engine::Input& input, GameAction action) const {
    if (PressedOnKeys(input, action))
        return true;
    if (Index(action) >= pad.size())
        return false;
    for (const auto& b : pad[Index(action)]) {
        if (b && input.GetPadButtonDown(engine::Input::kAnyPad, *b))
            return true;
    }
    return false;
}

// Out-of-range values are pulled to the nearest end, not refused. The mixer hears of the change
// only through ApplyAudioLevels.
void Preferences::SetMusicVolume(int percent) {
    musicVolume = std::clamp(percent, 0, kMaxVolume);
}

void Preferences::SetEffectsVolume(int percent) {
    effectsVolume = std::clamp(percent, 0, kMaxVolume);
}

// Allows up to 16 ASCII letters, digits, '_' and '-', such as "pt-BR". Dots and slashes are out,
// which matters where the name becomes part of a file name, as in Localizer::Load. An empty name
// passes.
bool Preferences::IsLanguageName(std::string_view name) {
    if (name.size() > 16)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// A factor for the shake: none, 0.4 of it, or all of it. A value outside the enum gives the full
// shake.
float Preferences::ShakeScale() const {
    switch (Shake) {
        case ShakeStrength::Off:
            return 0.0f;
        case ShakeStrength::Reduced:
            return 0.4f;
        case ShakeStrength::Full:
            break;
    }
    return 1.0f;
}

namespace {

// The object at doc[key], made one when it is missing or of another type.
json& ObjectAt(json& doc, const char* key) {
    // The index operator adds a missing key as null, which the next check turns into an object.
    // `doc` must itself be an object or null, as the library throws for other types.
    json& v = doc[key];
    if (!v.is_object())
        v = json::object();
    return v;
}

// Gives null both for a missing key and for a `doc` that is no object, so readers need no check of
// their own when a section has the wrong type. The pointer is into `doc` and lasts only as long as
// that.
const json* Member(const json& doc, const char* key) {
    if (!doc.is_object())
        return nullptr;
    auto it = doc.find(key);
    return it != doc.end() ? &*it : nullptr;
}

// A missing member or one of another type leaves `out` as it was, which is how the defaults
// survive.
void ReadBool(const json& doc, const char* key, bool& out) {
    if (const json* v = Member(doc, key); v != nullptr && v->is_boolean())
        out = v->get<bool>();
}

std::optional<int> ReadPercent(const json& doc, const char* key) {
    const json* v = Member(doc, key);
    if (v == nullptr || !v->is_number())
        return std::nullopt;
    const double d = v->get<double>();
    // Written as a negation so that NaN, which fails every comparison, ends at 0 along with the
    // negative numbers.
    if (!(d >= 0.0))
        return 0;
    // The upper limit is compared as a double before the cast, since a huge number would not fit
    // an int. Fractions round to the nearest: 49.5 becomes 50.
    return d >= double(Preferences::kMaxVolume) ? Preferences::kMaxVolume : int(d + 0.5);
}

// The view points into the document's own string, so it must be used or copied while the document
// is unchanged.
std::optional<std::string_view> ReadString(const json& doc, const char* key) {
    const json* v = Member(doc, key);
    if (v == nullptr || !v->is_string())
        return std::nullopt;
    return std::string_view(v->get_ref<const std::string&>());
}

}  // namespace

ControlBindings ControlBindings::FromJson(const json& controls) {
    ControlBindings b = Defaults();
    const json* keyDoc = Member(controls, "keys");
    const json* padDoc = Member(controls, "pad");
    // A listed action takes exactly what the file gives it (an empty list clears it); the rules
    // are applied slot by slot, so a file naming one key twice ends with the later action.
    for (int a = 0; a < kGameActionCount; ++a) {
        const auto action = static_cast<GameAction>(a);
        // Usable as a C string because the views cover whole string literals, which end in a zero.
        const char* name = kActionNames[size_t(a)].data();
        if (const json* list = keyDoc != nullptr ? Member(*keyDoc, name) : nullptr;
            list && list->is_array()) {
            // Cleared first, so a list shorter than the slots leaves the remaining ones empty
            // instead of keeping defaults there.
            for (int slot = 0; slot < kKeySlots; ++slot) b.keys[size_t(a)][size_t(slot)] = {};
            for (int slot = 0; slot < kKeySlots && size_t(slot) < list->size(); ++slot) {
                const json& item = (*list)[size_t(slot)];
                // WriteJson stores an empty slot as null. Skipping it while `slot` still advances
                // keeps the later inputs in their own places.
                if (!item.is_string())
                    continue;
                // An unknown name or a binding that BindKey refuses leaves this slot as it is, and
                // reading goes on. F11 in a file, for one, is not bound.
                if (std::optional<KeyInput> k = KeyInput::Parse(item.get_ref<const std::string&>()))
                    b.BindKey(action, slot, *k);
            }
        }
        // A list for one device leaves the other alone, so a file with only "keys" for an action
        // keeps its default pad buttons.
        if (const json* list = padDoc != nullptr ? Member(*padDoc, name) : nullptr;
            list && list->is_array()) {
            for (int slot = 0; slot < kPadSlots; ++slot) b.pad[size_t(a)][size_t(slot)].reset();
            for (int slot = 0; slot < kPadSlots && size_t(slot) < list->size(); ++slot) {
                const json& item = (*list)[size_t(slot)];
                if (!item.is_string())
                    continue;
                if (std::optional<PadButton> p = ParsePadButtonName(item.get_ref<const std::string&>()))
                    b.BindPad(action, slot, *p);
            }
        }
    }
    // Checked once all lists are in, since a later action may have taken a Pause input. A file
    // with an empty "pause" list for keys gets P and Escape back, and another action holding
    // either loses it.
    if (b.PauseMissing())
        b.ResetAction(GameAction::Pause);
    return b;
}

void ControlBindings::WriteJson(json& controls) const {
    // Both references stay valid together, because adding a member to a JSON object does not move
    // the others.
    json& keyDoc = ObjectAt(controls, "keys");
    json& padDoc = ObjectAt(controls, "pad");
    for (int a = 0; a < kGameActionCount; ++a) {
        json keyList = json::array();
        // Null marks an empty slot, so an input in the second slot is written as [null, "Escape"]
        // and keeps its position.
        for (const KeyInput& k : keys[size_t(a)])
            keyList.push_back(k.Empty() ? json(nullptr) : json(k.Name()));
        json padList = json::array();
        for (const auto& p : pad[size_t(a)])
            padList.push_back(p ? json(std::string(PadButtonName(*p))) : json(nullptr));
        keyDoc[kActionNames[size_t(a)].data()] = std::move(keyList);
        padDoc[kActionNames[size_t(a)].data()] = std::move(padList);
    }
}

Preferences Preferences::FromJson(const json& doc) {
    // Begins with the default of every setting; a section that is missing or of the wrong type
    // changes nothing. "version" is not looked at.
    Preferences p;
    if (!doc.is_object())
        return p;
    if (auto lang = ReadString(doc, "language"))
        if (IsLanguageName(*lang))
            p.Language = std::string(*lang);
    if (const json* audio = Member(doc, "audio")) {
        // Goes straight into the field without the setter, as ReadPercent has already brought the
        // number into range.
        if (auto v = ReadPercent(*audio, "music"))
            p.musicVolume = *v;
        if (auto v = ReadPercent(*audio, "effects"))
            p.effectsVolume = *v;
    }
    if (const json* controls = Member(doc, "controls"))
        p.Controls = ControlBindings::FromJson(*controls);
    if (const json* access = Member(doc, "accessibility")) {
        // The name is parsed before the result is used, so an unknown strength keeps the default.
        // The renderer below is read the same way.
        if (auto s = ReadString(*access, "screen_shake"); s && ParseShakeStrength(*s))
            p.Shake = *ParseShakeStrength(*s);
        ReadBool(*access, "reduced_flash", p.ReducedFlash);
        ReadBool(*access, "outline_mode", p.OutlineMode);
    }
    ReadBool(doc, "adverts", p.AdvertsEnabled);
    if (const json* display = Member(doc, "display")) {
        ReadBool(*display, "fullscreen", p.FullScreen);
        if (auto r = ReadString(*display, "renderer"); r && ParseRendererChoice(*r))
            p.Renderer = *ParseRendererChoice(*r);
    }
    ReadBool(doc, "pause_on_focus_loss", p.PauseOnFocusLoss);
    ReadBool(doc, "mouse_steering", p.MouseSteering);
    return p;
}

// Pass the document that was read earlier to keep its unknown members; anything that is not an
// object is replaced by a new one.
void Preferences::WriteJson(json& doc) const {
    if (!doc.is_object())
        doc = json::object();
    doc["version"] = kFileVersion;
    doc["language"] = Language;
    json& audio = ObjectAt(doc, "audio");
    audio["music"] = musicVolume;
    audio["effects"] = effectsVolume;
    // Creates "controls" when it is missing, so the bindings always get an object to write into.
    Controls.WriteJson(ObjectAt(doc, "controls"));
    json& access = ObjectAt(doc, "accessibility");
    access["screen_shake"] = std::string(ShakeStrengthName(Shake));
    access["reduced_flash"] = ReducedFlash;
    access["outline_mode"] = OutlineMode;
    doc["adverts"] = AdvertsEnabled;
    json& display = ObjectAt(doc, "display");
    display["fullscreen"] = FullScreen;
    display["renderer"] = std::string(RendererChoiceName(Renderer));
    doc["pause_on_focus_loss"] = PauseOnFocusLoss;
    doc["mouse_steering"] = MouseSteering;
}

// Turns the percentages into volumes from 0 to 1: half of kMaxVolume gives 0.5. Call it after a
// volume changes, since the setters only store the number.
void ApplyAudioLevels(const Preferences& prefs, engine::Mixer& mixer) {
    mixer.SetBusVolume(engine::Bus::Music, float(prefs.MusicVolume()) / float(Preferences::kMaxVolume));
    mixer.SetBusVolume(engine::Bus::Effects, float(prefs.EffectsVolume()) / float(Preferences::kMaxVolume));
}

}  // namespace sortie
