#pragma once
// Cuts craters: the one routine through which every explosion edits the terrain.

#include "engine/math/Vec.h"

namespace sortie {

class GroundController;
class CollisionChecker;

// Short-lived: made for one crater, holding the two terrain owners it edits.
class BombExploder {
public:
    BombExploder(GroundController& groundController, CollisionChecker& collisionChecker)
        : _groundController(groundController), _collisionChecker(collisionChecker) {}

    // Clears the disc of radius `size` pixels around centre (a pixel at exactly `size` is cut),
    // lowers the height curve to the lowest row cut in each column, and marks the changed
    // rectangles for upload. Parts outside the level or the editable band are skipped. With the
    // ground controller's ScorchCraters the rim is charred too, which changes colour only.
    void CreateCrater(engine::Vec3 centre, int size);

private:
    GroundController& _groundController;
    CollisionChecker& _collisionChecker;
};

}  // namespace sortie
