#pragma once
// Builds the terrain's part of the scene: the ground controller with its art, the water plane,
// the sky and the three parallax layers, and what keeps them in the level's theme.

#include <memory>
#include <optional>

#include "content/terrain/BackdropThemer.h"
#include "content/terrain/SkyBackdrop.h"
#include "content/terrain/ThemeArt.h"
#include "engine/app/CacheFolder.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "game/core/Enums.h"
#include "game/terrain/GroundController.h"

namespace sortie {

// What BuildTerrainScene made; the scene owns the objects, this owns the sky.
struct TerrainScene {
    engine::SceneObject* GroundObject = nullptr;
    GroundController* Ground = nullptr;
    engine::SceneObject* Water = nullptr;
    // The near layer (tinted by the level's BgColor), the middle and the farthest one.
    engine::SceneObject* MovingBg = nullptr;
    engine::SceneObject* MovingBgBack = nullptr;
    engine::SceneObject* MovingBgFar = nullptr;
    BackdropThemer* Themer = nullptr;
    std::unique_ptr<SkyBackdrop> Sky;
    // The current theme's pictures; the ground controller and the themer share it.
    std::shared_ptr<ThemeArt> Art;
};

struct TerrainSceneOptions {
    // The theme of the first level, whose pictures are started on a worker at once (Stone when
    // unset). Every other theme's are made when a level of it is.
    std::optional<LevelType> FirstTheme;
    // Without the water, sky and parallax layers (tools that only need the tiles).
    bool TilesOnly = false;
    // Where the pictures are kept between starts; none: painted every time.
    engine::CacheFolder Cache{};
};

// Each level's theme goes on as the level is made (GroundController::LevelChanged), before its
// first frame: the ground art its tiles are cut from and, unless tiles only, the backdrop; the
// previous theme's pictures are let go.
TerrainScene BuildTerrainScene(engine::Scene& scene, const TerrainSceneOptions& options = {});

// Tints every sprite of the layer and its children.
void TintLayer(engine::SceneObject& layer, engine::Color tint);

// Places the layers for a view centred on world x (the player's x in play).
void PlaceParallax(const TerrainScene& terrain, float x);

}  // namespace sortie
