/*
 * Feeds SDL events to EventPump and checks what the game then reads from Input. Events arrive
 * either through SDL's queue, which Pump drains, or built by hand and given straight to Handle. In
 * both cases the tests call BeginStep to latch what has arrived before they read it. The pad tests
 * drive a virtual SDL joystick, so a press passes through SDL's controller mapping, the pump and
 * GameControllers on its way to Input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/GameControllers.h"
#include "engine/sdl/KeyMap.h"
#include "game/input/GamePadController.h"

namespace sortie::sdl {
namespace {

using engine::Input;
using engine::Key;
using engine::PadAxis;
using engine::PadButton;

// These counts match the mapping string in SetUp, which uses b0 to b14 and a0 to a5.
constexpr int kVirtualButtons = 15;
constexpr int kVirtualAxes = 6;

// A virtual joystick with a controller mapping, attached for one test.
class VirtualPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = kVirtualAxes;
        desc.nbuttons = kVirtualButtons;
        desc.name = "Sortie Test Pad";
        // SDL takes a plain function pointer here, so the lambda cannot capture the fixture and
        // leaves the two motor strengths in the static lastRumble.
        desc.Rumble = [](void*, Uint16 low, Uint16 high) {
            lastRumble = {low, high};
            return 0;
        };
        int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // A mapping is looked up by GUID, and the GUID can be read only once the device is
        // attached, so the mapping is put together here rather than kept as a constant.
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        std::string mapping =
            std::string(guid) +
            ",Sortie Test Pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
            "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
            "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5";
        // SDL returns 1 for a new mapping, 0 for one that was replaced and -1 on failure. A later
        // test finds the mapping of an earlier one or not, and both results pass.
        ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
        deviceIndex = index;
    }

    void TearDown() override {
        // The controllers are closed while their joystick and the SDL subsystem still exist;
        // detaching or quitting first would leave the pads holding handles to something already
        // gone.
        pads.CloseAll();
        SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Delivers what SDL queued and latches it into a step.
    void Step() {
        // The order matters: SDL first turns the virtual joystick's state into queued events, the
        // pump then hands them to Input, and BeginStep makes them readable. A button set after the
        // update would wait for the next step.
        SDL_GameControllerUpdate();
        pump.Pump();
        input.BeginStep();
    }

    // Finds the open joystick by its instance id, so a test must run Step and store padId before
    // it calls this. The pointer is what the SDL_JoystickSetVirtual calls need.
    SDL_Joystick* Joystick() {
        EXPECT_EQ(pads.Count(), 1u);
        return SDL_JoystickFromInstanceID(padId);
    }

    // Static, so it keeps its value from one test to the next; a test that reads it sets it first.
    static inline std::pair<Uint16, Uint16> lastRumble{0, 0};
    int deviceIndex = -1;
    // SDL's instance id, which differs from deviceIndex: the index is a position in the device
    // list, the id belongs to one connection. Tests fill it in from Input after the first Step.
    int padId = -1;
    Input input;
    GameControllers pads;
    // Built from input and pads, so it has to stay below them in the member order.
    EventPump pump{input, pads};
};

TEST_F(VirtualPadTest, ControllerArrivesWithItsNameAndButtonsAndLeaves) {
    Step();
    ASSERT_EQ(input.GetJoystickNames(), std::vector<std::string>{"Sortie Test Pad"});
    ASSERT_EQ(input.PadIds().size(), 1u);
    padId = input.PadIds()[0];
    SDL_Joystick* joy = Joystick();
    ASSERT_NE(joy, nullptr);

    struct Case {
        int sdlButton;
        PadButton button;
    };
    // The first number is the raw button from the mapping string: 9 is leftshoulder:b9 and must
    // arrive as PadButton::LeftShoulder.
    const Case cases[] = {{0, PadButton::A},
                          {1, PadButton::B},
                          {3, PadButton::Y},
                          {6, PadButton::Start},
                          {9, PadButton::LeftShoulder},
                          {11, PadButton::DPadUp},
                          {14, PadButton::DPadRight}};
    for (const Case& c : cases) {
        // Closes the step before the button changes, so the press shows as new in the next step
        // and the release in the one after it.
        input.EndStep();
        SDL_JoystickSetVirtualButton(joy, c.sdlButton, SDL_PRESSED);
        Step();
        EXPECT_TRUE(input.GetPadButtonDown(padId, c.button)) << c.sdlButton;
        EXPECT_TRUE(input.GetPadButton(Input::kAnyPad, c.button)) << c.sdlButton;
        input.EndStep();
        SDL_JoystickSetVirtualButton(joy, c.sdlButton, SDL_RELEASED);
        Step();
        EXPECT_TRUE(input.GetPadButtonUp(padId, c.button)) << c.sdlButton;
        EXPECT_FALSE(input.GetPadButton(padId, c.button)) << c.sdlButton;
    }

    input.EndStep();
    // The removal travels the same way as a press: SDL queues it, and the name and the open
    // controller disappear in the Step that pumps it.
    SDL_JoystickDetachVirtual(deviceIndex);
    Step();
    EXPECT_TRUE(input.GetJoystickNames().empty());
    EXPECT_EQ(pads.Count(), 0u);
}

// The game's pad reader on a real SDL controller: a held button reports one press until it is
// released, and a press and release between two steps still counts once.
TEST_F(VirtualPadTest, GamePadReaderLatchesPressesOfARealController) {
    Step();
    ASSERT_EQ(input.PadIds().size(), 1u);
    padId = input.PadIds()[0];
    SDL_Joystick* joy = Joystick();
    ASSERT_NE(joy, nullptr);
    sortie::GamePadController reader{input};
    EXPECT_TRUE(reader.IsConnected());

    // Plays one game frame. The reader updates on the outgoing step, then that step ends, the
    // button changes and a new step is latched, so the Pop calls that follow look at the new step.
    // A negative button number changes nothing, which is how a frame with A still held is made.
    const auto frame = [&](int sdlButton, Uint8 state) {
        reader.Update();
        input.EndStep();
        if (sdlButton >= 0)
            SDL_JoystickSetVirtualButton(joy, sdlButton, state);
        Step();
    };
    frame(0, SDL_PRESSED);  // A is "Fire1"
    EXPECT_TRUE(reader.PopA());
    EXPECT_FALSE(reader.PopA());  // the same press
    frame(-1, 0);
    EXPECT_FALSE(reader.PopA());  // still held
    frame(0, SDL_RELEASED);
    EXPECT_FALSE(reader.PopA());
    frame(0, SDL_PRESSED);
    EXPECT_TRUE(reader.PopA());  // pressed again

    frame(0, SDL_RELEASED);
    reader.Update();
    input.EndStep();
    SDL_JoystickSetVirtualButton(joy, 1, SDL_PRESSED);  // B is "Fire2", tapped between two steps
    // Updates and pumps between the two changes so that the press becomes an event of its own. The
    // virtual joystick keeps only its current state, so without this the release would overwrite
    // the press and SDL would see no change.
    SDL_GameControllerUpdate();
    pump.Pump();
    SDL_JoystickSetVirtualButton(joy, 1, SDL_RELEASED);
    Step();
    EXPECT_TRUE(reader.PopB());
    EXPECT_FALSE(reader.PopB());
}

TEST_F(VirtualPadTest, SticksAndTriggersKeepTheirRangeAndDirection) {
    Step();
    ASSERT_EQ(input.PadIds().size(), 1u);
    padId = input.PadIds()[0];
    SDL_Joystick* joy = Joystick();
    ASSERT_NE(joy, nullptr);

    struct Case {
        int sdlAxis;
        Sint16 raw;  // joystick reading; SDL maps a trigger's full range onto 0..32767
        PadAxis axis;
        float expected;
    };
    const Case cases[] = {{0, 32767, PadAxis::LeftX, 1.0f},        {0, -32768, PadAxis::LeftX, -1.0f},
                          {1, 32767, PadAxis::LeftY, 1.0f},        {3, -16384, PadAxis::RightY, -0.5f},
                          {5, 32767, PadAxis::TriggerRight, 1.0f}, {4, -32768, PadAxis::TriggerLeft, 0.0f}};
    // Each case leaves its axis where it put it, but the next one reads only the axis it has just
    // set. For example, raw -16384 on axis 3 is half of the negative range and must read about
    // -0.5.
    for (const Case& c : cases) {
        input.EndStep();
        SDL_JoystickSetVirtualAxis(joy, c.sdlAxis, c.raw);
        Step();
        // The tolerance allows for the uneven range of a signed 16-bit value: -16384 / 32767 is
        // -0.50002, while -16384 / 32768 is exactly -0.5.
        EXPECT_NEAR(input.GetPadAxisRaw(padId, c.axis), c.expected, 0.001f) << c.sdlAxis << " " << c.raw;
    }
}

TEST_F(VirtualPadTest, VibrationReachesTheControllerScaledToItsRange) {
    Step();
    ASSERT_EQ(pads.Count(), 1u);
    lastRumble = {0, 0};
    EXPECT_TRUE(pads.Rumble(1.0f, 0.5f, 200));
    EXPECT_EQ(lastRumble.first, 65535);
    // Half strength is 0.5 * 65535 = 32767.5, which must come out rounded up to 32768 rather than
    // cut to 32767.
    EXPECT_EQ(lastRumble.second, 32768);
    // Strengths outside 0 to 1 are clamped before they are scaled: -3 gives 0 and 7 gives 65535,
    // with no wrap-around in the 16-bit value.
    EXPECT_TRUE(pads.Rumble(-3.0f, 7.0f, 200));
    EXPECT_EQ(lastRumble.first, 0);
    EXPECT_EQ(lastRumble.second, 65535);
}

// Scripted keys go into SDL's queue as their step begins and come out of it like a player's:
// a press shows in the step it was scripted for, and only then.
TEST(EventPumpTest, ScriptedKeysComeThroughSdlsQueueAtTheirSteps) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    // Drains whatever SDL queued while starting, so that the steps below see scripted keys alone.
    pump.Pump();
    // Each entry holds the step, the key and whether it goes down. Two entries may share a step,
    // as Down and B do in step 2.
    pump.SetKeyScript({{2, Key::Down, true}, {2, Key::B, true}, {3, Key::B, false}, {5, Key::Down, false}});
    struct Seen {
        bool DownHeld, DownUp, BDown, BUp;
    };
    const Seen want[] = {
        {false, false, false, false},  // step 1
        {true, false, true, false},    // 2: both pressed
        {true, false, false, true},    // 3: B let go
        {true, false, false, false},   // 4
        {false, true, false, false},   // 5: Down let go
    };
    for (int64_t step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        const bool pushed = pump.PushScriptedKeys(step);
        EXPECT_EQ(pushed, step == 2 || step == 3 || step == 5);
        // Nothing reaches the game until the queue is pumped.
        if (pushed) {
            // This extra step runs between the push and the pump. In step 2, B is already in SDL's
            // queue, yet Input must not report it.
            input.BeginStep();
            EXPECT_FALSE(input.GetKeyDown(Key::B) || input.GetKeyUp(Key::B) || input.GetKeyUp(Key::Down));
            input.EndStep();
        }
        pump.Pump();
        input.BeginStep();
        const Seen& w = want[step - 1];
        EXPECT_EQ(input.GetKey(Key::Down), w.DownHeld);
        EXPECT_EQ(input.GetKeyUp(Key::Down), w.DownUp);
        EXPECT_EQ(input.GetKeyDown(Key::B), w.BDown);
        EXPECT_EQ(input.GetKeyUp(Key::B), w.BUp);
        input.EndStep();
    }
    // Step 100 lies past the last entry, and everything before it has been played, so there is
    // nothing left to push.
    EXPECT_FALSE(pump.PushScriptedKeys(100)) << "a script is played once";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Every key the game knows has its scancode, and back.
TEST(EventPumpTest, EveryKeyHasItsScancode) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        SCOPED_TRACE(engine::ToString(key));
        const SDL_Scancode code = ScancodeFromKey(key);
        EXPECT_NE(code, SDL_SCANCODE_UNKNOWN);
        // The way back also catches two keys sharing a scancode, since the reverse look-up can
        // return only one of them.
        EXPECT_EQ(KeyFromScancode(code), key);
    }
    EXPECT_EQ(ScancodeFromKey(Key::Unknown), SDL_SCANCODE_UNKNOWN);
}

// Passes hand-made events to Handle and latches them all with a single BeginStep, so the checks
// also show how several events within one step combine.
TEST(EventPumpTest, KeysMouseAndTouchReachInput) {
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    pump.SetWindowSize(1280, 720);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    pump.Handle(key);
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    pump.Handle(key);
    // Left goes down and up within the same step, so it must report both edges and yet not be
    // held, while Space stays held.
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    key.type = SDL_KEYUP;
    pump.Handle(key);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    pump.Handle(motion);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    // The click carries its own position, which replaces that of the earlier motion: the mouse
    // ends at 310, 205 and not at 300, 200.
    click.button.x = 310;
    click.button.y = 205;
    pump.Handle(click);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // SDL gives touch positions as fractions of the window, so 0.5 of 1280 is 640 and 0.25 of 720
    // is 180.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    pump.Handle(finger);

    // Typed text counts only while a text field wants it.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "stray", sizeof text.text.text);
    pump.Handle(text);
    // Text is accepted or dropped when it is handled, not when the step begins: "stray" came
    // before this call and is lost, although both texts fall into the same step.
    input.WantTextInput(true);
    SDL_strlcpy(text.text.text, "Jörg", sizeof text.text.text);
    pump.Handle(text);

    input.BeginStep();
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_EQ(input.MousePosition(), engine::Vec2(310, 205));
    EXPECT_TRUE(input.GetMouseButtonDown(engine::MouseButton::Right));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].FingerId, 7);
    EXPECT_EQ(input.Touches()[0].Position, engine::Vec2(640, 180));
    EXPECT_EQ(input.Touches()[0].Phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.TypedText(), "Jörg");
    EXPECT_FALSE(pump.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    // Read from the pump without a BeginStep, since a quit request is not part of Input's stepped
    // state.
    EXPECT_TRUE(pump.QuitRequested());
}

// While a text field has the keyboard SDL composes text, and Ctrl+V or Shift+Insert types the
// clipboard; with no field nothing is composed and the same keys are only keys.
TEST(EventPumpTest, TextInputAndPastingFollowWhatInputWants) {
    // The clipboard and text input belong to SDL's video subsystem, so this test needs it although
    // it opens no window.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("/home/pilot/Sync"), 0) << SDL_GetError();
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    // Sends a key down and up and latches them as one step. TypedText then holds that step's text
    // alone, which is why "V alone" can expect nothing right after a paste.
    const auto press = [&](SDL_Scancode code, SDL_Keycode sym, Uint16 mod) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = code;
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        pump.Handle(key);
        key.type = SDL_KEYUP;
        pump.Handle(key);
        input.BeginStep();
    };
    // SDL may switch text input on by itself when video starts; the pump has to bring it into line
    // with Input, which wants none yet.
    pump.Pump();
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no composing";
    // With no field waiting, Ctrl+V still arrives as the key V but types nothing.
    press(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL);
    EXPECT_TRUE(input.GetKeyDown(Key::V));
    EXPECT_EQ(input.TypedText(), "");

    input.WantTextInput(true);
    pump.Pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    struct Case {
        const char* Name;
        SDL_Scancode Code;
        SDL_Keycode Sym;
        Uint16 Mod;
        const char* Typed;
    } cases[] = {
        {"Ctrl+V", SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL, "/home/pilot/Sync"},
        {"Shift+Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_RSHIFT, "/home/pilot/Sync"},
        {"V alone", SDL_SCANCODE_V, SDLK_v, KMOD_NONE, ""},
        {"Ctrl+Shift+V", SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL | KMOD_LSHIFT, ""},
        {"Insert alone", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Extra modifiers matter: Ctrl+V pastes, but Ctrl+Shift+V does not. The Shift+Insert case
        // uses the right Shift and Ctrl+V the left Ctrl.
        press(c.Code, c.Sym, c.Mod);
        EXPECT_EQ(input.TypedText(), c.Typed);
    }

    input.WantTextInput(false);
    pump.Pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(EventPumpTest, WindowShortcutsAndRenderResetsGoToTheirCallbacks) {
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    int toggles = 0;
    pump.OnToggleFullScreen = [&] { ++toggles; };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    pump.Handle(key);
    key.key.keysym.scancode = SDL_SCANCODE_F11;
    key.key.keysym.mod = KMOD_NONE;
    pump.Handle(key);
    // The same key as the first event but without Alt, so it goes to the game as Enter instead of
    // toggling. That leaves two toggles from three presses.
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    pump.Handle(key);
    int resets = 0;
    pump.OnRenderReset = [&] { ++resets; };
    // SDL reports lost render targets and a lost device as separate events; both must reach the
    // one callback.
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event reset{};
        reset.type = type;
        pump.Handle(reset);
    }
    EXPECT_EQ(resets, 2);
    input.BeginStep();
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(input.GetKeyDown(Key::F11));
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
}

}  // namespace
}  // namespace sortie::sdl

namespace sortie::sdl {
namespace {

TEST(EventPumpTest, MousePositionsAreScaledToPixelsOnAHighDensityScreen) {
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    // A 1280 x 720 window of 2560 x 1440 pixels.
    pump.SetPointSize(1280, 720);
    // Mouse events come in window points and are scaled by pixels over points: 300 * 2560 / 1280 =
    // 600 and 200 * 1440 / 720 = 400.
    pump.SetWindowSize(2560, 1440);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 200;
    pump.Handle(motion);
    input.BeginStep();
    EXPECT_EQ(input.MousePosition(), engine::Vec2(600, 400));
    input.EndStep();

    // A resize reports desktop units; the handler puts the pixel size back.
    pump.OnResized = [&](int, int) { pump.SetWindowSize(2000, 1000); };
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    // The event makes 1000 x 500 the new point size, and the callback then sets 2000 x 1000
    // pixels. The click at 250, 100 therefore lands at 500, 200; keeping the old point size would
    // give other numbers.
    pump.Handle(resize);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 250;
    click.button.y = 100;
    pump.Handle(click);
    input.BeginStep();
    EXPECT_EQ(input.MousePosition(), engine::Vec2(500, 200));
    EXPECT_EQ(input.ScreenWidth(), 2000);
}

TEST(EventPumpTest, FocusChangesReachTheirCallbackAndLosingFocusReleasesKeys) {
    Input input;
    GameControllers pads;
    EventPump pump(input, pads);
    std::vector<bool> seen;
    pump.OnFocusChanged = [&](bool focused) { seen.push_back(focused); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_B;
    pump.Handle(key);
    // Latches B as held in a finished step, so that losing focus has a key to release.
    input.BeginStep();
    input.EndStep();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    for (Uint8 e : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        focus.window.event = e;
        pump.Handle(focus);
    }
    input.BeginStep();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // Regaining focus does not bring the key back; it stays up until SDL reports a new press.
    EXPECT_FALSE(input.GetKey(Key::B));
}

}  // namespace
}  // namespace sortie::sdl
