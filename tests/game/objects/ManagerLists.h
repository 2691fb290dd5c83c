#pragma once
// Lookups on the object manager's two lists, for the tests that check what is in play.

#include <vector>

#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie::unit_test {

// On either list, whether active or not.
inline bool RegisteredOn(const ObjectManager& manager, const AceObject& obj) {
    for (const auto* list : {&manager.CollisionObjects(), &manager.OtherObjects()}) {
        for (const AceObject* o : *list) {
            if (o == &obj)
                return true;
        }
    }
    return false;
}

// The objects of type T on the collision list, then the other list; only the active ones if asked.
template <class T>
std::vector<T*> ListedOn(const ObjectManager& manager, bool activeOnly) {
    std::vector<T*> out;
    for (const auto* list : {&manager.CollisionObjects(), &manager.OtherObjects()}) {
        for (AceObject* o : *list) {
            if (auto* t = dynamic_cast<T*>(o); t != nullptr && (!activeOnly || t->Object().ActiveSelf()))
                out.push_back(t);
        }
    }
    return out;
}

}  // namespace sortie::unit_test
