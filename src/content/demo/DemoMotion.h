#pragma once
// Scripted motion for the test scene's props: a steady turn and a gentle bob.

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sortie {

// Turns the object about its own axes and bobs it up and down around where it started.
class DemoMotion : public engine::Component {
public:
    // Degrees per second about the object's own x, y and z axes.
    engine::Vec3 TurnPerSecond;
    float BobHeight = 0.0f;  // world units either side of the start
    float BobSeconds = 2.0f;
    // Degrees of pitch that follow the bob, nose up while climbing; sets the whole rotation, so
    // it is for props that do not also turn.
    float BobPitch = 0.0f;

    void Start() override;
    void Update() override;

private:
    engine::Vec3 home;
    double seconds = 0.0;
};

}  // namespace sortie
