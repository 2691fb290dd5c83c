#pragma once
// The scene's effect templates: recipes building the particle objects the game logic places.

#include <memory>

#include "content/effects/EffectArt.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class Chemtrails;
class ExplosionController;

// Every recipe builds a fresh object with a particle effect (not yet playing). Explosions carry
// an auto-destroyer so a finished copy returns to its pool; the looping effects (trails, smoke,
// wreck fire, gun effects) are played and stopped by their owners.
class EffectTemplates {
public:
    EffectTemplates();

    // The explosion of a type; identity-rotation effects burst all round, the ground and water
    // bursts spray along the forward axis (so "pointing up" throws them upward). Unknown types
    // give an empty template. `reducedFlash` dims the flash of the types HasReducedFlash names.
    engine::Template Explosion(ExplosionType type, bool reducedFlash = false) const;
    // The big blasts, whose flash the reduced-flash option dims.
    static bool HasReducedFlash(ExplosionType type);
    // Sets the nineteen pooled templates of the controller, and the dimmed variants.
    void Configure(ExplosionController& controller) const;

    // The four damage trails as children "PS100", "PS60", "PS40", "PS20" of the aircraft,
    // and the Chemtrails component that switches between them.
    Chemtrails& AddTrails(engine::Scene& scene, engine::SceneObject& aircraft) const;
    // One trail object of the four: 100, 60, 40 or 20 (the nearest).
    engine::SceneObject& BuildTrail(engine::Scene& scene, engine::SceneObject* parent, int health) const;

    // The smoke behind a rocket: a hot core and billowing grey.
    engine::Template RocketSmoke() const;
    // The thinner, whiter and longer trail of a guided missile.
    engine::Template MissileSmoke() const;
    // Flames licking over a wreck under a column of black smoke.
    engine::Template BurningWreck() const;
    // Small grey puffs at a muzzle while a gun fires.
    engine::Template MuzzleSmoke() const;
    // Brass cases thrown out while a gun fires.
    engine::Template EjectedShells() const;

    const EffectArt& Art() const { return *art; }

private:
    std::shared_ptr<const EffectArt> art;
};

}  // namespace sortie
