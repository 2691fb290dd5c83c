/*
 * Checks the ground templates with units made through the manager. One test goes through the kinds
 * in turn, firing a tank, bombing units and trying hit areas; another flies the player along an
 * Endless level while planned units are released. Both use an empty GroundArt, so they depend on
 * structure and not on pictures, which the art test covers. The flight needs its terrain and its
 * spawn plan drawn from the same seed and in the right order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ArtFilesCheck.h"
#include "GroundFixtures.h"
#include "content/effects/EffectTemplates.h"
#include "content/ground/GroundTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/levels/MobSpawner.h"
#include "game/objects/Powerup.h"
#include "game/objects/ground/Base.h"
#include "game/objects/ground/BigTank.h"
#include "game/objects/ground/Jeep.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/ground/Truck.h"
#include "game/terrain/HeightProfile.h"

namespace sortie::ground_test {
namespace {

using unit_test::CheckingLoader;

TEST(GroundTemplatesTest, EverySpriteHasItsFileAndEveryFileIsUsed) {
    CheckingLoader loader;
    const GroundArt art = LoadGroundArt(loader, SORTIE_SOURCE_ASSETS);
    unit_test::ExpectSpriteFolderUsed(loader, "ground");
    EXPECT_TRUE(art.TankBody && art.TankBarrel && art.Truck && art.Base[3] && art.BossStar &&
                art.Crates.back());
}

TEST(GroundTemplatesTest, UnitsBindTheirPartsAndPlay) {
    GroundWorld world;
    auto art = std::make_shared<GroundArt>();
    const GroundTemplates templates{art, std::make_shared<EffectTemplates>()};
    templates.Install(*world.manager, world.combat);
    for (size_t i = 0; i < world.combat->PowerupTemplates.size(); ++i) {
        ASSERT_TRUE(world.combat->PowerupTemplates[i]);
        auto* crate = world.scene.Instantiate(world.combat->PowerupTemplates[i]).GetComponent<Powerup>();
        ASSERT_NE(crate, nullptr);
        // The place in the list is the type: entry i must build the crate of PowerupType i.
        EXPECT_EQ(crate->Type, static_cast<PowerupType>(i));
    }

    // CreateAceObject hands back a general object, so the cast also proves which class the
    // template builds.
    auto* tank = dynamic_cast<Tank*>(world.manager->CreateAceObject(3000, ObjectType::Tank, 5));
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->MainShape, nullptr);
    ASSERT_NE(tank->Barrel, nullptr);
    ASSERT_NE(tank->FirePos, nullptr);
    ASSERT_NE(tank->BurnPs, nullptr);
    ASSERT_NE(tank->BossStar, nullptr);
    EXPECT_FALSE(tank->BossStar->ActiveSelf());
    EXPECT_FALSE(tank->BurnPs->ActiveSelf());
    EXPECT_FALSE(tank->BurnPs->GetComponentsInChildren<engine::ParticleEffect>(true).empty());
    // A shot at the player above: the muzzle is clear of the tank itself, and shells are pooled.
    tank->Speed = 0.0f;
    tank->_aimError = engine::Vec3{};
    tank->_barrelRot = -90.0f;
    tank->Aim(-90.0f);
    world.MovePlayer({3000, 500, 0});
    tank->Fire({3000, 500, 0});
    ASSERT_EQ(world.Shots().size(), 1u);
    Shot* first = world.Shots().front();
    EXPECT_GT(first->Direction.y, 0.0f);
    // Taking the shell out of play returns it to the pool; the second shot must reuse the very
    // same object.
    world.manager->RemoveAceObject(*first);
    tank->Fire({3000, 500, 0});
    ASSERT_EQ(world.Shots().size(), 1u);
    EXPECT_EQ(world.Shots().front(), first);

    // A bomb on the tank makes a burning wreck.
    tank->HitByBomb(tank->Position(), 50.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(tank->State, ObjectState::Dead);
    EXPECT_TRUE(tank->BurnPs->ActiveSelf());

    auto* big = dynamic_cast<BigTank*>(world.manager->CreateAceObject(3500, ObjectType::BigTank, 5));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->hp, 120.0f);
    auto* truck = dynamic_cast<Truck*>(world.manager->CreateAceObject(4000, ObjectType::Truck, 5));
    ASSERT_NE(truck, nullptr);
    EXPECT_TRUE(truck->IsWithinRadius(truck->Position() + engine::Vec3{0, 8, 0}, 2, ObjectKind::Bomb));
    EXPECT_FALSE(truck->IsWithinRadius(truck->Position() + engine::Vec3{0, 40, 0}, 2, ObjectKind::Bomb));
    auto* jeep = dynamic_cast<Jeep*>(world.manager->SpawnJeep({}));
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(jeep->Points, 0);
    EXPECT_TRUE(jeep->IsWithinRadius(jeep->Position(), 2, ObjectKind::Bomb));

    auto* base = dynamic_cast<Base*>(world.manager->CreateAceObject(5000, ObjectType::Base, 5));
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->Flag, nullptr);
    ASSERT_NE(base->SmokePS, nullptr);
    ASSERT_NE(base->BaseObject, nullptr);
    EXPECT_EQ(base->HitSprites.size(), 3u);
    // A bomb on the roof or beside the walls reaches it; one high above does not.
    EXPECT_TRUE(base->IsWithinRadius(base->Position() + engine::Vec3{55, 0, 0}, 10, ObjectKind::Bomb));
    EXPECT_FALSE(base->IsWithinRadius(base->Position() + engine::Vec3{0, 70, 0}, 10, ObjectKind::Bomb));
    base->HitByBomb(base->Position(), 30.0f, ObjectKind::Bomb, {});
    EXPECT_EQ(base->State, ObjectState::Dead);
    EXPECT_TRUE(base->SmokePS->ActiveSelf());
    EXPECT_FALSE(base->Flag->ActiveSelf());
}

TEST(GroundTemplatesTest, ALevelsUnitsReleasedAlongAFlightLiveTogether) {
    // An Endless level as its run prepares it: terrain first, then the plan.
    const Level level = LevelManager::GetLevel(20, GameMode::Endless, Campaign::Normal);
    // The world's constructor resets the globals and makes a plain Level with just a length and a
    // water height, so the mode, campaign and full level are set after it.
    GroundWorld world(RunHeightCurve(level, 7));
    GameCore::GameMode = GameMode::Endless;
    GameCore::Campaign = Campaign::Normal;
    world.ground->Level = level;
    const GroundTemplates templates{std::make_shared<GroundArt>(), nullptr};
    templates.Install(*world.manager, world.combat);
    // The curve above already used seed 7. Starting the generator from 7 and drawing the terrain
    // seed again spends the same draw, so the plan takes the numbers that follow it.
    GameCore::Rand = Random(7);
    DrawTerrainSeed(GameCore::Rand);
    MobSpawner spawner(3);
    spawner.CollisionChecker = &world.checker;
    spawner.PrepareWorld(level, Campaign::Normal, GameMode::Endless);
    const size_t planned = spawner.Spawns.size();
    ASSERT_GT(planned, 5u);
    int created = 0;
    // A copy, because the score of released units is gathered in its MaxScore while the planned
    // level stays as it was.
    Level played = level;
    const int width = level.Length * 1024;
    // The player crosses the level low enough to draw fire.
    for (float x = 800.0f; x < static_cast<float>(width) - 900.0f; x += 1.0f) {
        world.MovePlayer({x, 330.0f, 0.0f});
        const ReleasedSpawn r = ReleaseNextSpawn(spawner, *world.manager, played, level.Index, x);
        if (r.Unit != nullptr)
            ++created;
        // Each step releases first, then moves the window, updates the scene and lastly drops what
        // was destroyed, so nothing is freed in the middle of the updates.
        world.manager->TickWindow(x);
        world.scene.UpdateAll();
        world.scene.FlushDestroyed();
    }
    // The plan must be used up even where a spawn made no unit, so the planned and created counts
    // may differ.
    EXPECT_EQ(spawner.Spawns.size(), 0u);
    EXPECT_GT(created, 3);
    EXPECT_GE(played.MaxScore, 100 * created) << "every unit made pays at least a tank's points";
    // A loose ceiling on what is left at the end: shots that never left play would pile up over
    // thousands of steps and pass it.
    EXPECT_LT(world.manager->NumCollisionObjects() + world.manager->OtherObjects().size(), 2000u);
}

}  // namespace
}  // namespace sortie::ground_test
