/*
 * Generates one level's ground in a temporary scene: the mask yields the height curve that the top
 * layer needs, and the picture is taken while the tiles still exist.
 */
#include "content/terrain/LevelTerrain.h"

#include "content/terrain/TerrainScene.h"
#include "engine/scene/Scene.h"
#include "game/core/Random.h"

namespace sortie {

LevelTerrain LevelTerrain::Generate(const Level& level, int32_t runSeed) {
    engine::Scene scene;
    TerrainScene terrain = BuildTerrainScene(scene, {level.LevelType, true});
    Random rand(runSeed);
    LevelTerrain out;
    out.HeightCurve = terrain.Ground->GenerateMask(level, rand);
    terrain.Ground->PaintTopLayer(out.HeightCurve);
    out.Picture = TerrainPicture::FromTiles(*terrain.Ground);
    return out;
}

}  // namespace sortie
