/*
 * Posts one soldier in the standing state through the object manager and returns it, or null when
 * none was made.
 */
#include "game/objects/desert/Occupants.h"

#include "game/objects/ObjectManager.h"
#include "game/objects/infantry/BazookaRebel.h"
#include "game/objects/infantry/Rebel.h"
#include "game/objects/infantry/Soldier.h"
#include "game/objects/infantry/SoldierState.h"

namespace sortie {

AceObject* PostRebel(ObjectManager& objects, engine::Vec3 position, ObjectType type, bool inHouse) {
    Soldier* soldier = objects.AddSoldier(position, SoldierState::Standing, type);
    if (soldier == nullptr)
        return nullptr;
    // Each type has its own InHouse, hence two casts; a soldier of neither type is returned
    // unmarked.
    if (auto* rebel = dynamic_cast<Rebel*>(soldier))
        rebel->InHouse = inHouse;
    if (auto* bazooka = dynamic_cast<BazookaRebel*>(soldier))
        bazooka->InHouse = inHouse;
    return soldier;
}

}  // namespace sortie
