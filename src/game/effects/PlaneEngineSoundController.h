#pragma once
// The aircraft's engine note: pitch follows the air speed, and slides to silence in a crash.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class SoundEmitter;
}

// Sits next to (or above) a looping sound emitter. The engine only sounds when the engine-sound
// setting of the saved state is on.
class PlaneEngineSoundController : public engine::Component {
public:
    // Half a second per unit of pitch: the slide of a crash.
    static constexpr float kCrashSlidePerSecond = 2.0f;

    void Awake() override;
    void Update() override;
    // One frame of the crash slide.
    void Tick(float dt);

    void StartEngine();
    void StopEngine();
    void CrashEngine();
    // (airSpeed / 60 + 0.2) x aircraftPitch, unless crashing.
    void SetPitch(float airSpeed, float aircraftPitch);

    static float PitchFor(float airSpeed, float aircraftPitch) {
        return (airSpeed / 60.0f + 0.2f) * aircraftPitch;
    }

    bool Crashing() const { return _crashing; }
    float Pitch() const;
    engine::SoundEmitter* EngineSound() const { return _engineSound; }

private:
    void FindEmitter();

    engine::SoundEmitter* _engineSound = nullptr;
    bool _crashing = false;
};

}  // namespace sortie
