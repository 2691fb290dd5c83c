/*
 * Answers whether a unit is still registered and turns a crash into blasts through Combat. Crash
 * relies on InPlay between its two blasts, because the first can remove the unit.
 */
#include "game/objects/air/AirLinks.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/combat/Combat.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ProjectileLinks.h"

namespace sortie::air {

namespace {

constexpr int kCrashBlast = 10;
constexpr int kCrashCrater = 20;

}  // namespace

bool InPlay(const AceObject& obj) {
    if (obj.ObjectManager == nullptr || obj.Object().IsDestroyed())
        return false;
    // The lookup is by address, so an object found in neither list is out of play even if it is
    // not destroyed.
    for (const auto* list : {&obj.ObjectManager->CollisionObjects(), &obj.ObjectManager->OtherObjects()}) {
        if (std::find(list->begin(), list->end(), &obj) != list->end())
            return true;
    }
    return false;
}

void Crash(AceObject& obj, engine::Vec3 at, bool landBlast, bool inWater) {
    Combat* combat = projectile::CombatOf(obj);
    if (combat == nullptr) {
        if (obj.ObjectManager != nullptr)
            obj.ObjectManager->DestroyAceObject(obj, at, ObjectKind::Bomb, engine::Vec3{});
        return;
    }
    if (landBlast) {
        combat->Explode(obj, ObjectKind::Bomb, at, kCrashBlast, false, true, true, engine::Vec3{});
        combat->CreateCrater(at, kCrashCrater);
    }
    // When there was no dry blast, InPlay is not asked, so the wet blast goes off whether or not
    // the unit is registered.
    if (inWater && (!landBlast || InPlay(obj)))
        combat->Explode(obj, ObjectKind::Bomb, at, kCrashBlast, true, true, true, engine::Vec3{});
}

}  // namespace sortie::air
