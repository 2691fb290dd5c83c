#pragma once
// The aircraft above the top of the view: a marker on the view's top edge at the aircraft's x,
// with how far above the edge it flies, in world units.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Camera;
class Image;
class Widget;
}  // namespace engine

class GameCore;
class LinkCheck;

// Shown while a level is played and the aircraft's centre is above the view; hidden otherwise.
// Root hangs from the view's top edge (pivot at its top centre, anchored at the view's centre),
// so only its x follows the aircraft. Above the soft ceiling the marker turns to the warning colour:
// the aircraft is about to be sent down.
class CeilingMarker : public engine::Component {
public:
    static constexpr engine::Color kArrowColor{1.0f, 0.84f, 0.22f, 1.0f};
    static constexpr engine::Color kWarningColor{0.91f, 0.3f, 0.24f, 1.0f};

    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;

    engine::Widget* Root = nullptr;
    engine::Image* Arrow = nullptr;
    DoubleText Height;
    const engine::Camera* Camera = nullptr;
    const sortie::GameCore* GameCore = nullptr;

    // How far a world height lies above the view's top edge (negative: inside the view).
    static float HeightAboveView(float y, const engine::Camera& camera);
    // A world x as design units from the view's centre.
    static float ViewOffsetX(float x, const engine::Camera& camera);
    // What the marker reads for a height above the edge: whole units, at least 1.
    static int ShownHeight(float above);

    void Update() override;
    bool Showing() const;

private:
    int shown = -1;
    bool warning = false;
};

}  // namespace sortie
