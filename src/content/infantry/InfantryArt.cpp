/*
 * Loads the infantry sprites from SVG files into one InfantryArt. Three lambdas build on each
 * other: one loads a path, one turns a sprite name into a path, one loads a numbered set of four.
 * A file that fails to load leaves its own entry empty and loading goes on with the next.
 */
#include "content/infantry/InfantryArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path InfantrySpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "infantry" / (name + ".svg");
}

InfantryArt LoadInfantryArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    const auto loadFile = [&](const std::filesystem::path& path) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture = loader.Load(path, InfantryArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        // At 2 SVG units per world unit and raster scale 2, a figure 20 units wide is 40 wide in
        // the SVG and 80 pixels in the texture.
        return engine::Sprite::FromTexture(texture, InfantryArt::kPixelsPerUnit);
    };
    const auto load = [&](const std::string& name) { return loadFile(InfantrySpritePath(assets, name)); };
    const auto frames = [&](const std::string& stem) {
        InfantryArt::Frames4 out;
        // File names count from 1 and the array from 0, so soldier_walk_1 fills entry 0.
        for (size_t i = 0; i < out.size(); ++i) out[i] = load(stem + "_" + std::to_string(i + 1));
        return out;
    };
    InfantryArt art;
    art.SoldierWalk = frames("soldier_walk");
    art.SoldierRun = frames("soldier_run");
    art.SoldierAim = load("soldier_aim");
    art.SoldierFire = load("soldier_fire");
    art.SoldierFalling = load("soldier_falling");
    art.RebelWalk = frames("rebel_walk");
    art.RebelAim = load("rebel_aim");
    art.RebelFire = load("rebel_fire");
    art.RebelFalling = load("rebel_falling");
    art.BazookaWalk = frames("bazooka_walk");
    art.BazookaKneel = load("bazooka_kneel");
    art.BazookaHead = load("bazooka_head");
    art.BazookaTube = load("bazooka_tube");
    art.BazookaFalling = load("bazooka_falling");
    art.GunnerPost = load("gunner_post");
    art.GunnerGun = load("gunner_gun");
    // Poses are told apart by position alone; the gunner's template starts with entry 0.
    art.GunnerPose = {load("gunner_rest"), load("gunner_fire"), load("gunner_dead")};
    art.GunnerBelt = frames("gunner_belt");
    art.Rocket = load("bazooka_rocket");
    art.RifleBullet = load("rifle_bullet");
    // Loaded by its full path because the star is in the ground folder, which the name-based
    // lambda cannot reach.
    art.BossStar = loadFile(assets / "sprites" / "ground" / "boss_star.svg");
    return art;
}

}  // namespace sortie
