/*
 * Checks which frame an AnimationController puts on its SpriteRenderer as time passes, for each
 * way of playing. Time reaches the controller either through whole scene updates, which also cover
 * pausing and switching off, or through direct Tick calls with a chosen length. The frames are
 * regions of one texture, so the region on the renderer tells which frame is really shown,
 * independently of the controller's own index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/AnimationController.h"

namespace sortie {
namespace {

using engine::Scene;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;

constexpr int kStepsPerSecond = 300;

// Four frames, told apart by their region's x.
std::vector<Sprite> Frames(int n) {
    auto tex = std::make_shared<engine::Texture>(4 * n, 4);
    std::vector<Sprite> out;
    for (int i = 0; i < n; ++i) {
        Sprite s = Sprite::FromTexture(tex);
        // Frame 2 starts at x = 8, and Shown turns that back into 8 / 4 = 2.
        s.Region = {4 * i, 0, 4, 4};
        out.push_back(s);
    }
    return out;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationController& Make(AnimationType type, int frames = 4, float delay = 0.1f) {
        // The pause flag is static and would otherwise carry over from an earlier test. Make also
        // sets renderer, so it has to run before Shown.
        GameCore::GamePaused = false;
        SceneObject& obj = scene.CreateObject("Animated");
        renderer = &obj.AddComponent<SpriteRenderer>();
        return obj.AddComponent<AnimationController>(type, delay, Frames(frames));
    }
    int Shown() const { return renderer->SpriteRef.Region.x / 4; }
    void RunSeconds(double seconds) {
        // Adding a half rounds to the nearest step: 0.35 - 0.25 comes out just under 0.1, and
        // plain truncation would run 29 steps instead of 30.
        const int steps = static_cast<int>(seconds * kStepsPerSecond + 0.5);
        for (int i = 0; i < steps; ++i) scene.UpdateAll();
    }

    Scene scene;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimationTest, ForwardShowsEachFrameAndStopsOnTheLast) {
    AnimationController& anim = Make(AnimationType::Forward);
    EXPECT_TRUE(anim.Done());  // waits for Play
    RunSeconds(0.3);
    EXPECT_EQ(anim.SpriteIndex(), 0);
    anim.Play();
    EXPECT_FALSE(anim.Done());
    struct Sample {
        double at;  // seconds after Play
        int frame;
        bool done;
    };
    // Samples lie midway between the changes at each tenth of a second, so a step more or less
    // does not matter. The last frame also gets its full delay: at 0.35 it is shown but not done,
    // at 0.45 it is done.
    const Sample samples[] = {{0.05, 0, false}, {0.15, 1, false}, {0.25, 2, false},
                              {0.35, 3, false}, {0.45, 3, true},  {1.00, 3, true}};
    double t = 0.0;
    for (const Sample& s : samples) {
        RunSeconds(s.at - t);
        t = s.at;
        EXPECT_EQ(Shown(), s.frame) << s.at;
        EXPECT_EQ(anim.SpriteIndex(), s.frame) << s.at;
        EXPECT_EQ(anim.Done(), s.done) << s.at;
    }
}

TEST_F(AnimationTest, EachKindSteps) {
    struct Case {
        AnimationType type;
        bool playFirst;
        std::vector<int> frames;  // shown after each further tenth of a second (plus a little)
        bool doneAtEnd;
    };
    const Case cases[] = {
        {AnimationType::Loop, false, {1, 2, 0, 1, 2, 0}, false},
        {AnimationType::Backward, true, {1, 0, 0, 0}, true},
        {AnimationType::Pause, true, {2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        Scene fresh;
        SceneObject& obj = fresh.CreateObject("Animated");
        auto& r = obj.AddComponent<SpriteRenderer>();
        auto& anim = obj.AddComponent<AnimationController>(c.type, 0.1f, Frames(3));
        // A loop runs from creation; the other kinds count as done until Play.
        EXPECT_EQ(anim.Done(), c.type != AnimationType::Loop);
        // Two ticks just over the delay bring the loop from frame 0 to 2, so Pause has a frame
        // other than the first to hold.
        if (c.type == AnimationType::Pause) {
            anim.AnimationType = AnimationType::Loop;
            anim.Reset();
            anim.Tick(0.11f);
            anim.Tick(0.11f);
            anim.AnimationType = AnimationType::Pause;
        }
        if (c.playFirst)
            anim.Play();
        // Play alone puts the last of the three frames on the renderer, before any tick.
        if (c.type == AnimationType::Backward) {
            EXPECT_EQ(r.SpriteRef.Region.x / 4, 2);
        }
        for (size_t i = 0; i < c.frames.size(); ++i) {
            anim.Tick(0.1001f);
            EXPECT_EQ(anim.SpriteIndex(), c.frames[i]) << static_cast<int>(c.type) << " step " << i;
        }
        EXPECT_EQ(anim.Done(), c.doneAtEnd) << static_cast<int>(c.type);
    }
}

TEST_F(AnimationTest, AtMostOneFramePerUpdateAndResetAndStop) {
    AnimationController& anim = Make(AnimationType::Loop);
    // The tick spans three delays yet moves one frame.
    anim.Tick(0.35f);
    EXPECT_EQ(anim.SpriteIndex(), 1);
    anim.Stop();
    anim.Tick(0.2f);
    EXPECT_EQ(anim.SpriteIndex(), 1);
    anim.Reset();
    EXPECT_FALSE(anim.Done());
    EXPECT_EQ(Shown(), 0);
    // Half a delay after Reset must not move the frame, so no time left from the long tick may
    // count.
    anim.Tick(0.05f);
    EXPECT_EQ(anim.SpriteIndex(), 0);
}

TEST_F(AnimationTest, HoldsWhilePausedOrSwitchedOff) {
    AnimationController& anim = Make(AnimationType::Loop);
    GameCore::GamePaused = true;
    RunSeconds(0.5);
    EXPECT_EQ(anim.SpriteIndex(), 0);
    GameCore::GamePaused = false;
    anim.Enabled = false;
    RunSeconds(0.5);
    EXPECT_EQ(anim.SpriteIndex(), 0);
    anim.Enabled = true;
    // Had the second spent paused and disabled been counted, the index would not be exactly 1
    // here.
    RunSeconds(0.15);
    EXPECT_EQ(anim.SpriteIndex(), 1);
}

TEST_F(AnimationTest, NoFramesNeverTouchesTheRenderer) {
    // Backward starts from the last frame, which an empty list does not have.
    AnimationController& anim = Make(AnimationType::Backward, 0);
    anim.Play();
    anim.Tick(0.2f);
    anim.Reset();
    EXPECT_TRUE(renderer->SpriteRef.Empty());
}

}  // namespace
}  // namespace sortie
