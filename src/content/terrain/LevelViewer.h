#pragma once
// A look at one generated level: the arrow keys pan over it, a click cuts a crater.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/terrain/TerrainScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "game/core/Enums.h"
#include "game/levels/Level.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

// What "--view-level N [--campaign C] [--mode M]" asks for.
struct ViewerRequest {
    int Level = 1;
    sortie::Campaign Campaign = sortie::Campaign::Normal;
    GameMode Mode = GameMode::Levels;

    // None when the options do not ask for the viewer; `error` set when they name an unknown
    // campaign or mode.
    static std::optional<ViewerRequest> FromOptions(const engine::Options& options, std::string& error);
};

// Builds the terrain in the engine's scene with the level's real seeding, and hooks its step
// and the sky into the engine. Engine objects only, so it runs the same headless.
class LevelViewer {
public:
    static constexpr float kPanSpeed = 700.0f;  // world units per second
    static constexpr int kCraterRadius = 25;

    // An Endless run seeds from the clock service, so a stepped clock or a seed override makes
    // it repeatable too.
    LevelViewer(engine::Engine& engine, int levelNumber, Campaign campaign, GameMode mode = GameMode::Levels);
    ~LevelViewer();
    LevelViewer(const LevelViewer&) = delete;
    LevelViewer& operator=(const LevelViewer&) = delete;

    const Level& ShownLevel() const { return level; }
    const CollisionChecker& Checker() const { return checker; }
    const TerrainScene& Terrain() const { return terrain; }

    // Cuts a crater at a window pixel (what a click does).
    void CraterAtScreen(engine::Vec2 screenPx, int windowW, int windowH);
    // One step of input: pans the camera, cuts on a click.
    void Step();
    // The highest the camera pans: the flight ceiling just under the view's top edge.
    static float HighestView(const engine::Camera& camera);

private:
    engine::Engine& engine;
    Level level;
    TerrainScene terrain;
    CollisionChecker checker;
    engine::Engine::CollectorId collector = 0;
};

}  // namespace sortie
