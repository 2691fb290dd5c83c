/*
 * Turns each naval SVG into a sprite by having the loader rasterise it and wrapping the texture at
 * a fixed scale, independently of the others, so a missing file leaves just its own slot empty.
 */
#include "content/naval/NavalArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path NavalSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "naval" / (name + ".svg");
}

NavalArt LoadNavalArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    const auto load = [&](const std::filesystem::path& path) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture = loader.Load(path, NavalArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        // A ship 130 world units wide is drawn 260 SVG units wide and rasterised to 520 pixels,
        // which 4 pixels per unit bring back to 130.
        return engine::Sprite::FromTexture(texture, NavalArt::kPixelsPerUnit);
    };
    const auto naval = [&](const std::string& name) { return load(NavalSpritePath(assets, name)); };
    NavalArt art;
    art.Ship = naval("ship");
    art.ShipCannon = naval("ship_cannon");
    art.ShipBow = naval("ship_wreck_bow");
    art.ShipStern = naval("ship_wreck_stern");
    art.Boat = naval("boat");
    art.BoatBarrel = naval("boat_barrel");
    art.BoatWreck = naval("boat_wreck");
    art.Shell = naval("shell");
    art.BossStar = load(assets / "sprites" / "ground" / "boss_star.svg");
    return art;
}

}  // namespace sortie
