#pragma once
// Drains SDL's event queue into the engine's Input between simulation steps.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/sdl/GameControllers.h"

namespace sortie::sdl {

// SDL knows a touch screen: a device whose touches are window positions. Touch pads, which move
// a pointer, do not count.
bool TouchScreenAttached();

// Keyboard (keys and typed text), mouse, touch and game controller events go to Input; window
// events to callbacks. While Input wants text, SDL composes it from the keys, and Ctrl+V or
// Shift+Insert types the clipboard's text.
class EventPump {
public:
    EventPump(engine::Input& input, GameControllers& pads);

    // Starts or stops SDL's text input as Input wants it, then polls every pending event.
    void Pump();
    // One event; public so tests can push synthetic events through the same path.
    void Handle(const SDL_Event& event);

    // Key events to push into SDL's queue as their steps begin (--keys), in step order.
    void SetKeyScript(std::vector<engine::ScriptedKey> script);
    // Pushes the scripted events of `step` (counted from 1) into SDL's queue, for the next Pump
    // to take like any other; true when there were some.
    bool PushScriptedKeys(int64_t step);

    bool QuitRequested() const { return quitRequested; }
    void ClearQuit() { quitRequested = false; }

    // Window size in pixels: the scale of touch positions (SDL reports fingers as 0..1).
    void SetWindowSize(int w, int h);
    // Window size in the desktop's units, which mouse events use; on a HiDPI screen a unit is
    // several pixels. Until set, both sizes are taken as equal.
    void SetPointSize(int w, int h);
    // Mouse position in window pixels from one in desktop units.
    engine::Vec2 ToPixels(float x, float y) const;

    // Called when the window changed size (pixels).
    std::function<void(int w, int h)> OnResized;
    // Alt+Enter and F11.
    std::function<void()> OnToggleFullScreen;
    // The window gained (true) or lost (false) the keyboard focus.
    std::function<void(bool focused)> OnFocusChanged;
    // The GPU lost the renderer's textures (a device reset): they must be uploaded again.
    std::function<void()> OnRenderReset;

private:
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void PasteOn(const SDL_Keysym& keysym);
    void SyncTextInput();
    void HandleWindow(const SDL_WindowEvent& window);
    void HandleTouch(const SDL_TouchFingerEvent& finger, engine::TouchPhase phase);

    engine::Input& input;
    GameControllers& pads;
    int windowW = 1;
    int windowH = 1;
    int pointW = 0;
    int pointH = 0;
    bool quitRequested = false;
    std::vector<engine::ScriptedKey> keyScript;
    size_t nextScripted = 0;
};

}  // namespace sortie::sdl
