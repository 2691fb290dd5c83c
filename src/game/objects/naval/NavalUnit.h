#pragma once
// What the warship and the gunboat have in common as world objects.

#include "game/combat/Destructible.h"
#include "game/objects/AceObject.h"
#include "game/objects/ICollidable.h"

namespace sortie {

class Player;

// A vessel rides at a fixed height above the water level and stops being a target once sunk.
// It lies parked until the player comes near, then aims, sails and fires on its reload timer.
class NavalUnit : public AceObject, public ICollidable, public IDestructible {
public:
    static constexpr float kRad2Deg = 57.29578f;
    static constexpr float kDeg2Rad = 0.0174532924f;

    void Update() override;
    void AdjustY() override;
    bool IsWithinRadius(engine::Vec3 p, int radius, ObjectKind collisionObject) const override;

    virtual void Move() = 0;
    virtual void AimForPlayer(const sortie::Player& player) = 0;
    virtual void Fire() = 0;

protected:
    // The rules both vessels share at Init: hit points grow with the level (slower for a boss) and
    // the first shot comes after a random part of the reload time.
    struct Setup {
        float Speed;
        int Points;
        int BaseHp;
        int HpLevelDivisor;
        float ReloadLevels;
        float ReloadEndless;
    };
    void InitNaval(int level, const Setup& setup);
    bool PlayerCloaked() const;
    // The terrain column under x, saturated far outside the int range.
    static int TruncColumn(float x);
};

}  // namespace sortie
