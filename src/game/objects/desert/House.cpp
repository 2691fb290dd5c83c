/*
 * Fills a house's windows with rebels and kills those still alive when the house explodes. Awake
 * collects the windows, and Init then chooses the occupants from the house's x, so the position
 * must be set before Init. Rebels and rebelIds grow together and share an index, which Live uses
 * to check that a soldier still exists before Explode touches him.
 */
#include "game/objects/desert/House.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "game/combat/Destructible.h"
#include "game/core/Random.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/desert/Occupants.h"

namespace sortie {

namespace {

// Truncation toward zero that stays defined far outside any level.
int32_t Seed(float x) {
    // Casting a float beyond the int range is undefined, so such values are pinned. The negated
    // test also catches NaN, which ends up at the negative limit.
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int32_t>(x);
}

}  // namespace

void House::Awake() {
    RebelPositions.clear();
    for (engine::SceneObject* child : Object().Children()) {
        if (std::string_view(child->Name).starts_with("Window"))
            RebelPositions.push_back(child);
    }
}

std::vector<House::Occupant> House::Occupants(float x, size_t windows) {
    // A local generator leaves the shared random sequence untouched. Houses at 1234.2 and 1234.7
    // both seed with 1234 and, with equal window counts, get the same occupants.
    Random rand(Seed(x));
    std::vector<Occupant> out;
    for (size_t i = 0; i < windows; ++i) {
        const double u = rand.NextDouble();
        // Both tests use the same draw: 0.2 posts two soldiers, 0.4 only a bazooka rebel, 0.7
        // nobody. A rifleman therefore never stands alone.
        if (u < 0.3)
            out.push_back({i, ObjectType::Rebel});
        if (u < 0.5)
            out.push_back({i, ObjectType::BazookaRebel});
    }
    return out;
}

// The base Init is not called: startHp stays as the template made it, so a house's kill does not
// heal through the repair perk.
void House::Init(int) {
    hp = kStartHp;
    Rebels.clear();
    rebelIds.clear();
    if (ObjectManager != nullptr) {
        for (const Occupant& o : Occupants(Position().x, RebelPositions.size())) {
            engine::SceneObject* window = RebelPositions[o.Window];
            if (window == nullptr)
                continue;
            if (AceObject* rebel = PostRebel(*ObjectManager, window->WorldPosition(), o.Type, true)) {
                Rebels.push_back(rebel);
                // The id is kept because a later object could be allocated at a dead soldier's
                // address.
                rebelIds.push_back(rebel->Object().Id());
            }
        }
    }
}

bool House::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

AceObject* House::Live(size_t i) const {
    if (ObjectManager == nullptr || i >= Rebels.size())
        return nullptr;
    // A soldier that left play may be gone: only a registered one is dereferenced.
    for (const auto* list : {&ObjectManager->CollisionObjects(), &ObjectManager->OtherObjects()}) {
        // The search compares addresses only; the pointer is followed, and its id checked, after a
        // match proves that some live object is there.
        if (std::find(list->begin(), list->end(), Rebels[i]) != list->end())
            return Rebels[i]->Object().Id() == rebelIds[i] ? Rebels[i] : nullptr;
    }
    return nullptr;
}

void House::Explode() {
    for (size_t i = 0; i < Rebels.size(); ++i) {
        // Each occupant is looked up afresh, as an earlier death in this loop may have changed the
        // manager's lists.
        AceObject* rebel = Live(i);
        if (rebel == nullptr || rebel->State == ObjectState::Dead)
            continue;
        if (auto* mortal = dynamic_cast<IDestructible*>(rebel))
            mortal->Die(rebel->Position(), ObjectKind::Bomb);
    }
}

}  // namespace sortie
