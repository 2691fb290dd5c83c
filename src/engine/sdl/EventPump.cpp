/*
 * Drains SDL's event queue and translates each event into calls on the engine's Input, with
 * controllers looked up through the pads object. Pump first matches SDL's text input to what the
 * game wants, then passes every queued event to Handle. Scripted keys go into the same queue, so
 * they take the path of real ones. Quit requests are kept as a flag, while resize, focus, full
 * screen and render resets go to optional callbacks. Mouse and touch positions are turned into
 * pixels with the sizes stored here.
 */
#include "engine/sdl/EventPump.h"

#include <utility>

#include "engine/sdl/KeyMap.h"

namespace sortie::sdl {

using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

bool TouchScreenAttached() {
    const int devices = SDL_GetNumTouchDevices();
    for (int i = 0; i < devices; ++i) {
        // Direct devices are touched on the picture itself; trackpads report other types and do
        // not count.
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT)
            return true;
    }
    return false;
}

EventPump::EventPump(engine::Input& input, GameControllers& pads) : input(input), pads(pads) {
    // A touch screen may be there before its first touch; one found later is noted then.
    if (TouchScreenAttached())
        input.SetTouchSupported(true);
}

void EventPump::SetWindowSize(int w, int h) {
    // Held at 1 or more, so a window reported with no size still gives usable dimensions.
    windowW = w > 0 ? w : 1;
    windowH = h > 0 ? h : 1;
    input.SetScreenSize(windowW, windowH);
}

void EventPump::SetPointSize(int w, int h) {
    // Zero means the size is unknown, and ToPixels then leaves coordinates unscaled.
    pointW = w > 0 ? w : 0;
    pointH = h > 0 ? h : 0;
}

Vec2 EventPump::ToPixels(float x, float y) const {
    // With a window 2560 pixels and 1280 points wide, x = 100 becomes 200.
    const float sx = pointW > 0 ? float(windowW) / float(pointW) : 1.0f;
    const float sy = pointH > 0 ? float(windowH) / float(pointH) : 1.0f;
    return Vec2(x * sx, y * sy);
}

void EventPump::SetKeyScript(std::vector<engine::ScriptedKey> script) {
    // The script must be sorted by Step: pushing stops at the first key that lies ahead, and
    // whatever follows it waits.
    keyScript = std::move(script);
    nextScripted = 0;
}

bool EventPump::PushScriptedKeys(int64_t step) {
    bool pushed = false;
    // Steps already gone by (a loop that skipped them) are pushed with the first one due.
    while (nextScripted < keyScript.size() && keyScript[nextScripted].Step <= step) {
        const engine::ScriptedKey& k = keyScript[nextScripted++];
        // Zeroed, so the key carries no modifiers and no repeat mark; HandleKey would drop a
        // repeat.
        SDL_Event event{};
        event.type = k.Down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.timestamp = SDL_GetTicks();
        event.key.state = k.Down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = ScancodeFromKey(k.Key);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        // The push stands left of the || so that it runs for every key, even after one has
        // succeeded.
        pushed = SDL_PushEvent(&event) == 1 || pushed;
    }
    return pushed;
}

void EventPump::Pump() {
    // Done before polling, so this batch is read with the text mode the game last asked for.
    SyncTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

void EventPump::SyncTextInput() {
    // Composing text only while a field wants it keeps an input method from taking the game's
    // keys in flight.
    const bool wanted = input.TextInputWanted();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE))
        return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (OnRenderReset)
                OnRenderReset();
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(event.key, false);
            break;
        case SDL_TEXTINPUT:
            // Text left over from before the field let go is nobody's.
            if (input.TextInputWanted())
                input.OnTextInput(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            input.OnMouseMove(ToPixels(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto b = MouseButtonFromSdl(event.button.button)) {
                // The position goes first, so the button change is registered where it happened
                // and not at the last motion event.
                input.OnMouseMove(ToPixels(float(event.button.x), float(event.button.y)));
                input.OnMouseButton(*b, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it gives one direction on all
            // systems.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            input.OnMouseWheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
            HandleTouch(event.tfinger, TouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
            HandleTouch(event.tfinger, TouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            HandleTouch(event.tfinger, TouchPhase::Ended);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, but for removal, buttons and axes it is
            // the instance id. Input therefore gets the id that OnDeviceAdded returns.
            if (auto added = pads.OnDeviceAdded(event.cdevice.which))
                input.OnPadAdded(added->PadId, added->Name);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto id = pads.OnDeviceRemoved(event.cdevice.which))
                input.OnPadRemoved(*id);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Input from a controller that is not open is dropped, so no button arrives for a pad
            // the game was not told about.
            if (!pads.IsOpen(event.cbutton.which))
                break;
            if (auto b = PadButtonFromSdl(event.cbutton.button)) {
                input.OnPadButton(int(event.cbutton.which), *b, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!pads.IsOpen(event.caxis.which))
                break;
            if (auto a = PadAxisFromSdl(event.caxis.axis)) {
                input.OnPadAxis(int(event.caxis.which), *a, PadAxisValue(*a, event.caxis.value));
            }
            break;
        default:
            break;
    }
}

void EventPump::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    // Input sees one press per hold; the system's auto-repeat is left out.
    if (key.repeat != 0)
        return;
    Key k = KeyFromScancode(key.keysym.scancode);
    if (down && OnToggleFullScreen) {
        // The toggling press is swallowed, so Enter does not also act in the game. Its release
        // still reaches OnKeyUp, and so does the earlier press of Alt itself.
        bool altEnter = (k == Key::Enter || k == Key::KeypadEnter) && (key.keysym.mod & KMOD_ALT) != 0;
        if (altEnter || k == Key::F11) {
            OnToggleFullScreen();
            return;
        }
    }
    if (k == Key::Unknown)
        return;
    // The pasted text arrives before the key press that caused it.
    if (down && input.TextInputWanted())
        PasteOn(key.keysym);
    if (down) {
        input.OnKeyDown(k);
    } else {
        input.OnKeyUp(k);
    }
}

void EventPump::PasteOn(const SDL_Keysym& keysym) {
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    // Ctrl+V by the letter the layout puts there; Shift+Insert as on older desktops.
    const bool paste =
        (ctrl && !shift && keysym.sym == SDLK_v) || (shift && !ctrl && keysym.sym == SDLK_INSERT);
    if (!paste || SDL_HasClipboardText() != SDL_TRUE)
        return;
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return;
    // The field takes it as typing, so it is replayed like typing too.
    input.OnTextInput(text);
    // SDL allocates the clipboard copy and leaves it to the caller to free.
    SDL_free(text);
}

void EventPump::HandleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL reports desktop units; the handler gives the pixel size where they differ.
            SetPointSize(window.data1, window.data2);
            // Both sizes are now equal, so mouse positions pass unscaled unless a different window
            // size is set afterwards. The callback gets the stored values, which are at least 1.
            SetWindowSize(window.data1, window.data2);
            if (OnResized)
                OnResized(windowW, windowH);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has focus never reach us.
            input.ReleaseAll();
            if (OnFocusChanged)
                OnFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (OnFocusChanged)
                OnFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested = true;
            break;
        default:
            break;
    }
}

void EventPump::HandleTouch(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    input.SetTouchSupported(true);
    // SDL gives finger positions as fractions of the window, so ToPixels is not used: 0.5 in a
    // window 1920 wide is pixel 960.
    Vec2 px(finger.x * float(windowW), finger.y * float(windowH));
    input.OnTouch(int64_t(finger.fingerId), int(phase), px);
}

}  // namespace sortie::sdl
