#pragma once
// Picks what the game program runs from its command line and runs it.

namespace sortie {

// Exit status as the runner gives it; 2 for a command line that names something unknown.
int Launch(int argc, const char* const* argv);

}  // namespace sortie
