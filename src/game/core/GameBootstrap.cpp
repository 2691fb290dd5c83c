#include "game/core/GameBootstrap.h"

#include "engine/app/Engine.h"
#include "game/core/GameCore.h"
#include "game/input/GamePadController.h"
#include "game/input/XboxGamePadController.h"
#include "services/IGameService.h"

namespace sortie {

GameCore& BootGame(engine::Engine& engine, const GameServices& services, const BootOptions& options) {
    engine::SceneObject& object = engine.GetScene().CreateObject("GameCore");
    GameCore& core = object.AddComponent<GameCore>(engine, services);
    core.GamePadController = &object.AddComponent<GamePadController>(engine.GetInput());
    core.XboxGamePadController = &object.AddComponent<XboxGamePadController>(engine.GetInput(), services.App);
    if (options.Scene)
        options.Scene(core);
    // After construction, which switches the log off.
    GameCore::Log.SetEnabled(options.Log);
    core.StartUp();
    IGameService& gameService = services.GameService;
    engine.SetStepCallback([&core, &gameService, after = options.AfterFrameStep] {
        // Completions arrive on a later frame, before the frame that reacts to them.
        gameService.Pump();
        core.FrameStep();
        if (after)
            after();
    });
    return core;
}

}  // namespace sortie
