/*
 * Shows one generated level in the engine's scene and lets the user pan over it and cut craters.
 * The constructor picks the seed, builds the scene, generates the ground and then hooks Step and
 * the sky into the engine. From then on Step moves the camera, keeps it in bounds and places the
 * parallax layers to match. The hooks point back at the viewer, so it must not be destroyed after
 * the engine.
 */
#include "content/terrain/LevelViewer.h"

#include <algorithm>

#include "game/aircraft/Player.h"
#include "game/core/LevelSeed.h"
#include "game/core/Random.h"
#include "game/levels/LevelManager.h"
#include "game/terrain/BombExploder.h"

namespace sortie {

namespace {

// Where a run puts the camera at the start of a level.
constexpr float kStartX = 1024.0f;
constexpr float kCameraHeight = 260.0f;
// Above the ceiling no aircraft flies: the view stops with it just under its top edge.
constexpr float kAboveCeiling = 40.0f;

}  // namespace

std::optional<ViewerRequest> ViewerRequest::FromOptions(const engine::Options& options, std::string& error) {
    // Not asking for the viewer also gives nullopt but leaves `error` alone, so a caller tells the
    // two cases apart by whether `error` was set.
    if (!options.ViewLevel)
        return std::nullopt;
    ViewerRequest request;
    request.Level = *options.ViewLevel;
    if (options.Campaign) {
        const auto campaign = Parse<sortie::Campaign>(*options.Campaign);
        if (!campaign) {
            error = "--campaign must be Easy, Normal, DesertStrike or DailyMission, not '" +
                    *options.Campaign + "'";
            return std::nullopt;
        }
        request.Campaign = *campaign;
    }
    if (options.Mode) {
        const auto mode = Parse<GameMode>(*options.Mode);
        if (!mode) {
            error = "--mode must be Levels or Endless, not '" + *options.Mode + "'";
            return std::nullopt;
        }
        request.Mode = *mode;
    }
    return request;
}

LevelViewer::LevelViewer(engine::Engine& eng, int levelNumber, Campaign campaign, GameMode mode)
    : engine(eng) {
    engine::ClockService& clock = engine.GetClockService();
    const LevelSeed seed =
        ComputeLevelSeed(campaign, mode, levelNumber, clock.LocalNowTicks(), clock.ClockSeed());
    // A level without a fixed seed falls back to the clock's, so the generator always starts from
    // a known value.
    Random rand = seed.Seed ? Random(*seed.Seed) : Random(clock.ClockSeed());

    level = LevelManager::GetLevel(levelNumber, mode, campaign);
    terrain = BuildTerrainScene(engine.GetScene(), {level.LevelType, false});
    TintLayer(*terrain.MovingBg, level.BgColor);
    checker.GroundController = terrain.Ground;
    // The curve must exist before the top layer is painted along it, and the checker keeps it for
    // later craters and for the pan limit.
    checker.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(checker.HeightCurve);

    engine::Camera& camera = engine.GetCamera();
    camera.Position.x = kStartX;
    camera.Position.y = kCameraHeight;
    PlaceParallax(terrain, kStartX);

    engine.SetStepCallback([this] { Step(); });
    // The sky lives on its own canvas and not in the scene, so it reaches the frame through this
    // collector.
    collector = engine.AddDrawCollector([this](const engine::DrawContext& ctx, engine::DrawList& out) {
        terrain.Sky->Collect(ctx.Viewport, ctx.WindowWidth, ctx.WindowHeight, out);
    });
}

LevelViewer::~LevelViewer() {
    // Both callbacks capture `this` and the collector reads the sky, so they go before the members
    // do.
    engine.RemoveDrawCollector(collector);
    engine.SetStepCallback({});
}

float LevelViewer::HighestView(const engine::Camera& camera) {
    // Never below zero: a view taller than the ceiling allows would otherwise give std::clamp in
    // Step an upper bound under its lower one.
    return std::max(0.0f, Player::kHardCeiling + kAboveCeiling - camera.HalfHeight);
}

void LevelViewer::CraterAtScreen(engine::Vec2 screenPx, int windowW, int windowH) {
    const engine::Vec2 world = engine.GetCamera().ScreenToWorld(screenPx, windowW, windowH);
    BombExploder(*terrain.Ground, checker).CreateCrater({world.x, world.y, 0.0f}, kCraterRadius);
}

void LevelViewer::Step() {
    engine::Input& input = engine.GetInput();
    engine::Camera& camera = engine.GetCamera();
    // Scaled by frame time, so the pan speed does not depend on the frame rate: a 0.02 s frame
    // moves 14 units.
    const float step = kPanSpeed * engine.GetFrameClock().DeltaTime();
    if (input.GetKey(engine::Key::Left))
        camera.Position.x -= step;
    if (input.GetKey(engine::Key::Right))
        camera.Position.x += step;
    if (input.GetKey(engine::Key::Up))
        camera.Position.y += step;
    if (input.GetKey(engine::Key::Down))
        camera.Position.y -= step;
    // Keep some of the level in view whatever the keys say.
    camera.Position.x = std::clamp(camera.Position.x, 0.0f, static_cast<float>(checker.LevelWidth()));
    camera.Position.y = std::clamp(camera.Position.y, 0.0f, HighestView(camera));
    // Placed after the clamps, so the layers stop with the camera at the level's ends.
    PlaceParallax(terrain, camera.Position.x);

    if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
        CraterAtScreen(input.MousePosition(), input.ScreenWidth(), input.ScreenHeight());
    }
}

}  // namespace sortie
