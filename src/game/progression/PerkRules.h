#pragma once
// The pilot perks earned by levelling: their limits, the offer of up to three, taking one, and
// the star-bought extras' unlocks.

#include <array>
#include <cstdint>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/PilotState.h"

namespace sortie {

class Random;

// Pure rules over the pilot record; the chooser screen shows what they decide.
class PerkRules {
public:
    static constexpr std::array<PilotUpgradeType, 6> kPerks{
        PilotUpgradeType::BombReload, PilotUpgradeType::MgReload,  PilotUpgradeType::MgFire,
        PilotUpgradeType::Speed,      PilotUpgradeType::TurnSpeed, PilotUpgradeType::KillRepair};
    // Stars a perk panel can show.
    static constexpr int32_t kMaxStars = 6;
    // The machine gun's burst grows by one per star; three are its limit, for the offer, the
    // open count and the all-maxed test alike, so no open perk is ever left unofferable.
    static constexpr int32_t kMgFireMax = 3;
    static constexpr int32_t kOfferSlots = 3;
    static constexpr int kOfferAttempts = 500;
    // Stars the mini rockets or the cluster bombs cost to unlock.
    static constexpr int32_t kUnlockCost = 1000;

    static int32_t MaxLevel(PilotUpgradeType type);
    // The perk's level field; BombReload for a value that is no perk.
    static int32_t& LevelOf(PilotState& pilot, PilotUpgradeType type);
    static int32_t LevelOf(const PilotState& pilot, PilotUpgradeType type);
    static bool IsOpen(const PilotState& pilot, PilotUpgradeType type);
    static int OpenCount(const PilotState& pilot);
    static bool AllMaxed(const PilotState& pilot) { return OpenCount(pilot) == 0; }
    // A choice is waiting: a level was gained since the last perk was taken.
    static bool PerkDue(const PilotState& pilot) { return pilot.UpgradeLevel < pilot.Level; }

    // Draws the offer into pilot.UpgradeOption (a stored type is offered again in its slot) and
    // returns the chosen types in slot order; empty when nothing is open.
    static std::vector<PilotUpgradeType> DrawOffer(PilotState& pilot, Random& rng);
    // One more star on the perk, one choice made and the stored offer cleared; false (nothing
    // changed) for a perk that is at its limit or no perk.
    static bool TakePerk(PilotState& pilot, PilotUpgradeType type);
};

}  // namespace sortie
