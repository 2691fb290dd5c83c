/*
 * Loads the real infantry sprites and checks that the installed templates build units with their
 * parts, art and effects connected. Art is loaded through a checking loader, wrapped in templates
 * and installed on the manager; units spawned afterwards are built from them. The tests then look
 * at the finished objects: which parts are bound, which start hidden, where effects point and how
 * a kneeling pose is placed. Missing sprite files and unused ones both count as failures.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ArtFilesCheck.h"
#include "InfantryWorld.h"
#include "content/effects/EffectTemplates.h"
#include "content/infantry/InfantryArt.h"
#include "content/infantry/InfantryTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/objects/infantry/BazookaRebel.h"
#include "game/objects/infantry/BazookaRocket.h"
#include "game/objects/infantry/MachineGunner.h"
#include "game/objects/infantry/Rebel.h"
#include "game/objects/infantry/Soldier.h"

namespace sortie::infantry_test {
namespace {

using unit_test::CheckingLoader;

TEST(InfantryTemplatesTest, EverySpriteHasItsFileAndEveryFileIsUsed) {
    CheckingLoader loader;
    const InfantryArt art = LoadInfantryArt(loader, SORTIE_SOURCE_ASSETS);
    // Needs the loading above to have run, because the folder is compared with what the loader was
    // asked for.
    unit_test::ExpectSpriteFolderUsed(loader, "infantry");
    EXPECT_TRUE(art.SoldierWalk[3] && art.SoldierRun[3] && art.SoldierFire && art.RebelFalling &&
                art.BazookaTube && art.GunnerPose[2] && art.GunnerBelt[3] && art.Rocket && art.RifleBullet &&
                art.BossStar);
}

TEST(InfantryTemplatesTest, InstalledUnitsBindTheirPartsWithArtAndEffects) {
    InfantryWorld world;
    CheckingLoader loader;
    const InfantryTemplates templates{
        std::make_shared<InfantryArt>(LoadInfantryArt(loader, SORTIE_SOURCE_ASSETS)),
        std::make_shared<EffectTemplates>()};
    // Installation has to come before the spawns below, which take their templates from the
    // manager by object type.
    templates.Install(*world.manager, world.combat);

    auto& soldier = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    EXPECT_EQ(soldier.Kind(), ObjectKind::Soldier);
    ASSERT_NE(soldier.BurnPs, nullptr);
    // The fire is part of the unit from the start but hidden. The search below passes true so that
    // it also finds effects under the inactive object.
    EXPECT_FALSE(soldier.BurnPs->ActiveSelf());
    EXPECT_FALSE(soldier.BurnPs->GetComponentsInChildren<engine::ParticleEffect>(true).empty());
    // The star is a sprite too, so the part the soldier animates must not be mistaken for it.
    EXPECT_NE(soldier.SpritePart()->Object().Name, "BossStar");
    EXPECT_FALSE(soldier.FireSprite[1].Empty());
    EXPECT_FALSE(soldier.SoldierShotTemplate == nullptr);
    EXPECT_EQ(world.Spawn<Rebel>(ObjectType::Rebel, 1600).Kind(), ObjectKind::Rebel);

    auto& bazooka = world.Spawn<BazookaRebel>(ObjectType::BazookaRebel, 1700);
    // Asserted rather than expected, because the lines below dereference these parts.
    ASSERT_TRUE(bazooka.FireObject && bazooka.MoveObject && bazooka.Barrel && bazooka.Head &&
                bazooka.FirePos);
    EXPECT_FALSE(bazooka.FireObject->ActiveSelf());
    // The sprite may sit on MoveObject itself or anywhere below it; both are accepted.
    EXPECT_TRUE(bazooka.SpritePart()->Object().IsChildOf(*bazooka.MoveObject) ||
                &bazooka.SpritePart()->Object() == bazooka.MoveObject)
        << "the walking figure is the one that falls";
    ASSERT_NE(bazooka.RocketTemplate, nullptr);

    auto& gunner = world.Spawn<MachineGunner>(ObjectType::MachineGunner, 1800);
    ASSERT_TRUE(gunner.Barrel && gunner.FirePos && gunner.SmokePs && gunner.ShellPs && gunner.AmmoSprite &&
                gunner.SoldierSprite);
    EXPECT_FALSE(gunner.Pose[2].Empty());
    // The smoke blows out along the barrel, the cases fly upward.
    const engine::Vec3 barrel = gunner.Barrel->TransformDirection({1.0f, 0.0f, 0.0f});
    const engine::Vec3 smoke = gunner.SmokePs->TransformDirection({0.0f, 0.0f, 1.0f});
    EXPECT_NEAR((smoke - barrel).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(gunner.ShellPs->TransformDirection({0.0f, 0.0f, 1.0f}).y, 1.0f, 1e-4f);

    // The rocket's position is its nose; its hit points lie farther back than its own probe reaches.
    engine::SceneObject& made = world.scene.Instantiate(*bazooka.RocketTemplate);
    auto* rocket = made.GetComponent<BazookaRocket>();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->RandAmount, InfantryTemplates::kRocketWobble);
    ASSERT_FALSE(rocket->CollisionPoints.empty());
    EXPECT_FALSE(rocket->IsWithinRadius(made.WorldPosition(), 2, ObjectKind::Missile));
    // An unturned rocket flies toward negative x, so 7 units to the right of the nose is inside
    // its tail. The same radius of 2 at the nose finds nothing, which keeps a flying rocket from
    // striking itself.
    EXPECT_TRUE(rocket->IsWithinRadius(made.WorldPosition() + engine::Vec3{7.0f, 0.0f, 0.0f}, 2,
                                       ObjectKind::Missile));
    ASSERT_NE(rocket->SmokePs, nullptr);
    EXPECT_FALSE(rocket->SmokePs->ActiveSelf());
    // The trail stays off in the template and starts only with Init, so a rocket that has not been
    // launched gives no smoke.
    rocket->Init();
    EXPECT_TRUE(rocket->SmokePs->ActiveSelf());
    EXPECT_GT(rocket->SmokePs->TransformDirection({0.0f, 0.0f, 1.0f}).x, 0.99f) << "the trail streams behind";
}

TEST(InfantryTemplatesTest, APostDrawsItsKneelingPoseWhereItStands) {
    InfantryWorld world;
    CheckingLoader loader;
    // No effects are passed, since only sprites and their pivots matter here.
    const InfantryTemplates templates{
        std::make_shared<InfantryArt>(LoadInfantryArt(loader, SORTIE_SOURCE_ASSETS)), nullptr};
    templates.Install(*world.manager, world.combat);
    world.MovePlayer({1700.0f, 450.0f, 0.0f});
    Soldier& walker = world.Spawn<Soldier>(ObjectType::Soldier, 1500);
    // With the timer expired and the player 200 units away, one step is enough to bring the walker
    // into its firing state.
    walker.ReloadTimer = 0.0f;
    world.Step();
    ASSERT_EQ(walker._state, SoldierState::Firing);
    EXPECT_EQ(walker.SpritePart()->SpriteRef.Pivot, walker.FireSprite[0].Pivot)
        << "the walker has stepped back";

    // The post is never stepped, so the pose and the pivot checked below must already be in place
    // when AddSoldier returns.
    Soldier* post = world.manager->AddSoldier({1600.0f, world.Surface() + 30.0f, 0.0f},
                                              SoldierState::Standing, ObjectType::Soldier);
    ASSERT_NE(post, nullptr);
    const engine::Sprite& kneel = post->FireSprite[0];
    const engine::Vec2 size = kneel.SizeUnits();
    ASSERT_GT(size.x, 0.0f);
    const engine::Vec2 shown = post->SpritePart()->SpriteRef.Pivot;
    // A pivot is a fraction of the sprite's size, so offsets of 11 and 6 units are divided by
    // width and height. Moving the pivot shifts the picture the opposite way while the post's own
    // position stays as it is.
    EXPECT_NEAR(shown.x, kneel.Pivot.x + 11.0f / size.x, 1e-5f);
    EXPECT_NEAR(shown.y, kneel.Pivot.y - 6.0f / size.y, 1e-5f);
    // The picture itself must be the same kneeling sprite; only its pivot differs from the
    // walker's.
    EXPECT_EQ(post->SpritePart()->SpriteRef.Tex, kneel.Tex);
}

}  // namespace
}  // namespace sortie::infantry_test
