#pragma once
// Input state of one simulation step: keys, mouse, touches, game pads, named axes and buttons.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vec.h"

namespace sortie::engine {

// clang-format off
// Keyboard keys by their position on a US layout.
enum class Key : int {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftSuper, RightSuper,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert, Delete, Home, End, PageUp, PageDown,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma,
    Period, Slash, CapsLock,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod, KeypadEnter,
    Pause, PrintScreen,
    Count
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2, X1 = 3, X2 = 4, Count };

enum class PadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

// Stick values are -1..1 as controllers report them: x positive right, y positive DOWN.
// Triggers are 0..1.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };
// clang-format on

// One finger as one step sees it. Positions are screen pixels (origin top-left, y down).
struct Touch {
    int64_t FingerId = 0;
    Vec2 Position;
    Vec2 DeltaPosition;  // since the step before
    TouchPhase Phase = TouchPhase::Began;
};

// What drives a named button: any of these keys, mouse buttons or pad buttons (on any pad).
struct ButtonBinding {
    std::vector<Key> Keys;
    std::vector<MouseButton> MouseButtons;
    std::vector<PadButton> PadButtons;
};

// What drives a named axis: a key pair (smoothed by GetAxis), pad sticks and the D-pad.
struct AxisBinding {
    std::vector<Key> Positive;
    std::vector<Key> Negative;
    std::optional<PadAxis> Stick;          // analogue, dead zone applied
    bool InvertStick = false;              // pad y is down-positive; named axes are up-positive
    std::optional<PadButton> PadPositive;  // digital, e.g. the D-pad
    std::optional<PadButton> PadNegative;
};

// One call of the backend's feed, kept so that a run's input can be played back exactly.
struct InputEvent {
    enum class Type : uint8_t {
        KeyDown, KeyUp, MouseMove, MouseButton, MouseWheel, Touch, PadAdded, PadRemoved, PadButton,
        PadAxis, ReleaseAll, ScreenSize, TouchSupported, TextInput, Count
    };
    Type Kind = Type::KeyDown;
    int64_t Id = 0;    // finger or pad id
    int32_t Code = 0;  // key, button, axis, touch phase; the width of a screen size
    int32_t Flag = 0;  // pressed, supported; the height of a screen size
    float Value = 0.0f;  // wheel notches, axis value
    Vec2 Position;
    std::string Name;  // an added pad's name; typed text
    bool operator==(const InputEvent&) const = default;
};

InputEvent MakeInputEvent(InputEvent::Type kind, int64_t id = 0, int32_t code = 0, int32_t flag = 0,
                          float value = 0.0f, Vec2 position = {}, std::string name = {});

const char* ToString(Key key);
std::optional<Key> ParseKey(std::string_view name);

// The input seen by the game. The backend feeds events between steps; BeginStep latches them so
// that every edge (pressed / released this step) is seen by exactly one step, and events that
// arrive while a step runs wait for the next one. A press and release between two steps still
// shows as pressed (and released) in the next step.
class Input {
public:
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kDesignHeight = 1080.0f;
    static constexpr float kDefaultDeadZone = 0.19f;
    // Keyboard axes move toward their target at this many units per second (GetAxis).
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;
    // "Mouse X"/"Mouse Y" per design unit of motion.
    static constexpr float kMouseAxisScale = 0.1f;
    static constexpr int kAnyPad = -1;

    Input();

    // Fed by the backend between steps.
    void OnKeyDown(Key key);
    void OnKeyUp(Key key);
    void OnMouseMove(Vec2 px);
    void OnMouseButton(MouseButton button, bool down);
    void OnMouseWheel(float notches);              // positive = away from the user
    void OnTouch(int64_t id, int phase, Vec2 px);  // phase: a TouchPhase value
    void OnPadAdded(int id, std::string name);
    void OnPadRemoved(int id);
    void OnPadButton(int id, PadButton button, bool down);
    void OnPadAxis(int id, PadAxis axis, float value);
    // Text the player typed (UTF-8), as the platform composed it from the keys (layout, dead keys
    // and input methods applied).
    void OnTextInput(std::string utf8);
    // Drops every held key and button (window lost focus): held ones are released next step.
    void ReleaseAll();

    // Every named axis reads 0 again: the keyboard axes restart from rest (a key still held
    // builds up again from the next step) and this step's mouse motion and wheel are dropped.
    void ResetAxes();

    // Step boundaries; dt smooths the keyboard axes.
    void BeginStep(float dt = 1.0f / 300.0f);
    void EndStep();

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;
    // The key's release this step for one reader: true once, then false for the readers after it
    // in the same step (a menu's back action belongs to one screen).
    bool TakeKeyUp(Key key) const;
    // The text typed since the step before (UTF-8).
    const std::string& TypedText() const { return typed; }
    // Whether a text field has the keyboard, so the platform should compose typed text (and show
    // its input method) rather than leave the keys to the game alone. Set by the interface.
    void WantTextInput(bool wanted) { textWanted = wanted; }
    bool TextInputWanted() const { return textWanted; }

    Vec2 MousePosition() const { return mousePosition; }  // screen px
    Vec2 MouseDelta() const { return mouseDelta; }        // screen px since the step before
    float MouseWheel() const { return mouseWheel; }       // notches this step
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetMouseButton(MouseButton b) const { return GetMouseButton(static_cast<int>(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return GetMouseButtonDown(static_cast<int>(b)); }
    bool GetMouseButtonUp(MouseButton b) const { return GetMouseButtonUp(static_cast<int>(b)); }

    // Named axes: "Horizontal", "Vertical" (up positive), "Mouse X", "Mouse Y" (up positive),
    // "Mouse ScrollWheel". Unknown names read 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    // Named buttons: "Fire1".."Fire5", "Jump" (pad A, B, X, left and right shoulder, Y),
    // "Submit" (Enter, pad A), "Cancel" (Escape, pad B or Back). Unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    void SetButtonBinding(std::string name, ButtonBinding binding);
    void SetAxisBinding(std::string name, AxisBinding binding);
    const ButtonBinding* FindButtonBinding(std::string_view name) const;
    const AxisBinding* FindAxisBinding(std::string_view name) const;

    std::vector<Touch> Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool TouchSupported() const { return touchSupported; }
    void SetTouchSupported(bool supported);

    // Names of the connected pads, in the order they were connected.
    std::vector<std::string> GetJoystickNames() const;
    std::vector<int> PadIds() const;
    bool IsPadConnected(int id) const;
    // pad = an id from OnPadAdded, or kAnyPad.
    bool GetPadButton(int pad, PadButton button) const;
    bool GetPadButtonDown(int pad, PadButton button) const;
    bool GetPadButtonUp(int pad, PadButton button) const;
    // Dead zone applied and the rest rescaled to 0..1; kAnyPad takes the largest magnitude.
    float GetPadAxis(int pad, PadAxis axis) const;
    float GetPadAxisRaw(int pad, PadAxis axis) const;
    void SetDeadZone(float deadZone);
    float DeadZone() const { return deadZone; }

    // Window size in pixels; the 16:9 design canvas is fitted into it.
    void SetScreenSize(int w, int h);
    int ScreenWidth() const { return screenW; }
    int ScreenHeight() const { return screenH; }
    // Window pixels per unit of the 1920 x 1080 design canvas (the 16:9 fit).
    float DesignScale() const;
    // A screen point in design units (origin top-left, y down).
    Vec2 ScreenToDesign(Vec2 px) const;

    int64_t StepCount() const { return stepCount; }

    // Told of every event fed from now on, with StepCount() naming the step that will see it.
    void SetEventObserver(std::function<void(const InputEvent&)> observer) { eventObserver = std::move(observer); }
    // While a feed is set the backend's events are dropped: BeginStep first asks the feed for the
    // events of the step it latches (by its StepCount() before the latch), which come in by Inject.
    void SetStepFeed(std::function<void(int64_t step)> feed) { stepFeed = std::move(feed); }
    bool HasStepFeed() const { return static_cast<bool>(stepFeed); }
    void Inject(const InputEvent& event);

private:
    // Reports the event to the observer; false when it is to be dropped.
    bool Admit(const InputEvent& event);

    static constexpr int kKeys = static_cast<int>(Key::Count);
    static constexpr int kMouseButtons = static_cast<int>(MouseButton::Count);
    static constexpr int kPadButtons = static_cast<int>(PadButton::Count);
    static constexpr int kPadAxes = static_cast<int>(PadAxis::Count);

    // Held state plus the edges gathered since the last latch.
    template <int N>
    struct Buttons {
        std::array<bool, N> held{};
        std::array<bool, N> down{};
        std::array<bool, N> up{};
        void Press(int i);
        void Release(int i);
        void ClearEdges();
    };

    struct Pad {
        int Id = 0;
        std::string Name;
        Buttons<kPadButtons> live;
        Buttons<kPadButtons> step;
        std::array<float, kPadAxes> liveAxes{};
        std::array<float, kPadAxes> axes{};
        bool Visible = false;  // steps see it (connected before the last latch)
        bool Removed = false;  // disconnected; dropped at the next latch
    };

    struct TouchRecord {
        int64_t Id = 0;
        Vec2 Position;
        Vec2 Reported;
        bool BeganPending = true;
        std::optional<TouchPhase> End;
        bool Done = false;
    };

    struct NamedAxis {
        std::string Name;
        AxisBinding Binding;
        float Smoothed = 0.0f;
    };

    const Pad* FindVisiblePad(int id) const;
    Pad* FindLivePad(int id);
    template <class F>
    bool AnyVisiblePad(int pad, F&& test) const;
    float ApplyDeadZone(float v) const;
    float KeyAxisRaw(const AxisBinding& b) const;
    float PadAxisValue(const AxisBinding& b) const;
    const NamedAxis* FindAxis(std::string_view name) const;
    void InstallDefaultBindings();

    Buttons<kKeys> liveKeys;
    Buttons<kKeys> keys;
    mutable std::array<bool, kKeys> keyUpTaken{};
    std::string liveTyped;
    std::string typed;
    bool textWanted = false;
    Buttons<kMouseButtons> liveMouse;
    Buttons<kMouseButtons> mouse;
    Vec2 liveMousePosition;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    bool mouseSeen = false;     // a position has arrived
    bool mouseLatched = false;  // a step has taken one, so deltas are meaningful
    float liveWheel = 0.0f;
    float mouseWheel = 0.0f;

    std::vector<TouchRecord> liveTouches;
    std::vector<Touch> touches;
    bool touchSupported = false;

    std::vector<Pad> pads;
    float deadZone = kDefaultDeadZone;

    std::vector<std::pair<std::string, ButtonBinding>> buttonBindings;
    std::vector<NamedAxis> axisBindings;

    int screenW = 1920;
    int screenH = 1080;
    int64_t stepCount = 0;

    std::function<void(const InputEvent&)> eventObserver;
    std::function<void(int64_t)> stepFeed;
    bool injecting = false;
};

}  // namespace sortie::engine
