#pragma once
// Starts the real game on an engine the same way for the desktop program and for headless runs.

#include <filesystem>
#include <functional>

#include "game/core/GameServices.h"

namespace sortie {

namespace engine {
class Engine;
}

class GameCore;
class IAdService;

// How the game is started.
struct BootOptions {
    // Turns the game's log on (to stderr unless GameCore::Log is given a sink).
    bool Log = false;
    // Hands the core its scene content (templates, terrain, effects, sticks) before start-up.
    std::function<void(GameCore&)> Scene;
    // Runs in every step right after the core's frame step.
    std::function<void()> AfterFrameStep;
    // The folder of the string tables ("assets/strings"); every key reads as itself without it.
    std::filesystem::path Strings;
    // The rewarded-video service; adverts are off without one.
    IAdService* Ads = nullptr;
};

// Builds the game core on a scene object named "GameCore" with the two pad readers beside it,
// lets the scene set its content, links the collaborators the scene gave it to each other (the
// interface handler, combat, the object manager and the health bar), runs its start-up (the state file is
// loaded before the first frame) and makes the engine's step callback deliver the game service's completions
// and then run the core's frame step. The core lives as long as the engine's scene; the services must outlive
// the engine.
GameCore& BootGame(engine::Engine& engine, const GameServices& services, const BootOptions& options = {});

}  // namespace sortie
