#include "game/core/GameBootstrap.h"

#include "engine/app/Engine.h"
#include "game/core/GameCore.h"
#include "services/IGameService.h"

namespace sortie {

GameCore& BootGame(engine::Engine& engine, const GameServices& services, const BootOptions& options) {
    engine::SceneObject& object = engine.GetScene().CreateObject("GameCore");
    GameCore& core = object.AddComponent<GameCore>(engine, services);
    // After construction, which switches the log off.
    GameCore::Log.SetEnabled(options.Log);
    core.StartUp();
    IGameService& gameService = services.GameService;
    engine.SetStepCallback([&core, &gameService] {
        // Completions arrive on a later frame, before the frame that reacts to them.
        gameService.Pump();
        core.FrameStep();
    });
    return core;
}

}  // namespace sortie
