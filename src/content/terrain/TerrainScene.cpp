#include "content/terrain/TerrainScene.h"

#include <string>

#include "content/terrain/BackdropThemer.h"
#include "content/terrain/TerrainArt.h"
#include "engine/render/SpriteRenderer.h"

namespace sortie {

namespace {

// How many copies of a layer's picture cover the longest level at its parallax speed.
constexpr int kLayerCopies = 10;
constexpr float kWaterDepth = -5.0f;
constexpr float kWaterLeft = -1000.0f;
constexpr float kWaterWidth = 16000.0f;
constexpr float kWaterHeight = 600.0f;

// The copies get their picture from the themer.
engine::SceneObject& MakeLayer(engine::Scene& scene, const char* name, float y, float z) {
    engine::SceneObject& layer = scene.CreateObject(name);
    layer.LocalPosition = {0.0f, y, z};
    for (int i = 0; i < kLayerCopies; ++i) {
        engine::SceneObject& part =
            scene.CreateObject(std::string(name) + "Part" + std::to_string(i), &layer);
        part.LocalPosition = {static_cast<float>(i * BackdropArt::kLayerWidth), 0.0f, 0.0f};
        part.AddComponent<engine::SpriteRenderer>();
    }
    return layer;
}

// Gives the ground controller the theme's ground and surface art, and no other theme's.
void DressGround(GroundController& ground, const ThemePictures* pictures, LevelType type) {
    ground.GroundTexture.assign(ThemeArt::kThemes, nullptr);
    ground.TopTexture.assign(ThemeArt::kThemes, nullptr);
    const auto index = static_cast<size_t>(type);
    if (pictures == nullptr || index >= ground.GroundTexture.size())
        return;
    ground.GroundTexture[index] = pictures->Ground;
    ground.TopTexture[index] = pictures->Top;
}

}  // namespace

TerrainScene BuildTerrainScene(engine::Scene& scene, const TerrainSceneOptions& options) {
    TerrainScene out;
    const LevelType first = options.FirstTheme.value_or(LevelType::Stone);
    out.Art = std::make_shared<ThemeArt>(options.Cache, !options.TilesOnly);
    // Made while the rest of the scene is built; the first level waits for it if it must.
    out.Art->Prepare(first);
    out.GroundObject = &scene.CreateObject("GroundController");
    GroundController& ground = out.GroundObject->AddComponent<GroundController>();
    out.Ground = &ground;
    ground.ScorchCraters = true;
    DressGround(ground, nullptr, first);
    ground.BackgroundObject = [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& tile = s.CreateObject("Tile", parent);
        tile.AddComponent<engine::SpriteRenderer>();
        return tile;
    };
    if (options.TilesOnly) {
        ground.LevelChanged = [art = out.Art, &ground](const sortie::Level& level) {
            DressGround(ground, art->Use(level.LevelType).get(), level.LevelType);
        };
        return out;
    }

    // The water's top edge is its origin, so GenerateMask's y is the water line.
    engine::SceneObject& backdrop = scene.CreateObject("Backdrop");
    BackdropThemer& themer = backdrop.AddComponent<BackdropThemer>();
    themer.Pictures = out.Art;
    out.Water = &scene.CreateObject("Water");
    out.Water->AddComponent<engine::SpriteRenderer>();
    out.Water->LocalPosition = {kWaterLeft, 0.0f, kWaterDepth};
    out.Water->LocalScale = {kWaterWidth / static_cast<float>(BackdropArt::kWaterWidth),
                             kWaterHeight / static_cast<float>(BackdropArt::kWaterHeight), 1.0f};
    out.Water->SetActive(false);
    ground.Water = out.Water;

    out.Sky = std::make_unique<SkyBackdrop>();
    ground.SkyImage = &out.Sky->SkyImage();
    ground.SkyImage2 = &out.Sky->SkyImage2();

    // All reach below the bottom of the view, so no sky shows under the hills.
    out.MovingBg = &MakeLayer(scene, "MovingBg", -40.0f, 80.0f);
    out.MovingBgBack = &MakeLayer(scene, "MovingBgBack", -20.0f, 90.0f);
    out.MovingBgFar = &MakeLayer(scene, "MovingBgFar", 0.0f, 95.0f);

    themer.Ground = &ground;
    themer.Water = out.Water;
    themer.SkyImage = ground.SkyImage;
    themer.SkyImage2 = ground.SkyImage2;
    themer.Near = out.MovingBg;
    themer.Middle = out.MovingBgBack;
    themer.Far = out.MovingBgFar;
    // Before the first frame of a level, not after it: a level chosen in a menu is made after
    // the themer's own update of that frame.
    ground.LevelChanged = [art = out.Art, &themer, &ground](const sortie::Level& level) {
        DressGround(ground, art->Use(level.LevelType).get(), level.LevelType);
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
