/*
 * Loads the wall fragment's picture and wraps it as a sprite, leaving the optional empty when the
 * loader returns no texture.
 */
#include "content/walls/WallArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path WallSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "walls" / (name + ".svg");
}

WallArt LoadWallArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    WallArt art;
    // At raster scale 2 the 16 SVG units become 32 pixels, exactly one world unit.
    if (std::shared_ptr<engine::Texture> texture =
            loader.Load(WallSpritePath(assets, "wall_fragment"), WallArt::kRasterScale)) {
        art.Fragment = engine::Sprite::FromTexture(texture, WallArt::kPixelsPerUnit);
    }
    return art;
}

}  // namespace sortie
