/*
 * Builds the terrain objects and connects them to one another. BuildTerrainScene sets up the
 * ground controller and its theme textures first, and stops there for TilesOnly. Otherwise it adds
 * the water, sky and parallax layers, gives the ground and the themer pointers to them, and then
 * applies the first theme. The ground and the themer point at images inside the returned sky, so
 * the result must be kept for as long as they use them.
 */
#include "content/terrain/TerrainScene.h"

#include <string>

#include "content/terrain/BackdropThemer.h"
#include "content/terrain/TerrainArt.h"
#include "engine/render/SpriteRenderer.h"

namespace sortie {

namespace {

// LevelType values serve as indices from 0 to 5, so this must match the enum.
constexpr int kThemes = 6;
// How many copies of a layer's picture cover the longest level at its parallax speed.
constexpr int kLayerCopies = 10;
constexpr float kWaterDepth = -5.0f;
constexpr float kWaterLeft = -1000.0f;
constexpr float kWaterWidth = 16000.0f;
constexpr float kWaterHeight = 600.0f;

// The copies are children set one picture width apart, so moving the layer moves them all; a
// picture 1000 wide puts them at 0, 1000 and on to 9000.
engine::SceneObject& MakeLayer(engine::Scene& scene, const char* name, std::shared_ptr<engine::Texture> art,
                               float y, float z) {
    engine::SceneObject& layer = scene.CreateObject(name);
    layer.LocalPosition = {0.0f, y, z};
    for (int i = 0; i < kLayerCopies; ++i) {
        engine::SceneObject& part =
            scene.CreateObject(std::string(name) + "Part" + std::to_string(i), &layer);
        part.LocalPosition = {static_cast<float>(i * art->Width()), 0.0f, 0.0f};
        part.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(art, 1.0f, {0.0f, 0.0f}));
    }
    return layer;
}

}  // namespace

TerrainScene BuildTerrainScene(engine::Scene& scene, const TerrainSceneOptions& options) {
    TerrainScene out;
    out.GroundObject = &scene.CreateObject("GroundController");
    GroundController& ground = out.GroundObject->AddComponent<GroundController>();
    out.Ground = &ground;
    ground.ScorchCraters = true;
    // Sized for all themes even when one is painted, so a LevelType stays a valid index; skipped
    // themes keep null textures.
    ground.GroundTexture.resize(kThemes);
    ground.TopTexture.resize(kThemes);
    for (int i = 0; i < kThemes; ++i) {
        const auto type = static_cast<LevelType>(i);
        if (options.OnlyTheme && *options.OnlyTheme != type)
            continue;
        ground.GroundTexture[static_cast<size_t>(i)] = TerrainArt::Ground(type);
        ground.TopTexture[static_cast<size_t>(i)] = TerrainArt::Top(type);
    }
    // Captures nothing, so the ground can call it long after this function has returned.
    ground.BackgroundObject = [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& tile = s.CreateObject("Tile", parent);
        tile.AddComponent<engine::SpriteRenderer>();
        return tile;
    };
    // Water, sky, layers and themer stay null here, which is why PlaceParallax checks its
    // pointers.
    if (options.TilesOnly)
        return out;

    // The water's top edge is its origin, so GenerateMask's y is the water line.
    const LevelType first = options.OnlyTheme.value_or(LevelType::Stone);
    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    BackdropThemer& themer = backdrop.AddComponent<BackdropThemer>();
    const Backdrop& art = themer.Art(first);
    out.Water = &scene.CreateObject("Water");
    out.Water->AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(art.Water, 1.0f, {0.0f, 1.0f}));
    // The origin is also the left edge, so the plane spans x from -1000 to 15000.
    out.Water->LocalPosition = {kWaterLeft, 0.0f, kWaterDepth};
    // Dividing by the picture's size makes the plane's world size independent of the art.
    out.Water->LocalScale = {kWaterWidth / static_cast<float>(art.Water->Width()),
                             kWaterHeight / static_cast<float>(art.Water->Height()), 1.0f};
    out.Water->SetActive(false);
    ground.Water = out.Water;

    out.Sky = std::make_unique<SkyBackdrop>();
    ground.SkyImage = &out.Sky->SkyImage();
    ground.SkyImage2 = &out.Sky->SkyImage2();

    // All reach below the bottom of the view, so no sky shows under the hills.
    out.MovingBg = &MakeLayer(scene, "MovingBg", art.Near, -40.0f, 80.0f);
    out.MovingBgBack = &MakeLayer(scene, "MovingBgBack", art.Middle, -20.0f, 90.0f);
    out.MovingBgFar = &MakeLayer(scene, "MovingBgFar", art.Far, 0.0f, 95.0f);

    themer.Ground = &ground;
    themer.Water = out.Water;
    themer.SkyImage = ground.SkyImage;
    themer.SkyImage2 = ground.SkyImage2;
    themer.Near = out.MovingBg;
    themer.Middle = out.MovingBgBack;
    themer.Far = out.MovingBgFar;
    themer.Apply(first);
    // Before the first frame of a level, not after it: a level chosen in a menu is made after
    // the themer's own update of that frame.
    ground.LevelChanged = [&themer](const sortie::Level& level) {
        // The themer is held by reference, so its object must live as long as the ground can
        // report a level. An unchanged theme is not applied again.
        if (themer.Applied() != level.LevelType)
            themer.Apply(level.LevelType);
    };
    out.Themer = &themer;
    return out;
}

void TintLayer(engine::SceneObject& layer, engine::Color tint) {
    // The tint is replaced, not multiplied, so repeated calls do not add up.
    for (engine::SpriteRenderer* r : layer.GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->Tint = tint;
}

// Changes x only, so each layer keeps the height and depth MakeLayer gave it.
void PlaceParallax(const TerrainScene& terrain, float x) {
    if (terrain.MovingBg != nullptr)
        terrain.MovingBg->LocalPosition.x = NearLayerX(x);
    if (terrain.MovingBgBack != nullptr)
        terrain.MovingBgBack->LocalPosition.x = MiddleLayerX(x);
    if (terrain.MovingBgFar != nullptr)
        terrain.MovingBgFar->LocalPosition.x = FarLayerX(x);
}

}  // namespace sortie
