/*
 * Turns keyboard, mouse, touch and pad events into a picture of input that holds still for one
 * step. Each event handler asks Admit first, then updates live state; BeginStep copies that state
 * into the snapshot and clears the live edges, and key, mouse and pad queries read the snapshot.
 * EndStep drops the edges and mouse motion, so queries made after it no longer see them. While a
 * step feed is set, outside events are refused and only those passed to Inject get through. Named
 * buttons and axes combine keys, mouse and pads at the moment they are queried.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sortie::engine {

namespace {

// clang-format off
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
    "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5",
    "Num6", "Num7", "Num8", "Num9", "Left", "Right", "Up", "Down", "Space", "Enter", "Escape",
    "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "LeftSuper", "RightSuper", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
    "F12", "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Minus", "Equals",
    "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Grave", "Comma",
    "Period", "Slash", "CapsLock", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9", "KeypadPlus", "KeypadMinus",
    "KeypadMultiply", "KeypadDivide", "KeypadPeriod", "KeypadEnter", "Pause", "PrintScreen",
};
// clang-format on

int Index(Key k) {
    return static_cast<int>(k);
}
int Index(PadButton b) {
    return static_cast<int>(b);
}

bool ValidKey(Key k) {
    // Index 0 is the "Unknown" entry, so it is refused here even though ToString and ParseKey
    // handle it.
    return Index(k) > 0 && Index(k) < static_cast<int>(Key::Count);
}
bool ValidPadButton(PadButton b) {
    return Index(b) >= 0 && Index(b) < static_cast<int>(PadButton::Count);
}
bool ValidPadAxis(PadAxis a) {
    return static_cast<int>(a) >= 0 && static_cast<int>(a) < static_cast<int>(PadAxis::Count);
}

// Picks the stronger of two inputs and keeps its sign: 0.3 and -0.8 give -0.8. A tie keeps a, so 1
// and -1 give 1.
float LargerMagnitude(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// Lands exactly on the target once it is within maxDelta, so it never overshoots or jitters: with
// 0.05 per call, 0.90 goes to 0.95 and 0.98 goes straight to 1.
float MoveToward(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

const char* ToString(Key key) {
    int i = Index(key);
    // A Key can be a cast from any integer, as in Inject, so the range is checked before the table
    // is indexed.
    if (i < 0 || i >= static_cast<int>(Key::Count))
        return "Unknown";
    return kKeyNames[static_cast<size_t>(i)];
}

// The match is exact and case-sensitive. The position in the table becomes the key's value, so the
// table has to stay in the order of the enum. "Unknown" itself parses to a key, not to nullopt.
std::optional<Key> ParseKey(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i) {
        if (name == kKeyNames[i])
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

// Only a change from up to down makes an edge, so repeated down events for a held key do nothing.
// The edge stays until ClearEdges even if the key is released first: a quick tap between two steps
// leaves held false with both down and up true, and is not lost.
template <int N>
void Input::Buttons<N>::Press(int i) {
    if (!held[i]) {
        held[i] = true;
        down[i] = true;
    }
}

// A release with no press before it makes no edge, which lets ReleaseAll call this for every
// index.
template <int N>
void Input::Buttons<N>::Release(int i) {
    if (held[i]) {
        held[i] = false;
        up[i] = true;
    }
}

// Leaves held alone, so a key kept down goes on reading as held without a fresh down edge.
template <int N>
void Input::Buttons<N>::ClearEdges() {
    down.fill(false);
    up.fill(false);
}

Input::Input() {
    InstallDefaultBindings();
}

void Input::InstallDefaultBindings() {
    AxisBinding horizontal;
    horizontal.Positive = {Key::Right, Key::D};
    horizontal.Negative = {Key::Left, Key::A};
    horizontal.Stick = PadAxis::LeftX;
    horizontal.PadPositive = PadButton::DPadRight;
    horizontal.PadNegative = PadButton::DPadLeft;
    SetAxisBinding("Horizontal", horizontal);

    AxisBinding vertical;
    vertical.Positive = {Key::Up, Key::W};
    vertical.Negative = {Key::Down, Key::S};
    vertical.Stick = PadAxis::LeftY;
    // Negates the stick so that its negative end counts as up, in agreement with the Up key and
    // DPadUp.
    vertical.InvertStick = true;
    vertical.PadPositive = PadButton::DPadUp;
    vertical.PadNegative = PadButton::DPadDown;
    SetAxisBinding("Vertical", vertical);

    // The game reads these only through its pad reader, and plays the keyboard and mouse
    // through their own keys (B, Space, Shift, Alt, the mouse buttons). Binding those keys here
    // too would fire a second, different action per press whenever a pad is connected.
    SetButtonBinding("Fire1", {{}, {}, {PadButton::A}});
    SetButtonBinding("Fire2", {{}, {}, {PadButton::B}});
    SetButtonBinding("Fire3", {{}, {}, {PadButton::X}});
    SetButtonBinding("Fire4", {{}, {}, {PadButton::LeftShoulder}});
    SetButtonBinding("Fire5", {{}, {}, {PadButton::RightShoulder}});
    SetButtonBinding("Jump", {{}, {}, {PadButton::Y}});
    // Pad A is also bound to Fire1, and pad B to Fire2, so one press answers to both names.
    SetButtonBinding("Submit", {{Key::Enter, Key::KeypadEnter}, {}, {PadButton::A}});
    SetButtonBinding("Cancel", {{Key::Escape}, {}, {PadButton::B, PadButton::Back}});
}

// Replaces the whole binding when the name exists, otherwise appends one, so a name occurs at most
// once and the lookups can stop at the first match.
void Input::SetButtonBinding(std::string name, ButtonBinding binding) {
    for (auto& [n, b] : buttonBindings) {
        if (n == name) {
            b = std::move(binding);
            return;
        }
    }
    buttonBindings.emplace_back(std::move(name), std::move(binding));
}

void Input::SetAxisBinding(std::string name, AxisBinding binding) {
    for (auto& a : axisBindings) {
        if (a.Name == name) {
            a.Binding = std::move(binding);
            // Starts the axis from rest, so the new keys don't inherit a glide built up by the old
            // ones.
            a.Smoothed = 0.0f;
            return;
        }
    }
    axisBindings.push_back({std::move(name), std::move(binding), 0.0f});
}

// The pointer refers to the stored entry, so rebinding the same name later changes what it points
// at.
const ButtonBinding* Input::FindButtonBinding(std::string_view name) const {
    for (const auto& [n, b] : buttonBindings) {
        if (n == name)
            return &b;
    }
    return nullptr;
}

const Input::NamedAxis* Input::FindAxis(std::string_view name) const {
    for (const auto& a : axisBindings) {
        if (a.Name == name)
            return &a;
    }
    return nullptr;
}

const AxisBinding* Input::FindAxisBinding(std::string_view name) const {
    const NamedAxis* a = FindAxis(name);
    return a ? &a->Binding : nullptr;
}

// ---- events ----

void Input::OnKeyDown(Key key) {
    // Admit runs before the key is validated, so the observer is also told of keys that are then
    // ignored.
    if (!Admit(MakeInputEvent(InputEvent::Type::KeyDown, 0, static_cast<int32_t>(key))))
        return;
    if (ValidKey(key))
        liveKeys.Press(Index(key));
}

void Input::OnKeyUp(Key key) {
    if (!Admit(MakeInputEvent(InputEvent::Type::KeyUp, 0, static_cast<int32_t>(key))))
        return;
    if (ValidKey(key))
        liveKeys.Release(Index(key));
}

void Input::OnMouseMove(Vec2 px) {
    if (!Admit(MakeInputEvent(InputEvent::Type::MouseMove, 0, 0, 0, 0.0f, px)))
        return;
    liveMousePosition = px;
    // Tells BeginStep that the position is a real one, from which movement can be measured.
    mouseSeen = true;
}

void Input::OnMouseButton(MouseButton button, bool down) {
    if (!Admit(MakeInputEvent(InputEvent::Type::MouseButton, 0, static_cast<int32_t>(button), down)))
        return;
    int i = static_cast<int>(button);
    if (i < 0 || i >= kMouseButtons)
        return;
    if (down) {
        liveMouse.Press(i);
    } else {
        liveMouse.Release(i);
    }
}

void Input::OnMouseWheel(float notches) {
    if (!Admit(MakeInputEvent(InputEvent::Type::MouseWheel, 0, 0, 0, notches)))
        return;
    // Notches add up until the next step: two events of 1 read as 2. A NaN or infinity is dropped
    // because it would spoil the whole sum.
    if (std::isfinite(notches))
        liveWheel += notches;
}

void Input::OnTextInput(std::string utf8) {
    // Empty text is turned away before Admit, so the observer never hears of it.
    if (utf8.empty() || !Admit(MakeInputEvent(InputEvent::Type::TextInput, 0, 0, 0, 0.0f, {}, utf8)))
        return;
    liveTyped += utf8;
}

void Input::OnTouch(int64_t id, int phase, Vec2 px) {
    if (!Admit(MakeInputEvent(InputEvent::Type::Touch, id, phase, 0, 0.0f, px)))
        return;
    if (phase < 0 || phase > static_cast<int>(TouchPhase::Cancelled))
        return;
    auto p = static_cast<TouchPhase>(phase);
    // Records that have ended are skipped. If the same id touches down again before the next step,
    // it gets a record of its own and the earlier end is still reported.
    auto active = std::find_if(liveTouches.begin(), liveTouches.end(),
                               [id](const TouchRecord& r) { return r.Id == id && !r.End; });
    switch (p) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // A Moved or Stationary event for an id without an active record starts a touch, just
            // as Began does; a second Began only moves the existing one.
            if (active == liveTouches.end()) {
                TouchRecord r;
                r.Id = id;
                r.Position = px;
                r.Reported = px;
                liveTouches.push_back(r);
            } else {
                active->Position = px;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // An end for an id that isn't active is ignored. Otherwise the record stays in the
            // list, marked with its end, until BeginStep has reported it.
            if (active != liveTouches.end()) {
                active->Position = px;
                active->End = p;
            }
            break;
    }
}

// Event handlers use this lookup, which skips pads marked Removed. Queries go by Visible instead,
// so a pad unplugged in mid-step still answers them until the next BeginStep.
Input::Pad* Input::FindLivePad(int id) {
    for (auto& p : pads) {
        if (p.Id == id && !p.Removed)
            return &p;
    }
    return nullptr;
}

const Input::Pad* Input::FindVisiblePad(int id) const {
    for (const auto& p : pads) {
        if (p.Id == id && p.Visible)
            return &p;
    }
    return nullptr;
}

void Input::OnPadAdded(int id, std::string name) {
    if (!Admit(MakeInputEvent(InputEvent::Type::PadAdded, id, 0, 0, 0.0f, Vec2{}, name)))
        return;
    // An id that is added twice retires the earlier pad, so at most one live pad has any id. The
    // old one is only marked, because the current step may still be reading it.
    if (Pad* old = FindLivePad(id))
        old->Removed = true;
    Pad p;
    p.Id = id;
    // A pad that reports no name is still connected, and the game counts pads by their names.
    p.Name = name.empty() ? "Game pad" : std::move(name);
    pads.push_back(std::move(p));
}

void Input::OnPadRemoved(int id) {
    if (!Admit(MakeInputEvent(InputEvent::Type::PadRemoved, id)))
        return;
    // The pad is erased by the next BeginStep together with its buttons, so a button held at that
    // moment gives no up edge.
    if (Pad* p = FindLivePad(id))
        p->Removed = true;
}

void Input::OnPadButton(int id, PadButton button, bool down) {
    if (!Admit(MakeInputEvent(InputEvent::Type::PadButton, id, static_cast<int32_t>(button), down)))
        return;
    Pad* p = FindLivePad(id);
    if (!p || !ValidPadButton(button))
        return;
    if (down) {
        p->live.Press(Index(button));
    } else {
        p->live.Release(Index(button));
    }
}

void Input::OnPadAxis(int id, PadAxis axis, float value) {
    if (!Admit(MakeInputEvent(InputEvent::Type::PadAxis, id, static_cast<int32_t>(axis), 0, value)))
        return;
    Pad* p = FindLivePad(id);
    if (!p || !ValidPadAxis(axis) || !std::isfinite(value))
        return;
    // The latest value wins, unlike the wheel, whose events are summed. Non-finite values were
    // rejected above, so the clamp sees a real number.
    p->liveAxes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::ReleaseAll() {
    if (!Admit(MakeInputEvent(InputEvent::Type::ReleaseAll)))
        return;
    // Going through Release gives an up edge in the next step to whatever was held, and to nothing
    // else.
    for (int i = 0; i < kKeys; ++i) liveKeys.Release(i);
    for (int i = 0; i < kMouseButtons; ++i) liveMouse.Release(i);
    for (auto& p : pads) {
        for (int i = 0; i < kPadButtons; ++i) p.live.Release(i);
    }
}

// ---- steps ----

InputEvent MakeInputEvent(InputEvent::Type kind, int64_t id, int32_t code, int32_t flag, float value, Vec2 position,
                          std::string name) {
    // What the fields mean depends on the kind: Code holds a key, button, axis or touch phase, and
    // Flag holds pressed or not, but ScreenSize puts the width in Code and the height in Flag.
    // Inject has to unpack each kind the way its handler packed it.
    InputEvent e;
    e.Kind = kind;
    e.Id = id;
    e.Code = code;
    e.Flag = flag;
    e.Value = value;
    e.Position = position;
    e.Name = std::move(name);
    return e;
}

// The single gate for events. With a feed set, anything not coming from Inject is refused, and the
// handler must then leave its state untouched. The observer hears of admitted events only,
// injected ones included, and before they take effect.
bool Input::Admit(const InputEvent& event) {
    if (stepFeed && !injecting)
        return false;
    if (eventObserver)
        eventObserver(event);
    return true;
}

void Input::Inject(const InputEvent& event) {
    // Opens the gate in Admit while the event goes through its ordinary handler, so injected
    // events get the same checks and reach the same observer as outside ones.
    injecting = true;
    switch (event.Kind) {
        case InputEvent::Type::KeyDown: OnKeyDown(static_cast<Key>(event.Code)); break;
        case InputEvent::Type::KeyUp: OnKeyUp(static_cast<Key>(event.Code)); break;
        case InputEvent::Type::MouseMove: OnMouseMove(event.Position); break;
        case InputEvent::Type::MouseButton: OnMouseButton(static_cast<MouseButton>(event.Code), event.Flag != 0); break;
        case InputEvent::Type::MouseWheel: OnMouseWheel(event.Value); break;
        case InputEvent::Type::Touch: OnTouch(event.Id, event.Code, event.Position); break;
        case InputEvent::Type::PadAdded: OnPadAdded(static_cast<int>(event.Id), event.Name); break;
        case InputEvent::Type::PadRemoved: OnPadRemoved(static_cast<int>(event.Id)); break;
        case InputEvent::Type::PadButton:
            OnPadButton(static_cast<int>(event.Id), static_cast<PadButton>(event.Code), event.Flag != 0);
            break;
        case InputEvent::Type::PadAxis:
            OnPadAxis(static_cast<int>(event.Id), static_cast<PadAxis>(event.Code), event.Value);
            break;
        case InputEvent::Type::ReleaseAll: ReleaseAll(); break;
        // Code is the width and Flag the height here, as SetScreenSize packs them.
        case InputEvent::Type::ScreenSize: SetScreenSize(event.Code, event.Flag); break;
        case InputEvent::Type::TouchSupported: SetTouchSupported(event.Flag != 0); break;
        case InputEvent::Type::TextInput: OnTextInput(event.Name); break;
        case InputEvent::Type::Count: break;
    }
    injecting = false;
}

void Input::SetTouchSupported(bool supported) {
    if (Admit(MakeInputEvent(InputEvent::Type::TouchSupported, 0, 0, supported)))
        touchSupported = supported;
}

void Input::BeginStep(float dt) {
    // The feed runs before anything is copied, so events it injects belong to this step. It is
    // given the count as it was before this step was added.
    if (stepFeed)
        stepFeed(stepCount);
    ++stepCount;
    // Copy first, clear second: the snapshot takes the edges gathered since the last step, and the
    // live side keeps only what is held. In the other order every edge would be lost.
    keys = liveKeys;
    liveKeys.ClearEdges();
    // Each step's releases can be taken afresh through TakeKeyUp.
    keyUpTaken.fill(false);
    typed = std::move(liveTyped);
    // A moved-from string has unspecified contents, so it is emptied explicitly; otherwise old
    // text could turn up again.
    liveTyped.clear();
    mouse = liveMouse;
    liveMouse.ClearEdges();

    // Movement is measured only once an earlier step has recorded a real position. If the first
    // event puts the mouse at (300, 200), that step reports no movement; moving to (310, 200) then
    // gives (10, 0). Without the latch the first event would look like a jump.
    mouseDelta = mouseLatched ? liveMousePosition - mousePosition : Vec2{};
    mousePosition = liveMousePosition;
    if (mouseSeen)
        mouseLatched = true;
    mouseWheel = liveWheel;
    liveWheel = 0.0f;

    // Removed pads leave at the step boundary, before the copy, so the set of visible pads doesn't
    // change while a step is reading it.
    pads.erase(std::remove_if(pads.begin(), pads.end(), [](const Pad& p) { return p.Removed; }), pads.end());
    for (auto& p : pads) {
        p.Visible = true;
        p.step = p.live;
        p.live.ClearEdges();
        p.axes = p.liveAxes;
    }

    touches.clear();
    for (auto& r : liveTouches) {
        Touch t;
        t.FingerId = r.Id;
        t.Position = r.Position;
        // Began wins over a pending end and carries no movement, even if the finger has already
        // moved. The end waits in the record for the next step.
        if (r.BeganPending) {
            r.BeganPending = false;
            t.Phase = TouchPhase::Began;
        } else if (r.End) {
            // A touch leaves once its end has been seen; one that began and ended between two
            // steps shows Began in this step and its end in the next.
            t.DeltaPosition = r.Position - r.Reported;
            t.Phase = *r.End;
            r.Done = true;
        } else {
            // Several moves between two steps become one, measured from the last reported
            // position: 10 to 14 to 20 gives 10. Moving away and back to the same point counts as
            // Stationary.
            t.DeltaPosition = r.Position - r.Reported;
            t.Phase = t.DeltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        r.Reported = r.Position;
        touches.push_back(t);
    }
    liveTouches.erase(
        std::remove_if(liveTouches.begin(), liveTouches.end(), [](const TouchRecord& r) { return r.Done; }),
        liveTouches.end());

    // A negative, zero or non-finite dt becomes 0, so it can't push a smoothed axis the wrong way
    // or turn it into NaN.
    float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    for (auto& a : axisBindings) {
        // This reads the key snapshot, so it has to come after the copy above. Only keys are
        // smoothed; pad values are added at query time.
        float target = KeyAxisRaw(a.Binding);
        if (target == 0.0f) {
            a.Smoothed = MoveToward(a.Smoothed, 0.0f, kAxisGravity * step);
        } else {
            // Reversing snaps through zero so a change of direction answers at once.
            if (a.Smoothed != 0.0f && (a.Smoothed > 0.0f) != (target > 0.0f))
                a.Smoothed = 0.0f;
            // If the product came to 0.05, a held key would need 20 steps to go from 0 to 1.
            // Turning from 0.6 to the other side is reset to 0 first and gives -0.05 in that same
            // step.
            a.Smoothed = MoveToward(a.Smoothed, target, kAxisSensitivity * step);
        }
    }
}

// Held keys are not touched, so an axis whose key is still down starts climbing from zero again at
// the next BeginStep.
void Input::ResetAxes() {
    for (auto& a : axisBindings) a.Smoothed = 0.0f;
    mouseDelta = {};
    mouseWheel = 0.0f;
}

// Ends the edges and mouse motion for this step while held keys, pad axes and smoothed axes stay
// readable. Only the snapshot is cleared; events already waiting in the live state are kept for
// the next BeginStep.
void Input::EndStep() {
    keys.ClearEdges();
    mouse.ClearEdges();
    for (auto& p : pads) p.step.ClearEdges();
    mouseDelta = {};
    mouseWheel = 0.0f;
}

// ---- queries ----

bool Input::GetKey(Key key) const {
    return ValidKey(key) && keys.held[Index(key)];
}
bool Input::GetKeyDown(Key key) const {
    return ValidKey(key) && keys.down[Index(key)];
}
bool Input::GetKeyUp(Key key) const {
    return ValidKey(key) && keys.up[Index(key)];
}

// Hands a release to one caller per step: the first call returns true and later ones false.
// GetKeyUp takes no notice of this and goes on reporting the release.
bool Input::TakeKeyUp(Key key) const {
    if (!GetKeyUp(key) || keyUpTaken[Index(key)])
        return false;
    keyUpTaken[Index(key)] = true;
    return true;
}

// Looks at the keyboard only; mouse and pad buttons don't count.
bool Input::AnyKey() const {
    return std::any_of(keys.held.begin(), keys.held.end(), [](bool b) { return b; });
}

bool Input::AnyKeyDown() const {
    return std::any_of(keys.down.begin(), keys.down.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouse.held[button];
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouse.down[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouse.up[button];
}

// Runs the test on the pad with the given id, or with kAnyPad on each visible pad until one
// passes. With no matching pad the answer is false.
template <class F>
bool Input::AnyVisiblePad(int pad, F&& test) const {
    for (const auto& p : pads) {
        if (!p.Visible || (pad != kAnyPad && p.Id != pad))
            continue;
        if (test(p))
            return true;
    }
    return false;
}

bool Input::GetPadButton(int pad, PadButton button) const {
    if (!ValidPadButton(button))
        return false;
    return AnyVisiblePad(pad, [&](const Pad& p) { return p.step.held[Index(button)]; });
}

bool Input::GetPadButtonDown(int pad, PadButton button) const {
    if (!ValidPadButton(button))
        return false;
    return AnyVisiblePad(pad, [&](const Pad& p) { return p.step.down[Index(button)]; });
}

bool Input::GetPadButtonUp(int pad, PadButton button) const {
    if (!ValidPadButton(button))
        return false;
    return AnyVisiblePad(pad, [&](const Pad& p) { return p.step.up[Index(button)]; });
}

// Rescales what lies beyond the dead zone so the output starts at 0 instead of jumping: with a
// zone of 0.2, an input of 0.2 gives 0, 0.6 gives 0.5 and 1 gives 1. The sign is put back at the
// end.
float Input::ApplyDeadZone(float v) const {
    float a = std::fabs(v);
    if (a <= deadZone)
        return 0.0f;
    float r = std::min((a - deadZone) / (1.0f - deadZone), 1.0f);
    return v < 0.0f ? -r : r;
}

float Input::GetPadAxisRaw(int pad, PadAxis axis) const {
    if (!ValidPadAxis(axis))
        return 0.0f;
    float best = 0.0f;
    for (const auto& p : pads) {
        if (!p.Visible || (pad != kAnyPad && p.Id != pad))
            continue;
        // With kAnyPad the pad pushed furthest wins; values are not added, so two pads can't go
        // beyond 1.
        best = LargerMagnitude(best, p.axes[static_cast<size_t>(axis)]);
    }
    return best;
}

float Input::GetPadAxis(int pad, PadAxis axis) const {
    return ApplyDeadZone(GetPadAxisRaw(pad, axis));
}

// A non-finite value restores the default. The upper limit also keeps the divisor in ApplyDeadZone
// well above zero.
void Input::SetDeadZone(float dz) {
    // Below 0 means nothing; at 1 or more no stick could ever register.
    deadZone = std::isfinite(dz) ? std::clamp(dz, 0.0f, 0.95f) : kDefaultDeadZone;
}

std::vector<std::string> Input::GetJoystickNames() const {
    std::vector<std::string> names;
    for (const auto& p : pads) {
        if (p.Visible)
            names.push_back(p.Name);
    }
    return names;
}

// Follows the same order and the same filter as GetJoystickNames, so within a step entry i of both
// lists is the same pad.
std::vector<int> Input::PadIds() const {
    std::vector<int> ids;
    for (const auto& p : pads) {
        if (p.Visible)
            ids.push_back(p.Id);
    }
    return ids;
}

// Answers for the current step: a pad plugged in or removed since BeginStep shows its change at
// the next one.
bool Input::IsPadConnected(int id) const {
    return FindVisiblePad(id) != nullptr;
}

float Input::KeyAxisRaw(const AxisBinding& b) const {
    auto any = [this](const std::vector<Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [this](Key k) { return GetKey(k); });
    };
    // Opposite keys cancel to 0, and two keys on the same side still count as 1.
    return (any(b.Positive) ? 1.0f : 0.0f) - (any(b.Negative) ? 1.0f : 0.0f);
}

// Each pad offers the stronger of its stick and its direction buttons, and the strongest pad wins.
// A stick at 0.4 with the negative button held gives -1; both buttons together cancel and leave
// the stick in charge.
float Input::PadAxisValue(const AxisBinding& b) const {
    float best = 0.0f;
    for (const auto& p : pads) {
        if (!p.Visible)
            continue;
        float v = 0.0f;
        if (b.Stick) {
            v = ApplyDeadZone(p.axes[static_cast<size_t>(*b.Stick)]);
            if (b.InvertStick)
                v = -v;
        }
        float d = 0.0f;
        if (b.PadPositive && p.step.held[Index(*b.PadPositive)])
            d += 1.0f;
        if (b.PadNegative && p.step.held[Index(*b.PadNegative)])
            d -= 1.0f;
        best = LargerMagnitude(best, LargerMagnitude(v, d));
    }
    return best;
}

// Mouse axes are movement, not a position to glide toward, so they are returned raw. For the rest,
// keys are smoothed while the pad value applies at once, and the larger magnitude wins. Unknown
// names read as 0.
float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel")
        return GetAxisRaw(name);
    const NamedAxis* a = FindAxis(name);
    if (!a)
        return 0.0f;
    return LargerMagnitude(a->Smoothed, PadAxisValue(a->Binding));
}

float Input::GetAxisRaw(std::string_view name) const {
    // Dividing by the design scale makes the result independent of window size: at scale 2, 20
    // pixels count as 10 units before kMouseAxisScale is applied.
    if (name == "Mouse X")
        return mouseDelta.x / DesignScale() * kMouseAxisScale;
    // Negated, so movement toward smaller pixel y reads as positive.
    if (name == "Mouse Y")
        return -mouseDelta.y / DesignScale() * kMouseAxisScale;
    if (name == "Mouse ScrollWheel")
        return mouseWheel;
    const NamedAxis* a = FindAxis(name);
    if (!a)
        return 0.0f;
    return LargerMagnitude(KeyAxisRaw(a->Binding), PadAxisValue(a->Binding));
}

// True while at least one bound key, mouse button or pad button is held, on any pad. A name
// without a binding is simply not pressed.
bool Input::GetButton(std::string_view name) const {
    const ButtonBinding* b = FindButtonBinding(name);
    if (!b)
        return false;
    for (Key k : b->Keys) {
        if (GetKey(k))
            return true;
    }
    for (MouseButton m : b->MouseButtons) {
        if (GetMouseButton(m))
            return true;
    }
    for (PadButton p : b->PadButtons) {
        if (GetPadButton(kAnyPad, p))
            return true;
    }
    return false;
}

// Edges belong to the single inputs, not to the name: with Enter already held, pressing
// KeypadEnter reports Submit as down again.
bool Input::GetButtonDown(std::string_view name) const {
    const ButtonBinding* b = FindButtonBinding(name);
    if (!b)
        return false;
    for (Key k : b->Keys) {
        if (GetKeyDown(k))
            return true;
    }
    for (MouseButton m : b->MouseButtons) {
        if (GetMouseButtonDown(m))
            return true;
    }
    for (PadButton p : b->PadButtons) {
        if (GetPadButtonDown(kAnyPad, p))
            return true;
    }
    return false;
}

// Likewise, letting go of one of two held inputs reports up while GetButton is still true for the
// other.
bool Input::GetButtonUp(std::string_view name) const {
    const ButtonBinding* b = FindButtonBinding(name);
    if (!b)
        return false;
    for (Key k : b->Keys) {
        if (GetKeyUp(k))
            return true;
    }
    for (MouseButton m : b->MouseButtons) {
        if (GetMouseButtonUp(m))
            return true;
    }
    for (PadButton p : b->PadButtons) {
        if (GetPadButtonUp(kAnyPad, p))
            return true;
    }
    return false;
}

// ---- screen ----

void Input::SetScreenSize(int w, int h) {
    // Takes effect at once and not at BeginStep, so scaled mouse values read later in the same
    // step use the new size.
    if (!Admit(MakeInputEvent(InputEvent::Type::ScreenSize, 0, w, h)))
        return;
    // A minimised window can report 0; keep the scale finite.
    screenW = std::max(w, 1);
    screenH = std::max(h, 1);
}

// The smaller ratio wins, so the whole design area fits in the window: one twice as wide as the
// design but of equal height gives 1.
float Input::DesignScale() const {
    return std::min(static_cast<float>(screenW) / kDesignWidth, static_cast<float>(screenH) / kDesignHeight);
}

Vec2 Input::ScreenToDesign(Vec2 px) const {
    // Scales without an offset, so pixel (0, 0) stays the origin; at scale 2, (300, 200) becomes
    // (150, 100). The size is kept at 1 or more, so this never divides by zero.
    return px / DesignScale();
}

}  // namespace sortie::engine
