#pragma once
// The air units as scene content: the helicopters, the enemy fighter, the bird flock and the
// truck's missile, with their sprites, child points and effects, and where each template goes.

#include <memory>

#include "content/air/AirArt.h"
#include "engine/scene/Template.h"

namespace sortie {

namespace engine {
class ClockService;
}

class Combat;
class EffectTemplates;
class ObjectManager;
struct InfantryArt;
struct ProjectileArt;

// Each recipe works without art (nothing drawn) and without effects (no fire, smoke or trails):
// the behaviour is the same, so headless tests and tools use them too.
struct AirTemplates {
    std::shared_ptr<const AirArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;
    // Draws the helicopters' bullets and the big helicopter's rockets; without it they fly unseen.
    std::shared_ptr<const ProjectileArt> Projectiles = nullptr;
    // Draws the desert helicopter's rockets (the bazooka's); without it they fly unseen.
    std::shared_ptr<const InfantryArt> Infantry = nullptr;
    // Seeds the fighters' first reload draws by the wall-clock second; without it they all start
    // alike.
    const engine::ClockService* Clock = nullptr;

    // A helicopter about 50 × 20 drawn facing left, with turning rotor frames and a chin gun.
    engine::Template Helicopter() const;
    // A big helicopter about 70 × 26 with a rocket pod under its nose.
    engine::Template BigHeli() const;
    // The desert helicopter, about 56 × 20 in sand colours, with a chin turret for its rockets.
    engine::Template DesertHeli() const;
    // An enemy fighter about 50 × 16 drawn facing right, with its smoke trails.
    engine::Template EnemyFighter() const;
    // A bird about 16 × 11 at full size, and the flock that makes three to five of them.
    engine::Template Bird() const;
    engine::Template BirdFlock() const;
    // The truck's missile, about 18 × 5, drawn pointing left; waits Inactive until launched.
    engine::Template Missile() const;

    // Sets the manager's helicopter, big helicopter, desert helicopter, fighter, bird flock and
    // missile templates.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
