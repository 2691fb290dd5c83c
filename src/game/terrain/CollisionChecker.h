#pragma once
// The level's spatial questions about the terrain: ground, water, heights, slopes and bounds.

#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/time/FrameClock.h"
#include "game/objects/ObjectKind.h"
#include "game/terrain/CollisionCheckerIndex.h"

namespace sortie {

class AceObject;
class GroundController;
class Player;

// One per level. Reads the ground controller's pixels and level and the height curve; owns
// neither the pixels nor the level. Outside the world every answer is "nothing there":
// no collision, height 0, slope 0.
class CollisionChecker {
public:
    // A height-curve entry above this marks a column solid at every altitude (the end walls).
    static constexpr int kSolidColumnHeight = 550;
    // The world's height, and how far above it objects may still be.
    static constexpr int kWorldSizeY = 510;
    static constexpr int kUpperBound = kWorldSizeY + 250;

    sortie::GroundController* GroundController = nullptr;
    // The player's aircraft, set with each level (the menus' ground has none).
    sortie::Player* Player = nullptr;
    // The object manager's collidable list, shared (it sets this).
    const std::vector<AceObject*>* CollisionObjects = nullptr;
    // Surface height per world column; craters lower it.
    std::vector<int32_t> HeightCurve;
    // The simulation's step counter. With it the object queries test only the listed objects
    // near the point, from an index of the list by x renewed every step; without it they walk
    // the whole list. Either way they answer the same.
    const engine::FrameClock* Steps = nullptr;

    bool IsCollisionWithGround(engine::Vec3 p) const;
    bool IsCollisionWithWater(engine::Vec3 p) const;
    // The level's water height; without a ground controller the level is a fresh record (0).
    int WaterLevel() const;
    bool AboveWater(int x) const;
    int32_t GetHeight(int x) const;
    // Mean over columns max(0, x − r) … min(x + r, length − 1); NaN when that is empty.
    float GetMediumHeight(int x, int r) const;
    // Degrees; positive where the ground falls toward the right.
    float GetSlope(int x) const;
    int LevelWidth() const { return static_cast<int>(HeightCurve.size()); }
    bool IsOutOfBounds(engine::Vec3 p) const;

    // ---- Object queries (their algorithms live with the world objects, ObjectQueries).
    // The first object hit at p for `kind`, skipping the owner and, unless includeDisabled,
    // switched-off objects; birds on the way are killed and never stop the search.
    AceObject* CollisionWithObject(engine::Vec3 p, ObjectKind kind, const AceObject* owner,
                                   bool includeDisabled) const;
    // Ground first, then active objects.
    bool IsCollision(engine::Vec3 p, bool& groundCollision, AceObject*& collidedWith, ObjectKind kind,
                     const AceObject* owner) const;
    // The player's own test at radius 0; false without a player.
    bool IsCollisionWithPlayer(engine::Vec3 p) const;
    // Ten points one hundredth of the segment apart from p1, as a generic world object.
    bool IsLineCollision(engine::Vec3 p1, engine::Vec3 p2) const;

    // The listed objects whose hit tests can pass at x, in list order; false (and `out` left
    // alone) without a step counter or a list.
    bool ObjectsNear(float x, std::vector<AceObject*>& out) const;

private:
    // The level's Length × 1024, or the curve's length without a ground controller.
    double WorldWidth() const;

    mutable CollisionCheckerIndex index;
};

}  // namespace sortie
