/*
 * Drives an Engine on a stepped clock, so that time moves by whole steps and results repeat
 * exactly. Within a step, input becomes visible first, then the step callback runs, then component
 * updates, then pending destroys. Advance turns real seconds into such steps, and RunSteps runs a
 * given number of them. BuildDrawList is separate from stepping: it empties the list, gathers
 * sprites and collector output, and sorts the result.
 */
#include "engine/app/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/DateTime.h"

namespace sortie::engine {
namespace {

using Log = std::vector<std::string>;

// Records what it sees of input and time in its Update.
class Watcher : public Component {
public:
    Watcher(Log& log, const Input& input) : log(log), input(input) {}
    void Update() override {
        log.push_back(std::string("update space down=") + (input.GetKeyDown(Key::Space) ? "1" : "0"));
    }

private:
    Log& log;
    const Input& input;
};

class Doomed : public Component {
public:
    explicit Doomed(Log& log) : log(log) {}
    void OnDestroy() override { log.push_back("destroyed"); }

private:
    Log& log;
};

TEST(EngineTest, OneStepRunsInputCallbackUpdatesAndDestroysInOrder) {
    // Declared before the engine and so destroyed after it, since the components in its scene keep
    // references to this log.
    Log log;
    ClockService clock = ClockService::Stepped(TicksFromDate(2026, 12, 23));
    Engine engine(clock);
    Input& input = engine.GetInput();
    SceneObject& watcher = engine.GetScene().CreateObject("watcher");
    watcher.AddComponent<Watcher>(log, input);
    SceneObject& doomed = engine.GetScene().CreateObject("doomed");
    doomed.AddComponent<Doomed>(log);

    engine.SetStepCallback([&] {
        log.push_back(std::string("callback space down=") + (input.GetKeyDown(Key::Space) ? "1" : "0") +
                      " frame=" + std::to_string(engine.GetFrameClock().FrameCount()));
        // Destroy takes effect at the end of the step, after the updates. The condition holds in
        // the second step alone, so the callback does not use the reference again once the object
        // is gone.
        if (engine.GetFrameClock().FrameCount() == 1) engine.GetScene().Destroy(doomed);
    });

    input.OnKeyDown(Key::Space);  // arrives between steps: seen by exactly the next step
    engine.Step();
    engine.Step();
    // The frame count seen in the callback is the number of finished steps, so the first step
    // reports 0. The key's down edge lasts one step, although the key itself stays held.
    EXPECT_EQ(log, (Log{"callback space down=1 frame=0", "update space down=1", "callback space down=0 frame=1",
                        "update space down=0", "destroyed"}));
    EXPECT_EQ(engine.GetScene().ObjectCount(), 1u);  // flushed within the step
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_EQ(engine.GetFrameClock().FrameCount(), 2);
    EXPECT_EQ(clock.StepsAdvanced(), 2);
}

TEST(EngineTest, AdvanceRunsTheStepsRealTimeAsksFor) {
    const struct {
        double Seconds;
        // At 300 steps a second, 1/60 s makes 5 steps. A full second is capped at 30 and the rest
        // is dropped, as the next call shows by running none. That call's half step is kept, and
        // together with the last half makes one.
        int Steps;
    } cases[] = {{1.0 / 60, 5}, {1.0, 30}, {1.0 / 600, 0}, {1.0 / 600, 1}};
    const int64_t start = TicksFromDate(2026, 12, 23, 8, 0, 0);
    ClockService clock = ClockService::Stepped(start);
    Engine engine(clock);
    int callbacks = 0;
    engine.SetStepCallback([&] { ++callbacks; });
    int total = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(engine.Advance(c.Seconds), c.Steps) << c.Seconds;
        total += c.Steps;
        EXPECT_EQ(callbacks, total);
        EXPECT_EQ(engine.GetFrameClock().FrameCount(), total);
    }
    // 36 steps have run so far; the remaining 264 complete 300, exactly one second. Rounding in
    // single steps must therefore not add up.
    engine.RunSteps(300 - total);
    EXPECT_EQ(clock.UtcNowTicks(), start + kTicksPerSecond);
    EXPECT_DOUBLE_EQ(engine.GetFrameClock().Time(), 1.0);
}

TEST(EngineTest, DrawListHoldsSpritesAndCollectorsInOrder) {
    ClockService clock = ClockService::Stepped(0);
    Engine engine(clock);
    auto tex = std::make_shared<Texture>(4, 4, Color::White());
    SceneObject& obj = engine.GetScene().CreateObject("sprite");
    obj.AddComponent<SpriteRenderer>(Sprite::FromTexture(tex, 1.0f));
    obj.LocalPosition = {0, 0, 5};

    Log log;
    RectF seenViewport;
    const Engine::CollectorId first = engine.AddDrawCollector([&](const DrawContext& ctx, DrawList& out) {
        log.push_back("first");
        seenViewport = ctx.Viewport;
        EXPECT_EQ(ctx.WindowWidth, 1280);
        EXPECT_EQ(ctx.WindowHeight, 1024);
        out.AddRect({0, 0, 10, 10}, Color::White(), kLayerUi);
    });
    engine.AddDrawCollector([&](const DrawContext&, DrawList& out) {
        log.push_back("second");
        // Added last but at depth 100, so it comes out first if the list is sorted after the
        // collectors have run.
        out.AddRect({0, 0, 10, 10}, Color::White(), kLayerWorld, 100.0f);
    });

    DrawList list;
    list.AddRect({0, 0, 1, 1}, Color::White());  // stale content of a previous frame
    engine.BuildDrawList(list, 1280, 1024);
    EXPECT_EQ(log, (Log{"first", "second"}));
    const RectF viewport = engine.GetCamera().ViewportFor(1280, 1024);
    EXPECT_EQ(seenViewport.x, viewport.x);
    EXPECT_EQ(seenViewport.h, viewport.h);
    // Sprite plus two rectangles; a fourth item would mean the stale one survived.
    ASSERT_EQ(list.Size(), 3u);
    // Sorted: world far (depth 100) first, then the sprite at z 5, then the interface.
    EXPECT_EQ(list.Items()[0].Depth, 100.0f);
    EXPECT_EQ(list.Items()[1].Tex, tex.get());
    EXPECT_EQ(list.Items()[2].Layer, kLayerUi);

    log.clear();
    // The id removes that one collector and leaves the other, so the sprite and one rectangle
    // remain.
    engine.RemoveDrawCollector(first);
    engine.BuildDrawList(list, 1280, 1024);
    EXPECT_EQ(log, (Log{"second"}));
    EXPECT_EQ(list.Size(), 2u);
}

}  // namespace
}  // namespace sortie::engine
