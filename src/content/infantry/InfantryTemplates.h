#pragma once
// The soldiers, the machine-gun post, the desert rebels and the bazooka rocket as scene content:
// their sprites, child points and effects, and where each template goes in the scene.

#include <memory>

#include "content/infantry/InfantryArt.h"
#include "engine/scene/Template.h"

namespace sortie {

namespace engine {
class ClockService;
}

class Combat;
class EffectTemplates;
class ObjectManager;

// Each recipe works without art (nothing drawn) and without effects (no flames or smoke): the
// behaviour is the same, so headless tests and tools use them too.
struct InfantryTemplates {
    // How far the rocket of a bazooka rebel wobbles, degrees per second at most.
    static constexpr float kRocketWobble = 60.0f;

    std::shared_ptr<const InfantryArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;
    // Seeds the soldiers' start delays by the wall-clock second; without it every soldier of a
    // level starts with the same delay.
    const engine::ClockService* Clock = nullptr;

    // A soldier about 8 × 16 with its walking animation, kneeling, falling and burning looks.
    engine::Template Soldier() const;
    // A gun post about 24 × 14: sandbags, the turning gun, its belt and its gunner.
    engine::Template MachineGunner() const;
    // The desert rifleman.
    engine::Template Rebel() const;
    // The desert rebel with a bazooka: a walking figure and a kneeling one with turning head
    // and tube.
    engine::Template BazookaRebel() const;
    // The bazooka's rocket, about 11 long, with its smoke trail; not pooled.
    engine::Template BazookaRocket() const;
    // The rifle and machine-gun bullet the infantry fires; pooled.
    engine::Template RifleShot() const;

    // Sets the manager's soldier, machine-gunner, rebel and bazooka-rebel templates.
    void Install(ObjectManager& objects, Combat* combat) const;
};

}  // namespace sortie
