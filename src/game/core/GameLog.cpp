/*
 * A line goes to exactly one place, the sink or stderr, and nowhere while disabled.
 */
#include "game/core/GameLog.h"

#include <iostream>

namespace sortie {

void GameLog::Write(const std::string& line) const {
    if (!enabled) {
        return;
    }
    if (sink) {
        sink(line);
        return;
    }
    std::cerr << line << '\n';
}

}  // namespace sortie
