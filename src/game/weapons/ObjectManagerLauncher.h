/*
 * Adapts the weapon launch interface to an object manager held by a plain pointer. Callers need
 * only know IWeaponLauncher, so the same weapon code can work with another implementation of it.
 * The adapter keeps no state besides that pointer.
 */
#pragma once
// The player's launches handed to the object manager's launchers.

#include "game/weapons/IWeaponLauncher.h"

namespace sortie {

// A forward declaration is enough because only a pointer is stored; the calls that need the full
// type are in the source file.
class ObjectManager;

// Forwards each launch to the launcher of the same name; does nothing without a manager.
class ObjectManagerLauncher : public IWeaponLauncher {
public:
    // The default argument allows building the launcher before a manager exists; until Manager is
    // set, launches do nothing.
    explicit ObjectManagerLauncher(sortie::ObjectManager* manager = nullptr) : Manager(manager) {}

    // Not owned: it is never deleted here, so it must be cleared or replaced before the manager it
    // points to is destroyed.
    sortie::ObjectManager* Manager = nullptr;

    void AddBomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel) override;
    void AddABomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel) override;
    void AddMine(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel) override;
    void AddGuidedBomb(engine::Vec3 position, engine::Vec3 direction, float angle, int32_t damageLevel,
                       AceObject* owner) override;
    void AddClusterBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                        int32_t damageLevel) override;
    void AddRocket(engine::Vec3 position, float angle, int32_t power) override;
    void AddMiniRocket(engine::Vec3 position, float angle, int32_t power) override;
    void AddSideWinder(engine::Vec3 position, float angle) override;
    void AddSraam(engine::Vec3 position, float angle, int32_t power) override;
    void AddAmraam(engine::Vec3 position, float angle, int32_t power) override;
    void AddNapalm(engine::Vec3 position, engine::Vec3 direction) override;
    void AddMiniNapalm(engine::Vec3 position, engine::Vec3 direction, int32_t power) override;
    void AddBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner) override;
    void Add30mmBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner) override;
};

}  // namespace sortie
