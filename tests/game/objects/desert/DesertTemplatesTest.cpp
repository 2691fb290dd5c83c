/*
 * Checks that desert sprites and asset files match, that each installed kind builds the expected
 * class, and that house windows sit clear of the hit points. The art test loads real files, while
 * the install test runs on an empty DesertArt. Units are made through DesertWorld's Create, which
 * gives null when the template builds another class, so a non-null result proves both creation and
 * type.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../ArtFilesCheck.h"
#include "DesertFixtures.h"
#include "content/effects/EffectTemplates.h"
#include "game/objects/desert/AAShot.h"
#include "game/objects/desert/AAgun.h"
#include "game/objects/desert/DesertTank.h"
#include "game/objects/desert/House.h"

namespace sortie::desert_test {
namespace {

using unit_test::CheckingLoader;

TEST(DesertTemplatesTest, EverySpriteHasItsFileAndEveryFileIsUsed) {
    CheckingLoader loader;
    const DesertArt art = LoadDesertArt(loader, SORTIE_SOURCE_ASSETS);
    // The load has to come first, because the check looks at what this loader was asked for.
    unit_test::ExpectSpriteFolderUsed(loader, "desert");
    EXPECT_TRUE(art.AAGunBarrel && art.AAShot && art.Houses[2] && art.HouseWindow && art.DesertTankDamaged);
}

TEST(DesertTemplatesTest, InstallMakesEveryKindWithItsParts) {
    DesertWorld world;
    DesertTemplates withEffects{std::make_shared<DesertArt>(), std::make_shared<EffectTemplates>(), nullptr};
    withEffects.Install(*world.manager, world.combat);
    EXPECT_NE(world.Create<AAgun>(ObjectType::AAGun, 2000), nullptr);
    EXPECT_NE(world.Create<DesertTank>(ObjectType::DesertTank, 2100), nullptr);
    for (ObjectType type : {ObjectType::House1, ObjectType::House2, ObjectType::House3}) {
        EXPECT_NE(world.Create<House>(type, 2200), nullptr) << ToString(type);
    }

    // The shell is pooled and bursts with an effect; a finished burst is reused too.
    engine::SceneObject& shellObject = world.scene.Instantiate(withEffects.AAShot());
    EXPECT_FALSE(shellObject.Tag.empty());
    AAShot& shell = *shellObject.GetComponent<AAShot>();
    ASSERT_NE(shell.Explosion, nullptr);
    engine::SceneObject* burst = world.manager->CreateFromTemplate(*shell.Explosion);
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->Tag.empty());
    // Switching the burst off is what frees it: the next request for the same template must give
    // back this object, not a new one.
    burst->SetActive(false);
    EXPECT_EQ(world.manager->CreateFromTemplate(*shell.Explosion), burst);
}

TEST(DesertTemplatesTest, WindowsStandClearOfTheHouseHitPoints) {
    // A rebel's shot from a window must not strike its own house (point radius 2 + margin 15).
    for (int n = 1; n <= 3; ++n) {
        const DesertTemplates::HouseShape& shape = DesertTemplates::HouseShapeOf(n);
        // An empty window list would let the loops below pass without checking anything.
        ASSERT_FALSE(shape.Windows.empty());
        for (const engine::Vec3 w : shape.Windows) {
            EXPECT_LT(std::abs(w.x), shape.Width / 2.0f) << n;
            EXPECT_LT(w.y + 14.0f, shape.Height) << n;
            // Exactly 17 is still allowed: a window 17 straight above a point passes, one 16.9
            // above it fails.
            for (const engine::Vec3 p : shape.CollisionPoints)
                EXPECT_GE((w - p).Length(), 17.0f) << "house " << n << " window " << w.x << "," << w.y;
        }
    }
}

}  // namespace
}  // namespace sortie::desert_test
