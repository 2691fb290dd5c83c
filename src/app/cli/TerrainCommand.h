#pragma once
// "sortie-cli terrain N ... --png FILE": a level's generated tiles as a picture, and the
// height-curve summary that "level" prints.

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/Level.h"

namespace sortie::cli {

std::string TerrainUsage();

int RunTerrainCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// {"Length", "Sha256" (of the curve as little-endian 32-bit integers), "First": entries 0 to 19}
// of the curve a run seeded `runSeed` generates; null when the seed is not known.
nlohmann::ordered_json HeightCurveJson(const Level& level, std::optional<int32_t> runSeed);

}  // namespace sortie::cli
