/*
 * Plays the game's effects in small fixed steps and checks what a viewer would notice: particle
 * counts, lifetimes, directions, sizes and the differences between effects. The helpers reduce an
 * effect to values that can be compared, such as peak and lifetime, mean velocity, a fingerprint
 * string or flash alpha. Tests instantiate the templates in scenes of their own, so no particles
 * carry over between them. The later tests go through the classes that use the templates: the
 * explosion controller, the damage trails and the gallery with its keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/effects/EffectParts.h"
#include "content/effects/EffectTemplates.h"
#include "content/effects/Gallery.h"
#include "engine/app/Engine.h"
#include "engine/audio/Mixer.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "game/core/GameCore.h"
#include "game/effects/Chemtrails.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/LightController.h"
#include "game/effects/ParticleAutoDestroyer.h"

namespace sortie {
namespace {

using engine::ParticleEffect;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;

// Step counts below depend on this value: 30 steps are a tenth of a second and 900 are three
// seconds.
constexpr float kStep = 1.0f / 300.0f;

// Built on first use and then shared by the tests that call it; const keeps one test from changing
// the templates for the next.
const EffectTemplates& Templates() {
    static const EffectTemplates templates;
    return templates;
}

struct EffectRun {
    size_t peak = 0;
    float lifetime = 0.0f;  // seconds until no particle is left
};

// Lifetime is counted from this call, not from Play. An effect that does not die stops the loop at
// about the limit, so a caller must pass a limit well above the lifetime it accepts.
EffectRun Simulate(ParticleEffect& effect, float limit) {
    EffectRun run;
    float t = 0.0f;
    while (t < limit && effect.IsAlive()) {
        effect.Simulate(kStep);
        run.peak = std::max(run.peak, effect.ParticleCount());
        t += kStep;
    }
    run.lifetime = t;
    return run;
}

TEST(EffectTemplates, EveryExplosionPlaysOnceCheaplyAndDies) {
    for (int i = 0; i < static_cast<int>(ExplosionType::Count); ++i) {
        const auto type = static_cast<ExplosionType>(i);
        SCOPED_TRACE(ToString(type));
        Scene scene;
        const engine::Template recipe = Templates().Explosion(type);
        ASSERT_TRUE(recipe);
        SceneObject& obj = scene.Instantiate(recipe);
        auto* effect = obj.GetComponent<ParticleEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(obj.GetComponent<ParticleAutoDestroyer>(), nullptr);
        // A fresh copy has to wait for Play, otherwise it would start as soon as it was created.
        EXPECT_FALSE(effect->IsPlaying());
        effect->Play();
        // The limit of 20 seconds lies far above the 8 allowed below, so an endless effect fails
        // the test and does not hang it.
        const EffectRun run = Simulate(*effect, 20.0f);
        EXPECT_GT(run.peak, 0u);
        EXPECT_LE(run.peak, 200u);
        EXPECT_GT(run.lifetime, 0.2f);
        EXPECT_LT(run.lifetime, 8.0f);
    }
    // Count is the end marker and not an explosion, so its template must be empty.
    EXPECT_FALSE(Templates().Explosion(ExplosionType::Count));
}

// What a viewer tells effects apart by: how many emitters, particles, which sprites and colours.
std::string Fingerprint(const ParticleEffect& effect) {
    std::string out;
    for (const engine::ParticleEmitter& e : effect.Emitters) {
        int burst = 0;
        for (const engine::Burst& b : e.Bursts) burst += b.Count;
        // Casting to int drops small differences: reds of 0.501 and 0.509 both become 50 and count
        // as the same. An emitter without a sprite gets texture id 0.
        out += std::to_string(burst) + "/" + std::to_string(static_cast<int>(e.RateOverTime)) + "/" +
               std::to_string(static_cast<int>(e.StartSize.Max)) + "/" +
               std::to_string(static_cast<int>(e.StartColorA.r * 100)) + "/" +
               std::to_string(e.SpriteRef ? e.SpriteRef->Tex->Id() : 0) + ";";
    }
    return out;
}

TEST(EffectTemplates, NoTwoExplosionsAreTheSame) {
    Scene scene;
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(ExplosionType::Count); ++i) {
        const auto type = static_cast<ExplosionType>(i);
        SceneObject& obj = scene.Instantiate(Templates().Explosion(type));
        // insert reports false in second when an earlier explosion already produced the same
        // fingerprint.
        EXPECT_TRUE(seen.insert(Fingerprint(*obj.GetComponent<ParticleEffect>())).second) << ToString(type);
    }
}

// Mean particle velocity after a tenth of a second.
engine::Vec2 MeanVelocity(ExplosionType type, Quat rotation, float* spreadX = nullptr) {
    Scene scene;
    SceneObject& obj = scene.Instantiate(Templates().Explosion(type));
    // The rotation is set before Play, so that it already applies to the first particles emitted.
    obj.LocalRotation = rotation;
    auto* effect = obj.GetComponent<ParticleEffect>();
    effect->Play();
    for (int i = 0; i < 30; ++i) effect->Simulate(kStep);
    engine::Vec2 sum;
    // Both extremes start at zero, so when all particles fly right the minimum stays 0 and the
    // spread comes out as 0.
    float minX = 0.0f;
    float maxX = 0.0f;
    size_t n = 0;
    for (size_t k = 0; k < effect->Emitters.size(); ++k) {
        for (const engine::Particle& p : effect->Particles(k)) {
            sum += p.Velocity;
            minX = std::min(minX, p.Velocity.x);
            maxX = std::max(maxX, p.Velocity.x);
            ++n;
        }
    }
    // The weaker side decides: extremes of -40 and 65 give a spread of 40.
    if (spreadX != nullptr)
        *spreadX = std::min(-minX, maxX);
    // With no particles the sum is returned as it is, which avoids dividing by zero.
    return n > 0 ? sum * (1.0f / static_cast<float>(n)) : sum;
}

TEST(EffectTemplates, GroundBurstsPointedUpSprayUpAndAirBurstsGoAllRound) {
    // A turn of 270 degrees about x is the rotation that points a burst upwards, so the mean
    // velocity must have a clearly positive y. Debris is in both lists: it has to spray up when
    // turned and to both sides when not.
    const Quat up = Quat::Euler({270.0f, 0.0f, 0.0f});
    for (ExplosionType type : {ExplosionType::Dirt, ExplosionType::DirtSand, ExplosionType::Water,
                               ExplosionType::Tank, ExplosionType::SmallDirt, ExplosionType::Debris}) {
        EXPECT_GT(MeanVelocity(type, up).y, 20.0f) << ToString(type);
    }
    for (ExplosionType type : {ExplosionType::Normal, ExplosionType::Big, ExplosionType::Small,
                               ExplosionType::Debris, ExplosionType::Mine}) {
        float spread = 0.0f;
        // The mean is ignored here, because particles flying in opposite directions cancel out in
        // it; only the spread shows that both sides are covered.
        MeanVelocity(type, Quat(), &spread);
        EXPECT_GT(spread, 30.0f) << ToString(type);  // particles fly both left and right
    }
}

TEST(EffectTemplates, TheNukeFlashCoversTheWholeView) {
    Scene scene;
    SceneObject& obj = scene.Instantiate(Templates().Explosion(ExplosionType::Nuke));
    auto* effect = obj.GetComponent<ParticleEffect>();
    effect->Play();
    effect->Simulate(kStep);
    float largest = 0.0f;
    for (size_t k = 0; k < effect->Emitters.size(); ++k) {
        const engine::ParticleEmitter& e = effect->Emitters[k];
        for (const engine::Particle& p : effect->Particles(k)) {
            // The size on screen is the particle's own size scaled by the emitter's curve at the
            // share of its life already lived.
            largest = std::max(largest, p.Size * e.SizeOverLifetime.Evaluate(p.Age / p.Lifetime));
        }
    }
    // The view is 924 x 520 units; the flash must cover it from anywhere inside it.
    EXPECT_GT(largest, 2.0f * std::hypot(924.44f, 520.0f));
}

TEST(EffectTemplates, ControllerPoolsTheConfiguredExplosions) {
    // This flag is global, so it is cleared in case something earlier left the game paused.
    GameCore::GamePaused = false;
    Scene scene;
    auto& controller = scene.CreateObject("Explosions").AddComponent<ExplosionController>();
    Templates().Configure(controller);
    controller.Init();
    SceneObject* copy = controller.InitExplosion(ExplosionType::Bird, {100.0f, 50.0f, -1.0f}, Quat());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, "Explosion Bird");
    int steps = 0;
    // The step bound makes an explosion that does not end fail the check below, where an open loop
    // would hang.
    while (copy->ActiveSelf() && steps < 3000) {
        scene.UpdateAll();
        ++steps;
    }
    EXPECT_FALSE(copy->ActiveSelf());
    // Getting the same object back shows that the finished copy was reused and no second one was
    // created.
    EXPECT_EQ(controller.InitExplosion(ExplosionType::Bird, {}, Quat()), copy);
}

TEST(EffectTemplates, TrailsDarkenWithDamageAndLoopEffectsRunUntilStopped) {
    Scene scene;
    SceneObject& aircraft = scene.CreateObject("Aircraft");
    Chemtrails& trails = Templates().AddTrails(scene, aircraft);
    // Starts above the normal colour range, so the first trail passes; from there each one must
    // have less red than the one before.
    float last = 2.0f;
    for (const char* name : {"PS100", "PS60", "PS40", "PS20"}) {
        SceneObject* trail = aircraft.FindChild(name);
        ASSERT_NE(trail, nullptr) << name;
        const engine::ParticleEmitter& smoke = trail->GetComponent<ParticleEffect>()->Emitters.front();
        EXPECT_LT(smoke.StartColorA.r, last) << name;
        last = smoke.StartColorA.r;
    }
    // With the values 10 and 100 the trail for the heaviest damage must become the active one.
    trails.AdjustParticles(10, 100);
    EXPECT_EQ(trails.ActiveTrail(), aircraft.FindChild("PS20"));

    const std::vector<std::pair<const char*, engine::Template>> loops = {
        {"rocket smoke", Templates().RocketSmoke()},   {"missile smoke", Templates().MissileSmoke()},
        {"burning wreck", Templates().BurningWreck()}, {"muzzle smoke", Templates().MuzzleSmoke()},
        {"shells", Templates().EjectedShells()},
    };
    for (const auto& [name, recipe] : loops) {
        SCOPED_TRACE(name);
        SceneObject& obj = scene.Instantiate(recipe);
        auto* effect = obj.GetComponent<ParticleEffect>();
        effect->Play();
        size_t peak = 0;
        // Three seconds of play, after which a looping effect must still be emitting and hold at
        // most 200 particles at any step.
        for (int i = 0; i < 900; ++i) {
            effect->Simulate(kStep);
            peak = std::max(peak, effect->ParticleCount());
        }
        EXPECT_TRUE(effect->IsEmitting());
        EXPECT_GT(effect->ParticleCount(), 0u);
        EXPECT_LE(peak, 200u);
        effect->Stop();
        // Stop ends the emission only, and the particles already in the air get up to 5 seconds to
        // fade. The wider limit of 20 lets a slower effect show up as a failure.
        EXPECT_LT(Simulate(*effect, 20.0f).lifetime, 5.0f);
    }
}

// The gallery runs headless: every entry staged shows particles, and the keys choose and shake.
// The brightest flash alpha of a built explosion, and how many emitters it has.
struct FlashLook {
    float Alpha = 0.0f;
    size_t Emitters = 0;
};

// Children are searched too, so an effect built from several objects is counted as a whole. Alpha
// stays 0 when there is no emitter at the flash order.
FlashLook LookOf(const engine::Template& recipe) {
    engine::Scene scene;
    engine::SceneObject& obj = recipe(scene, nullptr);
    FlashLook look;
    for (const ParticleEffect* effect : obj.GetComponentsInChildren<ParticleEffect>(true)) {
        for (const engine::ParticleEmitter& e : effect->Emitters) {
            ++look.Emitters;
            // An emitter can start with either of two colours, so the stronger alpha of the pair
            // counts.
            if (e.Order == effects::kFlashOrder)
                look.Alpha = std::max({look.Alpha, e.StartColorA.a, e.StartColorB.a});
        }
    }
    return look;
}

// The dimmed big blasts keep every part of the effect but a much fainter flash; the small ones
// have no variant and stay as they are.
TEST(EffectTemplates, ReducedFlashDimsOnlyTheBigBlasts) {
    const EffectTemplates templates;
    for (int i = 0; i < static_cast<int>(ExplosionType::Count); ++i) {
        const auto type = static_cast<ExplosionType>(i);
        const FlashLook normal = LookOf(templates.Explosion(type));
        const FlashLook reduced = LookOf(templates.Explosion(type, true));
        EXPECT_EQ(reduced.Emitters, normal.Emitters) << ToString(type);
        if (EffectTemplates::HasReducedFlash(type)) {
            // Makes sure there is a flash to dim; with a normal alpha of 0 the next check would
            // pass without proving anything.
            EXPECT_GT(normal.Alpha, 0.5f) << ToString(type);
            // At most a quarter may remain, so a normal alpha of 0.8 allows 0.2. The tiny addition
            // absorbs float rounding.
            EXPECT_LE(reduced.Alpha, normal.Alpha * 0.25f + 1e-6f) << ToString(type);
        } else {
            EXPECT_EQ(reduced.Alpha, normal.Alpha) << ToString(type);
        }
    }
    engine::Scene scene;
    auto& controller = scene.CreateObject("Explosions").AddComponent<ExplosionController>();
    templates.Configure(controller);
    // Configure must hand over exactly the explosions that have a dimmed variant; giving another
    // type one means raising this number.
    EXPECT_EQ(controller.ReducedFlashExplosions.size(), 4u);
    EXPECT_TRUE(controller.ReducedFlashExplosions.at(ExplosionType::Nuke));
}

TEST(EffectGallery, StagesEveryEntryAndAnswersItsKeys) {
    // The gallery switches every sound setting on; the rest of the program expects them back.
    const PersistantState saved = GameCore::PersistantState;
    engine::ClockService clock = engine::ClockService::Stepped(0);
    engine::Engine eng(clock);
    engine::Mixer mixer(44100);
    auto gallery = BuildGallery({eng, mixer, nullptr});
    // Nine entries come on top of the explosions, so this number has to follow when an effect is
    // added to the gallery or removed from it.
    ASSERT_EQ(gallery->EffectCount(), static_cast<int>(ExplosionType::Count) + 9);
    std::set<std::string> names;
    for (int i = 0; i < gallery->EffectCount(); ++i) {
        SCOPED_TRACE(gallery->EffectName(i));
        // Names must be unique, since insert returns false for one already in the set.
        EXPECT_TRUE(names.insert(gallery->EffectName(i)).second);
        gallery->Stage(i, 0.3f);
        EXPECT_EQ(gallery->Selected(), i);
        EXPECT_GT(gallery->SelectedParticles(), 0u);
    }
    engine::DrawList list;
    eng.BuildDrawList(list, 1280, 720);
    EXPECT_GT(list.Items().size(), 20u);

    gallery->Select(0);
    engine::Input& input = eng.GetInput();
    // One step runs with the key down and one after its release. Without the second step, pressing
    // the same key twice, as with L below, could look like one long press.
    auto press = [&](engine::Key key) {
        input.OnKeyDown(key);
        eng.Step();
        input.OnKeyUp(key);
        eng.Step();
    };
    // Left from entry 0 must wrap round to the last entry; the first Right then wraps back to 0
    // and the second reaches 1.
    press(engine::Key::Left);
    EXPECT_EQ(gallery->Selected(), gallery->EffectCount() - 1);
    press(engine::Key::Right);
    press(engine::Key::Right);
    EXPECT_EQ(gallery->Selected(), 1);
    press(engine::Key::L);
    press(engine::Key::L);
    EXPECT_EQ(gallery->LightState(), static_cast<int>(LightController::LightState::Green));
    press(engine::Key::K);
    EXPECT_TRUE(gallery->Shaker().Active);
    // One second of steps lets the shake move the camera: x must have left 0, while y may not drop
    // below 260, half of the 520-unit view height.
    eng.RunSteps(300);
    EXPECT_GE(eng.GetCamera().Position.y, 260.0f);
    EXPECT_NE(eng.GetCamera().Position.x, 0.0f);
    // The gallery goes before the settings are restored, so nothing it does on the way out can
    // change them again, and while the engine and mixer it was given still exist.
    gallery.reset();
    GameCore::PersistantState = saved;
}

}  // namespace
}  // namespace sortie
