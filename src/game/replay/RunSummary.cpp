#include "game/replay/RunSummary.h"

#include <utility>

#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

RunSummary::RunSummary(const GameCore& c, std::shared_ptr<RunResult> r) : core(c), result(std::move(r)) {}

void RunSummary::Update() {
    ++steps;
    // A flight begins when play starts from the menus or the end screen; the next level of an
    // Endless run goes on with the same flight.
    const GameState state = GameCore::State;
    if (state == GameState::Playing && !flying)
        result->FlightStart = steps;
    flying = state == GameState::Playing || state == GameState::LevelComplete || state == GameState::Dead;
    result->Score = core.Score;
    result->Objects = RegisteredObjects(core);
}

int RunSummary::RegisteredObjects(const GameCore& core) {
    const ObjectManager* objects = core.ObjectManager;
    if (objects == nullptr)
        return 0;
    return static_cast<int>(objects->CollisionObjects().size() + objects->OtherObjects().size());
}

}  // namespace sortie
