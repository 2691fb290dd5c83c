/*
 * Steps a sprite renderer through a frame list on a timer. Update feeds Tick a fixed step while
 * the game runs, Tick moves the index, and Show puts that frame on the renderer. The done flag
 * gates it all: while it is set, Tick returns before the timer grows, and Play or Reset clears it.
 */
#include "game/effects/AnimationController.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/EffectClock.h"

namespace sortie {

AnimationController::AnimationController(sortie::AnimationType type, float delay,
                                         std::vector<engine::Sprite> sprites)
    : Delay(delay),
      Sprites(std::move(sprites)),
      AnimationType(type),
      done(type != sortie::AnimationType::Loop) {}

// A renderer assigned before this runs is kept.
void AnimationController::Awake() {
    if (SpriteDisplay == nullptr)
        SpriteDisplay = Object().GetComponent<engine::SpriteRenderer>();
}

// Without a renderer or a valid index the picture stays as it is. This covers an empty list, where
// Play on a backward animation gives index -1.
void AnimationController::Show() {
    if (SpriteDisplay == nullptr || _spriteIndex < 0 || _spriteIndex >= static_cast<int>(Sprites.size()))
        return;
    SpriteDisplay->SpriteRef = Sprites[static_cast<size_t>(_spriteIndex)];
}

// Forward and backward restart from their own end, while a loop carries on from its current frame.
// The timer is kept, unlike in Reset.
void AnimationController::Play() {
    done = false;
    if (AnimationType == sortie::AnimationType::Forward) {
        _spriteIndex = 0;
    } else if (AnimationType == sortie::AnimationType::Backward) {
        _spriteIndex = static_cast<int>(Sprites.size()) - 1;
    }
    Show();
}

void AnimationController::Reset() {
    done = false;
    _spriteIndex = 0;
    _timer = 0.0f;
    Show();
}

void AnimationController::Update() {
    if (GameCore::GamePaused)
        return;
    Tick(effects::kStepSeconds);
}

void AnimationController::Tick(float dt) {
    if (done)
        return;
    _timer += dt;
    // The time must exceed the delay, not just equal it. Subtracting the delay instead of zeroing
    // the timer carries the excess over: 0.25 s against a delay of 0.1 s moves one frame and
    // leaves 0.15 s for the next call.
    if (!(_timer > Delay))
        return;
    _timer -= Delay;
    const int count = static_cast<int>(Sprites.size());
    switch (AnimationType) {
        case sortie::AnimationType::Loop:
            ++_spriteIndex;
            if (_spriteIndex >= count)
                _spriteIndex = 0;
            break;
        case sortie::AnimationType::Forward:
            // The last frame gets its full delay before the animation counts as done. With three
            // frames the index goes 0, 1, 2, and the third step sets done and leaves frame 2
            // showing.
            if (_spriteIndex + 1 >= count) {
                done = true;
            } else {
                ++_spriteIndex;
            }
            break;
        case sortie::AnimationType::Backward:
            if (_spriteIndex - 1 < 0) {
                done = true;
            } else {
                --_spriteIndex;
            }
            break;
        default:
            break;
    }
    if (!done)
        Show();
}

}  // namespace sortie
