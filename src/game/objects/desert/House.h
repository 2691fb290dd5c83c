#pragma once
// A desert house: rebels wait at its windows, safe from everything but bullets, until the house
// is destroyed and takes them with it.

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

namespace engine {
class SceneObject;
}

// Window points are the template's "Window..." children; each may get a rifleman, a bazooka
// rebel or both, always the same for the same house position.
class House : public AceObject, public ICollidable {
public:
    static constexpr float kStartHp = 25.0f;

    // One soldier placed at a window.
    struct Occupant {
        size_t Window = 0;
        ObjectType Type = ObjectType::None;
        bool operator==(const Occupant&) const = default;
    };

    std::vector<engine::SceneObject*> RebelPositions;
    // The soldiers placed in it; only those still registered with the object manager are acted on.
    std::vector<AceObject*> Rebels;

    void Awake() override;
    ObjectKind Kind() const override { return ObjectKind::House; }
    void Init(int level) override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;
    // Every occupant that is not dead yet dies with the house.
    void Explode();

    // Who stands at which window of a house at x: one draw per window of a generator seeded
    // with trunc(x); below 0.3 a rebel, below 0.5 a bazooka rebel (so below 0.3 both).
    static std::vector<Occupant> Occupants(float x, size_t windows);

private:
    // The occupant still registered with the object manager as the same object, else none.
    AceObject* Live(size_t i) const;
    std::vector<uint64_t> rebelIds;
};

}  // namespace sortie
