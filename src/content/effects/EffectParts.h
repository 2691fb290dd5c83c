#pragma once
// Building blocks of the particle effects: one emitter each, sized and coloured by the caller.

#include "content/effects/EffectArt.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleEmitter.h"

namespace sortie::effects {

// Every emitter below is a one-shot burst unless it says otherwise; `size` is the world size of
// the larger particles; effects are drawn with these orders so fire sits over smoke.
enum DrawOrder : int { kSmokeOrder = 0, kDirtOrder = 1, kFireOrder = 2, kSparkOrder = 3, kFlashOrder = 4 };

// A ball of flame: yellow-white core cooling to red and fading.
engine::ParticleEmitter Fireball(const EffectArt& art, int count, float size, float speed, float life);
// Smoke puffs that rise, spread and fade; `dark` 0 = pale grey, 1 = black.
engine::ParticleEmitter Smoke(const EffectArt& art, int count, float size, float speed, float life,
                              float dark);
// Bright sparks thrown out and pulled down.
engine::ParticleEmitter Sparks(const EffectArt& art, int count, float speed, float life);
// A brief glow over the blast.
engine::ParticleEmitter Flash(const EffectArt& art, float size, float life, engine::Color color);
// An expanding shock ring.
engine::ParticleEmitter ShockRing(const EffectArt& art, float size, float life);
// Clods or pieces thrown along the forward axis within `spread` degrees, falling and spinning.
engine::ParticleEmitter Pieces(const engine::Sprite& sprite, int count, float size, float speed, float spread,
                               engine::Color a, engine::Color b);
// A fountain of dust along the forward axis that hangs and settles.
engine::ParticleEmitter Dust(const EffectArt& art, int count, float size, float speed, float spread,
                             engine::Color color);

// Sets an emitter to spray along the forward axis within `spread` degrees.
void Aim(engine::ParticleEmitter& e, float spread);
// Turns a burst into a steady flow of `rate` per second for `duration` seconds (looping if 0).
void Flow(engine::ParticleEmitter& e, float rate, float duration);

}  // namespace sortie::effects
