/*
 * Answers class questions about world objects from one compile-time table. A row ties a kind to
 * its direct base and its name, and from the rows a bit mask of the kind and its ancestors is
 * built before the program runs. The lookups index by enum value, so they first reject values
 * outside the enum and then give None, false or "?". A new kind needs its row at the same position
 * as in the enum, after the row of its base.
 */
#include "game/objects/ObjectKind.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sortie {

namespace {

struct KindInfo {
    ObjectKind Kind;
    // The direct parent; None ends the chain.
    ObjectKind Base;
    const char* Name;
};

using K = ObjectKind;

// In enum order; the static_assert below keeps the two in step.
constexpr std::array<KindInfo, static_cast<std::size_t>(K::Count)> kKinds{{
    {K::None, K::None, "None"},
    {K::AceObject, K::None, "AceObject"},
    {K::Airplane, K::AceObject, "Airplane"},
    {K::Player, K::Airplane, "Player"},
    {K::EnemyFighter, K::Airplane, "EnemyFighter"},
    {K::AutoPlayer, K::Airplane, "AutoPlayer"},
    {K::RoadObject, K::AceObject, "RoadObject"},
    {K::Tank, K::RoadObject, "Tank"},
    {K::BigTank, K::Tank, "BigTank"},
    {K::DesertTank, K::Tank, "DesertTank"},
    {K::Truck, K::RoadObject, "Truck"},
    {K::Jeep, K::RoadObject, "Jeep"},
    {K::Soldier, K::AceObject, "Soldier"},
    {K::Rebel, K::Soldier, "Rebel"},
    {K::BazookaRebel, K::Soldier, "BazookaRebel"},
    {K::MachineGunner, K::AceObject, "MachineGunner"},
    {K::Base, K::AceObject, "Base"},
    {K::Shot, K::AceObject, "Shot"},
    {K::Helicopter, K::AceObject, "Helicopter"},
    {K::BigHeli, K::Helicopter, "BigHeli"},
    {K::DesertHeli, K::Helicopter, "DesertHeli"},
    {K::Bird, K::AceObject, "Bird"},
    {K::BirdFlock, K::AceObject, "BirdFlock"},
    {K::Missile, K::AceObject, "Missile"},
    {K::Bomb, K::AceObject, "Bomb"},
    {K::ABomb, K::Bomb, "ABomb"},
    {K::GuidedBomb, K::Bomb, "GuidedBomb"},
    {K::Mine, K::Bomb, "Mine"},
    {K::ClusterBomb, K::Bomb, "ClusterBomb"},
    {K::Rocket, K::AceObject, "Rocket"},
    {K::Napalm, K::AceObject, "Napalm"},
    {K::AircraftBullet, K::AceObject, "AircraftBullet"},
    {K::MM30Bullet, K::AircraftBullet, "MM30Bullet"},
    {K::Ship, K::AceObject, "Ship"},
    {K::Boat, K::AceObject, "Boat"},
    {K::AAgun, K::AceObject, "AAgun"},
    {K::AAShot, K::AceObject, "AAShot"},
    {K::BazookaRocket, K::AceObject, "BazookaRocket"},
    {K::House, K::AceObject, "House"},
    {K::Tree, K::AceObject, "Tree"},
    {K::Ashes, K::AceObject, "Ashes"},
    {K::Powerup, K::AceObject, "Powerup"},
    {K::WreckPart, K::AceObject, "WreckPart"},
    {K::WallExplosion, K::AceObject, "WallExplosion"},
}};

// Row i has to describe kind i, because lookups use the enum value as index. A row left out at the
// end is caught as well: the array fills the gap with zeros, and Kind 0 differs from that index.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<std::size_t>(kKinds[i].Kind) != i)
            return false;
        // A base always comes earlier, so walking up the chain ends.
        if (i > 0 && static_cast<std::size_t>(kKinds[i].Base) >= i)
            return false;
    }
    return true;
}
static_assert(InEnumOrder(), "kind table out of step with ObjectKind");

bool Valid(ObjectKind kind) {
    const auto v = static_cast<int32_t>(kind);
    // Count itself is rejected, and so are negative values, which would turn into huge indices
    // when cast to size_t.
    return v >= 0 && v < static_cast<int32_t>(K::Count);
}

// Each kind with every class it derives from, as bits: IsKindOf is asked for every object of
// the level in every step.
constexpr std::array<uint64_t, kKinds.size()> Ancestry() {
    static_assert(kKinds.size() <= 64, "one bit per kind");
    std::array<uint64_t, kKinds.size()> masks{};
    // Starts at 1, so None keeps an empty mask and even IsKindOf(None, None) is false.
    for (std::size_t i = 1; i < kKinds.size(); ++i) {
        const auto base = static_cast<std::size_t>(kKinds[i].Base);
        // The base's mask is already complete because bases come earlier. BigTank (8) takes its
        // own bit plus those of Tank (7), RoadObject (6) and AceObject (1): 256 + 128 + 64 + 2 =
        // 450.
        masks[i] = (uint64_t{1} << i) | (base != 0 ? masks[base] : 0);
    }
    return masks;
}
constexpr std::array<uint64_t, kKinds.size()> kAncestry = Ancestry();

}  // namespace

ObjectKind BaseKindOf(ObjectKind kind) {
    return Valid(kind) ? kKinds[static_cast<std::size_t>(kind)].Base : K::None;
}

bool IsKindOf(ObjectKind kind, ObjectKind ancestor) {
    if (!Valid(kind) || !Valid(ancestor))
        return false;
    // For BigTank and Tank, 450 >> 7 is 3, whose low bit says yes; the other way round, 194 >> 8
    // is 0. The range check above also keeps the shift below 64, beyond which it would be
    // undefined.
    return (kAncestry[static_cast<std::size_t>(kind)] >> static_cast<std::size_t>(ancestor)) & 1u;
}

const char* ToString(ObjectKind kind) {
    return Valid(kind) ? kKinds[static_cast<std::size_t>(kind)].Name : "?";
}

}  // namespace sortie
