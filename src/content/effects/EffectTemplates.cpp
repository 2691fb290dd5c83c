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

// Dust and clods of a bomb striking the ground: a quick fountain, a low cloud that settles
// within a second or two and stays thin, so the targets around the crater stay in sight.
Emitters Ground(const EffectArt& art, Color dust, Color clod, Color clodDark) {
    ParticleEmitter cloud = Dust(art, 10, 40.0f, 80.0f, 80.0f, dust);
    cloud.StartLifetime = {1.0f, 1.6f};
    cloud.Gravity = {3.0f, 6.0f};
    cloud.ColorOverLifetime = Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.7f)},
                                        {0.4f, Color(1.0f, 1.0f, 1.0f, 0.4f)},
                                        {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    return {Dust(art, 18, 30.0f, 330.0f, 18.0f, dust), cloud,
            Pieces(art.Chunk, 14, 7.0f, 360.0f, 25.0f, clod, clodDark)};
}

// A fireball pushed toward orange: the colour of a bomb, a tank or a rocket going off.
ParticleEmitter OrangeFire(const EffectArt& art, int count, float size, float speed, float life) {
    ParticleEmitter e = Fireball(art, count, size, speed, life);
    e.StartColorA = Color(1.0f, 0.78f, 0.4f);
    e.StartColorB = Color(1.0f, 0.55f, 0.2f);
    return e;
}

// A hot white-yellow wink: what makes a cannon round read as bright against a dull bomb.
ParticleEmitter WhiteHot(const EffectArt& art, int count, float size, float speed, float life) {
    ParticleEmitter e = Fireball(art, count, size, speed, life);
    e.StartColorA = Color::White();
    e.StartColorB = Color(1.0f, 0.97f, 0.8f);
    e.ColorOverLifetime = Gradient{{{0.0f, Color::White()},
                                    {0.5f, Color(1.0f, 0.95f, 0.7f, 0.8f)},
                                    {1.0f, Color(1.0f, 0.7f, 0.35f, 0.0f)}}};
    return e;
}

Emitters ForType(ExplosionType type, const EffectArt& art) {
    switch (type) {
        case ExplosionType::Normal:
            // The bomb: a big orange ball over the dust of the ground burst beside it.
            return {OrangeFire(art, 20, 58.0f, 160.0f, 1.0f), Smoke(art, 10, 44.0f, 70.0f, 1.6f, 0.55f),
                    Sparks(art, 18, 270.0f, 0.9f),
                    Flash(art, 130.0f, 0.16f, Color(1.0f, 0.78f, 0.45f, 0.8f))};
        case ExplosionType::Dirt: {
            Emitters out = Ground(art, kEarth, kEarth, kEarthDark);
            out.push_back(Flash(art, 60.0f, 0.1f, Color(1.0f, 0.8f, 0.5f, 0.6f)));
            return out;
        }
        case ExplosionType::Big: {
            ParticleEmitter smoke = Smoke(art, 14, 60.0f, 80.0f, 2.2f, 0.7f);
            smoke.StartDelay = 0.15f;
            return {OrangeFire(art, 28, 92.0f, 230.0f, 1.2f), smoke, Sparks(art, 30, 400.0f, 1.3f),
                    ShockRing(art, 280.0f, 0.35f), Flash(art, 260.0f, 0.2f, Color(1.0f, 0.85f, 0.6f, 0.9f))};
        }
        case ExplosionType::Tank: {
            // A column of flame and oily black smoke thrown along the forward axis.
            ParticleEmitter jet = OrangeFire(art, 18, 36.0f, 300.0f, 0.9f);
            Aim(jet, 12.0f);
            jet.Gravity = {0.0f, 0.0f};
            jet.Damping = 1.8f;
            ParticleEmitter column = Smoke(art, 14, 40.0f, 220.0f, 2.4f, 0.95f);
            Aim(column, 15.0f);
            column.StartDelay = 0.1f;
            column.Damping = 1.4f;
            return {jet, column, Pieces(art.Chunk, 10, 8.0f, 320.0f, 30.0f, kWreck, kWreckLight)};
        }
        case ExplosionType::SmallDirt: {
            // A machine-gun round in the dirt: a brief brown flick, smaller than a cannon round.
            ParticleEmitter spray = Dust(art, 6, 7.0f, 80.0f, 16.0f, kEarth);
            spray.StartLifetime = {0.3f, 0.6f};
            ParticleEmitter clods = Pieces(art.Chunk, 5, 3.0f, 110.0f, 20.0f, kEarth, kEarthDark);
            clods.StartLifetime = {0.25f, 0.5f};
            return {spray, clods};
        }
        case ExplosionType::Small:
            // A bullet striking metal: a small bright spatter of sparks, gone at once.
            return {WhiteHot(art, 5, 11.0f, 40.0f, 0.3f), Smoke(art, 3, 11.0f, 22.0f, 0.7f, 0.3f),
                    Sparks(art, 10, 170.0f, 0.4f)};
        case ExplosionType::Water: {
            // White spray: a tall column of water, a mist that drifts down and scattered drops.
            ParticleEmitter column =
                Pieces(art.Dot, 26, 14.0f, 420.0f, 10.0f, Color::White(), Color(0.8f, 0.9f, 1.0f));
            column.StartLifetime = {0.8f, 1.3f};
            column.AngularVelocity = 0.0f;
            column.ColorOverLifetime =
                Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.95f)}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
            ParticleEmitter spray = Dust(art, 12, 32.0f, 240.0f, 30.0f, Color(0.96f, 0.98f, 1.0f, 0.85f));
            spray.StartColorB = Color(0.88f, 0.94f, 1.0f, 0.85f);
            spray.Gravity = {0.0f, -160.0f};
            ParticleEmitter drops = Pieces(art.Spark, 18, 4.0f, 300.0f, 40.0f, kWater, Color::White());
            drops.AngularVelocity = 0.0f;
            return {column, spray, drops};
        }
        case ExplosionType::Rocket:
            // Between a cannon round and a bomb: a compact orange burst and a thin puff.
            return {OrangeFire(art, 14, 42.0f, 130.0f, 0.6f), Smoke(art, 7, 26.0f, 50.0f, 1.1f, 0.35f),
                    Sparks(art, 14, 220.0f, 0.65f),
                    Flash(art, 75.0f, 0.12f, Color(1.0f, 0.88f, 0.65f, 0.75f))};
        case ExplosionType::Debris: {
            // A wide cone: all round when unrotated, a fan upward when pointing up.
            ParticleEmitter fire = OrangeFire(art, 14, 40.0f, 110.0f, 0.8f);
            Aim(fire, 80.0f);
            ParticleEmitter pieces = Pieces(art.Chunk, 16, 11.0f, 380.0f, 60.0f, kWreck, kWreckLight);
            pieces.StartLifetime = {1.0f, 2.0f};
            ParticleEmitter bits =
                Pieces(art.Shell, 12, 6.0f, 300.0f, 70.0f, Color(0.5f, 0.5f, 0.48f), kWreck);
            return {fire, pieces, bits, Smoke(art, 10, 36.0f, 60.0f, 1.8f, 0.85f),
                    Sparks(art, 12, 260.0f, 0.9f)};
        }
        case ExplosionType::Tree: {
            ParticleEmitter leaves = Pieces(art.Leaf, 26, 8.0f, 200.0f, 80.0f, Color(0.32f, 0.55f, 0.22f),
                                            Color(0.45f, 0.68f, 0.25f));
            leaves.Gravity = {6.0f, -60.0f};
            leaves.Damping = 2.0f;
            leaves.StartLifetime = {1.3f, 2.4f};
            ParticleEmitter splinters = Pieces(art.Chunk, 12, 6.0f, 260.0f, 70.0f, Color(0.45f, 0.3f, 0.17f),
                                               Color(0.6f, 0.42f, 0.25f));
            return {Fireball(art, 8, 30.0f, 60.0f, 0.6f), leaves, splinters,
                    Smoke(art, 6, 28.0f, 40.0f, 1.3f, 0.5f)};
        }
        case ExplosionType::Napalm: {
            // A wide, low rush of flame; the fire that lingers burns on a flat child (see PartsFor).
            ParticleEmitter rush = Fireball(art, 18, 44.0f, 160.0f, 0.8f);
            rush.StartColorA = Color(1.0f, 0.7f, 0.3f);
            rush.StartColorB = Color(1.0f, 0.45f, 0.15f);
            rush.Gravity = {0.0f, 10.0f};
            return {rush, Smoke(art, 6, 36.0f, 40.0f, 1.4f, 0.9f)};
        }
        case ExplosionType::DirtSand: {
            Emitters out = Ground(art, kSand, kSand, kSandDark);
            out.push_back(Flash(art, 60.0f, 0.1f, Color(1.0f, 0.85f, 0.6f, 0.6f)));
            return out;
        }
        case ExplosionType::AA: {
            // A flak burst: a short orange wink inside a hanging black puff.
            ParticleEmitter puff = Smoke(art, 10, 30.0f, 70.0f, 1.6f, 1.0f);
            puff.StartDelay = 0.0f;
            puff.Gravity = {3.0f, 4.0f};
            puff.Damping = 4.0f;
            return {puff, OrangeFire(art, 6, 22.0f, 40.0f, 0.3f), Sparks(art, 10, 200.0f, 0.5f)};
        }
        case ExplosionType::MM30: {
            // A cannon round: small, bright and short; a white-hot wink, fast sparks, a dust flick.
            ParticleEmitter spray = Dust(art, 8, 9.0f, 85.0f, 20.0f, kEarth);
            spray.StartLifetime = {0.35f, 0.7f};
            ParticleEmitter hot = Sparks(art, 14, 200.0f, 0.25f);
            Aim(hot, 35.0f);
            ParticleEmitter core = WhiteHot(art, 3, 12.0f, 20.0f, 0.12f);
            ParticleEmitter clods = Pieces(art.Chunk, 6, 4.0f, 130.0f, 22.0f, kEarth, kEarthDark);
            clods.StartLifetime = {0.4f, 0.7f};
            return {spray, hot, clods, core, Flash(art, 34.0f, 0.07f, Color(1.0f, 0.98f, 0.85f, 0.95f))};
        }
        case ExplosionType::MiniRocket:
            return {OrangeFire(art, 9, 22.0f, 70.0f, 0.45f), Smoke(art, 5, 18.0f, 35.0f, 0.9f, 0.3f),
                    Sparks(art, 10, 180.0f, 0.5f)};
        case ExplosionType::Bird: {
            ParticleEmitter feathers = Pieces(art.Feather, 18, 13.0f, 120.0f, 90.0f,
                                              Color(0.9f, 0.88f, 0.84f), Color(0.45f, 0.4f, 0.36f));
            feathers.Shape = engine::EmitterShape::Circle;
            feathers.Gravity = {0.0f, -25.0f};
            feathers.Damping = 2.5f;
            feathers.AngularVelocity = {-200.0f, 200.0f};
            feathers.StartLifetime = {1.6f, 2.8f};
            ParticleEmitter puff = Dust(art, 6, 14.0f, 50.0f, 90.0f, Color(0.95f, 0.95f, 0.95f, 0.7f));
            puff.Shape = engine::EmitterShape::Circle;
            ParticleEmitter red =
                Pieces(art.Dot, 8, 4.0f, 100.0f, 90.0f, Color(0.7f, 0.1f, 0.1f), Color(0.5f, 0.05f, 0.05f));
            red.Shape = engine::EmitterShape::Circle;
            red.StartLifetime = {0.3f, 0.6f};
            return {feathers, puff, red};
        }
        case ExplosionType::Nuke: {
            // A white flash over the whole view, a fireball, and a cloud that rises on its stem.
            ParticleEmitter flash = Flash(art, 2600.0f, 0.9f, Color(1.0f, 0.98f, 0.9f, 1.0f));
            flash.SizeOverLifetime = Curve::Constant(1.0f);
            flash.SpriteRef.reset();  // a plain quad: the soft dot would show its pixels at this size
            flash.ColorOverLifetime = Gradient{{{0.0f, Color::White()},
                                                {0.3f, Color(1.0f, 1.0f, 1.0f, 0.8f)},
                                                {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
            // The stem: fire and smoke climbing from the ground to the cap (children, see PartsFor).
            ParticleEmitter stem = Fireball(art, 0, 50.0f, 10.0f, 1.6f);
            Flow(stem, 30.0f, 2.0f);
            stem.Gravity = {0.0f, 150.0f};
            stem.Damping = 1.0f;
            stem.Radius = 14.0f;
            ParticleEmitter column = Smoke(art, 0, 70.0f, 10.0f, 3.5f, 0.55f);
            Flow(column, 10.0f, 3.0f);
            column.StartDelay = 0.3f;
            column.Gravity = {0.0f, 95.0f};
            column.Damping = 1.0f;
            column.Radius = 16.0f;
            column.StartColorA = Color(0.62f, 0.52f, 0.45f);
            column.StartColorB = Color(0.5f, 0.42f, 0.37f);
            return {flash,  WhiteHot(art, 28, 140.0f, 200.0f, 1.8f), stem,
                    column, ShockRing(art, 1100.0f, 0.8f),           Sparks(art, 36, 600.0f, 1.6f)};
        }
        case ExplosionType::Fire: {
            ParticleEmitter flames = Fireball(art, 0, 30.0f, 15.0f, 0.8f);
            Flow(flames, 36.0f, 1.8f);
            flames.Radius = 20.0f;
            flames.Gravity = {0.0f, 100.0f};
            return {Fireball(art, 18, 50.0f, 130.0f, 0.9f), flames, Smoke(art, 12, 44.0f, 60.0f, 2.2f, 0.8f),
                    Flash(art, 140.0f, 0.16f, Color(1.0f, 0.8f, 0.5f, 0.8f))};
        }
        case ExplosionType::Mine: {
            // A sharp white-hot pop, sparks all round and a grey ring of smoke.
            ParticleEmitter smoke = Smoke(art, 16, 26.0f, 140.0f, 1.6f, 0.4f);
            smoke.Damping = 4.0f;
            return {Flash(art, 120.0f, 0.12f, Color(1.0f, 1.0f, 0.95f, 1.0f)),
                    Fireball(art, 10, 30.0f, 100.0f, 0.5f), Sparks(art, 28, 340.0f, 0.8f), smoke,
                    ShockRing(art, 160.0f, 0.28f)};
        }
        default:
            return {};
    }
}

// Parts of an effect that sit on children of their own: placed away from the centre, or turned
// flat (270 degrees about x) so their start circle lies along the ground and they spread sideways
// instead of all round.
struct Part {
    const char* Name;
    engine::Vec3 Position;
    engine::Vec3 Euler;
    Emitters List;
};

std::vector<Part> PartsFor(ExplosionType type, const EffectArt& art) {
    const engine::Vec3 flat(270.0f, 0.0f, 0.0f);
    if (type == ExplosionType::Napalm) {
        // Flames that keep licking up along the ground for a few seconds.
        ParticleEmitter flames = Fireball(art, 0, 30.0f, 20.0f, 1.0f);
        Flow(flames, 45.0f, 5.0f);
        flames.StartColorB = Color(1.0f, 0.55f, 0.2f);
        flames.Radius = 60.0f;
        flames.Gravity = {0.0f, 90.0f};
        ParticleEmitter smoke = Smoke(art, 0, 40.0f, 15.0f, 2.0f, 0.85f);
        Flow(smoke, 8.0f, 5.0f);
        smoke.Radius = 50.0f;
        smoke.Gravity = {5.0f, 55.0f};
        return {{"GroundFire", {}, flat, {flames, smoke}}};
    }
    if (type == ExplosionType::Nuke) {
        // The mushroom's cap: high over the blast, rolling out sideways and glowing from within.
        ParticleEmitter roll = Smoke(art, 0, 150.0f, 150.0f, 4.5f, 0.55f);
        Flow(roll, 12.0f, 2.5f);
        roll.StartDelay = 0.6f;
        roll.StartSpeed = {60.0f, 200.0f};
        roll.Damping = 1.3f;
        roll.Gravity = {0.0f, 14.0f};
        roll.Radius = 30.0f;
        roll.StartColorA = Color(0.66f, 0.55f, 0.47f);
        roll.StartColorB = Color(0.5f, 0.41f, 0.36f);
        ParticleEmitter glow = OrangeFire(art, 0, 110.0f, 90.0f, 1.8f);
        Flow(glow, 10.0f, 1.5f);
        glow.StartDelay = 0.5f;
        glow.Gravity = {0.0f, 10.0f};
        glow.Damping = 1.2f;
        glow.Radius = 20.0f;
        ParticleEmitter crown = Smoke(art, 0, 120.0f, 30.0f, 4.0f, 0.5f);
        Flow(crown, 6.0f, 2.0f);
        crown.StartDelay = 0.8f;
        crown.Gravity = {0.0f, 10.0f};
        crown.Radius = 40.0f;
        crown.StartColorA = Color(0.7f, 0.6f, 0.52f);
        crown.StartColorB = Color(0.56f, 0.47f, 0.41f);
        return {{"CapRoll", {0.0f, 180.0f, 0.0f}, flat, {roll, glow}},
                {"CapCrown", {0.0f, 215.0f, 0.0f}, {}, {crown}}};
    }
    return {};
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
        return {TrailPuffs(art, 40.0f, 7.0f, 0.8f, Color::White(), Color(0.93f, 0.95f, 0.98f), 0.55f)};
    }
    if (health >= 60) {
        return {
            TrailPuffs(art, 36.0f, 9.0f, 0.9f, Color(0.72f, 0.72f, 0.72f), Color(0.6f, 0.6f, 0.6f), 0.45f)};
    }
    if (health >= 40) {
        return {
            TrailPuffs(art, 40.0f, 12.0f, 1.2f, Color(0.38f, 0.37f, 0.36f), Color(0.28f, 0.27f, 0.27f), 0.5f),
            TrailFlames(art, 6.0f, 5.0f)};
    }
    return {TrailPuffs(art, 45.0f, 16.0f, 1.5f, Color(0.1f, 0.1f, 0.1f), Color(0.18f, 0.17f, 0.16f), 0.6f),
            TrailFlames(art, 30.0f, 8.0f)};
}

// A flash for players who are troubled by bright bursts: darker, a quarter as opaque and over
// sooner, so the blast still reads without whitening the view.
void DimFlash(ParticleEmitter& e) {
    for (Color* c : {&e.StartColorA, &e.StartColorB}) {
        c->r *= 0.7f;
        c->g *= 0.7f;
        c->b *= 0.7f;
        c->a *= 0.25f;
    }
    e.StartLifetime = {e.StartLifetime.Min * 0.6f, e.StartLifetime.Max * 0.6f};
}

}  // namespace

EffectTemplates::EffectTemplates() : art(std::make_shared<const EffectArt>()) {}

bool EffectTemplates::HasReducedFlash(ExplosionType type) {
    return type == ExplosionType::Big || type == ExplosionType::Nuke || type == ExplosionType::Fire ||
           type == ExplosionType::Mine;
}

engine::Template EffectTemplates::Explosion(ExplosionType type, bool reducedFlash) const {
    const auto v = static_cast<int32_t>(type);
    if (v < 0 || v >= static_cast<int32_t>(ExplosionType::Count))
        return nullptr;
    Emitters emitters = ForType(type, *art);
    if (reducedFlash && HasReducedFlash(type)) {
        for (ParticleEmitter& e : emitters) {
            if (e.Order == kFlashOrder)
                DimFlash(e);
        }
    }
    std::vector<Part> parts = PartsFor(type, *art);
    std::string name = std::string("Explosion ") + ToString(type);
    return [name = std::move(name), emitters = std::move(emitters), parts = std::move(parts), keep = art](
               engine::Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& obj = Build(scene, parent, name, emitters);
        for (const Part& part : parts) {
            SceneObject& child = Build(scene, &obj, part.Name, part.List);
            child.LocalPosition = part.Position;
            child.SetLocalEulerAngles(part.Euler);
        }
        obj.AddComponent<ParticleAutoDestroyer>();
        return obj;
    };
}

void EffectTemplates::Configure(ExplosionController& controller) const {
    for (auto& [type, slot] : controller.Explosions) {
        *slot = Explosion(type);
        if (HasReducedFlash(type))
            controller.ReducedFlashExplosions[type] = Explosion(type, true);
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
        TrailPuffs(*art, 60.0f, 8.0f, 0.9f, Color(0.8f, 0.8f, 0.78f), Color(0.62f, 0.6f, 0.58f), 0.55f);
    ParticleEmitter core = TrailFlames(*art, 60.0f, 6.0f);
    core.StartLifetime = {0.08f, 0.16f};
    return LoopingTemplate("RocketSmoke", {smoke, core});
}

engine::Template EffectTemplates::MissileSmoke() const {
    ParticleEmitter smoke =
        TrailPuffs(*art, 70.0f, 7.0f, 1.2f, Color::White(), Color(0.86f, 0.88f, 0.9f), 0.6f);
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
    ParticleEmitter smoke = Smoke(*art, 0, 18.0f, 12.0f, 2.0f, 0.95f);
    Flow(smoke, 7.0f, 0.0f);
    smoke.StartDelay = 0.0f;
    smoke.Gravity = {6.0f, 40.0f};
    smoke.Radius = 6.0f;
    return LoopingTemplate("BurningWreck", {smoke, flames});
}

engine::Template EffectTemplates::MuzzleSmoke() const {
    // Puffs blown out along the forward axis (the barrel), slowing and spreading.
    ParticleEmitter puffs =
        TrailPuffs(*art, 25.0f, 8.0f, 0.7f, Color(0.62f, 0.62f, 0.62f), Color(0.5f, 0.5f, 0.5f), 0.55f);
    Aim(puffs, 25.0f);
    puffs.StartSpeed = {30.0f, 70.0f};
    puffs.Damping = 3.0f;
    ParticleEmitter flash = Flash(*art, 9.0f, 0.04f, Color(1.0f, 0.9f, 0.5f, 0.9f));
    Flow(flash, 25.0f, 0.0f);
    return LoopingTemplate("MuzzleSmoke", {puffs, flash});
}

engine::Template EffectTemplates::EjectedShells() const {
    ParticleEmitter shells =
        Pieces(art->Shell, 0, 2.5f, 60.0f, 25.0f, Color(0.85f, 0.68f, 0.3f), Color(0.7f, 0.52f, 0.22f));
    Flow(shells, 18.0f, 0.0f);
    shells.StartLifetime = {0.7f, 1.0f};
    shells.StartSpeed = {90.0f, 150.0f};
    shells.StartSize = {3.5f, 4.5f};
    shells.Gravity = {0.0f, -300.0f};
    return LoopingTemplate("EjectedShells", {shells});
}

}  // namespace sortie
