#pragma once
// Dresses the sky, the water and the parallax layers in the current level's theme.

#include <memory>
#include <optional>

#include "content/terrain/BackdropArt.h"
#include "content/terrain/ThemeArt.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace sortie::engine {
class Image;
class SceneObject;
}  // namespace sortie::engine

namespace sortie {

class GroundController;

// Watches the level the ground controller holds: when its theme changes, the theme's pictures
// (from the theme art, which holds the current theme's only) go onto the sky images, the water
// and every copy of each layer. It also keeps the farthest layer at its own parallax rate, read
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

    // Where the pictures come from; without it the themer paints its own.
    std::shared_ptr<ThemeArt> Pictures;

    // Puts the theme's pictures on at once (made now or waited for if they are not yet).
    void Apply(LevelType type);
    std::optional<LevelType> Applied() const { return applied; }

private:
    // The pictures on show, kept while they are.
    std::shared_ptr<const ThemePictures> shown;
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
