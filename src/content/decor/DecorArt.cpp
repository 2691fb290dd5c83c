/*
 * Loads each decoration SVG through the caller's image loader and wraps it as an optional sprite,
 * so one missing picture leaves one empty field and the others still load.
 */
#include "content/decor/DecorArt.h"

#include <memory>

#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace sortie {

std::filesystem::path DecorSpritePath(const std::filesystem::path& assets, const std::string& name) {
    return assets / "sprites" / "decor" / (name + ".svg");
}

DecorArt LoadDecorArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    const auto load = [&](const std::string& name) -> std::optional<engine::Sprite> {
        std::shared_ptr<engine::Texture> texture =
            loader.Load(DecorSpritePath(assets, name), DecorArt::kRasterScale);
        if (texture == nullptr)
            return std::nullopt;
        // A sprite's world size follows from both scales: 112 SVG units rasterise to 224 pixels,
        // and 224 / 4 is 56 world units.
        return engine::Sprite::FromTexture(texture, DecorArt::kPixelsPerUnit);
    };
    DecorArt art;
    art.Palm1 = load("palm1");
    art.Palm2 = load("palm2");
    art.Tree = load("tree");
    art.Ash = load("ash");
    art.House1 = load("house1");
    art.House2 = load("house2");
    return art;
}

}  // namespace sortie
