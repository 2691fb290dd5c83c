/*
 * Turns sprite names into SVG paths under the assets folder and loads them through the given
 * loader into one GroundArt. The same small lambda loads each picture, so scale and missing files
 * are handled in one place.
 */
#include "content/ground/GroundArt.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path GroundSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "ground" / (name + ".svg");
}

std::string CrateSpriteName(PowerupType type) {
    std::string name = ToString(type);
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "powerup_" + name;
}

GroundArt LoadGroundArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    const auto load = [&](const std::string& name) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture =
            loader.Load(GroundSpritePath(assets, name), GroundArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        // An SVG 40 units wide is rasterised to 80 pixels and, at 4 pixels per unit, shows 20
        // world units wide. Change both constants together.
        return engine::Sprite::FromTexture(texture, GroundArt::kPixelsPerUnit);
    };
    GroundArt art;
    art.TankBody = load("tank_body");
    art.TankBodyBurn = load("tank_body_burnt");
    art.TankBarrel = load("tank_barrel");
    art.BigTankBody = load("bigtank_body");
    art.BigTankDamaged = load("bigtank_damaged");
    art.BigTankBarrel = load("bigtank_barrel");
    art.BigTankBurn = load("bigtank_burnt");
    art.Truck = load("truck");
    art.TruckBurn = load("truck_burnt");
    art.Jeep = load("jeep");
    art.Base = {load("base"), load("base_damaged"), load("base_badly_damaged"), load("base_destroyed")};
    art.Flag = load("flag");
    art.Shot = load("shot");
    art.BossStar = load("boss_star");
    // Slot i holds the picture for enum value i, so PowerupType must count up from 0 without gaps.
    for (size_t i = 0; i < art.Crates.size(); ++i)
        art.Crates[i] = load(CrateSpriteName(static_cast<PowerupType>(i)));
    return art;
}

}  // namespace sortie
