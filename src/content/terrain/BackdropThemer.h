#pragma once
// Dresses the sky, the water and the parallax layers in the current level's theme.

#include <array>
#include <optional>

#include "content/terrain/BackdropArt.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace sortie::engine {
class Image;
class SceneObject;
}  // namespace sortie::engine

namespace sortie {

class GroundController;

// Watches the level the ground controller holds: when its theme changes, the theme's pictures
// (painted the first time the theme is shown, then kept) go onto the sky images, the water and
// every copy of each layer. It also keeps the farthest layer at its own parallax rate, read
// off the middle layer that the game places.
class BackdropThemer : public engine::Component {
public:
    GroundController* Ground = nullptr;
    engine::SceneObject* Water = nullptr;
    engine::Image* SkyImage = nullptr;
    engine::Image* SkyImage2 = nullptr;
    engine::SceneObject* Near = nullptr;
    engine::SceneObject* Middle = nullptr;
    engine::SceneObject* Far = nullptr;

    void Update() override;

    // Puts the theme's pictures on at once (painting them if they are new).
    void Apply(LevelType type);
    std::optional<LevelType> Applied() const { return applied; }
    // The theme's pictures, painted on first use.
    const Backdrop& Art(LevelType type);

private:
    std::array<std::optional<Backdrop>, 6> cache;
    std::optional<LevelType> applied;
};

// World x of each layer for a view centred on x: nearer layers follow the view less, so they
// slide past faster. The middle and far rates are what the game uses for its two layers.
float NearLayerX(float viewX);
float MiddleLayerX(float viewX);
float FarLayerX(float viewX);
// The view's x back from the middle layer's position.
float ViewXFromMiddle(float middleX);

}  // namespace sortie
