#pragma once
// Loads image files (SVG, PNG) into textures; the backend implements it.

#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"

namespace sortie::engine {

// scale multiplies the image's own size (vector art is rasterised at that size). A file that
// cannot be read or decoded gives nullptr; the implementation logs why.
class IImageLoader {
public:
    virtual ~IImageLoader() = default;
    virtual std::shared_ptr<Texture> Load(const std::filesystem::path& path, float scale = 1.0f) = 0;
    // Whether Load may be called from several threads at once.
    virtual bool LoadsInParallel() const { return false; }
};

}  // namespace sortie::engine
