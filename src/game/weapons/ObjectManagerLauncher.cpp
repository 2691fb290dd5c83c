/*
 * Passes launches on to the object manager with their arguments unchanged and in the same order.
 * Manager is read afresh on each call, so replacing or clearing the pointer takes effect from the
 * next launch. Without a manager a launch is dropped, neither queued nor reported, and the caller
 * cannot tell from the void return.
 */
#include "game/weapons/ObjectManagerLauncher.h"

#include "game/objects/ObjectManager.h"

namespace sortie {

void ObjectManagerLauncher::AddBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                    int32_t damageLevel) {
    if (Manager != nullptr)
        Manager->AddBomb(position, direction, angle, damageLevel);
}

void ObjectManagerLauncher::AddABomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                     int32_t damageLevel) {
    if (Manager != nullptr)
        Manager->AddABomb(position, direction, angle, damageLevel);
}

void ObjectManagerLauncher::AddMine(engine::Vec3 position, engine::Vec3 direction, float angle,
                                    int32_t damageLevel) {
    if (Manager != nullptr)
        Manager->AddMine(position, direction, angle, damageLevel);
}

// The owner pointer is handed on as it is, without a null check or any use here.
void ObjectManagerLauncher::AddGuidedBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                          int32_t damageLevel, AceObject* owner) {
    if (Manager != nullptr)
        Manager->AddGuidedBomb(position, direction, angle, damageLevel, owner);
}

void ObjectManagerLauncher::AddClusterBomb(engine::Vec3 position, engine::Vec3 direction, float angle,
                                           int32_t damageLevel) {
    if (Manager != nullptr)
        Manager->AddClusterBomb(position, direction, angle, damageLevel);
}

void ObjectManagerLauncher::AddRocket(engine::Vec3 position, float angle, int32_t power) {
    if (Manager != nullptr)
        Manager->AddRocket(position, angle, power);
}

void ObjectManagerLauncher::AddMiniRocket(engine::Vec3 position, float angle, int32_t power) {
    if (Manager != nullptr)
        Manager->AddMiniRocket(position, angle, power);
}

// Unlike the other missiles, this one carries no power figure, so the caller has no say in it
// here.
void ObjectManagerLauncher::AddSideWinder(engine::Vec3 position, float angle) {
    if (Manager != nullptr)
        Manager->AddSideWinder(position, angle);
}

void ObjectManagerLauncher::AddSraam(engine::Vec3 position, float angle, int32_t power) {
    if (Manager != nullptr)
        Manager->AddSraam(position, angle, power);
}

void ObjectManagerLauncher::AddAmraam(engine::Vec3 position, float angle, int32_t power) {
    if (Manager != nullptr)
        Manager->AddAmraam(position, angle, power);
}

// Napalm takes neither an angle nor a power; the direction vector is all that describes its
// flight.
void ObjectManagerLauncher::AddNapalm(engine::Vec3 position, engine::Vec3 direction) {
    if (Manager != nullptr)
        Manager->AddNapalm(position, direction);
}

// Differs from AddNapalm in taking a power, which the caller must supply.
void ObjectManagerLauncher::AddMiniNapalm(engine::Vec3 position, engine::Vec3 direction, int32_t power) {
    if (Manager != nullptr)
        Manager->AddMiniNapalm(position, direction, power);
}

// Takes an owner as well as a power, as the 30 mm variant does; the unguided rockets have no owner
// argument.
void ObjectManagerLauncher::AddBullet(engine::Vec3 position, float angle, int32_t power, AceObject* owner) {
    if (Manager != nullptr)
        Manager->AddBullet(position, angle, power, owner);
}

void ObjectManagerLauncher::Add30mmBullet(engine::Vec3 position, float angle, int32_t power,
                                          AceObject* owner) {
    if (Manager != nullptr)
        Manager->Add30mmBullet(position, angle, power, owner);
}

}  // namespace sortie
