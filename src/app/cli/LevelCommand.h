#pragma once
// "sortie-cli level N ...": the record of one level and the seed its run start gives the shared
// generator.

#include <iosfwd>
#include <string>
#include <vector>

namespace sortie::cli {

// Help text of the level command.
std::string LevelUsage();

// Runs the command on the words after "level"; returns the exit code.
int RunLevelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sortie::cli
