#pragma once
// Saved-game slot names double as file names in the slot folder, so only plain, safe names pass.

#include <string>
#include <string_view>

namespace sortie {

constexpr size_t kMaxSlotNameLength = 64;

// Empty when `name` is a usable slot name, else what is wrong with it. A usable name is 1 to 64
// characters of letters, digits, space and ". _ - + ( )", neither starting with a dot or space nor
// ending with a dot or space, without "..", and not ending in ".meta" (the metadata files' suffix).
std::string SlotNameProblem(std::string_view name);

}  // namespace sortie
