#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "GroundFixtures.h"
#include "content/effects/EffectTemplates.h"
#include "content/ground/GroundTemplates.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"
#include "game/objects/Powerup.h"
#include "game/objects/ground/Base.h"
#include "game/objects/ground/BigTank.h"
#include "game/objects/ground/Jeep.h"
#include "game/objects/ground/Tank.h"
#include "game/objects/ground/Truck.h"

namespace sortie::ground_test {
namespace {

// Hands out a small texture for every file that exists, and remembers what was asked for.
class CheckingLoader : public engine::IImageLoader {
public:
    std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, float) override {
        asked.push_back(path);
        if (!std::filesystem::exists(path))
            return nullptr;
        return std::make_shared<engine::Texture>(8, 4);
    }
    std::vector<std::filesystem::path> asked;
};

TEST(GroundTemplatesTest, EverySpriteHasItsFileAndEveryFileIsUsed) {
    CheckingLoader loader;
    const GroundArt art = LoadGroundArt(loader, SORTIE_SOURCE_ASSETS);
    std::set<std::filesystem::path> asked(loader.asked.begin(), loader.asked.end());
    for (const auto& path : loader.asked) EXPECT_TRUE(std::filesystem::exists(path)) << path;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SORTIE_SOURCE_ASSETS) /
                                                                 "sprites" / "ground")) {
        EXPECT_TRUE(asked.count(entry.path()) == 1) << "not used: " << entry.path();
    }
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
        EXPECT_EQ(crate->Type, static_cast<PowerupType>(i));
    }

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

}  // namespace
}  // namespace sortie::ground_test
