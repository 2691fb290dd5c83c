#pragma once
// The progress record as JSON: every field by its name, enumerations by member name.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "game/persistence/PersistantState.h"

namespace sortie::cli {

// {"Version": version, then every field of the record in declaration order}.
nlohmann::ordered_json StateJson(const PersistantState& state, int32_t version);

}  // namespace sortie::cli
