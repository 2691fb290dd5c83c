#pragma once
// A level with a stretch of sea for the naval tests, and the vessels' templates without art.

#include <cstdint>
#include <vector>

#include "../ground/GroundFixtures.h"
#include "content/naval/NavalTemplates.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"

namespace sortie::naval_test {

using ground_test::GroundWorld;
using ground_test::kLand;
using ground_test::kSea;
using ground_test::kWaterHeight;

// Land everywhere except the sea in [from, to).
inline std::vector<int32_t> SeaBetween(int from, int to, int length = 8192) {
    std::vector<int32_t> curve(static_cast<size_t>(length), kLand);
    for (int x = from; x < to; ++x) curve[static_cast<size_t>(x)] = kSea;
    return curve;
}

class NavalWorld : public GroundWorld {
public:
    explicit NavalWorld(std::vector<int32_t> curve = SeaBetween(1000, 7000))
        : GroundWorld(std::move(curve)) {}

    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.UpdateAll();
        scene.FlushDestroyed();
    }

    // The player's aircraft as a B2, cloaked for the next five seconds.
    void Cloak() {
        engine::SceneObject& model = scene.CreateObject("CloakModel");
        B2& b2 = model.AddComponent<B2>();
        b2.Cloak();
        player->B2 = &b2;
        player->AirCraft.Type = AircraftType::B2;
    }

    template <class T>
    std::vector<T*> AllOf() const {
        std::vector<T*> out;
        for (const auto* list : {&manager->CollisionObjects(), &manager->OtherObjects()}) {
            for (AceObject* o : *list) {
                if (auto* t = dynamic_cast<T*>(o))
                    out.push_back(t);
            }
        }
        return out;
    }

    NavalTemplates naval;
};

}  // namespace sortie::naval_test
