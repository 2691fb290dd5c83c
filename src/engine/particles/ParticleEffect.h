#pragma once
// A particle effect component: emitters simulated on the CPU and drawn as quads.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/scene/Component.h"

namespace sortie::engine {

class Camera;
class DrawList;
class Scene;

struct Particle {
    Vec2 Position;  // world, or relative to the object in local space
    Vec2 Velocity;
    float Depth = 0.0f;  // world z at emission
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 1.0f;
    float Rotation = 0.0f;
    float AngularVelocity = 0.0f;
    Color Start = Color::White();
};

// Emitters spray along the object's local forward axis (0, 0, 1) turned by its world rotation
// and projected onto the screen plane: rotated 270 degrees about x it sprays upward. Stop ends
// emission and lets the particles live out; Pause freezes everything; Clear drops the particles.
// A step advances by StepDelta, the fixed step of the game clock.
class ParticleEffect : public Component {
public:
    static float StepDelta;
    static void SetStepDelta(float seconds);

    explicit ParticleEffect(uint32_t seed = 1);

    std::vector<ParticleEmitter> Emitters;
    // Starts playing at the first update of the component.
    bool PlayOnStart = false;

    void Play();
    void Stop();
    void Clear();
    void Pause();
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsEmitting() const;
    // Emitting or with particles alive.
    bool IsAlive() const;
    // Looping of every emitter.
    void SetLooping(bool looping);

    void SetSeed(uint32_t seed) { random.Seed(seed); }

    // Advances by dt seconds unless paused.
    void Simulate(float dt);
    void Start() override;
    void Update() override;

    size_t ParticleCount() const;
    // Particles of one emitter (empty for an unknown index).
    const std::vector<Particle>& Particles(size_t emitter) const;

    // One quad per particle inside the view, on the world layer at the particle's depth.
    void Collect(const Camera& camera, RectF viewport, DrawList& out) const;
    // Every enabled effect of the active objects of a scene.
    static void CollectAll(Scene& scene, const Camera& camera, RectF viewport, DrawList& out);

private:
    struct State {
        float Time = 0.0f;  // since Play, delay included
        float Accumulator = 0.0f;
        bool Emitting = false;
        std::vector<Particle> Live;
    };

    void SyncStates();
    void EmitSpan(size_t index, float from, float to);
    void Emit(size_t index, int count);
    Vec2 ObjectPosition() const;

    std::vector<State> states;
    ParticleRandom random;
    bool playing = false;
    bool paused = false;
};

}  // namespace sortie::engine
