#pragma once
// The settings of one particle emitter, and the curves and gradients they use.

#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace sortie::engine {

// A value picked uniformly between Min and Max for each particle.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : Min(v), Max(v) {}  // implicit: a constant reads naturally
    constexpr FloatRange(float lo, float hi) : Min(lo), Max(hi) {}
};

// Piecewise linear over normalised life 0..1 (keys in increasing time); flat beyond the ends.
struct Curve {
    struct Key {
        float Time;
        float Value;
    };
    std::vector<Key> Keys{{0.0f, 1.0f}};

    static Curve Constant(float v) { return Curve{{{0.0f, v}}}; }
    static Curve Linear(float from, float to) { return Curve{{{0.0f, from}, {1.0f, to}}}; }
    float Evaluate(float t) const;
};

// Colours over normalised life 0..1 (keys in increasing time), linear between keys.
struct Gradient {
    struct Key {
        float Time;
        Color Value;
    };
    std::vector<Key> Keys{{0.0f, Color::White()}};

    static Gradient Constant(Color c) { return Gradient{{{0.0f, c}}}; }
    static Gradient Between(Color from, Color to) { return Gradient{{{0.0f, from}, {1.0f, to}}}; }
    Color Evaluate(float t) const;
};

struct Burst {
    float Time = 0.0f;  // seconds into the cycle
    int Count = 10;
};

enum class SimulationSpace {
    Local,  // particles keep their place relative to the moving object
    World,  // particles stay where they were emitted
};

enum class EmitterShape {
    Cone,    // along the local forward axis (0, 0, 1), within SpreadAngle of it
    Circle,  // any direction of the local x-y plane
};

// Speeds and sizes are world units (per second); gravity is world units per second squared in
// world axes; Damping is the share of speed lost per second.
struct ParticleEmitter {
    float Duration = 1.0f;
    bool Looping = false;
    float StartDelay = 0.0f;
    float RateOverTime = 10.0f;
    std::vector<Burst> Bursts;
    int MaxParticles = 1000;

    FloatRange StartLifetime{1.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    FloatRange StartRotation{0.0f};    // degrees, in the screen plane
    FloatRange AngularVelocity{0.0f};  // degrees per second
    Color StartColorA = Color::White();
    Color StartColorB = Color::White();  // each particle starts between A and B

    Curve SizeOverLifetime = Curve::Constant(1.0f);
    Gradient ColorOverLifetime = Gradient::Constant(Color::White());
    Vec2 Gravity;
    float Damping = 0.0f;

    EmitterShape Shape = EmitterShape::Cone;
    float SpreadAngle = 25.0f;  // cone half-angle, degrees
    float Radius = 0.0f;        // particles start within this distance of the object
    SimulationSpace Space = SimulationSpace::World;

    std::optional<Sprite> SpriteRef;  // none = solid squares
    int Order = 0;
};

}  // namespace sortie::engine
