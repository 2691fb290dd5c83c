/*
 * Drives the input state the way a platform layer would: events are queued through the On...
 * calls, BeginStep makes them visible, the getters are read, and EndStep closes the step. The
 * tests pin down that order for keys, mouse, touch, pads and typed text, and then the values built
 * on top: named axes and buttons, dead zone, smoothing and design units. Most are tables of cases
 * that use a fresh Input per case, so no held key or pad leaks from one case into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace sortie::engine {
namespace {

// Held is the state once all events before the step are applied, while Down and Up are the edges
// among those events. All three can be true together.
struct Expect {
    bool Held, Down, Up;
};

// One control of one device, driven and read through its own calls.
struct Device {
    std::string Name;
    std::function<void(Input&, bool)> Set;
    // Must return held, down and up in the order of Expect's fields.
    std::function<Expect(const Input&)> Read;
};

// The same edge rules are run against a key, a mouse button, a pad button and a named button. Pad
// id 7 must match the pad the test connects, and "named" presses A because Fire1 is bound to it by
// default.
std::vector<Device> Devices() {
    return {
        {"key", [](Input& in, bool d) { d ? in.OnKeyDown(Key::B) : in.OnKeyUp(Key::B); },
         [](const Input& in) {
             return Expect{in.GetKey(Key::B), in.GetKeyDown(Key::B), in.GetKeyUp(Key::B)};
         }},
        {"mouse", [](Input& in, bool d) { in.OnMouseButton(MouseButton::Right, d); },
         [](const Input& in) {
             // Reading goes by number, where 1 is the button that was pressed as
             // MouseButton::Right.
             return Expect{in.GetMouseButton(1), in.GetMouseButtonDown(1), in.GetMouseButtonUp(1)};
         }},
        {"pad", [](Input& in, bool d) { in.OnPadButton(7, PadButton::X, d); },
         [](const Input& in) {
             return Expect{in.GetPadButton(7, PadButton::X), in.GetPadButtonDown(7, PadButton::X),
                           in.GetPadButtonUp(7, PadButton::X)};
         }},
        {"named", [](Input& in, bool d) { in.OnPadButton(7, PadButton::A, d); },
         [](const Input& in) {
             return Expect{in.GetButton("Fire1"), in.GetButtonDown("Fire1"), in.GetButtonUp("Fire1")};
         }},
    };
}

// Each string is the events between two steps ('d' press, 'u' release), followed by what that
// step must see.
struct EdgeCase {
    const char* Name;
    std::vector<std::pair<std::string, Expect>> Steps;
};

// Edges are collected, not derived from comparing the held state of two steps. "du" ends released,
// as it began, yet shows Down and Up; "ud" on a held control ends held and also shows both.
// Comparing states alone would miss the two cases. A second "d" while held is not an edge, and
// neither is a "u" with nothing pressed.
TEST(InputTest, EdgesAreSeenByExactlyOneStep) {
    const std::vector<EdgeCase> cases = {
        {"press, hold, release",
         {{"d", {true, true, false}},
          {"", {true, false, false}},
          {"", {true, false, false}},
          {"u", {false, false, true}},
          {"", {false, false, false}}}},
        {"tap between two steps", {{"du", {false, true, true}}, {"", {false, false, false}}}},
        {"release and press again between steps",
         {{"d", {true, true, false}}, {"ud", {true, true, true}}, {"", {true, false, false}}}},
        {"repeated press while held gives no new edge",
         {{"d", {true, true, false}}, {"d", {true, false, false}}}},
        {"release without press", {{"u", {false, false, false}}}},
    };
    for (const Device& dev : Devices()) {
        for (const EdgeCase& c : cases) {
            Input in;
            in.OnPadAdded(7, "Pad");
            // An empty step first, so the pad is already connected when the first event of the
            // case arrives.
            in.BeginStep();
            in.EndStep();
            int step = 0;
            for (const auto& [events, expect] : c.Steps) {
                // Any letter other than 'd' counts as a release.
                for (char e : events) dev.Set(in, e == 'd');
                in.BeginStep();
                Expect got = dev.Read(in);
                SCOPED_TRACE(dev.Name + ": " + c.Name + ", step " + std::to_string(step));
                EXPECT_EQ(got.Held, expect.Held);
                EXPECT_EQ(got.Down, expect.Down);
                EXPECT_EQ(got.Up, expect.Up);
                in.EndStep();
                // Read again with the step closed: the held state may stay, but the edges must be
                // gone.
                Expect after = dev.Read(in);
                EXPECT_FALSE(after.Down || after.Up) << "edges must not outlive their step";
                ++step;
            }
        }
    }
}

// Events that arrive while a step runs are held back, so all code within one step sees the same
// input. Key, mouse position and pad list are checked before and after the next BeginStep.
TEST(InputTest, EventsDuringAStepWaitForTheNext) {
    Input in;
    in.BeginStep();
    in.OnKeyDown(Key::Space);
    in.OnMouseMove({100, 200});
    in.OnPadAdded(3, "Late pad");
    EXPECT_FALSE(in.GetKey(Key::Space));
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_EQ(in.MousePosition(), Vec2{});
    EXPECT_TRUE(in.GetJoystickNames().empty());
    in.EndStep();
    in.BeginStep();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.AnyKeyDown());
    EXPECT_EQ(in.MousePosition(), (Vec2{100, 200}));
    EXPECT_EQ(in.GetJoystickNames(), std::vector<std::string>{"Late pad"});
}

// Typed text arrives with the step after it was typed, whole, and only that step sees it; a
// recorded run plays it back the same way.
TEST(InputTest, TypedTextBelongsToTheNextStep) {
    Input in;
    std::vector<InputEvent> seen;
    in.SetEventObserver([&](const InputEvent& e) { seen.push_back(e); });
    in.BeginStep();
    // Two pieces typed within one step are joined in order, and the empty one adds nothing. The
    // running step still reads no text.
    in.OnTextInput("Jö");
    in.OnTextInput("rg");
    in.OnTextInput("");
    EXPECT_EQ(in.TypedText(), "");
    in.BeginStep();
    EXPECT_EQ(in.TypedText(), "Jörg");
    in.BeginStep();
    EXPECT_EQ(in.TypedText(), "");

    Input replayed;
    // The observer's events are enough to rebuild the input: injected into a new Input, they give
    // the same text at its first step.
    for (const InputEvent& e : seen) replayed.Inject(e);
    replayed.BeginStep();
    EXPECT_EQ(replayed.TypedText(), "Jörg");
}

// Taking a release uses it up for later takers in the same step, so one Escape can't be acted on
// twice. GetKeyUp isn't affected, and a key that was not released has nothing to take.
TEST(InputTest, AKeysReleaseIsTakenOncePerStep) {
    Input in;
    in.OnKeyDown(Key::Escape);
    in.OnKeyUp(Key::Escape);
    in.BeginStep();
    EXPECT_TRUE(in.TakeKeyUp(Key::Escape));
    EXPECT_FALSE(in.TakeKeyUp(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape)) << "plain readers still see it";
    EXPECT_FALSE(in.TakeKeyUp(Key::Enter));
    // Sent while the step still runs, so it belongs to the next one, where the release can be
    // taken afresh.
    in.OnKeyDown(Key::Escape);
    in.OnKeyUp(Key::Escape);
    in.BeginStep();
    EXPECT_TRUE(in.TakeKeyUp(Key::Escape)) << "the next release is another";
}

// Opposite keys add up to 0, even when one is an arrow and the other a letter. Stick Y is negative
// when pushed up, so it is flipped for Vertical. Key and stick on the same axis are not added:
// Left gives -1 and a stick at 0.5 gives about 0.38, and the one with the larger magnitude wins,
// so the result is -1.
TEST(InputTest, NamedAxesFromKeysAndPad) {
    struct Case {
        const char* Name;
        std::vector<Key> Keys;
        std::vector<std::pair<PadAxis, float>> Axes;
        std::vector<PadButton> Buttons;
        float Horizontal, Vertical;
    };
    // Taken from the class so that the stick case follows the default: a raw 0.6 gives 0.6 less
    // the dead zone, divided by the range that is left.
    const float dz = Input::kDefaultDeadZone;
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}, 0, 0},
        {"right arrow", {Key::Right}, {}, {}, 1, 0},
        {"A", {Key::A}, {}, {}, -1, 0},
        {"left and right cancel", {Key::Left, Key::Right}, {}, {}, 0, 0},
        {"W and down cancel", {Key::W, Key::Down}, {}, {}, 0, 0},
        {"up arrow and D", {Key::Up, Key::D}, {}, {}, 1, 1},
        {"S", {Key::S}, {}, {}, 0, -1},
        {"stick pushed up is positive", {}, {{PadAxis::LeftY, -1.0f}}, {}, 0, 1},
        {"stick right, past the dead zone", {}, {{PadAxis::LeftX, 0.6f}}, {}, (0.6f - dz) / (1 - dz), 0},
        {"stick inside the dead zone", {}, {{PadAxis::LeftX, 0.15f}, {PadAxis::LeftY, -0.18f}}, {}, 0, 0},
        {"right stick is not steering", {}, {{PadAxis::RightX, 1.0f}}, {}, 0, 0},
        {"d-pad", {}, {}, {PadButton::DPadLeft, PadButton::DPadDown}, -1, -1},
        {"the larger of key and stick", {Key::Left}, {{PadAxis::LeftX, 0.5f}}, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Input in;
        in.OnPadAdded(1, "Pad");
        for (Key k : c.Keys) in.OnKeyDown(k);
        for (auto [a, v] : c.Axes) in.OnPadAxis(1, a, v);
        for (PadButton b : c.Buttons) in.OnPadButton(1, b, true);
        in.BeginStep();
        EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), c.Horizontal);
        EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), c.Vertical);
    }
}

// A held key moves the axis by 3 per second, so a step of 0.1 s adds 0.3, while the raw axis jumps
// straight to 1.
TEST(InputTest, KeyboardAxisIsSmoothedAndSnapsOnReversal) {
    Input in;
    in.OnKeyDown(Key::Right);
    in.BeginStep(0.1f);
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1.0f);
    in.EndStep();
    // Three more steps go 0.6, 0.9 and then 1, where the value is capped.
    for (int i = 0; i < 3; ++i) {
        in.BeginStep(0.1f);
        in.EndStep();
    }
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
    in.OnKeyUp(Key::Right);
    in.BeginStep(0.1f);
    // Releasing falls back at the same rate, from 1 to 0.7.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.7f, 1e-6f);
    in.EndStep();
    in.OnKeyDown(Key::Left);
    in.BeginStep(0.1f);
    // Without the snap, 0.7 would only drop to 0.4 and the player would keep moving right after
    // pressing left.
    EXPECT_NEAR(in.GetAxis("Horizontal"), -0.3f, 1e-6f) << "reversing starts from zero";
}

// The reset clears smoothed key axes, mouse motion and wheel at once, within the running step. It
// does not touch the keys themselves.
TEST(InputTest, ResetAxesPutsEveryAxisAtRestForTheStep) {
    Input in;
    in.OnKeyDown(Key::Right);
    in.OnMouseMove({500, 500});
    in.BeginStep(0.1f);
    // This first step sets the starting mouse position and takes the key axis to 0.3; the second
    // step brings it to 0.6 and adds real mouse motion.
    in.EndStep();
    in.OnMouseMove({530, 480});
    in.OnMouseWheel(1);
    in.BeginStep(0.1f);
    ASSERT_NEAR(in.GetAxis("Horizontal"), 0.6f, 1e-6f);
    ASSERT_GT(in.GetAxis("Mouse X"), 0.0f);
    in.ResetAxes();
    for (const char* axis : {"Horizontal", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_FLOAT_EQ(in.GetAxis(axis), 0.0f) << axis;
    // The key is still held: its axis builds up again from rest.
    EXPECT_TRUE(in.GetKey(Key::Right));
    in.EndStep();
    in.BeginStep(0.1f);
    // 0.3 and not 0.9 shows that the reset cleared the smoothed value itself, not just what that
    // step reported.
    EXPECT_NEAR(in.GetAxis("Horizontal"), 0.3f, 1e-6f);
}

// The stick reaches its full value in its first step, unlike a key. Pushed down it reads +1, which
// makes Vertical -1.
TEST(InputTest, PadStickIsNotSmoothed) {
    Input in;
    in.OnPadAdded(1, "Pad");
    in.OnPadAxis(1, PadAxis::LeftY, 1.0f);
    in.BeginStep();
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), -1.0f);
}

// The range beyond the dead zone is stretched back to 0..1, so there is no jump at its edge. With
// a dead zone of 0.19, 0.595 gives (0.595 - 0.19) / 0.81 = 0.5. The sign is kept and a raw 3.0 is
// capped at 1. These numbers hold for that default only, so changing it means redoing the table.
TEST(InputTest, DeadZoneRescalesTheRest) {
    struct Case {
        float Raw, Expected;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f},     {0.1f, 0.0f}, {0.19f, 0.0f},  {0.595f, 0.5f},
        {-0.595f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Input in;
        in.OnPadAdded(4, "Pad");
        in.OnPadAxis(4, PadAxis::RightX, c.Raw);
        in.BeginStep();
        EXPECT_NEAR(in.GetPadAxis(4, PadAxis::RightX), c.Expected, 1e-6f) << c.Raw;
        // With one pad connected, asking for any pad gives the same value.
        EXPECT_NEAR(in.GetPadAxis(Input::kAnyPad, PadAxis::RightX), c.Expected, 1e-6f) << c.Raw;
    }
    Input in;
    in.SetDeadZone(0.5f);
    in.OnPadAdded(4, "Pad");
    in.OnPadAxis(4, PadAxis::LeftX, 0.75f);
    in.BeginStep();
    // (0.75 - 0.5) / (1 - 0.5) = 0.5.
    EXPECT_FLOAT_EQ(in.GetPadAxis(4, PadAxis::LeftX), 0.5f);
}

// Motion is divided by the design scale and then by 10, so a hand movement means the same at any
// window size. At 1920x1080 the scale is 1 and 30 px give 3; at 960x540 it is 0.5, so 30 px are 60
// design units and give 6. 960x1080 gives 6 as well, because the smaller ratio sets the scale for
// both axes.
TEST(InputTest, MouseAxesAreDesignUnitsPerStep) {
    struct Case {
        int W, H;
        float X, Y;
    };
    // 30 px right and 20 px up on the screen.
    const std::vector<Case> cases = {
        {1920, 1080, 3.0f, 2.0f}, {960, 540, 6.0f, 4.0f}, {960, 1080, 6.0f, 4.0f}};
    for (const Case& c : cases) {
        Input in;
        in.SetScreenSize(c.W, c.H);
        in.OnMouseMove({500, 500});
        in.BeginStep();
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f) << "the first position is no motion";
        in.EndStep();
        // Several moves and wheel turns between two steps add up: 500 to 530 across, 500 to 480
        // down, and 1 + 2 on the wheel. Screen y grows downwards, so the smaller y reads as
        // positive Mouse Y.
        in.OnMouseMove({520, 490});
        in.OnMouseMove({530, 480});
        in.OnMouseWheel(1);
        in.OnMouseWheel(2);
        in.BeginStep();
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), c.X) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), c.Y) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 3.0f);
        EXPECT_EQ(in.MousePosition(), (Vec2{530, 480}));
        in.EndStep();
        // With no new events the motion and wheel fall back to 0, but the position stays.
        in.BeginStep();
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
        EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
        EXPECT_EQ(in.MousePosition(), (Vec2{530, 480}));
    }
}

// A touch shows one phase per step. When it begins and ends before the same step, Ended is kept
// back for the next one, so readers get to see both. An ended or cancelled touch is listed for one
// step and then dropped, and a finger without news reads as Stationary.
TEST(InputTest, TouchPhasesAcrossSteps) {
    struct Event {
        int64_t Id;
        TouchPhase Phase;
        Vec2 Pos;
    };
    struct StepExpect {
        std::vector<Event> Before;
        std::vector<Event> Seen;  // id, phase, position of every touch in order
    };
    using P = TouchPhase;
    const std::vector<std::pair<const char*, std::vector<StepExpect>>> cases = {
        {"hold, move, release",
         {{{{1, P::Began, {10, 10}}}, {{1, P::Began, {10, 10}}}},
          {{}, {{1, P::Stationary, {10, 10}}}},
          {{{1, P::Moved, {15, 12}}}, {{1, P::Moved, {15, 12}}}},
          {{{1, P::Ended, {16, 12}}}, {{1, P::Ended, {16, 12}}}},
          {{}, {}}}},
        {"tap between two steps shows both phases",
         {{{{2, P::Began, {5, 5}}, {2, P::Ended, {5, 5}}}, {{2, P::Began, {5, 5}}}},
          {{}, {{2, P::Ended, {5, 5}}}},
          {{}, {}}}},
        {"two fingers, one cancelled",
         {{{{1, P::Began, {1, 1}}, {2, P::Began, {2, 2}}}, {{1, P::Began, {1, 1}}, {2, P::Began, {2, 2}}}},
          {{{2, P::Cancelled, {2, 2}}}, {{1, P::Stationary, {1, 1}}, {2, P::Cancelled, {2, 2}}}},
          {{}, {{1, P::Stationary, {1, 1}}}}}},
        {"move without a begin starts a touch; end of an unknown id is ignored",
         {{{{9, P::Moved, {3, 4}}, {8, P::Ended, {0, 0}}}, {{9, P::Began, {3, 4}}}}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        Input in;
        int n = 0;
        for (const StepExpect& s : steps) {
            SCOPED_TRACE("step " + std::to_string(n++));
            // The phase goes in as a plain int, so a value outside the enum can arrive too.
            for (const Event& e : s.Before) in.OnTouch(e.Id, static_cast<int>(e.Phase), e.Pos);
            in.BeginStep();
            std::vector<Touch> got = in.Touches();
            // Must stop the test on a mismatch, since the loop below indexes both lists by the
            // same number.
            ASSERT_EQ(got.size(), s.Seen.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].FingerId, s.Seen[i].Id);
                EXPECT_EQ(got[i].Phase, s.Seen[i].Phase);
                EXPECT_EQ(got[i].Position, s.Seen[i].Pos);
            }
            in.EndStep();
        }
    }
}

TEST(InputTest, TouchDeltaIsSinceTheStepBefore) {
    Input in;
    in.OnTouch(1, static_cast<int>(TouchPhase::Began), {10, 10});
    in.BeginStep();
    in.EndStep();
    in.OnTouch(1, static_cast<int>(TouchPhase::Moved), {12, 10});
    in.OnTouch(1, static_cast<int>(TouchPhase::Moved), {20, 4});
    in.BeginStep();
    // Both moves count from where the last step left the touch: {20, 4} less {10, 10}, not less
    // the {12, 10} in between.
    EXPECT_EQ(in.Touches().at(0).DeltaPosition, (Vec2{10, -6}));
    in.OnTouch(1, 17, {0, 0});  // not a phase: ignored
    in.EndStep();
    in.BeginStep();
    EXPECT_EQ(in.Touches().at(0).Phase, TouchPhase::Stationary);
}

// Pads appear and vanish only when a step begins, and they are listed in the order they were
// added. An empty name is replaced by "Game pad".
TEST(InputTest, PadsComeAndGoAtStepBoundaries) {
    Input in;
    in.OnPadAdded(10, "First");
    in.OnPadAdded(11, "");
    in.BeginStep();
    EXPECT_EQ(in.GetJoystickNames(), (std::vector<std::string>{"First", "Game pad"}));
    EXPECT_EQ(in.PadIds(), (std::vector<int>{10, 11}));
    in.EndStep();

    // Pad 10 is left with A held and the stick pushed, so its removal has something to clean up.
    in.OnPadButton(10, PadButton::A, true);
    in.OnPadAxis(10, PadAxis::LeftX, 1.0f);
    in.BeginStep();
    EXPECT_TRUE(in.GetButton("Fire1"));
    EXPECT_FALSE(in.GetPadButton(11, PadButton::A));
    EXPECT_TRUE(in.GetPadButton(Input::kAnyPad, PadButton::A));
    in.OnPadRemoved(10);
    EXPECT_TRUE(in.IsPadConnected(10)) << "the running step keeps its view";
    in.EndStep();

    in.BeginStep();
    EXPECT_FALSE(in.IsPadConnected(10));
    EXPECT_EQ(in.GetJoystickNames(), (std::vector<std::string>{"Game pad"}));
    // No release was sent for the button or the stick; removing the pad is enough to clear both.
    EXPECT_FALSE(in.GetButton("Fire1"));
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
    in.OnPadButton(10, PadButton::A, true);  // unknown pad: ignored
    in.EndStep();
    in.BeginStep();
    EXPECT_FALSE(in.GetButton("Fire1"));
}

TEST(InputTest, NamedButtonsDefaultMapping) {
    using Press = std::function<void(Input&)>;
    // The returned function captures its control by value, as it runs after the factory call has
    // returned.
    auto pad = [](PadButton b) -> Press { return [b](Input& in) { in.OnPadButton(1, b, true); }; };
    auto key = [](Key k) -> Press { return [k](Input& in) { in.OnKeyDown(k); }; };
    auto mouse = [](MouseButton m) -> Press { return [m](Input& in) { in.OnMouseButton(m, true); }; };
    struct Case {
        const char* Name;
        Press Do;
        // Must be complete: a name left out of the list is expected to read as not pressed. Pad A,
        // for one, is both Fire1 and Submit.
        std::vector<std::string> Buttons;  // every named button that reads as pressed
    };
    const std::vector<Case> cases = {
        {"pad A", pad(PadButton::A), {"Fire1", "Submit"}},
        {"pad B", pad(PadButton::B), {"Fire2", "Cancel"}},
        {"pad X", pad(PadButton::X), {"Fire3"}},
        {"pad left shoulder", pad(PadButton::LeftShoulder), {"Fire4"}},
        {"pad right shoulder", pad(PadButton::RightShoulder), {"Fire5"}},
        {"pad Y", pad(PadButton::Y), {"Jump"}},
        {"pad Back", pad(PadButton::Back), {"Cancel"}},
        {"Enter", key(Key::Enter), {"Submit"}},
        {"Escape", key(Key::Escape), {"Cancel"}},
        // The keys and buttons the game plays directly must not double as pad buttons.
        {"B", key(Key::B), {}},
        {"Space", key(Key::Space), {}},
        {"Left Shift", key(Key::LeftShift), {}},
        {"Right Alt", key(Key::RightAlt), {}},
        {"left mouse", mouse(MouseButton::Left), {}},
        {"right mouse", mouse(MouseButton::Right), {}},
        {"middle mouse", mouse(MouseButton::Middle), {}},
    };
    const std::vector<std::string> all = {"Fire1", "Fire2", "Fire3",  "Fire4",
                                          "Fire5", "Jump",  "Submit", "Cancel"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Input in;
        in.OnPadAdded(1, "Pad");
        c.Do(in);
        in.BeginStep();
        // Going through all names, not just the expected ones, catches a control that gained a
        // binding by mistake.
        for (const std::string& b : all) {
            bool expected = std::find(c.Buttons.begin(), c.Buttons.end(), b) != c.Buttons.end();
            EXPECT_EQ(in.GetButtonDown(b), expected) << b;
            EXPECT_EQ(in.GetButton(b), expected) << b;
        }
    }
    Input in;
    in.OnKeyDown(Key::Space);
    in.BeginStep();
    // Unknown names read as not pressed or 0, so a misspelled name gives no error.
    EXPECT_FALSE(in.GetButton("NoSuchButton"));
    EXPECT_FLOAT_EQ(in.GetAxis("NoSuchAxis"), 0.0f);
}

// A new binding replaces the whole old one instead of adding to it: the empty third list leaves
// Fire1 without a pad button.
TEST(InputTest, RebindingAButton) {
    Input in;
    in.SetButtonBinding("Fire1", {{Key::Z}, {MouseButton::Left}, {}});
    in.OnPadAdded(1, "Pad");
    in.OnPadButton(1, PadButton::A, true);
    in.BeginStep();
    EXPECT_FALSE(in.GetButton("Fire1")) << "the old binding is gone";
    in.EndStep();
    in.OnKeyDown(Key::Z);
    in.BeginStep();
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    in.EndStep();
    // Z goes up and the mouse button goes down before the same step. The named button reports an
    // edge if any of its controls has one, so Down and Up are both true here.
    in.OnKeyUp(Key::Z);
    in.OnMouseButton(MouseButton::Left, true);
    in.BeginStep();
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
    EXPECT_TRUE(in.GetButtonUp("Fire1")) << "each control has its own edges";
    ASSERT_NE(in.FindButtonBinding("Fire1"), nullptr);
    EXPECT_EQ(in.FindButtonBinding("Fire1")->Keys, std::vector<Key>{Key::Z});
}

// Whatever is held gets a normal release edge at the next step, without a key-up event for it, so
// code that waits for the release still sees it.
TEST(InputTest, ReleaseAllReleasesNextStep) {
    Input in;
    in.OnKeyDown(Key::Up);
    in.OnMouseButton(MouseButton::Left, true);
    in.BeginStep();
    in.EndStep();
    in.ReleaseAll();
    in.BeginStep();
    EXPECT_TRUE(in.GetKeyUp(Key::Up));
    EXPECT_FALSE(in.GetKey(Key::Up));
    EXPECT_TRUE(in.GetMouseButtonUp(MouseButton::Left));
}

// The scale is the smaller of width / 1920 and height / 1080, so the 16:9 design area fits inside
// the window. 2560x1080 stays at 1 because of its height, 800x600 is limited by its width. A size
// of 0 counts as 1 pixel, which keeps the scale above zero for the division in ScreenToDesign.
TEST(InputTest, DesignScaleFitsSixteenByNine) {
    struct Case {
        int W, H;
        float Scale;
    };
    const std::vector<Case> cases = {
        {1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f},     {3840, 2160, 2.0f},     {2560, 1080, 1.0f},
        {1920, 1200, 1.0f}, {800, 600, 800.0f / 1920.0f}, {0, 0, 1.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        Input in;
        in.SetScreenSize(c.W, c.H);
        EXPECT_FLOAT_EQ(in.DesignScale(), c.Scale) << c.W << "x" << c.H;
    }
    Input in;
    in.SetScreenSize(1280, 720);
    // The scale is 2/3, so 640 / (2/3) = 960 and 360 / (2/3) = 540.
    EXPECT_EQ(in.ScreenToDesign({640, 360}), (Vec2{960, 540}));
}

TEST(InputTest, KeyNamesRoundTrip) {
    // Value 0 is left out, and Count is the end marker. A key added before Count is covered
    // without a change here, and fails if its name does not parse back to it.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(ParseKey(ToString(k)), k) << ToString(k);
    }
    EXPECT_EQ(ParseKey("LeftShift"), Key::LeftShift);
    // Unknown text gives no value instead of some default key.
    EXPECT_EQ(ParseKey("NotAKey"), std::nullopt);
}

}  // namespace
}  // namespace sortie::engine
