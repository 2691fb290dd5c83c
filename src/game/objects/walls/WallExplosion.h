#pragma once
// The burst of wall fragments where a house is destroyed.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Template.h"
#include "game/objects/AceObject.h"

namespace sortie {

class CollisionChecker;
class Wall;

// Registered among the manager's other objects; StartExplosion throws six fragments whose
// spin and speed depend on what destroyed the house. Once its fragments are all gone it takes
// itself out of play.
class WallExplosion : public AceObject {
public:
    static constexpr int kFragments = 6;

    // The fragment template.
    engine::Template Wall;
    // The fragments still in play, in the order they were thrown.
    std::vector<sortie::Wall*> walls;

    ObjectKind Kind() const override { return ObjectKind::WallExplosion; }
    void Update() override;
    void OnDestroy() override;

    // Six fragments from the shared generator (eleven draws each). `projectile` is the kind that
    // destroyed the house and `direction` its flight direction.
    void StartExplosion(sortie::CollisionChecker* checker, ObjectKind projectile, engine::Vec3 direction);
    // A fragment that is going.
    void Forget(const sortie::Wall& wall);

private:
    bool started = false;
};

}  // namespace sortie
