#pragma once
// The game's plain-text log: switched off when the game core is built, so its lines are silent in
// normal use; on with --log.

#include <functional>
#include <string>

namespace sortie {

// Plain lines, no levels. Writes to stderr unless a sink is set.
class GameLog {
public:
    using Sink = std::function<void(const std::string&)>;

    void SetEnabled(bool enabled) { this->enabled = enabled; }
    bool Enabled() const { return enabled; }
    // An empty sink writes to stderr.
    void SetSink(Sink sink) { this->sink = std::move(sink); }

    void Write(const std::string& line) const;

private:
    bool enabled = false;
    Sink sink;
};

}  // namespace sortie
