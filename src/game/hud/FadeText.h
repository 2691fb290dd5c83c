#pragma once
// A praise word floating up from a destroyed target and fading out over two seconds.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Camera;
class Widget;
}  // namespace engine

// Lives on a world object; its label is placed over that object's world position each frame.
// The object destroys itself when the text has faded.
class FadeText : public engine::Component {
public:
    static constexpr float FadeTime = 2.0f;
    static constexpr float YTravel = 60.0f;

    DoubleText Text;
    float TimeLived = 0.0f;

    // Builds the label under the layer; without a camera it stays where the layer puts it.
    void Attach(engine::Widget& layer, engine::Camera* camera);
    void Initialize(const std::string& text, engine::Color colour);

    void Update() override;

private:
    void Place();

    engine::Camera* camera = nullptr;
};

}  // namespace sortie
