#include "engine/replay/ReplayPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/replay/ReplayRecorder.h"
#include "engine/time/DateTime.h"

namespace sortie::engine {
namespace {

// What one step saw: latched input and the clock readings it took.
struct Seen {
    bool SpaceHeld = false;
    bool SpaceDown = false;
    bool MouseLeftDown = false;
    bool ZDown = false;
    Vec2 Mouse;
    float Wheel = 0.0f;
    float PadX = 0.0f;
    int Screen = 0;
    int64_t Utc = 0;
    int64_t Local = 0;
    int32_t Seed = 0;
    bool operator==(const Seen&) const = default;
};

// Reads the input and the clock every step; every third step it feeds a key itself, as a
// component driving the keyboard does.
class Probe : public Component {
public:
    Probe(Engine& e, std::vector<Seen>& out) : eng(e), seen(out) {}
    void Update() override {
        const Input& in = eng.GetInput();
        const ClockService& clock = eng.GetClockService();
        Seen s;
        s.SpaceHeld = in.GetKey(Key::Space);
        s.SpaceDown = in.GetKeyDown(Key::Space);
        s.MouseLeftDown = in.GetMouseButtonDown(MouseButton::Left);
        s.ZDown = in.GetKeyDown(Key::Z);
        s.Mouse = in.MousePosition();
        s.Wheel = in.MouseWheel();
        s.PadX = in.GetPadAxisRaw(Input::kAnyPad, PadAxis::LeftX);
        s.Screen = in.ScreenWidth() * 10000 + in.ScreenHeight();
        if (in.StepCount() % 2 == 0)
            s.Utc = clock.UtcNowTicks();
        s.Local = clock.LocalNowTicks();
        if (in.StepCount() % 5 == 1)
            s.Seed = clock.ClockSeed();
        seen.push_back(s);
        if (in.StepCount() % 3 == 0)
            eng.GetInput().OnKeyDown(Key::Z);
    }

private:
    Engine& eng;
    std::vector<Seen>& seen;
};

// What the backend feeds between steps.
void Feed(Input& in, int step, int variant) {
    if (step == 0) {
        in.OnPadAdded(4, "Pad");
        in.SetScreenSize(800 + variant, 600);
    }
    if (step % 7 == 2)
        in.OnKeyDown(Key::Space);
    if (step % 7 == 4)
        in.OnKeyUp(Key::Space);
    in.OnMouseMove(Vec2(float(step * 3 + variant), float(step)));
    if (step == 9) {
        // Pressed and let go between two steps.
        in.OnMouseButton(MouseButton::Left, true);
        in.OnMouseButton(MouseButton::Left, false);
        in.OnMouseWheel(0.5f);
    }
    in.OnPadAxis(4, PadAxis::LeftX, 0.01f * float(step + variant));
}

std::vector<Seen> Drive(Engine& eng, int variant) {
    std::vector<Seen> seen;
    auto& probe = eng.GetScene().CreateObject("Probe").AddComponent<Probe>(eng, seen);
    for (int step = 0; step < 40; ++step) {
        Feed(eng.GetInput(), step, variant);
        eng.Step();
    }
    eng.GetScene().Destroy(probe.Object());
    eng.GetScene().FlushDestroyed();
    return seen;
}

TEST(ReplayPlayerTest, PlaysBackInputAndClockOverOtherEventsAndAnotherClock) {
    ClockService realish = ClockService::Stepped(TicksFromDate(2026, 3, 1, 8, 0, 0), 3600LL * kTicksPerSecond);
    realish.SetSeedOverride(99);
    Engine recordedEngine(realish);
    Recording rec;
    std::vector<Seen> recorded;
    {
        ReplayRecorder recorder(recordedEngine);
        recorded = Drive(recordedEngine, 0);
        rec = recorder.Data();
    }
    ASSERT_EQ(rec.Steps, 40);
    ASSERT_EQ(recorded[10].SpaceHeld, true);

    // Another clock, other backend events: the step must see only what was recorded.
    ClockService other = ClockService::Stepped(TicksFromDate(2030, 1, 1, 0, 0, 0));
    Engine playedEngine(other);
    ReplayPlayer player(playedEngine, rec);
    const std::vector<Seen> played = Drive(playedEngine, 5);
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(player.Divergences(), 0);
    ASSERT_EQ(played.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(played[i], recorded[i]) << "step " << i;
}

TEST(ReplayPlayerTest, AReadingTheRecordingLacksKeepsTheLastValueAndCounts) {
    ClockService clock = ClockService::Stepped(TicksFromDate(2026, 3, 1, 8, 0, 0));
    Engine eng(clock);
    Recording rec;
    rec.Steps = 3;
    rec.Readings = {{1, ClockReading::UtcNow, 1000}, {3, ClockReading::UtcNow, 3000}};
    ReplayPlayer player(eng, rec);
    eng.Step();  // step 1
    EXPECT_EQ(clock.UtcNowTicks(), 1000);
    EXPECT_EQ(player.Divergences(), 0);
    EXPECT_EQ(clock.UtcNowTicks(), 1000);  // a second reading in step 1 was not recorded
    EXPECT_EQ(player.Divergences(), 1);
    eng.Step();
    eng.Step();  // step 3
    EXPECT_EQ(clock.UtcNowTicks(), 3000);
    EXPECT_EQ(clock.UtcOffsetTicks(), 0);  // no reading of the kind at all: the clock's own
    EXPECT_EQ(player.Divergences(), 2);
    EXPECT_TRUE(player.Finished());
}

// The mouse and the sticks send many moves between two steps; the step sees only the last of
// each, so that is all the recording keeps, in order with the other events around them.
TEST(ReplayPlayerTest, MovesWithinAStepAreKeptAsTheLastOfEach) {
    ClockService clock = ClockService::Stepped(0);
    Recording rec;
    struct State {
        Vec2 Mouse;
        float X = 0.0f;
        float Y = 0.0f;
        bool Held = false;
        bool operator==(const State&) const = default;
    };
    const auto state = [](const Input& in) {
        return State{in.MousePosition(), in.GetPadAxisRaw(3, PadAxis::LeftX), in.GetPadAxisRaw(3, PadAxis::LeftY),
                     in.GetKey(Key::Space)};
    };
    std::vector<State> recorded;
    {
        Engine eng(clock);
        ReplayRecorder recorder(eng);
        Input& in = eng.GetInput();
        in.OnPadAdded(3, "Pad");
        for (int step = 0; step < 4; ++step) {
            for (int i = 0; i < 50; ++i) {
                in.OnMouseMove(Vec2(float(100 + step * 50 + i), float(200 - i)));
                in.OnPadAxis(3, PadAxis::LeftX, 0.01f * float(i));
                in.OnPadAxis(3, PadAxis::LeftY, -0.01f * float(i + step));
            }
            // A key between moves keeps its place: the moves after it come after it.
            in.OnKeyDown(Key::Space);
            in.OnMouseMove(Vec2(7.0f, float(step)));
            eng.Step();
            recorded.push_back(state(in));
            in.OnKeyUp(Key::Space);
            eng.Step();
            recorded.push_back(state(in));
        }
        rec = recorder.Data();
    }
    // The two start events, the pad, and per round three moves, the key, a move and its release.
    EXPECT_EQ(rec.Inputs.Count(), Recording::kStartEvents + 1 + 4 * 6);

    Engine eng(clock);
    ReplayPlayer player(eng, rec);
    std::vector<State> played;
    for (int i = 0; i < 8; ++i) {
        eng.Step();
        played.push_back(state(eng.GetInput()));
    }
    EXPECT_EQ(played, recorded);
    EXPECT_EQ(player.Divergences(), 0);
}

// A focus loss noted between two steps is played back as the later step's input is latched,
// before anything of that step runs; the window's own losses count only when recorded.
TEST(ReplayPlayerTest, FocusLossesComeBackBeforeTheStepsTheyWereNotedFor) {
    ClockService clock = ClockService::Stepped(0);
    Recording rec;
    {
        Engine eng(clock);
        ReplayRecorder recorder(eng);
        eng.RunSteps(2);
        recorder.NoteFocusLoss();
        eng.RunSteps(3);
        recorder.NoteFocusLoss();
        recorder.NoteFocusLoss();
        eng.RunSteps(2);
        rec = recorder.Data();
    }
    EXPECT_EQ(rec.FocusLosses, (std::vector<int64_t>{2, 5, 5}));

    Engine eng(clock);
    ReplayPlayer player(eng, rec);
    std::vector<int64_t> handled;
    player.SetFocusLossHandler([&] { handled.push_back(player.Step()); });
    std::vector<size_t> afterEachStep;
    for (int i = 0; i < 7; ++i) {
        eng.Step();
        afterEachStep.push_back(handled.size());
    }
    EXPECT_EQ(handled, (std::vector<int64_t>{2, 5, 5}));
    EXPECT_EQ(afterEachStep, (std::vector<size_t>{0, 0, 1, 1, 1, 3, 3}));
}

}  // namespace
}  // namespace sortie::engine
