#pragma once
// The three-step tutorial overlay of a first flight: each card for five seconds.

#include <array>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"

namespace sortie {

class DoubleText;
class LinkCheck;

// Runs while its root is shown, also while paused. Complete once it has run past 6 s, so a
// crash within the first seconds shows it again next time.
class Tutorial : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr float StepTime = 5.0f;
    static constexpr float CompleteTime = 6.0f;

    engine::Widget* Tutorial0 = nullptr;
    engine::Widget* Tutorial1 = nullptr;
    engine::Widget* Tutorial2 = nullptr;
    // Each card's text, wrapped to its card when the tutorial plays; absent ones are left alone.
    std::array<DoubleText*, 3> Texts{};

    void Play();
    void Update() override;
    // One frame of dt seconds; Update uses the frame clock's.
    void Advance(float dt);
    bool Complete() const { return _runTime > CompleteTime; }
    int Step() const { return step; }

private:
    float _runTime = 0.0f;
    int step = 0;
};

}  // namespace sortie
