#pragma once
// The player's preferences beyond the game's own record: language, audio levels, controls,
// accessibility, adverts, display and focus behaviour.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace sortie::engine {
class Mixer;
}

namespace sortie {

// The game actions a player can rebind. Menu navigation is not among them, so no binding can
// lock the player out of the menus.
enum class GameAction : int {
    SteerUp,
    SteerDown,
    SteerLeft,
    SteerRight,
    Bomb,
    Gun,
    Special,
    NextWeapon,
    Pause,
    Count
};

inline constexpr int kGameActionCount = static_cast<int>(GameAction::Count);

// The name an action has in preferences.json ("steer_up", "bomb", ...).
std::string_view ActionName(GameAction action);
std::optional<GameAction> ParseActionName(std::string_view name);

// What one keyboard slot of an action holds: a key, a mouse button or the mouse wheel. The two
// sides of a modifier (Shift, Ctrl, Alt, Super) count as one key, stored as the left one.
struct KeyInput {
    enum class Kind : uint8_t { None, Key, Mouse, Wheel };
    Kind Type = Kind::None;
    engine::Key KeyCode = engine::Key::Unknown;
    engine::MouseButton Button = engine::MouseButton::Left;

    static KeyInput OfKey(engine::Key key);
    static KeyInput OfMouse(engine::MouseButton button);
    static KeyInput OfWheel();
    bool Empty() const { return Type == Kind::None; }
    bool operator==(const KeyInput&) const = default;

    // "W", "Shift", "Mouse Left", "Mouse Wheel"; empty for an empty slot.
    std::string Name() const;
    // The name in the player's language ("KeyName" and the name without spaces in the string
    // table); the stored name where the table has none (letters, digits, F keys).
    std::string DisplayName() const;
    static std::optional<KeyInput> Parse(std::string_view name);
};

std::string_view PadButtonName(engine::PadButton button);
// In the player's language ("PadName" and the stored name in the string table), else the stored name.
std::string PadButtonDisplayName(engine::PadButton button);
std::optional<engine::PadButton> ParsePadButtonName(std::string_view name);

enum class ShakeStrength : uint8_t { Off, Reduced, Full };
enum class RendererChoice : uint8_t { Accelerated, Software };

std::string_view ShakeStrengthName(ShakeStrength s);
std::optional<ShakeStrength> ParseShakeStrength(std::string_view name);
std::string_view RendererChoiceName(RendererChoice r);
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

// Why a binding change was not made.
enum class BindResult : uint8_t {
    Done,
    // The change would leave the keyboard or the pad without a way to pause.
    LastPauseBinding,
    // The key belongs to the window (F11 toggles full screen).
    Reserved,
    // An empty input or a slot outside the action's slots.
    Invalid,
};

// Key and pad bindings of every game action, with the rules that keep them usable: an input
// drives one action at most, and pausing always keeps a binding.
class ControlBindings {
public:
    static constexpr int kKeySlots = 2;
    static constexpr int kPadSlots = 3;
    using KeySlots = std::array<KeyInput, kKeySlots>;
    using PadSlots = std::array<std::optional<engine::PadButton>, kPadSlots>;

    // The game's own keys and pad buttons, and P, Escape and Start for pausing.
    static ControlBindings Defaults();

    const KeySlots& Keys(GameAction action) const { return keys[Index(action)]; }
    const PadSlots& Pad(GameAction action) const { return pad[Index(action)]; }

    // Puts `input` into a slot; every other slot holding it is cleared.
    BindResult BindKey(GameAction action, int slot, KeyInput input);
    BindResult BindPad(GameAction action, int slot, engine::PadButton button);
    BindResult ClearKey(GameAction action, int slot);
    BindResult ClearPad(GameAction action, int slot);
    void ResetAction(GameAction action);
    void ResetAll() { *this = Defaults(); }

    // The action `input` drives, if any.
    std::optional<GameAction> ActionOfKey(KeyInput input) const;
    std::optional<GameAction> ActionOfPad(engine::PadButton button) const;

    // Read against one step's input; pad buttons count on any pad.
    bool Held(const engine::Input& input, GameAction action) const;
    bool Pressed(const engine::Input& input, GameAction action) const;
    // The keyboard and mouse slots alone, for code that reads the pad its own way.
    bool HeldOnKeys(const engine::Input& input, GameAction action) const;
    bool PressedOnKeys(const engine::Input& input, GameAction action) const;
    // A key or mouse button of the action let go this step (a wheel turn counts as one).
    bool ReleasedOnKeys(const engine::Input& input, GameAction action) const;

    // Inputs the window keeps for itself.
    static bool IsReserved(KeyInput input);

    // For a "press the new key" prompt: the first key, mouse button or wheel turn of this step
    // (keys before mouse buttons before the wheel, each in enum order), and the first pad button
    // pressed on any pad.
    static std::optional<KeyInput> PressedKeyInput(const engine::Input& input);
    static std::optional<engine::PadButton> PressedPadButton(const engine::Input& input);

    // The "controls" object of preferences.json; an action it does not list keeps its defaults.
    static ControlBindings FromJson(const nlohmann::json& controls);
    void WriteJson(nlohmann::json& controls) const;

    bool operator==(const ControlBindings&) const = default;

private:
    static size_t Index(GameAction a) { return static_cast<size_t>(a); }
    // The pause inputs on the keyboard (keys and mouse buttons) and on the pad.
    int PauseKeyCount() const;
    int PausePadCount() const;
    // `next` would leave the keyboard or the pad without the pause input it has here.
    bool LosesPause(const ControlBindings& next) const;
    // The keyboard or the pad has no pause input.
    bool PauseMissing() const;

    std::array<KeySlots, kGameActionCount> keys{};
    std::array<PadSlots, kGameActionCount> pad{};
};

// Every preference, with its default. Setters clamp or ignore values out of range.
class Preferences {
public:
    static constexpr int kMaxVolume = 100;
    static constexpr int kFileVersion = 1;

    // Empty: the language the system's locale names. A string table's name ("en", "pt_BR"):
    // the file's value is used only when IsLanguageName accepts it.
    std::string Language;
    ControlBindings Controls = ControlBindings::Defaults();
    ShakeStrength Shake = ShakeStrength::Full;
    bool ReducedFlash = false;
    bool OutlineMode = false;
    bool AdvertsEnabled = true;
    // The confirmed display mode: desktop full screen or a window.
    bool FullScreen = false;
    bool PauseOnFocusLoss = false;
    // Moving the mouse steers the keyboard method.
    bool MouseSteering = true;
    RendererChoice Renderer = RendererChoice::Accelerated;

    int MusicVolume() const { return musicVolume; }
    int EffectsVolume() const { return effectsVolume; }
    void SetMusicVolume(int percent);
    void SetEffectsVolume(int percent);

    // The camera shake's offset is scaled by this: 0, 0.4 or 1.
    float ShakeScale() const;

    // Letters, digits, '_' and '-', at most 16 of them: names a file in the strings folder and
    // nothing outside it.
    static bool IsLanguageName(std::string_view name);

    // Everything back to its default.
    void Reset() { *this = Preferences(); }

    // Known keys of `doc` replace defaults; values of the wrong type or unknown names keep the
    // default, bindings that break the rules are mended. Unknown keys are not looked at.
    static Preferences FromJson(const nlohmann::json& doc);
    // Writes the known keys into `doc`, leaving every other key as it is.
    void WriteJson(nlohmann::json& doc) const;

    bool operator==(const Preferences&) const = default;

private:
    int musicVolume = kMaxVolume;
    int effectsVolume = kMaxVolume;
};

// Music and effects bus levels from the volumes (the on/off toggles mute separately).
void ApplyAudioLevels(const Preferences& prefs, engine::Mixer& mixer);

}  // namespace sortie
