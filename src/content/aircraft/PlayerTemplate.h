#pragma once
// The player's aircraft as scene content: the twelve models with their fire points, the
// collision markers, the damage trail and the gun's sound emitter.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

class EffectTemplates;

// Where one model's gun and missiles leave it, in the aircraft's own units (x forward, y up,
// origin at the model's centre).
struct ModelPoints {
    engine::Vec3 FirePos;
    engine::Vec3 MissileFirePos;
};

// The sprite of each aircraft type, in the order of the types' values; an aircraft without art
// flies unseen (headless runs).
struct AircraftArt {
    static constexpr float kWidth = 50.0f;  // world units
    std::array<std::optional<engine::Sprite>, 12> Models;
};

// The SVG file of a type under the assets folder, "sprites/aircraft/<name>.svg".
std::filesystem::path AircraftSpritePath(const std::filesystem::path& assets, AircraftType type);
// Rasterises the twelve SVGs at the size the aircraft is drawn; a file that fails stays empty.
AircraftArt LoadAircraftArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

// The fire points of a type's model.
ModelPoints PointsOf(AircraftType type);
// The collision markers shared by every model, aircraft units.
const std::array<engine::Vec3, 7>& PlayerCollisionMarkers();

// The template the game core copies at every run start. Without art the models draw nothing;
// without effects the aircraft leaves no trail.
engine::Template MakePlayerTemplate(std::shared_ptr<const AircraftArt> art,
                                    std::shared_ptr<const EffectTemplates> effects);

}  // namespace sortie
