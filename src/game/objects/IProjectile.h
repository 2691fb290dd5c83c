#pragma once
// Marker of the world objects that are removed, not switched off, far from the player.

namespace sortie {

// Declares nothing: the object manager removes projectiles outside their own window.
class IProjectile {
public:
    virtual ~IProjectile() = default;
};

}  // namespace sortie
