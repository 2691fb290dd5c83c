#pragma once
// The procedural art behind the terrain, per theme: sky, water and three parallax layers.

#include <memory>

#include "engine/render/Texture.h"
#include "game/core/Enums.h"

namespace sortie {

// Every picture of one theme, painted once when the theme is first shown.
struct Backdrop {
    std::shared_ptr<engine::Texture> Sky;
    std::shared_ptr<engine::Texture> Water;
    std::shared_ptr<engine::Texture> Near;
    std::shared_ptr<engine::Texture> Middle;
    std::shared_ptr<engine::Texture> Far;
};

// Drawn from seeded noise, the same on every machine. The layers wrap every kLayerWidth
// columns and are transparent above their outline; nearer layers are taller, darker and more
// detailed, farther ones lower in contrast and closer to the sky's horizon colour.
class BackdropArt {
public:
    static constexpr int kLayerWidth = 1024;
    static constexpr int kSkyHeight = 256;
    static constexpr int kWaterWidth = 512;
    static constexpr int kWaterHeight = 600;

    // A vertical gradient, row 0 the horizon and the top row the zenith.
    static std::shared_ptr<engine::Texture> Sky(LevelType type);
    // Translucent, deepening downwards, its top rows a light surface line.
    static std::shared_ptr<engine::Texture> Water(LevelType type);
    // Light hills with trees, palms or houses on them: the level's tint gives them their hue.
    static std::shared_ptr<engine::Texture> NearLayer(LevelType type);
    // Hazier hills or ridges between the near layer and the mountains.
    static std::shared_ptr<engine::Texture> MiddleLayer(LevelType type);
    // Faint mountains (snow-capped peaks, low headlands by the sea, mesas in the desert) close to
    // the horizon's colour.
    static std::shared_ptr<engine::Texture> FarLayer(LevelType type);

    static Backdrop For(LevelType type);
};

}  // namespace sortie
