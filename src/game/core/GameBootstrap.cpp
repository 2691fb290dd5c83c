/*
 * Assembles a running game in a fixed order: the core and both pad readers go on one scene object,
 * the scene callback fills in the content, the collaborators are linked, and start-up runs before
 * the step callback is installed. From then on each engine step delivers the game service's
 * completions, runs the core's frame step and ends with the caller's hook.
 */
#include "game/core/GameBootstrap.h"

#include <string>

#include "engine/app/Engine.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/hud/LevelCompleteController.h"
#include "game/input/GamePadController.h"
#include "game/input/XboxGamePadController.h"
#include "game/objects/ObjectManager.h"
#include "services/IGameService.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

// Has to run after the scene callback, which sets these pointers, and before StartUp, which
// already calls the interface handler. Each block is skipped when its collaborator is absent.
void LinkCollaborators(GameCore& core) {
    if (GuiHandler* gui = core.GuiHandler) {
        gui->GameCore = &core;
        core.InterfaceState = &gui->State;
        core.Music = &gui->Music();
        core.PauseClicked = [gui] { gui->OnPauseClicked(); };
        if (gui->LevelCompleteSequence != nullptr) {
            gui->LevelCompleteSequence->GameCore = &core;
            // Any pad's A dismisses the Endless banner.
            gui->LevelCompleteSequence->GamePad = core.GamePadController;
        }
    }
    if (Combat* combat = core.Combat) {
        combat->GameCore = &core;
        // A manager or explosion controller that the scene already gave to combat is kept; only
        // empty links are filled.
        if (combat->ObjectManager == nullptr)
            combat->ObjectManager = core.ObjectManager;
        if (combat->ExplosionController == nullptr)
            combat->ExplosionController = core.ExplosionController;
        if (core.ObjectManager != nullptr)
            core.ObjectManager->Combat = combat;
    }
    if (core.HpBar != nullptr)
        core.HpBar->ObjectManager = core.ObjectManager;
}

}  // namespace

GameCore& BootGame(engine::Engine& engine, const GameServices& services, const BootOptions& options) {
    engine::SceneObject& object = engine.GetScene().CreateObject("GameCore");
    GameCore& core = object.AddComponent<GameCore>(engine, services);
    core.GamePadController = &object.AddComponent<GamePadController>(engine.GetInput());
    core.XboxGamePadController = &object.AddComponent<XboxGamePadController>(engine.GetInput(), services.App);
    core.AdService = options.Ads;
    if (options.Scene)
        options.Scene(core);
    LinkCollaborators(core);
    // After construction, which switches the log off.
    GameCore::Log.SetEnabled(options.Log);
    if (!options.Strings.empty()) {
        Localizer& texts = Localizer::Shared();
        texts.SetLog([](const std::string& line) { GameCore::Log.Write(line); });
        texts.Load(options.Strings);
    }
    core.StartUp();
    IGameService& gameService = services.GameService;
    // The hook is copied because options may be a temporary that is gone once this function
    // returns; the core and the service are held by reference.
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
