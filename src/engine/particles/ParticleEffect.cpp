/*
 * Simulates the particles of an effect's emitters on the CPU and turns them into quads for a draw
 * list. Emitters holds the settings and states the running data (clock, emission fraction, live
 * particles), matched by index, so the two must agree in size before a step. Update calls
 * Simulate, which ages and moves the live particles, then hands the elapsed span to EmitSpan; that
 * works out how many are due and Emit creates them. Collect reads the result without changing it.
 */
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TurnedSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sortie::engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
// A looping cycle shorter than this would spin the emission loop for nothing.
constexpr float kMinCycle = 0.01f;
// A huge step cannot run more cycles than this.
constexpr int kMaxCyclesPerStep = 64;

const std::vector<Particle> kNoParticles;

// Keys are expected in ascending Time. Outside their range the end values hold. Keys (0, 1) and
// (0.5, 3) at t = 0.25 give f = 0.5 and so 2. After the first key, two keys with equal times make
// a jump, and the later one wins at that time.
template <class K, class V, class Lerp>
V EvaluateKeys(const std::vector<K>& keys, float t, V fallback, Lerp lerp) {
    if (keys.empty())
        return fallback;
    if (t <= keys.front().Time)
        return keys.front().Value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].Time) {
            const K& a = keys[i - 1];
            const K& b = keys[i];
            float span = b.Time - a.Time;
            float f = span > 0.0f ? (t - a.Time) / span : 1.0f;
            return lerp(a.Value, b.Value, f);
        }
    }
    return keys.back().Value;
}

}  // namespace

// Without keys the result is 1, so as a factor on size it changes nothing.
float Curve::Evaluate(float t) const {
    return EvaluateKeys(Keys, t, 1.0f, [](float a, float b, float f) { return a + (b - a) * f; });
}

// White without keys leaves the particle's start colour as it is when multiplied.
Color Gradient::Evaluate(float t) const {
    return EvaluateKeys(Keys, t, Color::White(),
                        [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
}

float ParticleEffect::StepDelta = 1.0f / 300.0f;

void ParticleEffect::SetStepDelta(float seconds) {
    // Zero is accepted and freezes Update, because Simulate returns on a step that is not
    // positive. The value is shared by all effects.
    if (std::isfinite(seconds) && seconds >= 0.0f)
        StepDelta = seconds;
}

ParticleEffect::ParticleEffect(uint32_t seed) : random(seed) {}

// Matches by count only: existing states stay at their index, so reordering Emitters leaves each
// clock and its particles with whichever emitter now has that index.
void ParticleEffect::SyncStates() {
    if (states.size() != Emitters.size())
        states.resize(Emitters.size());
}

// Resumes a paused effect where it stood and leaves one that is still emitting alone. Otherwise
// the clocks restart from zero, while particles left from the previous run live on beside the new
// ones.
void ParticleEffect::Play() {
    SyncStates();
    bool wasPaused = paused;
    paused = false;
    if (playing && (wasPaused || IsEmitting()))
        return;
    playing = true;
    for (State& s : states) {
        s.Time = 0.0f;
        s.Accumulator = 0.0f;
        s.Emitting = true;
    }
}

// Ends emission only. Live particles keep moving and ageing, since Simulate does not need playing
// for that.
void ParticleEffect::Stop() {
    playing = false;
    for (State& s : states) s.Emitting = false;
}

void ParticleEffect::Clear() {
    for (State& s : states) s.Live.clear();
}

// Leaves playing and the clocks untouched so that Play can resume. Collect does not look at
// paused, so the frozen particles are still drawn.
void ParticleEffect::Pause() {
    paused = true;
}

// An emitter waiting out its StartDelay counts as emitting, which keeps a delayed effect alive
// before its first particle.
bool ParticleEffect::IsEmitting() const {
    return playing && std::any_of(states.begin(), states.end(), [](const State& s) { return s.Emitting; });
}

bool ParticleEffect::IsAlive() const {
    return IsEmitting() || ParticleCount() > 0;
}

// Turning looping off lets a first cycle run to its end; a clock already past Duration stops at
// the next step. Turning it on does not revive an emitter that has finished; that takes Play.
void ParticleEffect::SetLooping(bool looping) {
    for (ParticleEmitter& e : Emitters) e.Looping = looping;
}

size_t ParticleEffect::ParticleCount() const {
    size_t n = 0;
    for (const State& s : states) n += s.Live.size();
    return n;
}

const std::vector<Particle>& ParticleEffect::Particles(size_t emitter) const {
    return emitter < states.size() ? states[emitter].Live : kNoParticles;
}

void ParticleEffect::Start() {
    if (PlayOnStart)
        Play();
}

void ParticleEffect::Update() {
    Simulate(StepDelta);
}

void ParticleEffect::Simulate(float dt) {
    if (paused || !std::isfinite(dt) || dt <= 0.0f)
        return;
    SyncStates();
    for (size_t i = 0; i < states.size(); ++i) {
        const ParticleEmitter& e = Emitters[i];
        State& s = states[i];
        // Clamped at zero so that a long step stops a particle rather than reversing it: Damping 5
        // with dt 0.3 would give a factor of -0.5.
        float keep = std::max(0.0f, 1.0f - e.Damping * dt);
        auto dead = std::remove_if(s.Live.begin(), s.Live.end(), [&](Particle& p) {
            p.Age += dt;
            if (p.Age >= p.Lifetime)
                return true;
            p.Velocity += e.Gravity * dt;
            p.Velocity *= keep;
            p.Position += p.Velocity * dt;
            p.Rotation += p.AngularVelocity * dt;
            return false;
        });
        s.Live.erase(dead, s.Live.end());
        // Emission follows the movement pass, so new particles start at age 0 and first move in
        // the next step.
        if (playing && s.Emitting) {
            float from = s.Time;
            s.Time += dt;
            EmitSpan(i, from, s.Time);
        }
    }
    if (playing && !IsAlive())
        playing = false;
}

void ParticleEffect::EmitSpan(size_t index, float from, float to) {
    const ParticleEmitter& e = Emitters[index];
    State& s = states[index];
    // Times from here on count from the end of the delay. With StartDelay 1, a step from 0.9 to
    // 1.1 becomes 0 to 0.1, so the part before the delay emits nothing.
    float a = std::max(from - e.StartDelay, 0.0f);
    float b = to - e.StartDelay;
    if (b <= 0.0f)
        return;

    // The window is half-open unless closed, so a burst on the border of two steps fires once.
    // Accumulator carries the fraction over: rate 10 over 0.25 s gives 2.5, emits 2 and keeps 0.5,
    // and the next such window emits 3. The cap keeps the conversion to int in range.
    auto emitWindow = [&](float lo, float hi, bool closed) {
        int count = 0;
        for (const Burst& burst : e.Bursts) {
            if (burst.Time >= lo && (burst.Time < hi || (closed && burst.Time <= hi)))
                count += std::max(burst.Count, 0);
        }
        s.Accumulator += std::max(e.RateOverTime, 0.0f) * (hi - lo);
        float whole = std::floor(s.Accumulator);
        s.Accumulator -= whole;
        count += static_cast<int>(std::min(whole, 1e6f));
        Emit(index, count);
    };

    // A step that overshoots is cut at Duration: with Duration 1, a span from 0.9 to 1.3 emits for
    // 0.1 s only.
    if (!e.Looping) {
        float length = std::max(e.Duration, 0.0f);
        if (b < length) {
            emitWindow(a, b, false);
        } else {
            // The last window includes the end, so a burst at the very end (or of a zero-length
            // effect) still fires.
            if (a <= length)
                emitWindow(a, length, true);
            s.Emitting = false;
        }
        return;
    }
    float length = std::max(e.Duration, kMinCycle);
    // Each pass covers at most one cycle. With length 1, a span from 0.9 to 2.1 becomes the
    // windows 0.9 to 1, 0 to 1 and 0 to 0.1, so bursts repeat in each cycle. Time beyond the cycle
    // cap is dropped, as s.Time has already advanced.
    for (int cycles = 0; a < b && cycles < kMaxCyclesPerStep; ++cycles) {
        float cycleStart = std::floor(a / length) * length;
        float lo = a - cycleStart;
        float hi = std::min(b - cycleStart, length);
        if (hi <= lo) {
            // Rounding put a on the cycle's end: go on with the next one.
            a = cycleStart + length;
            continue;
        }
        emitWindow(lo, hi, false);
        a = cycleStart + hi;
    }
    // Keep the clock small so float precision holds over long loops.
    float cycleTime = s.Time - e.StartDelay;
    // Subtracts whole cycles, so the phase is kept: length 2 and cycleTime 8.5 take off 6 and
    // leave 2.5. At least one full cycle remains, so the clock never falls back into the start
    // delay.
    if (cycleTime > length * 4.0f)
        s.Time -= std::floor(cycleTime / length - 1.0f) * length;
}

Vec2 ParticleEffect::ObjectPosition() const {
    return Object().WorldPosition().XY();
}

// The random draws happen in a fixed order per particle. Adding, removing or reordering one
// changes what a given seed produces.
void ParticleEffect::Emit(size_t index, int count) {
    const ParticleEmitter& e = Emitters[index];
    State& s = states[index];
    // Particles over the limit are lost, not postponed: with MaxParticles 100 and 95 alive, a
    // request for 10 creates 5.
    int room = std::max(e.MaxParticles, 0) - static_cast<int>(s.Live.size());
    count = std::min(count, room);
    if (count <= 0)
        return;
    Quat rotation = Object().WorldRotation();
    Vec3 origin = Object().WorldPosition();
    for (int n = 0; n < count; ++n) {
        Vec3 dir;
        if (e.Shape == EmitterShape::Circle) {
            float phi = random.Range(0.0f, 2.0f * kPi);
            dir = {std::cos(phi), std::sin(phi), 0.0f};
        } else {
            // A cone about the object's local z axis, with SpreadAngle measured from that axis. On
            // an unrotated object theta = 30 degrees leaves half the start speed on screen, and
            // theta = 0 leaves none.
            float theta = random.Range(0.0f, std::clamp(e.SpreadAngle, 0.0f, 180.0f)) * kDegToRad;
            float phi = random.Range(0.0f, 2.0f * kPi);
            dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        }
        // Turned into the world and flattened onto the screen plane: the part along z is lost.
        Vec3 world = rotation.Rotate(dir);
        Particle p;
        p.Velocity = Vec2{world.x, world.y} * random.Range(e.StartSpeed.Min, e.StartSpeed.Max);
        if (e.Radius > 0.0f) {
            float psi = random.Range(0.0f, 2.0f * kPi);
            // The square root spreads points evenly over the disc: a draw of 0.25 lands at half
            // the radius, and that inner half holds a quarter of the area.
            float r = e.Radius * std::sqrt(random.Value());
            Vec3 off = rotation.Rotate(Vec3{std::cos(psi) * r, std::sin(psi) * r, 0.0f});
            p.Position = {off.x, off.y};
        }
        // Local particles store only the offset from the object; Collect adds the current origin,
        // so they follow its movement. Its rotation is applied at birth alone.
        if (e.Space == SimulationSpace::World)
            p.Position += origin.XY();
        p.Depth = origin.z;
        // The lower bound keeps Age / Lifetime in Collect from dividing by zero.
        p.Lifetime = std::max(random.Range(e.StartLifetime.Min, e.StartLifetime.Max), 1e-4f);
        p.Size = random.Range(e.StartSize.Min, e.StartSize.Max);
        p.Rotation = random.Range(e.StartRotation.Min, e.StartRotation.Max);
        p.AngularVelocity = random.Range(e.AngularVelocity.Min, e.AngularVelocity.Max);
        p.Start = Color::Lerp(e.StartColorA, e.StartColorB, random.Value());
        s.Live.push_back(p);
    }
}

void ParticleEffect::Collect(const Camera& camera, RectF viewport, DrawList& out) const {
    Vec3 origin = Object().WorldPosition();
    RectF view = camera.WorldView();
    // Bounded by both sizes because this const method cannot call SyncStates, and Emitters may
    // have changed since the last step.
    for (size_t i = 0; i < states.size() && i < Emitters.size(); ++i) {
        const ParticleEmitter& e = Emitters[i];
        const Sprite* sprite = e.SpriteRef && !e.SpriteRef->Empty() ? &*e.SpriteRef : nullptr;
        std::array<Vec2, 4> uvs = sprite ? RegionUvs(*sprite->Tex, sprite->Region)
                                         : std::array<Vec2, 4>{Vec2{0.0f, 0.0f}, Vec2{1.0f, 0.0f},
                                                               Vec2{1.0f, 1.0f}, Vec2{0.0f, 1.0f}};
        // Spinning sprites come from copies turned beforehand, drawn upright.
        const bool spins = e.StartRotation.Min != 0.0f || e.StartRotation.Max != 0.0f ||
                           e.AngularVelocity.Min != 0.0f || e.AngularVelocity.Max != 0.0f;
        const std::shared_ptr<TurnedSprite> turned = sprite && spins ? TurnedSprite::For(*sprite) : nullptr;
        for (const Particle& p : states[i].Live) {
            float life = p.Age / p.Lifetime;
            float half = 0.5f * p.Size * e.SizeOverLifetime.Evaluate(life);
            // Written as a negation so that NaN is skipped along with zero and negative sizes.
            if (!(half > 0.0f))
                continue;
            Color c = p.Start * e.ColorOverLifetime.Evaluate(life);
            if (c.a <= 0.0f)
                continue;
            bool local = e.Space == SimulationSpace::Local;
            Vec2 centre = local ? origin.XY() + p.Position : p.Position;
            // Half the square's diagonal, so the view test holds at any rotation: half = 10
            // reaches about 14.14.
            float reach = half * 1.41421356f;
            if (centre.x + reach < view.x || centre.x - reach > view.x + view.w ||
                centre.y + reach < view.y || centre.y - reach > view.y + view.h)
                continue;
            if (turned) {
                // The rotation selects a frame of the atlas instead of turning the corners, and
                // Scale enlarges the quad to the size of that frame.
                const float reachTurned = half * turned->Scale();
                const Vec2 tl =
                    camera.WorldToViewport({centre.x - reachTurned, centre.y + reachTurned}, viewport);
                const Vec2 br =
                    camera.WorldToViewport({centre.x + reachTurned, centre.y - reachTurned}, viewport);
                const RectI frame = turned->Frame(p.Rotation);
                const std::array<Vec2, 4> corners{tl, Vec2{br.x, tl.y}, br, Vec2{tl.x, br.y}};
                out.AddQuad(turned->Atlas().get(), corners, RegionUvs(*turned->Atlas(), frame), c,
                            kLayerWorld, local ? origin.z : p.Depth, e.Order);
                continue;
            }
            float cs = std::cos(p.Rotation * kDegToRad);
            float sn = std::sin(p.Rotation * kDegToRad);
            auto corner = [&](float x, float y) {
                // Positive angles turn counter-clockwise with y up: at 90 degrees the corner
                // (-half, half) moves to (-half, -half).
                Vec2 w{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
                return camera.WorldToViewport(w, viewport);
            };
            // Image corners tl, tr, br, bl; world y is up.
            std::array<Vec2, 4> corners{corner(-half, half), corner(half, half), corner(half, -half),
                                        corner(-half, -half)};
            out.AddQuad(sprite ? sprite->Tex.get() : nullptr, corners, uvs, c, kLayerWorld,
                        local ? origin.z : p.Depth, e.Order);
        }
    }
}

// Enabled is tested here and not in Collect, so a direct call to Collect draws a disabled effect
// too.
void ParticleEffect::CollectAll(Scene& scene, const Camera& camera, RectF viewport, DrawList& out) {
    for (ParticleEffect* effect : scene.FindComponents<ParticleEffect>()) {
        if (effect->Enabled)
            effect->Collect(camera, viewport, out);
    }
}

}  // namespace sortie::engine
