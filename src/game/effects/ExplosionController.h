#pragma once
// The pooled explosion effects: one template and one list of reusable copies per explosion type.

#include <array>
#include <map>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// A copy is free while its object is inactive and busy while active; its auto-destroyer switches
// it off when the particles have died out. Pools grow to the most simultaneous effects of a type
// and never shrink.
class ExplosionController : public engine::Component {
public:
    static constexpr int kTypeCount = static_cast<int>(ExplosionType::Count);

    engine::Template ExplosionTemplate;
    engine::Template DirtExplosionTemplate;
    engine::Template BigExplosionTemplate;
    engine::Template TankExplosionTemplate;
    engine::Template SmallDirtExplosionTemplate;
    engine::Template SmallExplosionTemplate;
    engine::Template WaterExplosionTemplate;
    engine::Template RocketExplosionTemplate;
    engine::Template ExplosionWithDebrisTemplate;
    engine::Template TreeExplosionTemplate;
    engine::Template NapalmExplosionTemplate;
    engine::Template DirtExplosionSandTemplate;
    // Copied directly by a house's destruction, not pooled here.
    engine::Template WallExplosionTemplate;
    engine::Template AAExplosionTemplate;
    engine::Template MM30Explosion;
    engine::Template MiniRocketExplosion;
    engine::Template BirdExplosion;
    engine::Template NukeExplosion;
    engine::Template FireExplosion;
    engine::Template MineExplosion;

    // The template of each type, filled at creation.
    std::map<ExplosionType, engine::Template*> Explosions;
    std::map<ExplosionType, std::vector<engine::SceneObject*>> Pool;
    // Dimmed variants of the big blasts, shown instead while Accessibility asks for reduced
    // flash; their copies are pooled apart, so switching the option mid-level needs no rebuild.
    std::map<ExplosionType, engine::Template> ReducedFlashExplosions;
    std::map<ExplosionType, std::vector<engine::SceneObject*>> ReducedFlashPool;

    void Awake() override;

    // Fills the pools with one copy per type on the first call; later calls do nothing.
    void Init();
    bool Initialized() const { return initialized; }

    // A new, inactive copy of the type's template; none when the type is unknown or its template
    // is not set.
    engine::SceneObject* CreateExplosion(ExplosionType type);
    // Shows an effect: the first free copy of the type, or a new one appended to its pool (the
    // dimmed variant's pool when reduced flash is on and the type has one).
    // Returns the copy used (none for an unknown type or a missing template).
    engine::SceneObject* InitExplosion(ExplosionType type, engine::Vec3 p, engine::Quat q);
    // Frees every copy (between levels).
    void Clear();

private:
    engine::SceneObject* Instantiate(const engine::Template& recipe);

    bool initialized = false;
};

}  // namespace sortie
