#pragma once
// sortie-cli: level records and state files as JSON, for players, modders and tests.

#include <iosfwd>

namespace sortie::cli {

// Runs the tool: JSON on `out`, messages on `err`; 0 on success, 2 on misuse or failure.
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace sortie::cli
