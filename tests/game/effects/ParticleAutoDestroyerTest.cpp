/*
 * Measures how long the auto-destroyer takes to switch an object off once its particle effects
 * have ended. The helpers build an object with a single burst and step the scene until it goes
 * inactive, and the tests turn the step count into seconds. They also cover the static pause flag,
 * an object with no effect, and effects on child objects.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/ParticleAutoDestroyer.h"

namespace sortie {
namespace {

using engine::ParticleEffect;
using engine::Scene;
using engine::SceneObject;

// Must match the time by which UpdateAll advances the scene, or the seconds computed from step
// counts would be wrong.
constexpr int kStepsPerSecond = 300;

SceneObject& MakeEffect(Scene& scene, float lifetime, bool withEffect = true) {
    SceneObject& obj = scene.CreateObject("Effect");
    if (withEffect) {
        auto& effect = obj.AddComponent<ParticleEffect>();
        engine::ParticleEmitter e;
        e.Duration = 0.1f;
        e.RateOverTime = 0.0f;
        // The whole burst comes at time zero, so the last particle dies after exactly the given
        // lifetime.
        e.Bursts = {{0.0f, 4}};
        e.StartLifetime = lifetime;
        effect.Emitters.push_back(e);
        effect.Play();
    }
    obj.AddComponent<ParticleAutoDestroyer>();
    return obj;
}

// Steps until the object goes inactive; the step count, or -1 within the limit.
int StepsUntilInactive(Scene& scene, SceneObject& obj, int limit) {
    for (int i = 1; i <= limit; ++i) {
        scene.UpdateAll();
        if (!obj.ActiveSelf())
            return i;
    }
    return -1;
}

struct ReturnCase {
    float lifetime;
};

class AutoDestroyerReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(AutoDestroyerReturn, ReturnsWithinAboutASecondOfTheEnd) {
    GameCore::GamePaused = false;
    Scene scene;
    SceneObject& obj = MakeEffect(scene, GetParam().lifetime);
    const int steps = StepsUntilInactive(scene, obj, 10 * kStepsPerSecond);
    ASSERT_GT(steps, 0);
    const float seconds = static_cast<float>(steps) / kStepsPerSecond;
    EXPECT_GE(seconds, GetParam().lifetime);
    // Up to a second may pass before the end is noticed, and two more steps are allowed for
    // rounding.
    EXPECT_LE(seconds, GetParam().lifetime + 1.0f + 2.0f / kStepsPerSecond);
}

// 0.95 and 1.05 lie on either side of one second. With about a second between looks, the first is
// over at the look after 1 s, while the second just misses it and may wait until about 2 s, still
// below its limit of 2.05 s.
INSTANTIATE_TEST_SUITE_P(Lifetimes, AutoDestroyerReturn,
                         ::testing::Values(ReturnCase{0.2f}, ReturnCase{0.95f}, ReturnCase{1.05f},
                                           ReturnCase{2.5f}));

TEST(AutoDestroyer, HoldsWhilePausedAndWithoutAnEffect) {
    Scene scene;
    SceneObject& paused = MakeEffect(scene, 0.1f);
    SceneObject& bare = MakeEffect(scene, 0.1f, false);
    GameCore::GamePaused = true;
    for (int i = 0; i < 3 * kStepsPerSecond; ++i) scene.UpdateAll();
    // The particles run out in spite of the flag, so it is the auto-destroyer that holds back, not
    // the effect that lasts longer.
    ASSERT_FALSE(paused.GetComponent<ParticleEffect>()->IsAlive());
    EXPECT_TRUE(paused.ActiveSelf());
    GameCore::GamePaused = false;
    EXPECT_GT(StepsUntilInactive(scene, paused, 2 * kStepsPerSecond), 0);
    // With no effect to wait for, the object stays active, through the paused steps and the
    // unpaused ones alike.
    EXPECT_TRUE(bare.ActiveSelf());
}

TEST(AutoDestroyer, WaitsForEffectsOnChildObjects) {
    GameCore::GamePaused = false;
    Scene scene;
    SceneObject& obj = MakeEffect(scene, 0.1f);
    SceneObject& child = scene.CreateObject("Lingering", &obj);
    auto& lingering = child.AddComponent<ParticleEffect>();
    engine::ParticleEmitter e;
    e.Duration = 2.0f;
    e.RateOverTime = 20.0f;
    // Emission for 2 s plus a lifetime of 0.5 s ends at 2.5 s, long after the parent's own 0.1 s
    // burst. At 20 particles a second the last one may start up to 0.05 s early, hence the lower
    // limit of 2.45 s.
    e.StartLifetime = 0.5f;
    lingering.Emitters.push_back(e);
    lingering.Play();
    const int steps = StepsUntilInactive(scene, obj, 10 * kStepsPerSecond);
    // If the object never goes inactive, -1 gives a negative time and the lower limit fails.
    const float seconds = static_cast<float>(steps) / kStepsPerSecond;
    EXPECT_GE(seconds, 2.5f - 0.05f);
    EXPECT_LE(seconds, 2.5f + 1.0f + 2.0f / kStepsPerSecond);
}

}  // namespace
}  // namespace sortie
