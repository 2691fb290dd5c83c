// Writes the state file of the player that bench/peers.py flies the busy level as: the tutorial
// seen, every permanent upgrade of the selected aircraft and every star-bought extra at its last
// level, and the big shield bought for the next flight. `sortie --play` reads it from the data
// folder's run/ folder and spends the shield on the first level it starts.
// Usage: build/release/bench/pilot_state FILE

#include <cstdio>
#include <fstream>
#include <vector>

#include "game/persistence/AircraftState.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "game/progression/UpgradeShop.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    sortie::PersistantState state = sortie::GamePersister::CreateNewGameState();
    state.TutorialPlayed = true;
    state.BoostBigShield = true;
    constexpr int32_t top = sortie::UpgradeShop::kLevels;
    sortie::AircraftState* aircraft = state.FindAircraft(state.SelectedAircraft);
    if (aircraft == nullptr) {
        std::fprintf(stderr, "%s: a new player has no %s entry\n", argv[0],
                     sortie::ToString(state.SelectedAircraft));
        return 1;
    }
    aircraft->BombDamageLevel = top;
    aircraft->MgDamageLevel = top;
    aircraft->RocketDamageLevel = top;
    aircraft->ShieldLevel = top;
    aircraft->MagnetLevel = top;
    state.PilotState.HasMiniRockets = true;
    state.PilotState.HasClusterBombs = true;
    state.PilotState.MiniRocketsUpgrade = top;
    state.PilotState.ClusterBombUpgrade = top;
    state.PilotState.RepairKitUpgrade = top;

    const std::vector<uint8_t> bytes = sortie::WriteStateFile(state);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
