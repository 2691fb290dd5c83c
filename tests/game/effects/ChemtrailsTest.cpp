/*
 * Exercises the choice of one of four vapour trails from an aircraft's hit points, and the switch
 * from one trail to the next. The fixture builds an aircraft with four named trail objects, each
 * with two particle effects on child objects, and adds the component under test last. The tests
 * either ask TrailFor for the trail alone or call AdjustParticles and then inspect the effects
 * below the named trails.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/Chemtrails.h"

namespace sortie {
namespace {

using engine::ParticleEffect;
using engine::Scene;
using engine::SceneObject;

class ChemtrailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& aircraft = scene.CreateObject("Aircraft");
        for (const char* name : {"PS100", "PS60", "PS40", "PS20"}) {
            SceneObject& trail = scene.CreateObject(name, &aircraft);
            // Two effects per trail: every one of them must follow.
            for (int i = 0; i < 2; ++i) {
                SceneObject& part = scene.CreateObject(std::string(name) + "-part", &trail);
                auto& effect = part.AddComponent<ParticleEffect>();
                engine::ParticleEmitter e;
                e.RateOverTime = 30.0f;
                // Playing and Stopped read Emitters[0] without a size check, so an effect needs at
                // least this one emitter.
                effect.Emitters.push_back(e);
            }
        }
        trails = &aircraft.AddComponent<Chemtrails>();
    }

    static bool Playing(SceneObject* trail) {
        for (ParticleEffect* e : trail->GetComponentsInChildren<ParticleEffect>(true)) {
            if (!e->IsPlaying() || !e->Emitters[0].Looping)
                return false;
        }
        return true;
    }
    // Not the opposite of Playing: a trail with one effect running and the other halted fails both
    // checks, so a half-finished switch is caught.
    static bool Stopped(SceneObject* trail) {
        for (ParticleEffect* e : trail->GetComponentsInChildren<ParticleEffect>(true)) {
            if (e->IsPlaying() || e->Emitters[0].Looping)
                return false;
        }
        return true;
    }
    SceneObject* Named(const char* name) const { return scene.FindObject(name); }

    Scene scene;
    Chemtrails* trails = nullptr;
};

TEST_F(ChemtrailsTest, ThresholdsUseTheSinglePrecisionRatio) {
    struct Case {
        int hp;
        int startHp;
        const char* trail;
    };
    // The rows sit on both sides of each boundary: 99 and 98, 60 and 59, 30 and 29 of 100. Counts
    // below zero or above the start are accepted too, and a start count of zero gives PS100 even
    // when no hit points are left.
    const Case cases[] = {
        {100, 100, "PS100"},
        {99, 100, "PS100"},
        {98, 100, "PS60"},
        {60, 100, "PS60"},
        {59, 100, "PS40"},
        {30, 100, "PS40"},
        {29, 100, "PS20"},
        {0, 100, "PS20"},
        {-5, 100, "PS20"},
        {150, 100, "PS100"},
        {5, 0, "PS100"},
        {0, 0, "PS100"},
        // Large counts round to the threshold as floats, where a double ratio would fall below.
        {98999999, 100000000, "PS100"},
        {59999999, 100000000, "PS60"},
        {29999999, 100000000, "PS40"},
    };
    // In the last three rows the count has no exact float: 98999999 becomes 99000000, 59999999
    // becomes 60000000 and 29999999 becomes 30000000, so each lands on its threshold and keeps the
    // higher trail.
    for (const Case& c : cases) {
        EXPECT_EQ(trails->TrailFor(c.hp, c.startHp), Named(c.trail)) << c.hp << " of " << c.startHp;
    }
}

TEST_F(ChemtrailsTest, SwitchingStopsTheOldTrailAndLoopsTheNew) {
    trails->AdjustParticles(100, 100);
    EXPECT_EQ(trails->ActiveTrail(), Named("PS100"));
    EXPECT_TRUE(Playing(Named("PS100")));
    EXPECT_TRUE(Stopped(Named("PS60")) && Stopped(Named("PS40")) && Stopped(Named("PS20")));

    // A drop from 100 to 25 crosses three boundaries in one call, so the switch cannot depend on
    // passing through PS60 and PS40.
    trails->AdjustParticles(25, 100);
    EXPECT_EQ(trails->ActiveTrail(), Named("PS20"));
    EXPECT_TRUE(Stopped(Named("PS100")));
    EXPECT_TRUE(Playing(Named("PS20")));

    // Healed to full: straight back to the clean trail, the middle ones never start.
    trails->AdjustParticles(100, 100);
    EXPECT_EQ(trails->ActiveTrail(), Named("PS100"));
    EXPECT_TRUE(Playing(Named("PS100")));
    EXPECT_TRUE(Stopped(Named("PS20")) && Stopped(Named("PS60")) && Stopped(Named("PS40")));
}

TEST_F(ChemtrailsTest, SameTrailAgainLeavesItAlone) {
    // Both 50 and 45 of 100 belong to PS40. The pause in between serves as a mark: a second call
    // that restarted or stopped the trail would wipe it out.
    trails->AdjustParticles(50, 100);
    ParticleEffect* effect = Named("PS40")->GetComponentInChildren<ParticleEffect>(true);
    effect->Pause();
    trails->AdjustParticles(45, 100);
    EXPECT_TRUE(effect->IsPaused());
}

}  // namespace
}  // namespace sortie
