#pragma once
// What the player's triggers hand their projectiles to: one launch per projectile kind.

#include <cstdint>

#include "engine/math/Vec.h"

namespace sortie {

class AceObject;

// The object manager's launchers as the player's weapons use them. Positions and directions are
// world vectors (a direction is a velocity), angles are degrees. Damage levels and powers are
// the figures the projectile turns into its own power.
class IWeaponLauncher {
public:
    virtual ~IWeaponLauncher();

    virtual void AddBomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel) = 0;
    virtual void AddABomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                          int32_t damageLevel) = 0;
    virtual void AddMine(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel) = 0;
    virtual void AddGuidedBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                               int32_t damageLevel, AceObject* owner) = 0;
    virtual void AddClusterBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                int32_t damageLevel) = 0;
    virtual void AddRocket(engine::Vec3 position, float angle, int32_t power) = 0;
    virtual void AddMiniRocket(engine::Vec3 position, float angle, int32_t power) = 0;
    virtual void AddSideWinder(engine::Vec3 position, float angle) = 0;
    virtual void AddSraam(engine::Vec3 position, float angle, int32_t power) = 0;
    virtual void AddAmraam(engine::Vec3 position, float angle, int32_t power) = 0;
    virtual void AddNapalm(engine::Vec3 position, engine::Vec3 direction) = 0;
    virtual void AddMiniNapalm(engine::Vec3 position, engine::Vec3 direction, int32_t power) = 0;
    virtual void AddBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner) = 0;
    virtual void Add30mmBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner) = 0;
};

}  // namespace sortie
