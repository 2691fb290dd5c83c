/*
 * Builds the basic particle emitters that larger effects can be put together from: fire, smoke,
 * sparks, flashes, rings, debris and dust. Each builder starts from a single burst, directly or
 * through Flash, then scales its ranges from the caller's size, speed and life and picks a sprite
 * and drawing order. The result is returned by value, so a caller can adjust it further, for
 * example with Aim to narrow its direction or Flow to turn the burst into a stream.
 */
#include "content/effects/EffectParts.h"

namespace sortie::effects {

using engine::Color;
using engine::Curve;
using engine::EmitterShape;
using engine::Gradient;
using engine::ParticleEmitter;

namespace {

// Everything is emitted at time zero and the steady rate is off, so count is the full number of
// particles. The circle shape is a default that Aim replaces.
ParticleEmitter BurstOf(int count) {
    ParticleEmitter e;
    e.Duration = 0.05f;
    e.RateOverTime = 0.0f;
    e.Bursts = {{0.0f, count}};
    e.Shape = EmitterShape::Circle;
    return e;
}

}  // namespace

void Aim(ParticleEmitter& e, float spread) {
    e.Shape = EmitterShape::Cone;
    e.SpreadAngle = spread;
}

// Clears the bursts first, or the stream would open with the builder's original puff. A duration
// of zero or less means endless: Flow(e, 20, 0) loops a one second cycle, while Flow(e, 20, 3)
// runs for three seconds and emits about 60.
void Flow(ParticleEmitter& e, float rate, float duration) {
    e.Bursts.clear();
    e.RateOverTime = rate;
    e.Looping = duration <= 0.0f;
    e.Duration = duration > 0.0f ? duration : 1.0f;
}

// Size is the largest starting size, before growth over life. With size 20, particles start
// between 10 and 20, spawn within a radius of 5, and the biggest swells to 1.3 times that, 26.
ParticleEmitter Fireball(const EffectArt& art, int count, float size, float speed, float life) {
    ParticleEmitter e = BurstOf(count);
    e.StartLifetime = {0.5f * life, life};
    e.StartSpeed = {0.2f * speed, speed};
    e.StartSize = {0.5f * size, size};
    e.StartRotation = {0.0f, 360.0f};
    e.AngularVelocity = {-90.0f, 90.0f};
    e.StartColorA = Color(1.0f, 0.95f, 0.7f);
    e.StartColorB = Color(1.0f, 0.75f, 0.35f);
    e.ColorOverLifetime = Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 1.0f)},
                                    {0.2f, Color(1.0f, 0.82f, 0.45f, 1.0f)},
                                    {0.45f, Color(1.0f, 0.52f, 0.2f, 0.92f)},
                                    {0.75f, Color(0.5f, 0.22f, 0.13f, 0.65f)},
                                    {1.0f, Color(0.22f, 0.16f, 0.13f, 0.0f)}}};
    e.SizeOverLifetime = Curve{{{0.0f, 0.6f}, {0.3f, 1.0f}, {1.0f, 1.3f}}};
    // Positive y makes the hot gas rise; falling parts such as sparks and debris use a negative
    // value.
    e.Gravity = {0.0f, 40.0f};
    e.Damping = 2.2f;
    e.Radius = 0.25f * size;
    e.SpriteRef = art.Puff;
    e.Order = kFireOrder;
    return e;
}

ParticleEmitter Smoke(const EffectArt& art, int count, float size, float speed, float life, float dark) {
    ParticleEmitter e = BurstOf(count);
    // Waits as long as the burst's duration, so a fireball started together with it shows first.
    e.StartDelay = 0.05f;
    e.StartLifetime = {0.6f * life, life};
    e.StartSpeed = {0.3f * speed, speed};
    e.StartSize = {0.6f * size, size};
    e.StartRotation = {0.0f, 360.0f};
    e.AngularVelocity = {-30.0f, 30.0f};
    // Maps dark to brightness: 0 gives 0.75, 0.5 gives 0.425 and 1 gives 0.1. Values above about
    // 1.15 would go negative.
    const float v = 0.75f - 0.65f * dark;
    e.StartColorA = Color(v, v, v * 0.97f);
    e.StartColorB = Color(v * 0.85f, v * 0.83f, v * 0.8f);
    // Thin enough that a target behind the smoke still reads.
    e.ColorOverLifetime = Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)},
                                    {0.12f, Color(1.0f, 1.0f, 1.0f, 0.6f)},
                                    {0.6f, Color(1.0f, 1.0f, 1.0f, 0.35f)},
                                    {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    // Grows while it fades, so the cloud seems to spread and thin out.
    e.SizeOverLifetime = Curve::Linear(0.6f, 1.6f);
    e.Gravity = {4.0f, 25.0f};
    e.Damping = 2.0f;
    e.Radius = 0.3f * size;
    e.SpriteRef = art.Puff;
    e.Order = kSmokeOrder;
    return e;
}

ParticleEmitter Sparks(const EffectArt& art, int count, float speed, float life) {
    ParticleEmitter e = BurstOf(count);
    e.StartLifetime = {0.4f * life, life};
    e.StartSpeed = {0.4f * speed, speed};
    // A fixed size, not scaled by a parameter; only count, speed and life vary between effects.
    e.StartSize = {2.5f, 4.5f};
    e.StartColorA = Color(1.0f, 0.95f, 0.6f);
    e.StartColorB = Color(1.0f, 0.7f, 0.3f);
    e.ColorOverLifetime = Gradient{{{0.0f, Color::White()},
                                    {0.7f, Color(1.0f, 0.6f, 0.3f, 0.9f)},
                                    {1.0f, Color(0.8f, 0.3f, 0.1f, 0.0f)}}};
    e.SizeOverLifetime = Curve::Linear(1.0f, 0.4f);
    e.Gravity = {0.0f, -160.0f};
    e.Damping = 1.0f;
    e.SpriteRef = art.Spark;
    e.Order = kSparkOrder;
    return e;
}

// One motionless particle, so size and life are exact values rather than ranges.
ParticleEmitter Flash(const EffectArt& art, float size, float life, Color color) {
    ParticleEmitter e = BurstOf(1);
    e.StartLifetime = life;
    e.StartSpeed = 0.0f;
    e.StartSize = size;
    e.StartColorA = color;
    e.StartColorB = color;
    e.ColorOverLifetime = Gradient{{{0.0f, Color::White()}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    e.SizeOverLifetime = Curve{{{0.0f, 0.6f}, {0.2f, 1.0f}, {1.0f, 1.1f}}};
    // Simulated in the emitter's own space, so the glow stays with a moving emitter.
    e.Space = engine::SimulationSpace::Local;
    e.SpriteRef = art.Dot;
    e.Order = kFlashOrder;
    return e;
}

ParticleEmitter ShockRing(const EffectArt& art, float size, float life) {
    // Borrows the flash's single still particle and fade, then replaces growth, sprite and order.
    ParticleEmitter e = Flash(art, size, life, Color(1.0f, 0.95f, 0.85f, 0.8f));
    // Size is the final size: a ring of 100 starts at 10 and reaches 100 as it dies.
    e.SizeOverLifetime = Curve{{{0.0f, 0.1f}, {1.0f, 1.0f}}};
    e.SpriteRef = art.Ring;
    e.Order = kSparkOrder;
    return e;
}

// The sprite is a parameter, so one builder serves any kind of solid debris; a and b are the two
// starting colours.
ParticleEmitter Pieces(const engine::Sprite& sprite, int count, float size, float speed, float spread,
                       Color a, Color b) {
    ParticleEmitter e = BurstOf(count);
    Aim(e, spread);
    e.StartLifetime = {0.8f, 1.6f};
    e.StartSpeed = {0.35f * speed, speed};
    e.StartSize = {0.4f * size, size};
    e.StartRotation = {0.0f, 360.0f};
    e.AngularVelocity = {-540.0f, 540.0f};
    e.StartColorA = a;
    e.StartColorB = b;
    // Stays opaque for the first 80 percent of life, since solid pieces should not thin like
    // smoke: one living 1.6 s starts fading at 1.28 s.
    e.ColorOverLifetime =
        Gradient{{{0.0f, Color::White()}, {0.8f, Color::White()}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    e.Gravity = {0.0f, -260.0f};
    e.Damping = 0.3f;
    e.SpriteRef = sprite;
    e.Order = kDirtOrder;
    return e;
}

ParticleEmitter Dust(const EffectArt& art, int count, float size, float speed, float spread, Color color) {
    ParticleEmitter e = BurstOf(count);
    Aim(e, spread);
    e.StartLifetime = {0.7f, 1.5f};
    e.StartSpeed = {0.3f * speed, speed};
    e.StartSize = {0.5f * size, size};
    e.StartRotation = {0.0f, 360.0f};
    e.AngularVelocity = {-40.0f, 40.0f};
    e.StartColorA = color;
    // The second colour is the first at 80 percent brightness with alpha unchanged, which gives
    // the cloud some variation from one input.
    e.StartColorB = Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, color.a);
    e.ColorOverLifetime = Gradient{{{0.0f, Color(1.0f, 1.0f, 1.0f, 0.9f)},
                                    {0.5f, Color(1.0f, 1.0f, 1.0f, 0.6f)},
                                    {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}}};
    e.SizeOverLifetime = Curve::Linear(0.6f, 1.5f);
    // Weaker pull and stronger damping than Pieces, so dust hangs after the debris has dropped.
    e.Gravity = {0.0f, -90.0f};
    e.Damping = 1.6f;
    e.SpriteRef = art.Puff;
    e.Order = kDirtOrder;
    return e;
}

}  // namespace sortie::effects
