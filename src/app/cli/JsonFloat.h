#pragma once
// Floats in JSON output: the shortest decimal that reads back as the same float, so 0.627451f
// prints as 0.627451 rather than as the double it widens to.

#include <nlohmann/json.hpp>

namespace sortie::cli {

nlohmann::ordered_json FloatJson(float value);

}  // namespace sortie::cli
