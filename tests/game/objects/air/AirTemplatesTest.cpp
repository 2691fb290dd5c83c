/*
 * Checks that the air units' art loads completely and that units built from the templates have
 * their parts connected. The second test installs templates with real art and effects, spawns each
 * kind of unit through the manager and inspects the pointers, sprites and initial visibility that
 * the unit code relies on. Null checks with ASSERT come before the lines that use the pointer, so
 * a part that isn't bound ends the test instead of crashing it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ArtFilesCheck.h"
#include "AirWorld.h"
#include "content/air/AirArt.h"
#include "content/air/AirTemplates.h"
#include "content/effects/EffectTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/AnimationController.h"
#include "game/effects/Chemtrails.h"
#include "game/objects/air/BigHeli.h"
#include "game/objects/air/Bird.h"
#include "game/objects/air/BirdFlock.h"
#include "game/objects/air/DesertHeli.h"
#include "game/objects/air/EnemyFighter.h"
#include "game/objects/air/Missile.h"

namespace sortie::air_test {
namespace {

using unit_test::CheckingLoader;

TEST(AirTemplatesTest, EverySpriteHasItsFileAndEveryFileIsUsed) {
    CheckingLoader loader;
    const AirArt art = LoadAirArt(loader, SORTIE_SOURCE_ASSETS);
    unit_test::ExpectSpriteFolderUsed(loader, "air");
    // Index 2 is the last of the three animation frames, for the rotor as for the bird.
    EXPECT_TRUE(art.Helicopter && art.HelicopterBurnt && art.HeliGun && art.Rotor[2] && art.BigHeli &&
                art.DesertHeliBurnt && art.Fighter && art.Bird[2] && art.Missile && art.BossStar);
}

// With art and effects every unit finds its parts; the recipes are what the manager installs.
TEST(AirTemplatesTest, UnitsBindTheirParts) {
    AirWorld world;
    CheckingLoader loader;
    AirTemplates templates;
    templates.Art = std::make_shared<AirArt>(LoadAirArt(loader, SORTIE_SOURCE_ASSETS));
    templates.Effects = std::make_shared<EffectTemplates>();
    // AirWorld has already installed templates made without art or effects. These replace them, so
    // this has to run before the first Spawn.
    templates.Install(*world.manager, world.combat);
    for (const engine::Template* t : {&world.manager->HelicopterTemplate, &world.manager->BigHeliTemplate,
                                      &world.manager->DesertHeli, &world.manager->EnemyFighterTemplate,
                                      &world.manager->BirdFlockTemplate, &world.manager->MissileTemplate}) {
        // A template converts to true once a recipe has been assigned to it.
        EXPECT_TRUE(static_cast<bool>(*t));
    }

    for (const ObjectType type : {ObjectType::Helicopter, ObjectType::BigHeli, ObjectType::DesertHeli}) {
        // Spawn dereferences the result of a dynamic_cast, so the big and the desert helicopter
        // must both derive from Helicopter to pass through this loop.
        auto& heli = world.Spawn<Helicopter>(type, 3500);
        ASSERT_NE(heli.MainShape, nullptr);
        ASSERT_NE(heli.Gun, nullptr);
        ASSERT_NE(heli.FirePos, nullptr);
        ASSERT_NE(heli.BurnPs, nullptr);
        ASSERT_NE(heli.BossStar, nullptr);
        EXPECT_NE(heli.Shot, nullptr);
        // The star and the burning effect exist from the start but are hidden until they are
        // needed.
        EXPECT_FALSE(heli.BossStar->ActiveSelf());
        EXPECT_FALSE(heli.BurnPs->ActiveSelf());
        // The burn object is inactive at this point, and the search has to find its particle
        // effects all the same.
        EXPECT_FALSE(heli.BurnPs->GetComponentsInChildren<engine::ParticleEffect>(true).empty());
        EXPECT_FALSE(heli.BodyBurn.Empty());
        auto* rotor = heli.MainShape->FindChild("Rotor")->GetComponent<AnimationController>();
        ASSERT_NE(rotor, nullptr);
        EXPECT_EQ(rotor->Sprites.size(), 3u);
        // A rotor has to keep turning, so its animation must not count as finished.
        EXPECT_FALSE(rotor->Done());
        // A probe at the body hits it; one 40 above the rotor does not.
        const engine::Vec3 body = heli.MainShape->WorldPosition();
        EXPECT_TRUE(heli.IsWithinRadius(body, 2, ObjectKind::AircraftBullet));
        EXPECT_FALSE(heli.IsWithinRadius(body + engine::Vec3{0, 40, 0}, 2, ObjectKind::AircraftBullet));
        EXPECT_TRUE(heli.IsAirborne);
    }
    auto& big = world.Spawn<BigHeli>(ObjectType::BigHeli, 3600);
    ASSERT_NE(big.RocketFirePos, nullptr);
    EXPECT_NE(big.RocketTemplate, nullptr);
    EXPECT_TRUE(big.RocketFirePos->IsChildOf(*big.MainShape)) << "it tilts with the body";

    auto& fighter = world.Spawn<EnemyFighter>(ObjectType::EnemyFighter, 3700);
    ASSERT_NE(fighter.FirePos, nullptr);
    ASSERT_NE(fighter.Chemtrails, nullptr);
    EXPECT_NE(fighter.Chemtrails->ActiveTrail(), nullptr);
    // Measured in local space, because a spawned fighter faces left and its world position would
    // not show which way the art is drawn.
    EXPECT_GT(fighter.FirePos->LocalPosition.x, 20.0f) << "at the nose, drawn facing right";
    EXPECT_TRUE(fighter.IsWithinRadius(fighter.Position(), 2, ObjectKind::AircraftBullet));

    auto& flock = world.Spawn<BirdFlock>(ObjectType::BirdFlock, 3800);
    ASSERT_FALSE(flock._birds.empty());
    const Bird& bird = *flock._birds.front();
    EXPECT_EQ(bird.Sprites.size(), 3u);
    EXPECT_EQ(bird.Points, 0);
    EXPECT_FALSE(bird.MustBeDestroyed);

    // A bare scene object is enough as the carrier. The missile hangs on it inactive and without
    // smoke until it is fired.
    Missile* missile = world.manager->LoadMissile(world.scene.CreateObject("Carrier"), {}, 0.0f);
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missile->SmokePs, nullptr);
    EXPECT_FALSE(missile->SmokePs->ActiveSelf());
    EXPECT_EQ(missile->State, ObjectState::Inactive);
    EXPECT_EQ(missile->Points, 0);
    // Firing must both activate the smoke object and start its effect, so the two are checked
    // separately.
    missile->Fire();
    EXPECT_TRUE(missile->SmokePs->ActiveSelf());
    EXPECT_TRUE(missile->SmokePs->GetComponent<engine::ParticleEffect>()->IsPlaying());
}

}  // namespace
}  // namespace sortie::air_test
