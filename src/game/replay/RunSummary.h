#pragma once
// What a run stands at after each step: the score and the registered world objects.

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace sortie {

class GameCore;

// The figures a recorded run and its replay are compared by.
struct RunResult {
    int Score = 0;
    int Objects = 0;
    // The step (counted from the summary's start) in which the last flight began; -1 before any.
    int64_t FlightStart = -1;
    bool operator==(const RunResult& o) const { return Score == o.Score && Objects == o.Objects; }
};

// Lives on a scene object made after the game's, so it reads each step's outcome; writes into a
// result that outlives the scene (the scene goes before the figures are printed). Made with the
// capture or playback, before any step, so its step count is theirs.
class RunSummary : public engine::Component {
public:
    RunSummary(const GameCore& core, std::shared_ptr<RunResult> result);
    void Update() override;
    // The object manager's collision and other lists together.
    static int RegisteredObjects(const GameCore& core);

private:
    const GameCore& core;
    std::shared_ptr<RunResult> result;
    int64_t steps = 0;
    bool flying = false;
};

}  // namespace sortie
