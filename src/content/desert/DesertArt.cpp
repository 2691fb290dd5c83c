/*
 * Loads the desert sprites by name, one SVG for each field of DesertArt. All go through one local
 * loader that applies the same raster scale and pixels per unit, so the parts of a unit keep their
 * relative sizes.
 */
#include "content/desert/DesertArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path DesertSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "desert" / (name + ".svg");
}

DesertArt LoadDesertArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    // Turns a null texture into an empty optional, so one missing file does not stop the rest from
    // loading.
    const auto load = [&](const std::string& name) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture =
            loader.Load(DesertSpritePath(assets, name), DesertArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        return engine::Sprite::FromTexture(texture, DesertArt::kPixelsPerUnit);
    };
    DesertArt art;
    art.AAGunBase = load("aagun_base");
    art.AAGunMount = load("aagun_mount");
    art.AAGunBarrel = load("aagun_barrel");
    art.AAGunGunner = load("aagun_gunner");
    art.AAShot = load("aashot");
    // Index 0 holds house 1, so a lookup by house number has to subtract one.
    art.Houses = {load("house1"), load("house2"), load("house3")};
    art.HouseWindow = load("house_window");
    art.DesertTankBody = load("desert_tank_body");
    art.DesertTankDamaged = load("desert_tank_damaged");
    art.DesertTankBurnt = load("desert_tank_burnt");
    art.DesertTankBarrel = load("desert_tank_barrel");
    return art;
}

}  // namespace sortie
