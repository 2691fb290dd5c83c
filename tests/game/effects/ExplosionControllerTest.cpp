/*
 * Tests a pool of explosion objects kept per type. The fixture fills the template slots with short
 * puffs named after their types and then calls Init, which stocks one inactive copy of each.
 * InitExplosion hands out an inactive copy or builds another from the template; stepping the scene
 * lets the auto-destroyer switch finished copies off, which makes them available again, and Clear
 * frees them at once. A second pool holds dimmed variants used under the reduced flash option.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/Accessibility.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/ParticleAutoDestroyer.h"

namespace sortie {
namespace {

using engine::ParticleEffect;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

// A short puff: one burst of particles living a quarter of a second.
engine::Template Puff(const char* name) {
    // The lambda keeps the pointer and not the text, so the name must outlive the template: it is
    // read each time a copy is made.
    return [name](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& obj = scene.CreateObject(name, parent);
        auto& effect = obj.AddComponent<ParticleEffect>();
        engine::ParticleEmitter e;
        e.Duration = 0.05f;
        e.RateOverTime = 0.0f;
        // The five particles appear together at time zero and nothing follows them, so the effect
        // is over after its 0.25 s lifetime, about 75 steps of 1/300 s.
        e.Bursts = {{0.0f, 5}};
        e.StartLifetime = 0.25f;
        effect.Emitters.push_back(e);
        // This is what returns a finished copy to the pool. Without it a copy would stay active
        // until Clear and the pool would grow with each explosion.
        obj.AddComponent<ParticleAutoDestroyer>();
        return obj;
    };
}

class ExplosionControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and may be left set by another test; while it is set the
        // auto-destroyer does not switch anything off.
        GameCore::GamePaused = false;
        SceneObject& host = scene.CreateObject("Explosions");
        controller = &host.AddComponent<ExplosionController>();
        // The map holds pointers to the controller's template slots, so assigning through them
        // fills the slots themselves. This has to come before Init, which builds its copies from
        // them.
        for (const auto& [type, slot] : controller->Explosions) {
            *slot = Puff(ToString(type));
        }
        controller->Init();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            scene.UpdateAll();
            scene.FlushDestroyed();
        }
    }

    Scene scene;
    ExplosionController* controller = nullptr;
};

TEST_F(ExplosionControllerTest, InitMakesOneInactiveCopyPerTypeOnce) {
    // The types run from 0 to 18, which makes 19 the first invalid value in the unknown type test.
    ASSERT_EQ(controller->Explosions.size(), 19u);
    const size_t objects = scene.ObjectCount();
    for (int i = 0; i < ExplosionController::kTypeCount; ++i) {
        const auto& list = controller->Pool[static_cast<ExplosionType>(i)];
        ASSERT_EQ(list.size(), 1u) << i;
        EXPECT_FALSE(list[0]->ActiveSelf());
        EXPECT_EQ(list[0]->Name, ToString(static_cast<ExplosionType>(i)));
    }
    controller->Init();
    EXPECT_EQ(scene.ObjectCount(), objects);
}

// The first call takes the copy stocked by Init. That copy is active when the second call arrives,
// so the pool grows from one to two.
TEST_F(ExplosionControllerTest, SameTypeTwiceInOneFrameUsesTwoCopies) {
    const Quat up = Quat::Euler({270.0f, 0.0f, 0.0f});
    SceneObject* a = controller->InitExplosion(ExplosionType::Dirt, {10.0f, 20.0f, 0.0f}, up);
    SceneObject* b = controller->InitExplosion(ExplosionType::Dirt, {30.0f, 40.0f, 0.0f}, up);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, controller->Pool[ExplosionType::Dirt][0]);
    EXPECT_EQ(controller->Pool[ExplosionType::Dirt].size(), 2u);
    EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf());
    EXPECT_EQ(a->LocalPosition, Vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(b->LocalPosition, Vec3(30.0f, 40.0f, 0.0f));
    // The angle is expected back as 270 and not as the equivalent -90.
    EXPECT_NEAR(b->EulerAngles().x, 270.0f, 1e-3f);
    EXPECT_TRUE(a->GetComponent<ParticleEffect>()->IsPlaying());
    // Other types are untouched.
    EXPECT_EQ(controller->Pool[ExplosionType::Normal].size(), 1u);
}

TEST_F(ExplosionControllerTest, ActiveCopyIsNeverReusedAndFreedCopiesAre) {
    SceneObject* first = controller->InitExplosion(ExplosionType::Big, {}, Quat());
    Steps(150);  // half a second: particles gone, the auto-destroyer has not looked again yet
    ASSERT_TRUE(first->ActiveSelf());
    // Being active decides, not having particles: the first copy has been empty for a quarter of a
    // second and still must not be taken.
    SceneObject* second = controller->InitExplosion(ExplosionType::Big, {}, Quat());
    EXPECT_NE(first, second);
    // 400 steps are about 1.33 s, enough for the second copy's 0.25 s of particles plus up to a
    // second until the auto-destroyer looks.
    Steps(400);
    ASSERT_FALSE(first->ActiveSelf());
    ASSERT_FALSE(second->ActiveSelf());
    // A set leaves the order of reuse open, yet would hold a single entry if the same copy were
    // handed out twice.
    std::set<SceneObject*> used;
    used.insert(controller->InitExplosion(ExplosionType::Big, {}, Quat()));
    used.insert(controller->InitExplosion(ExplosionType::Big, {}, Quat()));
    EXPECT_EQ(used, (std::set<SceneObject*>{first, second}));
    EXPECT_EQ(controller->Pool[ExplosionType::Big].size(), 2u);
}

TEST_F(ExplosionControllerTest, ClearFreesEveryCopyAndDropsLeftoverParticles) {
    SceneObject* a = controller->InitExplosion(ExplosionType::Nuke, {}, Quat());
    SceneObject* b = controller->InitExplosion(ExplosionType::Nuke, {}, Quat());
    SceneObject* c = controller->InitExplosion(ExplosionType::Fire, {}, Quat());
    Steps(3);
    // Makes sure there are live particles to drop; otherwise the zero count further down would
    // prove nothing.
    ASSERT_GT(a->GetComponent<ParticleEffect>()->ParticleCount(), 0u);
    controller->Clear();
    EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf() || c->ActiveSelf());
    SceneObject* again = controller->InitExplosion(ExplosionType::Nuke, {5.0f, 0.0f, 0.0f}, Quat());
    // Both Nuke copies are free now, and the one at the front of the pool is taken.
    EXPECT_EQ(again, a);
    // Still zero although the effect is playing again, because the new burst comes only with a
    // later step.
    EXPECT_EQ(again->GetComponent<ParticleEffect>()->ParticleCount(), 0u);
    EXPECT_TRUE(again->GetComponent<ParticleEffect>()->IsPlaying());
    EXPECT_EQ(controller->Pool[ExplosionType::Nuke].size(), 2u);
}

TEST_F(ExplosionControllerTest, UnknownTypeOrMissingTemplateShowsNothing) {
    const size_t objects = scene.ObjectCount();
    EXPECT_EQ(controller->InitExplosion(static_cast<ExplosionType>(19), {}, Quat()), nullptr);
    EXPECT_EQ(controller->InitExplosion(static_cast<ExplosionType>(-1), {}, Quat()), nullptr);
    // Init has already stocked a Mine copy, so the missing template is noticed only when a second
    // one is needed.
    controller->MineExplosion = nullptr;
    controller->InitExplosion(ExplosionType::Mine, {}, Quat());  // the one pooled copy
    EXPECT_EQ(controller->InitExplosion(ExplosionType::Mine, {}, Quat()), nullptr);
    EXPECT_EQ(controller->CreateExplosion(ExplosionType::Mine), nullptr);
    EXPECT_EQ(scene.ObjectCount(), objects);
}

// With reduced flash on, a type with a dimmed variant shows it from its own pool; a type without
// one, and every type once the option is off again, keeps the ordinary copies.
TEST_F(ExplosionControllerTest, ReducedFlashShowsTheDimmedVariantWhileOn) {
    // Added after Init, so no dimmed copy is in stock and the first request has to make one.
    controller->ReducedFlashExplosions[ExplosionType::Nuke] = Puff("DimNuke");
    Accessibility::Current.ReducedFlash = true;
    SceneObject* dim = controller->InitExplosion(ExplosionType::Nuke, Vec3(), Quat::Identity());
    SceneObject* plain = controller->InitExplosion(ExplosionType::Normal, Vec3(), Quat::Identity());
    // The option is read at each call, so the next Nuke is bright even though the dimmed one is
    // still active.
    Accessibility::Reset();
    SceneObject* bright = controller->InitExplosion(ExplosionType::Nuke, Vec3(), Quat::Identity());
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bright, nullptr);
    EXPECT_EQ(dim->Name, "DimNuke");
    EXPECT_EQ(plain->Name, ToString(ExplosionType::Normal));
    EXPECT_EQ(bright->Name, ToString(ExplosionType::Nuke));
    EXPECT_EQ(controller->ReducedFlashPool[ExplosionType::Nuke].size(), 1u);
    // Clear has to reach the reduced flash pool too, and does so with the option already off.
    controller->Clear();
    EXPECT_FALSE(dim->ActiveSelf());
}

}  // namespace
}  // namespace sortie
