/*
 * Loads the game's own projectile drawings and checks their world sizes, then launches projectiles
 * through the templates that Configure puts into the object manager. The image loader here takes
 * sizes from the SVG text and makes blank textures, so nothing is rasterised. Configure has to run
 * before the first Add call. The launches also cover pooling: a removed projectile is handed out
 * again, and what its last launch set must not show in the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProjectileWorld.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/AnimationController.h"

namespace sortie::projectiles_test {
namespace {

// Reads the SVG's own width and height and makes a blank texture of that size times the scale.
class SvgSizeLoader : public engine::IImageLoader {
public:
    // A file that cannot be opened gives empty text, so both sizes come out as 0 and the result is
    // null. The sprite is then missing from the art, which the test reports by file name.
    std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, float scale) override {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto number = [&](const std::string& key) {
            const size_t at = text.find(key + "=\"");
            // The first match in the text counts, and the 2 skips the equals sign and the quote.
            // stoi stops at the first character that is not a digit, so "12px" and "12.5" both
            // give 12.
            return at == std::string::npos ? 0 : std::stoi(text.substr(at + key.size() + 2));
        };
        const int w = number("width");
        const int h = number("height");
        if (w <= 0 || h <= 0)
            return nullptr;
        return std::make_shared<engine::Texture>(static_cast<int>(w * scale), static_cast<int>(h * scale));
    }
};

TEST(ProjectileTemplatesTest, EveryDrawingLoadsAtItsWorldSize) {
    SvgSizeLoader loader;
    const ProjectileArt art = LoadProjectileArt(loader, SORTIE_SOURCE_ASSETS);
    for (size_t i = 0; i < ProjectileArt::Count; ++i)
        EXPECT_TRUE(art.Sprites[i].has_value()) << ProjectileArt::kFiles[i];
    // The optional is checked with ASSERT because the lines below dereference it.
    ASSERT_TRUE(art.Sprites[ProjectileArt::Bomb].has_value());
    // Bombs are drawn nose-down, 6 long and 3 across.
    EXPECT_FLOAT_EQ(art.Sprites[ProjectileArt::Bomb]->SizeUnits().x, 3.0f);
    EXPECT_FLOAT_EQ(art.Sprites[ProjectileArt::Bomb]->SizeUnits().y, 6.0f);
    // The marker is one unit square; its component scales it to 50 x 40.
    EXPECT_FLOAT_EQ(art.Sprites[ProjectileArt::TargetLock]->SizeUnits().x, 1.0f);
    EXPECT_FLOAT_EQ(art.Sprites[ProjectileArt::TargetLock]->SizeUnits().y, 1.0f);
}

TEST(ProjectileTemplatesTest, TheManagersTemplatesLaunchPooledProjectilesWithTheirParts) {
    ProjectileWorld world;
    SvgSizeLoader loader;
    auto art = std::make_shared<ProjectileArt>(LoadProjectileArt(loader, SORTIE_SOURCE_ASSETS));
    auto effects = std::make_shared<EffectTemplates>();
    // The ProjectileTemplates object is a temporary that is gone after this statement, so the
    // templates it leaves in the manager must not depend on it.
    ProjectileTemplates(art, effects).Configure(*world.manager);
    ObjectManager& om = *world.manager;
    const engine::Vec3 at{1500.0f, 450.0f, 0.0f};

    ABomb* abomb = om.AddABomb(at, {}, 0.0f, 1);
    ASSERT_NE(abomb, nullptr);
    ASSERT_NE(abomb->ParachuteAnimation, nullptr);
    EXPECT_EQ(abomb->ParachuteAnimation->Sprites.size(), 3u);
    EXPECT_FALSE(abomb->Object().Tag.empty());

    Mine* mine = om.AddMine(at, {}, 0.0f, 1);
    ASSERT_NE(mine->LightTrap, nullptr);
    EXPECT_FALSE(mine->LightTrap->ActiveSelf());

    Rocket* rocket = om.AddRocket(at, 180.0f, 50);
    ASSERT_NE(rocket, nullptr);
    ASSERT_NE(rocket->SmokePs, nullptr);
    // The smoke has to run from the moment of launch, while the mine's light above starts switched
    // off.
    EXPECT_TRUE(rocket->SmokePs->ActiveSelf());
    EXPECT_TRUE(rocket->SmokePs->GetComponent<engine::ParticleEffect>()->IsPlaying());
    EXPECT_TRUE(static_cast<bool>(rocket->TargetLockTemplate));
    EXPECT_FALSE(rocket->PureAA);
    EXPECT_TRUE(om.AddAmraam(at, 180.0f, 200)->PureAA);
    EXPECT_EQ(om.AddMiniRocket(at, 180.0f, 20)->ExplosionType, ExplosionType::MiniRocket);
    ASSERT_NE(om.AddNapalm(at, {}), nullptr);
    ASSERT_NE(om.AddClusterBomb(at, {}, 0.0f, 1), nullptr);
    ASSERT_NE(om.AddGuidedBomb(at, {}, 0.0f, 1, nullptr), nullptr);

    // The streak lies along the flight line whatever the angle, for the player's bullets and the
    // enemies': on a fresh copy and on one back from the pool after another shooter's launch.
    struct Launch {
        bool Enemy;
        float Angle;
        bool Fresh;
    };
    Target& fighter = world.AddTarget({3000.0f, 500.0f, 0.0f}, ObjectKind::EnemyFighter);
    // All launches draw on one pool. The third reuses the copy the second gave back, and the
    // fourth is an enemy launch on a bullet last fired by the player, so a streak angle left from
    // the earlier shooter would show.
    const Launch launches[] = {{true, 200.0f, true},  {false, 0.0f, true},    {false, 30.0f, false},
                               {true, -60.0f, false}, {false, 150.0f, false}, {true, 150.0f, false},
                               {true, 95.0f, false}};
    std::vector<const AircraftBullet*> made;
    // The loop variable has to be a reference, since the end of the body tells the first launch by
    // its address in the array.
    for (const Launch& l : launches) {
        SCOPED_TRACE(testing::Message() << (l.Enemy ? "enemy " : "player ") << l.Angle);
        AircraftBullet* bullet = l.Enemy ? om.AddEnemyBullet(at, l.Angle, &fighter, 50.0f)
                                         : om.AddBullet(at, l.Angle, 10, world.player);
        ASSERT_NE(bullet, nullptr);
        // A pointer seen in an earlier round means a reused copy, so not finding it must agree
        // with Fresh.
        EXPECT_EQ(std::find(made.begin(), made.end(), bullet) == made.end(), l.Fresh);
        made.push_back(bullet);
        const auto* streak = bullet->Object().GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(streak, nullptr);
        // Turning the unit x vector by the streak's world rotation gives the way its long side
        // points. For 30 degrees that must be about (0.866, 0.5), whatever share of the turn sits
        // on the root or on the child.
        const engine::Vec3 along = streak->Object().WorldRotation().Rotate(engine::Vec3{1.0f, 0.0f, 0.0f});
        const float rad = l.Angle * 0.0174532924f;
        EXPECT_NEAR(along.x, std::cos(rad), 1e-4f);
        EXPECT_NEAR(along.y, std::sin(rad), 1e-4f);
        // The first copy stays in flight, so the second is fresh too; the rest reuse it.
        if (&l != &launches[0])
            om.RemoveAceObject(*bullet);
    }
    EXPECT_EQ(om.Add30mmBullet(at, 0.0f, 10, world.player)->Kind(), ObjectKind::MM30Bullet);

    // A removed rocket comes back from the pool.
    om.RemoveAceObject(*rocket);
    // Equal pointers show that the same object was handed out, not merely an equal one.
    EXPECT_EQ(om.AddRocket(at, 180.0f, 50), rocket);
}

}  // namespace
}  // namespace sortie::projectiles_test
