#pragma once
// Flips a sprite renderer through a list of frames: looping, once forward, once backward, or held.

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace sortie {

namespace engine {
class SpriteRenderer;
}

// A loop runs from the start; the other kinds wait for Play. Pausing the game switches animators
// off (Enabled), and they also hold still while the game is paused.
class AnimationController : public engine::Component {
public:
    explicit AnimationController(sortie::AnimationType type = sortie::AnimationType::Loop, float delay = 0.1f,
                                 std::vector<engine::Sprite> sprites = {});

    // Seconds per frame.
    float Delay = 0.1f;
    std::vector<engine::Sprite> Sprites;
    // The renderer showing the frames; the object's own unless set before creation.
    engine::SpriteRenderer* SpriteDisplay = nullptr;
    sortie::AnimationType AnimationType = sortie::AnimationType::Loop;

    bool Done() const { return done; }
    void SetDone(bool value) { done = value; }
    int SpriteIndex() const { return _spriteIndex; }

    void Awake() override;
    void Update() override;
    // At most one frame advances per call.
    void Tick(float dt);

    void Play();
    void Reset();
    void Stop() { done = true; }

private:
    void Show();

    int _spriteIndex = 0;
    float _timer = 0.0f;
    bool done = false;
};

}  // namespace sortie
