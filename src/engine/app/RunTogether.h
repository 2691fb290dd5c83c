#pragma once
// Independent pieces of slow work run at once.

#include <functional>
#include <vector>

namespace sortie::engine {

// Runs every task, each on a thread of its own when `together` (else one after the other on the
// calling thread), and returns when all are done; the first exception a task threw is thrown
// then. The tasks must share nothing they write, and none may draw from a generator of the game.
void RunTogether(const std::vector<std::function<void()>>& tasks, bool together);

}  // namespace sortie::engine
