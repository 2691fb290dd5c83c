#pragma once
// A level for the desert-unit tests: the ground units' world with the desert and rebel templates
// installed, without art or effects.

#include <vector>

#include "../ground/GroundFixtures.h"
#include "content/desert/DesertTemplates.h"
#include "content/infantry/InfantryTemplates.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie::desert_test {

using ground_test::Flat;
using ground_test::kLand;
using ground_test::kSea;

class DesertWorld : public ground_test::GroundWorld {
public:
    explicit DesertWorld(std::vector<int32_t> curve = Flat()) : GroundWorld(std::move(curve)) {
        templates.Install(*manager, combat);
        InfantryTemplates{}.Install(*manager, combat);
    }

    // A unit of the kind made as the spawner makes it, at x for level `level`; none when the
    // template builds another class.
    template <class T>
    T* Create(ObjectType type, int x, int level = 5) {
        return dynamic_cast<T*>(manager->CreateAceObject(x, type, level));
    }

    std::vector<Soldier*> Soldiers() const {
        std::vector<Soldier*> out;
        for (AceObject* o : manager->CollisionObjects()) {
            if (auto* s = dynamic_cast<Soldier*>(o))
                out.push_back(s);
        }
        return out;
    }

    DesertTemplates templates;
};

}  // namespace sortie::desert_test
