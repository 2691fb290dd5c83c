/*
 * Reads and changes perk levels in the pilot record. The rules rest on LevelOf, which maps a perk
 * to its field, and IsOpen, which compares that level with its limit. DrawOffer fills the record's
 * option slots from open perks and TakePerk empties them again, so repeated draws give the same
 * offer while its perks stay open and none is taken.
 */
#include "game/progression/PerkRules.h"

#include <algorithm>

#include "game/core/Random.h"
#include "game/persistence/PilotState.h"

namespace sortie {

int32_t PerkRules::MaxLevel(PilotUpgradeType type) {
    return type == PilotUpgradeType::MgFire ? kMgFireMax : kMaxStars;
}

int32_t& PerkRules::LevelOf(PilotState& pilot, PilotUpgradeType type) {
    switch (type) {
        case PilotUpgradeType::MgReload:
            return pilot.MgReloadUpgrade;
        case PilotUpgradeType::MgFire:
            return pilot.MgFireRateUpgrade;
        case PilotUpgradeType::Speed:
            return pilot.SpeedUpgrade;
        case PilotUpgradeType::TurnSpeed:
            return pilot.TurnRateUpgrade;
        case PilotUpgradeType::KillRepair:
            return pilot.RepairUpgrade;
        case PilotUpgradeType::BombReload:
        case PilotUpgradeType::None:
            break;
    }
    return pilot.BombReloadUpgrade;
}

int32_t PerkRules::LevelOf(const PilotState& pilot, PilotUpgradeType type) {
    return LevelOf(const_cast<PilotState&>(pilot), type);
}

bool PerkRules::IsOpen(const PilotState& pilot, PilotUpgradeType type) {
    // Without this check a value that is no perk would be judged by the bomb reload level,
    // LevelOf's fallback.
    if (std::find(kPerks.begin(), kPerks.end(), type) == kPerks.end())
        return false;
    return LevelOf(pilot, type) < MaxLevel(type);
}

int PerkRules::OpenCount(const PilotState& pilot) {
    return static_cast<int>(
        std::count_if(kPerks.begin(), kPerks.end(), [&](PilotUpgradeType t) { return IsOpen(pilot, t); }));
}

std::vector<PilotUpgradeType> PerkRules::DrawOffer(PilotState& pilot, Random& rng) {
    // With two perks open only two are wanted, so the loop does not search for a third that cannot
    // exist.
    const int wanted = std::min(kOfferSlots, OpenCount(pilot));
    std::vector<PilotUpgradeType> chosen;
    int slot = 0;
    for (int attempt = 0; attempt < kOfferAttempts && static_cast<int>(chosen.size()) < wanted; ++attempt) {
        PilotUpgradeType& stored = pilot.UpgradeOption[static_cast<size_t>(slot)];
        const PilotUpgradeType candidate =
            stored != PilotUpgradeType::None ? stored : static_cast<PilotUpgradeType>(rng.Next(0, 6));
        const bool taken = std::find(chosen.begin(), chosen.end(), candidate) != chosen.end();
        if (taken || !IsOpen(pilot, candidate)) {
            // A stored type that cannot be offered (a damaged record) would block its slot for
            // every attempt; the slot is drawn afresh instead.
            stored = PilotUpgradeType::None;
            continue;
        }
        // Storing the pick makes the next draw offer it again; the slot moves on only here, so a
        // rejected candidate retries the same slot.
        pilot.UpgradeOption[static_cast<size_t>(slot)] = candidate;
        chosen.push_back(candidate);
        ++slot;
    }
    return chosen;
}

bool PerkRules::TakePerk(PilotState& pilot, PilotUpgradeType type) {
    if (!IsOpen(pilot, type))
        return false;
    LevelOf(pilot, type) += 1;
    // Counts the choice as made, which is what PerkDue compares with the pilot level.
    pilot.UpgradeLevel += 1;
    pilot.UpgradeOption = {PilotUpgradeType::None, PilotUpgradeType::None, PilotUpgradeType::None};
    return true;
}

}  // namespace sortie
