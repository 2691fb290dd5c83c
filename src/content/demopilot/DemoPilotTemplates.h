#pragma once
// The two demo aircraft as scene content: their sprites, collision markers and smoke trail.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Template.h"

namespace sortie {

namespace engine {
class IImageLoader;
}

class EffectTemplates;

// A drawing that failed to load (or headless runs) stays empty and its aircraft flies unseen.
struct DemoPilotArt {
    static constexpr float kWidth = 50.0f;  // world units
    // The jet and the propeller aircraft, both drawn nose to the right.
    static const std::array<const char*, 2> kFiles;
    std::array<std::optional<engine::Sprite>, 2> Models;
};

// "sprites/demopilot/<file>" under the assets folder.
std::filesystem::path DemoPilotSpritePath(const std::filesystem::path& assets, const char* file);
DemoPilotArt LoadDemoPilotArt(engine::IImageLoader& loader, const std::filesystem::path& assets);

// Without effects the aircraft leave no trail; the flight is the same.
struct DemoPilotTemplates {
    std::shared_ptr<const DemoPilotArt> Art;
    std::shared_ptr<const EffectTemplates> Effects;

    // Enters from the left heading right.
    engine::Template First() const;
    // Enters from the right heading left.
    engine::Template Second() const;

private:
    engine::Template Model(size_t index, float heading) const;
};

}  // namespace sortie
