#pragma once
// "sortie-cli state dump FILE" and "sortie-cli state new FILE": read a state file as JSON, or
// write a new player's state file.

#include <iosfwd>
#include <string>
#include <vector>

namespace sortie::cli {

// Help text of the state commands.
std::string StateUsage();

// Runs the command on the words after "state"; returns the exit code.
int RunStateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sortie::cli
