#pragma once
// The end screen's upgrade button: it hops in place while something is affordable.

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Image;
}

enum class UpgradeButtonMode { Normal = 0, Lit = 1 };

// Swaps the button's look by mode and, lit, bounces it on its start height.
class UpgradeButton : public engine::Component {
public:
    static constexpr float kPull = 300.0f;
    static constexpr float kHop = 200.0f;

    // The button's picture; its position is the one that hops.
    engine::Image* Button = nullptr;
    engine::Color NormalSprite{0.35f, 0.54f, 0.38f, 1.0f};
    engine::Color LitSprite{1.0f, 0.72f, 0.15f, 1.0f};
    // Velocity, canvas units per second; only the vertical part is used.
    engine::Vec2 Direction;
    engine::Vec2 StartPos;

    UpgradeButtonMode Mode() const { return _mode; }

    // Takes the start position from the picture.
    void Bind();
    void SetMode(UpgradeButtonMode mode);
    void Update() override;
    void Advance(float dt);

private:
    UpgradeButtonMode _mode = UpgradeButtonMode::Normal;
};

}  // namespace sortie
