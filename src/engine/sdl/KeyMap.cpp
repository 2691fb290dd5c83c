/*
 * Turns SDL's codes for keys, mouse buttons, pad buttons and pad axes into the engine's enums, and
 * scales raw axis readings. One list of scancode and key pairs serves both directions for the
 * keyboard: KeyFromScancode reads an array built from it on first use, while ScancodeFromKey
 * searches the list itself. The mouse and pad functions are plain switches that return empty for
 * codes the engine has no name for. Apart from that array, which doesn't change once built,
 * nothing here holds state, so calls may come in any order.
 */
#include "engine/sdl/KeyMap.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sortie::sdl {

using engine::Key;
using engine::MouseButton;
using engine::PadAxis;
using engine::PadButton;

namespace {

// The single source for both directions: a row added here is picked up by KeyFromScancode and
// ScancodeFromKey alike. Each scancode and each key stands in one row, which makes the translation
// reversible. With a scancode listed twice, the array would keep the last row; with a key listed
// twice, the search would return the first.
constexpr std::pair<SDL_Scancode, Key> kKeyTable[] = {
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_B, Key::B},
    {SDL_SCANCODE_C, Key::C},
    {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_F, Key::F},
    {SDL_SCANCODE_G, Key::G},
    {SDL_SCANCODE_H, Key::H},
    {SDL_SCANCODE_I, Key::I},
    {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_K, Key::K},
    {SDL_SCANCODE_L, Key::L},
    {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_N, Key::N},
    {SDL_SCANCODE_O, Key::O},
    {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_Q, Key::Q},
    {SDL_SCANCODE_R, Key::R},
    {SDL_SCANCODE_S, Key::S},
    {SDL_SCANCODE_T, Key::T},
    {SDL_SCANCODE_U, Key::U},
    {SDL_SCANCODE_V, Key::V},
    {SDL_SCANCODE_W, Key::W},
    {SDL_SCANCODE_X, Key::X},
    {SDL_SCANCODE_Y, Key::Y},
    {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_0, Key::Num0},
    {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},
    {SDL_SCANCODE_3, Key::Num3},
    {SDL_SCANCODE_4, Key::Num4},
    {SDL_SCANCODE_5, Key::Num5},
    {SDL_SCANCODE_6, Key::Num6},
    {SDL_SCANCODE_7, Key::Num7},
    {SDL_SCANCODE_8, Key::Num8},
    {SDL_SCANCODE_9, Key::Num9},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F3, Key::F3},
    {SDL_SCANCODE_F4, Key::F4},
    {SDL_SCANCODE_F5, Key::F5},
    {SDL_SCANCODE_F6, Key::F6},
    {SDL_SCANCODE_F7, Key::F7},
    {SDL_SCANCODE_F8, Key::F8},
    {SDL_SCANCODE_F9, Key::F9},
    {SDL_SCANCODE_F10, Key::F10},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_1, Key::Keypad1},
    {SDL_SCANCODE_KP_2, Key::Keypad2},
    {SDL_SCANCODE_KP_3, Key::Keypad3},
    {SDL_SCANCODE_KP_4, Key::Keypad4},
    {SDL_SCANCODE_KP_5, Key::Keypad5},
    {SDL_SCANCODE_KP_6, Key::Keypad6},
    {SDL_SCANCODE_KP_7, Key::Keypad7},
    {SDL_SCANCODE_KP_8, Key::Keypad8},
    {SDL_SCANCODE_KP_9, Key::Keypad9},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_LGUI, Key::LeftSuper},
    {SDL_SCANCODE_RGUI, Key::RightSuper},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
    {SDL_SCANCODE_GRAVE, Key::Grave},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, Key::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, Key::KeypadDivide},
    {SDL_SCANCODE_KP_PERIOD, Key::KeypadPeriod},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_PAUSE, Key::Pause},
    {SDL_SCANCODE_PRINTSCREEN, Key::PrintScreen},
};

// Indexed by scancode once, so a key event costs one lookup.
const std::array<Key, SDL_NUM_SCANCODES>& ScancodeTable() {
    // A function-local static is built on the first call, and the language guarantees that this
    // happens once even if threads race to it. Later calls return a reference to the same array.
    static const std::array<Key, SDL_NUM_SCANCODES> table = [] {
        std::array<Key, SDL_NUM_SCANCODES> t{};
        // The braces above only zero the array, and zero need not be Key::Unknown; the fill makes
        // every scancode without a row, such as F13, come out as Unknown.
        t.fill(Key::Unknown);
        for (auto [code, key] : kKeyTable) t[size_t(code)] = key;
        return t;
    }();
    return table;
}

}  // namespace

Key KeyFromScancode(SDL_Scancode code) {
    // The array's operator[] does no bounds check, so a code outside 0..SDL_NUM_SCANCODES-1 must
    // be turned away first. SDL_SCANCODE_UNKNOWN passes this test, but it has no row and so yields
    // Key::Unknown too.
    if (code < 0 || code >= SDL_NUM_SCANCODES)
        return Key::Unknown;
    return ScancodeTable()[size_t(code)];
}

SDL_Scancode ScancodeFromKey(Key key) {
    // A linear search over the list, about a hundred rows at worst, where the opposite direction
    // costs one array read. Main and keypad keys stay distinct: Key::Enter gives
    // SDL_SCANCODE_RETURN, Key::KeypadEnter gives SDL_SCANCODE_KP_ENTER.
    for (auto [code, k] : kKeyTable) {
        if (k == key)
            return code;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// Matched by name rather than cast, since SDL's numbering is its own: it counts left, middle,
// right as 1, 2, 3. A mouse with more than five buttons sends higher numbers, which come back
// empty, so the caller has to check before using the result.
std::optional<MouseButton> MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_X1:
            return MouseButton::X1;
        case SDL_BUTTON_X2:
            return MouseButton::X2;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        // Codes beyond the fifteen above, such as the paddles and touch pad button newer SDL
        // versions report, end here. So does SDL's invalid button, -1, which becomes 255 in a
        // Uint8.
        default:
            return std::nullopt;
    }
}

// The result also selects the range in PadAxisValue, so a trigger mapped to a stick axis here
// would lose its lower bound of 0.
std::optional<PadAxis> PadAxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

float PadAxisValue(PadAxis axis, Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the
    // clamp brings it back to exactly -1. No dead zone is applied, so a stick resting a little off
    // centre gives a small non-zero value, and the sign stays SDL's, with up negative on the Y
    // axes.
    float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    bool trigger = axis == PadAxis::TriggerLeft || axis == PadAxis::TriggerRight;
    // A raw 16384 gives about 0.5 on either kind of axis; -8000 gives about -0.24 on a stick but 0
    // on a trigger, which has no negative side.
    return trigger ? std::max(v, 0.0f) : v;
}

}  // namespace sortie::sdl
