#include "content/effects/EffectTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "content/effects/EffectParts.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/Chemtrails.h"
#include "game/effects/ExplosionController.h"
#include "game/effects/ParticleAutoDestroyer.h"

namespace sortie {

using engine::Color;
using engine::Curve;
using engine::Gradient;
using engine::ParticleEffect;
using engine::ParticleEmitter;
using engine::SceneObject;
using namespace effects;

namespace {

using Emitters = std::vector<ParticleEmitter>;

const Color kEarth(0.42f, 0.31f, 0.2f);
const Color kEarthDark(0.3f, 0.22f, 0.15f);
const Color kSand(0.84f, 0.7f, 0.47f);
const Color kSandDark(0.7f, 0.55f, 0.33f);
const Color kWater(0.85f, 0.93f, 1.0f);
const Color kWreck(0.22f, 0.22f, 0.24f);
const Color kWreckLight(0.4f, 0.38f, 0.36f);

// Copies of one template must not all look the same: each gets its own particle seed, in the
// order they are made, so a run stays reproducible.
uint32_t NextSeed() {
    static uint32_t counter = 0;
    counter += 0x9E3779B9u;
    return counter;
}

Emitters Ground(const EffectArt& art, float scale, Color dust, Color clod, Color clodDark) {
    Emitters out;
    ParticleEmitter fountain =
        Dust(art, static_cast<int>(18 * scale), 18.0f * scale, 160.0f * scale, 22.0f, dust);
    out.push_back(fountain);
    ParticleEmitter cloud =
        Dust(art, static_cast<int>(10 * scale), 26.0f * scale, 40.0f * scale, 80.0f, dust);
    cloud.StartLifetime = {1.2f, 2.0f};
    cloud.Gravity = {3.0f, 6.0f};
    out.push_back(cloud);
    out.push_back(
        Pieces(art.Chunk, static_cast<int>(14 * scale), 5.0f * scale, 220.0f * scale, 28.0f, clod, clodDark));
    return out;
}

Emitters ForType(ExplosionType type, const EffectArt& art) {
    switch (type) {
        case ExplosionType::Normal: {
            Emitters out{Fireball(art, 14, 26.0f, 45.0f, 0.7f), Smoke(art, 10, 24.0f, 30.0f, 1.6f, 0.55f),
                         Sparks(art, 16, 170.0f, 0.8f),
                         Flash(art, 70.0f, 0.15f, Color(1.0f, 0.9f, 0.6f, 0.8f))};
            return out;
        }
        case ExplosionType::Dirt: {
            Emitters out = Ground(art, 1.0f, kEarth, kEarth, kEarthDark);
            out.push_back(Flash(art, 40.0f, 0.1f, Color(1.0f, 0.85f, 0.6f, 0.6f)));
            return out;
        }
        case ExplosionType::Big: {
            ParticleEmitter smoke = Smoke(art, 16, 40.0f, 45.0f, 2.4f, 0.7f);
            smoke.StartDelay = 0.15f;
            Emitters out{Fireball(art, 22, 48.0f, 80.0f, 0.9f), smoke, Sparks(art, 26, 260.0f, 1.1f),
                         ShockRing(art, 170.0f, 0.35f),
                         Flash(art, 150.0f, 0.2f, Color(1.0f, 0.92f, 0.7f, 0.9f))};
            return out;
        }
        case ExplosionType::Tank: {
            // A column of flame and oily black smoke thrown along the forward axis.
            ParticleEmitter jet = Fireball(art, 16, 26.0f, 140.0f, 0.8f);
            Aim(jet, 14.0f);
            jet.Gravity = {0.0f, 0.0f};
            jet.Damping = 1.5f;
            ParticleEmitter column = Smoke(art, 16, 30.0f, 110.0f, 2.6f, 0.95f);
            Aim(column, 18.0f);
            column.StartDelay = 0.1f;
            column.Damping = 1.2f;
            Emitters out{jet, column, Pieces(art.Chunk, 8, 6.0f, 200.0f, 35.0f, kWreck, kWreckLight)};
            return out;
        }
        case ExplosionType::SmallDirt: {
            ParticleEmitter spray = Dust(art, 6, 7.0f, 90.0f, 20.0f, kEarth);
            spray.StartLifetime = {0.4f, 0.8f};
            Emitters out{spray, Pieces(art.Chunk, 5, 2.5f, 130.0f, 25.0f, kEarth, kEarthDark)};
            out.back().StartLifetime = {0.3f, 0.6f};
            return out;
        }
        case ExplosionType::Small: {
            Emitters out{Fireball(art, 5, 12.0f, 25.0f, 0.35f), Smoke(art, 4, 12.0f, 15.0f, 0.9f, 0.4f),
                         Sparks(art, 6, 110.0f, 0.4f)};
            return out;
        }
        case ExplosionType::Water: {
            ParticleEmitter column =
                Pieces(art.Dot, 26, 7.0f, 230.0f, 12.0f, kWater, Color(0.65f, 0.8f, 0.95f));
            column.StartLifetime = {0.7f, 1.3f};
            column.AngularVelocity = 0.0f;
            column.ColorOverLifetime =
                Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.95f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
            ParticleEmitter spray = Dust(art, 12, 16.0f, 120.0f, 35.0f, Color(0.92f, 0.96f, 1.0f, 0.8f));
            spray.Gravity = {0.0f, -120.0f};
            ParticleEmitter drops = Pieces(art.Spark, 16, 3.0f, 170.0f, 45.0f, kWater, Color::White());
            drops.AngularVelocity = 0.0f;
            Emitters out{column, spray, drops};
            return out;
        }
        case ExplosionType::Rocket: {
            Emitters out{Fireball(art, 10, 20.0f, 40.0f, 0.55f), Smoke(art, 8, 18.0f, 25.0f, 1.3f, 0.35f),
                         Sparks(art, 12, 150.0f, 0.6f),
                         Flash(art, 50.0f, 0.12f, Color(1.0f, 0.9f, 0.7f, 0.7f))};
            return out;
        }
        case ExplosionType::Debris: {
            // A wide cone: all round when unrotated, a fan upward when pointing up.
            ParticleEmitter fire = Fireball(art, 12, 28.0f, 50.0f, 0.7f);
            Aim(fire, 80.0f);
            ParticleEmitter pieces = Pieces(art.Chunk, 14, 9.0f, 240.0f, 65.0f, kWreck, kWreckLight);
            pieces.StartLifetime = {1.0f, 2.0f};
            ParticleEmitter bits =
                Pieces(art.Shell, 10, 5.0f, 200.0f, 70.0f, Color(0.5f, 0.5f, 0.48f), kWreck);
            ParticleEmitter smoke = Smoke(art, 10, 26.0f, 30.0f, 2.0f, 0.85f);
            Emitters out{fire, pieces, bits, smoke, Sparks(art, 10, 180.0f, 0.8f)};
            return out;
        }
        case ExplosionType::Tree: {
            ParticleEmitter leaves = Pieces(art.Leaf, 22, 6.0f, 120.0f, 80.0f, Color(0.32f, 0.55f, 0.22f),
                                            Color(0.45f, 0.68f, 0.25f));
            leaves.Gravity = {6.0f, -50.0f};
            leaves.Damping = 2.2f;
            leaves.StartLifetime = {1.2f, 2.2f};
            ParticleEmitter splinters = Pieces(art.Chunk, 10, 4.0f, 170.0f, 70.0f, Color(0.45f, 0.3f, 0.17f),
                                               Color(0.6f, 0.42f, 0.25f));
            Emitters out{Fireball(art, 8, 22.0f, 30.0f, 0.6f), leaves, splinters,
                         Smoke(art, 6, 20.0f, 20.0f, 1.4f, 0.5f)};
            return out;
        }
        case ExplosionType::Napalm: {
            // Flames that keep licking up along the ground for a few seconds.
            ParticleEmitter flames = Fireball(art, 0, 22.0f, 20.0f, 0.9f);
            Flow(flames, 45.0f, 3.5f);
            flames.Radius = 45.0f;
            flames.Gravity = {0.0f, 70.0f};
            ParticleEmitter smoke = Smoke(art, 0, 28.0f, 15.0f, 2.2f, 0.9f);
            Flow(smoke, 10.0f, 3.5f);
            smoke.Radius = 40.0f;
            smoke.Gravity = {5.0f, 45.0f};
            Emitters out{Fireball(art, 14, 32.0f, 60.0f, 0.6f), flames, smoke};
            return out;
        }
        case ExplosionType::DirtSand: {
            Emitters out = Ground(art, 1.0f, kSand, kSand, kSandDark);
            out.push_back(Flash(art, 40.0f, 0.1f, Color(1.0f, 0.88f, 0.65f, 0.6f)));
            return out;
        }
        case ExplosionType::AA: {
            // A flak burst: a short orange wink inside a hanging black puff.
            ParticleEmitter puff = Smoke(art, 10, 22.0f, 35.0f, 1.8f, 1.0f);
            puff.StartDelay = 0.0f;
            puff.Gravity = {3.0f, 4.0f};
            puff.Damping = 4.0f;
            ParticleEmitter wink = Fireball(art, 5, 14.0f, 20.0f, 0.25f);
            Emitters out{puff, wink, Sparks(art, 8, 140.0f, 0.5f)};
            return out;
        }
        case ExplosionType::MM30: {
            ParticleEmitter spray = Dust(art, 8, 10.0f, 120.0f, 25.0f, kEarth);
            spray.StartLifetime = {0.5f, 1.0f};
            ParticleEmitter hot = Sparks(art, 10, 160.0f, 0.35f);
            Aim(hot, 35.0f);
            Emitters out{spray, hot, Pieces(art.Chunk, 6, 3.5f, 160.0f, 25.0f, kEarth, kEarthDark),
                         Flash(art, 18.0f, 0.08f, Color(1.0f, 0.9f, 0.6f, 0.8f))};
            return out;
        }
        case ExplosionType::MiniRocket: {
            Emitters out{Fireball(art, 7, 15.0f, 30.0f, 0.4f), Smoke(art, 5, 12.0f, 18.0f, 1.0f, 0.3f),
                         Sparks(art, 8, 130.0f, 0.45f)};
            return out;
        }
        case ExplosionType::Bird: {
            ParticleEmitter feathers = Pieces(art.Feather, 16, 7.0f, 70.0f, 90.0f, Color(0.95f, 0.95f, 0.92f),
                                              Color(0.55f, 0.5f, 0.45f));
            feathers.Shape = engine::EmitterShape::Circle;
            feathers.Gravity = {0.0f, -25.0f};
            feathers.Damping = 2.5f;
            feathers.AngularVelocity = {-200.0f, 200.0f};
            feathers.StartLifetime = {1.5f, 2.6f};
            ParticleEmitter puff = Dust(art, 5, 9.0f, 30.0f, 90.0f, Color(0.95f, 0.95f, 0.95f, 0.7f));
            puff.Shape = engine::EmitterShape::Circle;
            ParticleEmitter red =
                Pieces(art.Dot, 6, 3.0f, 60.0f, 90.0f, Color(0.7f, 0.1f, 0.1f), Color(0.5f, 0.05f, 0.05f));
            red.Shape = engine::EmitterShape::Circle;
            red.StartLifetime = {0.3f, 0.6f};
            Emitters out{feathers, puff, red};
            return out;
        }
        case ExplosionType::Nuke: {
            // A white flash over the whole view, a fireball, and a cloud that rises on its stem.
            ParticleEmitter flash = Flash(art, 2600.0f, 0.9f, Color(1.0f, 0.98f, 0.9f, 1.0f));
            flash.SizeOverLifetime = Curve::Constant(1.0f);
            flash.ColorOverLifetime = Gradient{{{0.0f, Color::White()},
                                                {0.3f, Color(1.0f, 1.0f, 1.0f, 0.8f)},
                                                {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
            ParticleEmitter core = Fireball(art, 24, 90.0f, 90.0f, 1.6f);
            ParticleEmitter stem = Fireball(art, 0, 40.0f, 10.0f, 2.4f);
            Flow(stem, 30.0f, 2.0f);
            stem.Gravity = {0.0f, 140.0f};
            stem.Damping = 1.0f;
            stem.Radius = 12.0f;
            ParticleEmitter cap = Smoke(art, 0, 110.0f, 40.0f, 5.0f, 0.6f);
            Flow(cap, 14.0f, 2.5f);
            cap.StartDelay = 0.5f;
            cap.Gravity = {0.0f, 90.0f};
            cap.Damping = 0.6f;
            cap.Radius = 30.0f;
            cap.StartColorA = Color(0.55f, 0.4f, 0.33f);
            cap.StartColorB = Color(0.4f, 0.3f, 0.27f);
            ParticleEmitter ring = ShockRing(art, 900.0f, 0.8f);
            Emitters out{flash, core, stem, cap, ring, Sparks(art, 30, 400.0f, 1.5f)};
            return out;
        }
        case ExplosionType::Fire: {
            ParticleEmitter flames = Fireball(art, 0, 20.0f, 15.0f, 0.8f);
            Flow(flames, 30.0f, 1.6f);
            flames.Radius = 14.0f;
            flames.Gravity = {0.0f, 80.0f};
            Emitters out{Fireball(art, 16, 36.0f, 60.0f, 0.8f), flames,
                         Smoke(art, 10, 30.0f, 30.0f, 2.0f, 0.8f),
                         Flash(art, 90.0f, 0.15f, Color(1.0f, 0.8f, 0.5f, 0.8f))};
            return out;
        }
        case ExplosionType::Mine: {
            // A sharp white-hot pop, sparks all round and a grey ring of smoke.
            ParticleEmitter smoke = Smoke(art, 14, 18.0f, 70.0f, 1.5f, 0.4f);
            smoke.Damping = 4.0f;
            Emitters out{Flash(art, 80.0f, 0.12f, Color(1.0f, 1.0f, 0.95f, 1.0f)),
                         Fireball(art, 8, 22.0f, 50.0f, 0.45f), Sparks(art, 24, 240.0f, 0.7f), smoke,
                         ShockRing(art, 110.0f, 0.25f)};
            return out;
        }
        default:
            return {};
    }
}

SceneObject& Build(engine::Scene& scene, SceneObject* parent, std::string name, Emitters emitters) {
    SceneObject& obj = scene.CreateObject(std::move(name), parent);
    auto& effect = obj.AddComponent<ParticleEffect>(NextSeed());
    effect.Emitters = std::move(emitters);
    return obj;
}

engine::Template LoopingTemplate(std::string name, Emitters emitters) {
    return [name = std::move(name), emitters = std::move(emitters)](engine::Scene& scene,
                                                                    SceneObject* parent) -> SceneObject& {
        SceneObject& obj = Build(scene, parent, name, emitters);
        obj.GetComponent<ParticleEffect>()->SetLooping(true);
        return obj;
    };
}

// A steady world-space trail: the aircraft flies on and leaves the particles behind.
ParticleEmitter TrailPuffs(const EffectArt& art, float rate, float size, float life, Color a, Color b,
                           float alpha) {
    ParticleEmitter e;
    Flow(e, rate, 0.0f);
    e.Shape = engine::EmitterShape::Circle;
    e.StartLifetime = {0.7f * life, life};
    e.StartSpeed = {2.0f, 8.0f};
    e.StartSize = {0.7f * size, size};
    e.StartRotation = {0.0f, 360.0f};
    e.AngularVelocity = {-40.0f, 40.0f};
    e.StartColorA = a;
    e.StartColorB = b;
    e.ColorOverLifetime = Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, alpha)},
                                    {0.5f, Color(1.0f, 1.0f, 1.0f, 0.6f * alpha)},
                                    {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    e.SizeOverLifetime = Curve::Linear(0.5f, 1.8f);
    e.Gravity = {0.0f, 12.0f};
    e.Damping = 1.0f;
    e.Radius = 1.5f;
    e.SpriteRef = art.Puff;
    e.Order = kSmokeOrder;
    return e;
}

ParticleEmitter TrailFlames(const EffectArt& art, float rate, float size) {
    ParticleEmitter e = Fireball(art, 0, size, 8.0f, 0.35f);
    Flow(e, rate, 0.0f);
    e.Gravity = {0.0f, 20.0f};
    e.Radius = 2.0f;
    return e;
}

Emitters TrailFor(const EffectArt& art, int health) {
    if (health >= 100) {
        return {TrailPuffs(art, 40.0f, 4.0f, 0.6f, Color::White(), Color(0.92f, 0.95f, 1.0f), 0.45f)};
    }
    if (health >= 60) {
        return {
            TrailPuffs(art, 40.0f, 7.0f, 1.0f, Color(0.72f, 0.72f, 0.72f), Color(0.6f, 0.6f, 0.6f), 0.6f)};
    }
    if (health >= 40) {
        return {TrailPuffs(art, 45.0f, 10.0f, 1.4f, Color(0.38f, 0.37f, 0.36f), Color(0.28f, 0.27f, 0.27f),
                           0.75f),
                TrailFlames(art, 6.0f, 5.0f)};
    }
    return {TrailPuffs(art, 50.0f, 14.0f, 1.8f, Color(0.1f, 0.1f, 0.1f), Color(0.18f, 0.17f, 0.16f), 0.9f),
            TrailFlames(art, 30.0f, 8.0f)};
}

}  // namespace

EffectTemplates::EffectTemplates() : art(std::make_shared<const EffectArt>()) {}

engine::Template EffectTemplates::Explosion(ExplosionType type) const {
    const auto v = static_cast<int32_t>(type);
    if (v < 0 || v >= static_cast<int32_t>(ExplosionType::Count))
        return nullptr;
    Emitters emitters = ForType(type, *art);
    std::string name = std::string("Explosion ") + ToString(type);
    return [name = std::move(name), emitters = std::move(emitters), keep = art](
               engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& obj = Build(scene, parent, name, emitters);
        obj.AddComponent<ParticleAutoDestroyer>();
        return obj;
    };
}

void EffectTemplates::Configure(ExplosionController& controller) const {
    for (auto& [type, slot] : controller.Explosions) {
        *const_cast<engine::Template*>(slot) = Explosion(type);
    }
}

SceneObject& EffectTemplates::BuildTrail(engine::Scene& scene, SceneObject* parent, int health) const {
    const int step = health >= 100 ? 100 : health >= 60 ? 60 : health >= 40 ? 40 : 20;
    return Build(scene, parent, "PS" + std::to_string(step), TrailFor(*art, step));
}

Chemtrails& EffectTemplates::AddTrails(engine::Scene& scene, SceneObject& aircraft) const {
    for (int health : {100, 60, 40, 20}) BuildTrail(scene, &aircraft, health);
    return aircraft.AddComponent<Chemtrails>();
}

engine::Template EffectTemplates::RocketSmoke() const {
    ParticleEmitter smoke =
        TrailPuffs(*art, 70.0f, 9.0f, 1.2f, Color(0.8f, 0.8f, 0.78f), Color(0.62f, 0.6f, 0.58f), 0.8f);
    ParticleEmitter core = TrailFlames(*art, 60.0f, 6.0f);
    core.StartLifetime = {0.08f, 0.16f};
    return LoopingTemplate("RocketSmoke", {smoke, core});
}

engine::Template EffectTemplates::MissileSmoke() const {
    ParticleEmitter smoke =
        TrailPuffs(*art, 80.0f, 6.0f, 1.8f, Color::White(), Color(0.88f, 0.9f, 0.92f), 0.7f);
    smoke.Gravity = {0.0f, 4.0f};
    ParticleEmitter glint = Sparks(*art, 0, 20.0f, 0.12f);
    Flow(glint, 40.0f, 0.0f);
    glint.Gravity = {0.0f, 0.0f};
    return LoopingTemplate("MissileSmoke", {smoke, glint});
}

engine::Template EffectTemplates::BurningWreck() const {
    ParticleEmitter flames = Fireball(*art, 0, 14.0f, 10.0f, 0.7f);
    Flow(flames, 22.0f, 0.0f);
    flames.Radius = 10.0f;
    flames.Gravity = {0.0f, 60.0f};
    ParticleEmitter smoke = Smoke(*art, 0, 18.0f, 12.0f, 2.6f, 0.95f);
    Flow(smoke, 9.0f, 0.0f);
    smoke.StartDelay = 0.0f;
    smoke.Gravity = {6.0f, 40.0f};
    smoke.Radius = 6.0f;
    return LoopingTemplate("BurningWreck", {smoke, flames});
}

engine::Template EffectTemplates::MuzzleSmoke() const {
    ParticleEmitter puffs =
        TrailPuffs(*art, 25.0f, 5.0f, 0.5f, Color(0.85f, 0.85f, 0.85f), Color(0.7f, 0.7f, 0.7f), 0.5f);
    ParticleEmitter flash = Flash(*art, 7.0f, 0.04f, Color(1.0f, 0.9f, 0.5f, 0.9f));
    Flow(flash, 25.0f, 0.0f);
    return LoopingTemplate("MuzzleSmoke", {puffs, flash});
}

engine::Template EffectTemplates::EjectedShells() const {
    ParticleEmitter shells =
        Pieces(art->Shell, 0, 2.5f, 60.0f, 25.0f, Color(0.85f, 0.68f, 0.3f), Color(0.7f, 0.52f, 0.22f));
    Flow(shells, 18.0f, 0.0f);
    shells.StartLifetime = {0.6f, 0.9f};
    shells.StartSize = {2.0f, 2.5f};
    shells.Gravity = {0.0f, -300.0f};
    return LoopingTemplate("EjectedShells", {shells});
}

}  // namespace sortie
