#pragma once
// Textures of the test scene drawn in code: sky, rolling hills and a chequered tile.

#include <memory>

#include "engine/render/Texture.h"

namespace sortie {

class DemoArt {
public:
    // A vertical gradient, 1 pixel wide, to stretch over the world view.
    static std::shared_ptr<engine::Texture> Sky(int height = 256);
    // Two layers of smooth hills on a clear background, meant to tile along x.
    static std::shared_ptr<engine::Texture> Hills(int width = 512, int height = 128);
    // A chequered square with a dark border, so a roll shows as a squash.
    static std::shared_ptr<engine::Texture> Tile(int size = 64);
    // A white disc with a soft rim, for sparks tinted by their colour.
    static std::shared_ptr<engine::Texture> Dot(int size = 16);
};

}  // namespace sortie
