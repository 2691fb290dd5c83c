#pragma once
// A small burst of sparks over a widget when something is bought or gained.

#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Image;
class Widget;
}  // namespace engine

// Sparks fly out from the widget's centre and fade; they live on Layer, which covers the screens.
class UiBurst : public engine::Component {
public:
    static constexpr int kSparks = 10;
    static constexpr float kLife = 0.6f;

    engine::Widget* Layer = nullptr;

    void Play(engine::Widget& at);
    void Update() override;
    void Advance(float dt);
    int Alive() const;

private:
    struct Spark {
        engine::Image* Image = nullptr;
        engine::Vec2 Velocity;
        float Age = kLife;
    };
    std::vector<Spark> sparks;
};

}  // namespace sortie
