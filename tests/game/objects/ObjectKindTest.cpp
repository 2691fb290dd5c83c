/*
 * Pins down the kind hierarchy with pairs of kind and possible ancestor, then walks the enum from
 * AceObject up to Count to check that those kinds descend from AceObject and have distinct names.
 * The walk picks up new kinds by itself, but their exact bases are tested only if a row is added.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/objects/ObjectKind.h"

namespace sortie {
namespace {

struct KindCase {
    ObjectKind Kind;
    // The relation runs one way: BigTank is a Tank, but Tank is not a BigTank.
    ObjectKind Ancestor;
    bool Expected;
};

class ObjectKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ObjectKindTest, SubclassesAreKindsOfTheirBases) {
    const KindCase c = GetParam();
    EXPECT_EQ(IsKindOf(c.Kind, c.Ancestor), c.Expected) << ToString(c.Kind) << " of " << ToString(c.Ancestor);
}

using K = ObjectKind;
// Names can mislead here: MachineGunner is no Soldier and Missile no Rocket. None is not even a
// kind of itself, and numbers outside the enum, 999 and -1, must give false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectKindTest,
    ::testing::Values(KindCase{K::Tank, K::Tank, true}, KindCase{K::BigTank, K::Tank, true},
                      KindCase{K::DesertTank, K::Tank, true}, KindCase{K::DesertTank, K::RoadObject, true},
                      KindCase{K::Tank, K::BigTank, false}, KindCase{K::Jeep, K::Tank, false},
                      KindCase{K::BigHeli, K::Helicopter, true}, KindCase{K::DesertHeli, K::Helicopter, true},
                      KindCase{K::Rebel, K::Soldier, true}, KindCase{K::BazookaRebel, K::Soldier, true},
                      KindCase{K::MachineGunner, K::Soldier, false}, KindCase{K::ClusterBomb, K::Bomb, true},
                      KindCase{K::Bomb, K::ClusterBomb, false},
                      KindCase{K::MM30Bullet, K::AircraftBullet, true},
                      KindCase{K::Player, K::Airplane, true}, KindCase{K::EnemyFighter, K::Airplane, true},
                      KindCase{K::Missile, K::Rocket, false}, KindCase{K::WreckPart, K::AceObject, true},
                      KindCase{K::None, K::None, false}, KindCase{K::Tank, K::None, false},
                      KindCase{static_cast<K>(999), K::AceObject, false},
                      KindCase{static_cast<K>(-1), K::AceObject, false}));

TEST(ObjectKindNamesTest, EveryKindIsAWorldObjectWithItsOwnName) {
    std::set<std::string> names;
    for (int v = static_cast<int>(K::AceObject); v < static_cast<int>(K::Count); ++v) {
        const auto kind = static_cast<K>(v);
        EXPECT_TRUE(IsKindOf(kind, K::AceObject)) << v;
        // insert reports false in `second` when the name is already in the set, so two kinds
        // sharing a name fail here.
        EXPECT_TRUE(names.insert(ToString(kind)).second) << ToString(kind);
    }
    EXPECT_STREQ(ToString(K::BazookaRocket), "BazookaRocket");
    EXPECT_STREQ(ToString(static_cast<K>(999)), "?");
    EXPECT_EQ(BaseKindOf(K::BigHeli), K::Helicopter);
    EXPECT_EQ(BaseKindOf(K::AceObject), K::None);
}

}  // namespace
}  // namespace sortie
