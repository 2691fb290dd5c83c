#pragma once
// Marker of the world objects that projectiles, explosions and the player's aircraft can hit.

namespace sortie {

// Declares nothing: a collidable object lives in the object manager's collision list.
class ICollidable {
public:
    virtual ~ICollidable() = default;
};

}  // namespace sortie
