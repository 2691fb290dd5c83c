#pragma once
// A level with a stretch of sea for the naval tests, and the vessels' templates without art.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "../ground/GroundFixtures.h"
#include "content/naval/NavalTemplates.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/B2.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/naval/Boat.h"
#include "game/objects/naval/Ship.h"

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
        return unit_test::ListedOn<T>(*manager, false);
    }

    NavalTemplates naval;
};

// A sea with one kind of vessel; Awake puts the player `PlayerDx` to its side and 400 up.
template <class T, int PlayerDx>
class VesselWorld : public NavalWorld {
public:
    using Vessel = T;
    using NavalWorld::NavalWorld;

    T& Spawn(int x, int level = 5) { return GroundWorld::Spawn<T>(recipe, x, level); }
    // A vessel under way with the player near it and its timer far from firing.
    T& Awake(int x) {
        T& vessel = Spawn(x);
        MovePlayer({static_cast<float>(x + PlayerDx), 400.0f, 0.0f});
        Steps(1);
        vessel.ReloadTimer = 100.0f;
        return vessel;
    }

    engine::Template recipe = std::is_same_v<T, Boat> ? naval.Boat() : naval.Ship();
};

// The boat's player is ahead of it, up and to the left; the ship's is behind it.
using BoatWorld = VesselWorld<Boat, -300>;
using ShipWorld = VesselWorld<Ship, 300>;

struct VesselInitCase {
    GameMode Mode;
    int Level;
    float Hp;
    float Reload;
};

// What Init sets for each case, and the far smaller gain from the level for a boss at level 45.
template <class World>
void ExpectVesselInit(std::initializer_list<VesselInitCase> cases, int points, float speed,
                      float reloadTolerance, float bossHp,
                      const std::function<void(const typename World::Vessel&)>& more = {}) {
    for (const VesselInitCase& c : cases) {
        World world;
        GameCore::GameMode = c.Mode;
        GameCore::GlobalSpeed = 1.5f;
        auto& vessel = world.Spawn(2000, c.Level);
        EXPECT_EQ(vessel.hp, c.Hp);
        EXPECT_EQ(vessel.startHp, c.Hp);
        EXPECT_NEAR(vessel.ReloadTime, c.Reload, reloadTolerance);
        EXPECT_GE(vessel.ReloadTimer, 0.0f);
        EXPECT_LT(vessel.ReloadTimer, vessel.ReloadTime);
        EXPECT_EQ(vessel.Points, points);
        EXPECT_EQ(vessel.Speed, speed);
        EXPECT_TRUE(vessel.MustBeDestroyed);
        EXPECT_EQ(vessel.State, ObjectState::Inactive);
        // The muzzle speed ignores the level: trunc(50 × 1.5).
        EXPECT_EQ(vessel.FireSpeed(), 75);
        EXPECT_EQ(vessel.Position().y, static_cast<float>(kWaterHeight + 20));
        if (more)
            more(vessel);
    }
    // Made a boss before it is initialised, it gains far less from the level.
    World world;
    auto& boss = world.Spawn(2000, 45);
    boss.IsBoss = true;
    boss.Init(45);
    EXPECT_EQ(boss.hp, bossHp);
}

}  // namespace sortie::naval_test
