/*
 * Runs a particle effect in small fixed steps and checks what it holds and draws at chosen times.
 * Most tests build a Rig, set its emitter, call Play, advance with RunTo or Simulate, and then
 * look at the particles or at the quads Collect adds to a draw list. Emission and particle life
 * are judged separately: an effect counts as alive while it can still emit or still has particles.
 * Expected numbers follow from rate, duration and lifetime, with margins for the length of a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TurnedSprite.h"
#include "engine/scene/Scene.h"

namespace sortie::engine {
namespace {

constexpr float kDt = 1.0f / 300.0f;
constexpr float kPi = 3.14159265358979323846f;

// An effect on its own object with one emitter that has no continuous rate.
struct Rig {
    // The members are initialised in this order, and each needs the one before: the scene makes
    // the object, the object makes the effect, and the constructor takes a reference to the
    // emitter it adds. Changes made through emitter therefore reach the effect directly.
    Scene scene;
    SceneObject& object = scene.CreateObject("fx");
    ParticleEffect& fx = object.AddComponent<ParticleEffect>(7u);
    ParticleEmitter& emitter;

    // With no rate, particles come only from the bursts a test sets. With no spread, they leave
    // exactly along the forward axis, so a velocity is simply the direction times 100.
    Rig() : emitter(fx.Emitters.emplace_back()) {
        emitter.RateOverTime = 0;
        emitter.SpreadAngle = 0;
        emitter.StartSpeed = 100;
    }
    // Runs steps until `seconds` of effect time have passed since the start of the rig.
    void RunTo(float seconds) {
        // The half step makes the loop stop at the step nearest to the wanted time; without it,
        // rounding in the running sum could add one more. For 0.01 it takes three steps. Times are
        // absolute and only go forward: a time already reached runs nothing, and Play, Stop and
        // Clear do not reset elapsed. Steps made by calling Simulate directly are not counted
        // here.
        while (elapsed + kDt * 0.5f < seconds) {
            fx.Simulate(kDt);
            elapsed += kDt;
        }
    }
    float elapsed = 0;
};

TEST(ParticleEffectTest, BurstParticlesLiveTheirLifetime) {
    Rig r;
    r.emitter.Duration = 0.5f;
    r.emitter.StartLifetime = 1.0f;
    r.emitter.Bursts = {{0.0f, 10}, {0.25f, 4}};
    r.fx.Play();
    struct Check {
        float Time;
        size_t Alive;
        bool Emitting;
    };
    // The 10 particles die near 1.0 s and the 4 from 0.25 s near 1.25 s, while emission ends at
    // 0.5 s. The times stay several steps clear of those moments and must ascend, as RunTo cannot
    // go back.
    const std::vector<Check> checks = {
        {0.01f, 10, true},  {0.2f, 10, true},  {0.3f, 14, true}, {0.6f, 14, false},
        {0.98f, 14, false}, {1.05f, 4, false}, {1.2f, 4, false}, {1.3f, 0, false},
    };
    for (const Check& c : checks) {
        r.RunTo(c.Time);
        EXPECT_EQ(r.fx.ParticleCount(), c.Alive) << "at " << c.Time;
        EXPECT_EQ(r.fx.IsEmitting(), c.Emitting) << "at " << c.Time;
        EXPECT_EQ(r.fx.IsAlive(), c.Alive > 0 || c.Emitting) << "at " << c.Time;
    }
    EXPECT_FALSE(r.fx.IsPlaying()) << "a finished effect stops by itself";
}

TEST(ParticleEffectTest, RateEmitsEvenlyOverTheDuration) {
    Rig r;
    r.emitter.Duration = 1.0f;
    r.emitter.RateOverTime = 120;
    r.emitter.StartLifetime = 5.0f;
    r.fx.Play();
    r.RunTo(0.5f);
    // 120 a second for half a second makes 60; one either way allows for where a step falls.
    EXPECT_NEAR(static_cast<int>(r.fx.ParticleCount()), 60, 1);
    // The duration ended at 1 s, so no more than 120 have come, and a lifetime of 5 s keeps them
    // all.
    r.RunTo(2.0f);
    EXPECT_NEAR(static_cast<int>(r.fx.ParticleCount()), 120, 1);
    r.emitter.MaxParticles = 10;
    // The 120 old particles would still be alive, so they are cleared before the cap is tried. The
    // run from 2 s to 3 s then covers a full duration, which without a cap would bring 120 again.
    r.fx.Clear();
    r.fx.Stop();
    r.fx.Play();
    r.RunTo(3.0f);
    EXPECT_EQ(r.fx.ParticleCount(), 10u) << "capped";
}

TEST(ParticleEffectTest, EmissionFollowsTheRotatedForwardAxis) {
    struct Case {
        const char* Name;
        Vec3 Euler;
        Vec2 Direction;  // expected direction of flight on the screen plane; zero = none
    };
    // Falling ground leans the spray toward larger x: slope(20) is about (0.34, 0.94). Rising
    // ground takes a negative angle, so slope(-35) leans to the left.
    auto slope = [](float s) {
        float rad = s * kPi / 180.0f;
        // Perpendicular to ground that falls by s degrees toward larger x.
        return Vec2{std::sin(rad), std::cos(rad)};
    };
    // In the ground cases only the x angle follows the slope, as -90 minus the fall; the other two
    // angles stay at -90 and 90. Without rotation the whole speed goes into depth, which leaves
    // nothing on the screen plane.
    const std::vector<Case> cases = {
        {"270 about x points up", {270, 0, 0}, {0, 1}},
        {"-90 about x points up", {-90, 0, 0}, {0, 1}},
        {"90 about y points right", {0, 90, 0}, {1, 0}},
        {"unrotated sprays into the screen", {0, 0, 0}, {0, 0}},
        {"flat ground", {-90 - 0.0f, -90, 90}, slope(0)},
        {"ground falling right by 20", {-90 - 20.0f, -90, 90}, slope(20)},
        {"ground rising by 35", {-90 + 35.0f, -90, 90}, slope(-35)},
        {"steep 60", {-90 - 60.0f, -90, 90}, slope(60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rig r;
        r.object.LocalRotation = Quat::Euler(c.Euler);
        r.emitter.Bursts = {{0.0f, 5}};
        r.fx.Play();
        // One step is enough, because a burst at time 0 fires in the first step.
        r.fx.Simulate(kDt);
        ASSERT_EQ(r.fx.ParticleCount(), 5u);
        for (const Particle& p : r.fx.Particles(0)) {
            EXPECT_NEAR(p.Velocity.x, c.Direction.x * 100, 1e-2f);
            EXPECT_NEAR(p.Velocity.y, c.Direction.y * 100, 1e-2f);
        }
    }
}

TEST(ParticleEffectTest, SpreadStaysInsideTheCone) {
    Rig r;
    r.object.LocalRotation = Quat::Euler(270, 0, 0);
    r.emitter.SpreadAngle = 30;
    r.emitter.Bursts = {{0.0f, 200}};
    r.fx.Play();
    r.fx.Simulate(kDt);
    float widest = 0;
    for (const Particle& p : r.fx.Particles(0)) {
        // Angle from straight up, which is the cone's axis after the turn by 270 about x. Dropping
        // the depth part can only narrow the angle, so the limit of 30 still holds on the screen
        // plane; the extra 0.01 is for rounding.
        float angle = std::atan2(std::fabs(p.Velocity.x), p.Velocity.y) * 180.0f / kPi;
        EXPECT_LE(angle, 30.01f);
        EXPECT_GT(p.Velocity.y, 0.0f);
        widest = std::max(widest, angle);
    }
    // Guards against a spread that is ignored, which would pass the limits above with each angle
    // at 0. With 200 particles, some should come near the edge.
    EXPECT_GT(widest, 20.0f) << "the cone is actually used";
}

TEST(ParticleEffectTest, PauseFreezesAndPlayResumes) {
    Rig r;
    r.emitter.Duration = 1.0f;
    r.emitter.RateOverTime = 50;
    r.emitter.StartLifetime = 0.3f;
    r.fx.Play();
    r.RunTo(0.2f);
    r.fx.Pause();
    EXPECT_TRUE(r.fx.IsPaused());
    EXPECT_FALSE(r.fx.IsPlaying());
    // A copy, not a reference, so that it keeps the state at the pause while the effect is stepped
    // on.
    std::vector<Particle> before = r.fx.Particles(0);
    ASSERT_FALSE(before.empty());
    // Steps the paused effect for 1.8 s more, well past the lifetime of 0.3 s and the duration of
    // 1 s. If any time leaked through, particles would age or vanish.
    r.RunTo(2.0f);
    const std::vector<Particle>& after = r.fx.Particles(0);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].Position, before[i].Position);
        EXPECT_EQ(after[i].Age, before[i].Age);
    }
    EXPECT_TRUE(r.fx.IsAlive());
    r.fx.Play();
    EXPECT_TRUE(r.fx.IsPlaying());
    r.fx.Simulate(kDt);
    EXPECT_GT(r.fx.Particles(0).front().Age, before.front().Age);
}

TEST(ParticleEffectTest, StopLetsParticlesDieOut) {
    Rig r;
    r.emitter.Looping = true;
    r.emitter.RateOverTime = 100;
    r.emitter.StartLifetime = 0.5f;
    r.fx.Play();
    r.RunTo(1.0f);
    size_t alive = r.fx.ParticleCount();
    // Once running for longer than a lifetime, births and deaths balance at rate times lifetime:
    // 100 * 0.5 = 50.
    EXPECT_NEAR(static_cast<int>(alive), 50, 2);
    r.fx.Stop();
    EXPECT_FALSE(r.fx.IsPlaying());
    EXPECT_FALSE(r.fx.IsEmitting());
    EXPECT_TRUE(r.fx.IsAlive());
    // A quarter second after the stop about half the particles have outlived their 0.5 s. The
    // youngest were born near 1.0 s, so by 1.51 s none may be left.
    r.RunTo(1.25f);
    EXPECT_GT(r.fx.ParticleCount(), 0u);
    EXPECT_LT(r.fx.ParticleCount(), alive);
    r.RunTo(1.51f);
    EXPECT_EQ(r.fx.ParticleCount(), 0u);
    EXPECT_FALSE(r.fx.IsAlive());

    r.fx.Play();
    r.RunTo(1.6f);
    EXPECT_GT(r.fx.ParticleCount(), 0u) << "plays again after a stop";
    // Clear removes the particles but does not end emission, so the effect stays alive with a
    // count of 0.
    r.fx.Clear();
    EXPECT_EQ(r.fx.ParticleCount(), 0u);
    EXPECT_TRUE(r.fx.IsAlive()) << "still emitting";
}

TEST(ParticleEffectTest, LoopingRestartsItsBursts) {
    struct Check {
        float Time;
        size_t Looping, Once;
    };
    // Cycles of 0.5 s with a burst of 5 at 0.1 s; each particle lives 0.2 s.
    const std::vector<Check> checks = {
        {0.05f, 0, 0}, {0.15f, 5, 5}, {0.4f, 0, 0}, {0.65f, 5, 0}, {0.9f, 0, 0}, {1.15f, 5, 0}, {5.65f, 5, 0},
    };
    Rig looping, once;
    for (Rig* r : {&looping, &once}) {
        r->emitter.Duration = 0.5f;
        // Comparing addresses makes only the first rig loop; the rest of the setup is shared.
        r->emitter.Looping = r == &looping;
        r->emitter.StartLifetime = 0.2f;
        r->emitter.Bursts = {{0.1f, 5}};
        r->fx.Play();
    }
    // In a cycle the burst is visible from 0.1 s to 0.3 s. 0.65 s is 0.15 s into the second cycle,
    // and 5.65 s is the same point after eleven full cycles, where a small error per cycle would
    // have added up enough to show.
    for (const Check& c : checks) {
        looping.RunTo(c.Time);
        once.RunTo(c.Time);
        EXPECT_EQ(looping.fx.ParticleCount(), c.Looping) << "looping at " << c.Time;
        EXPECT_EQ(once.fx.ParticleCount(), c.Once) << "once at " << c.Time;
    }
    EXPECT_TRUE(looping.fx.IsPlaying());
    EXPECT_FALSE(once.fx.IsAlive());

    // Turning looping off lets the current cycle finish and then stops.
    looping.fx.SetLooping(false);
    // The cycle under way began at 5.5 s and ends at 6.0 s. Had looping gone on, the effect would
    // still be emitting at 6.5 s.
    looping.RunTo(6.5f);
    EXPECT_FALSE(looping.fx.IsAlive());
}

TEST(ParticleEffectTest, StartDelayHoldsTheFirstBurst) {
    Rig r;
    r.emitter.StartDelay = 0.3f;
    r.emitter.Duration = 0.0f;
    r.emitter.Bursts = {{0.0f, 3}};
    r.fx.Play();
    r.RunTo(0.25f);
    EXPECT_EQ(r.fx.ParticleCount(), 0u);
    // Waiting out the delay counts as alive even with no particles; otherwise the effect could be
    // taken for finished before its first burst.
    EXPECT_TRUE(r.fx.IsAlive());
    r.RunTo(0.35f);
    EXPECT_EQ(r.fx.ParticleCount(), 3u) << "a burst of a zero-length effect fires once";
    r.RunTo(0.4f);
    EXPECT_EQ(r.fx.ParticleCount(), 3u);
}

TEST(ParticleEffectTest, GravityDampingAndSimulationSpace) {
    // Both spaces fly alike and differ only in the origin: after a second the world position is
    // (200, 35) and the local one (100, -15). The local one is relative to the object's position
    // but is not turned back by its rotation, or the flight to the right would not show in x.
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        Rig r;
        r.object.LocalPosition = {100, 50, 4};
        r.object.LocalRotation = Quat::Euler(0, 90, 0);  // sprays right
        r.emitter.Space = space;
        r.emitter.StartLifetime = 10.0f;
        r.emitter.Gravity = {0, -30};
        r.emitter.Bursts = {{0.0f, 1}};
        r.fx.Play();
        // The first step only brings the particle out; the 300 after it make one second of flight.
        // The tolerance of 0.5 on the position exceeds the 0.33 units flown in one step.
        r.fx.Simulate(kDt);
        for (int i = 0; i < 300; ++i) r.fx.Simulate(kDt);
        const Particle& p = r.fx.Particles(0).at(0);
        EXPECT_NEAR(p.Velocity.x, 100, 1e-3f);
        EXPECT_NEAR(p.Velocity.y, -30, 1e-2f);
        Vec2 travelled{100, -15};  // one second: v t and g t^2 / 2
        Vec2 expected = space == SimulationSpace::World ? Vec2{100, 50} + travelled : travelled;
        EXPECT_NEAR(p.Position.x, expected.x, 0.5f);
        EXPECT_NEAR(p.Position.y, expected.y, 0.5f);
    }
    Rig r;
    r.object.LocalRotation = Quat::Euler(0, 90, 0);
    r.emitter.Damping = 1.0f;
    r.emitter.StartLifetime = 10.0f;
    r.emitter.Bursts = {{0.0f, 1}};
    r.fx.Play();
    // One step to emit and 150 to slow down, which is 0.5 s: 100 * exp(-0.5) is about 60.7.
    for (int i = 0; i < 151; ++i) r.fx.Simulate(kDt);
    EXPECT_NEAR(r.fx.Particles(0).at(0).Velocity.x, 100 * std::exp(-0.5f), 1.0f);
}

TEST(ParticleEffectTest, CollectDrawsAQuadPerVisibleParticle) {
    Rig r;
    Camera camera;  // 924.44 x 520 units around the origin
    RectF viewport = camera.ViewportFor(1920, 1080);
    Vec2 ppu = camera.PixelsPerUnit(viewport);
    r.object.LocalPosition = {10, 20, 3};
    r.emitter.Space = SimulationSpace::Local;
    r.emitter.StartSpeed = 0;
    r.emitter.StartSize = 8;
    r.emitter.StartLifetime = 1.0f;
    r.emitter.SizeOverLifetime = Curve::Linear(1, 0);
    r.emitter.ColorOverLifetime = Gradient::Between(Color{1, 1, 1, 1}, Color{1, 0, 0, 0});
    r.emitter.Bursts = {{0.0f, 2}};
    r.fx.Play();
    r.RunTo(0.5f);
    DrawList list;
    r.fx.Collect(camera, viewport, list);
    ASSERT_EQ(list.Size(), 2u);
    const DrawItem& q = list.Items()[0];
    EXPECT_EQ(q.Tex, nullptr);
    EXPECT_EQ(q.Layer, kLayerWorld);
    EXPECT_FLOAT_EQ(q.Depth, 3.0f);
    Vec2 centre = camera.WorldToViewport({10, 20}, viewport);
    // The age is read from the particle instead of taken as 0.5, since the emitting step shifts it
    // slightly. Near half of its life the quad has shrunk from a half size of 4 to about 2, and
    // green and alpha have faded to about 0.5.
    float life = r.fx.Particles(0)[0].Age;  // lifetime 1
    float half = 4 * (1 - life);
    EXPECT_NEAR(q.V[0].Pos.x, centre.x - half * ppu.x, 1e-2f);
    EXPECT_NEAR(q.V[0].Pos.y, centre.y - half * ppu.y, 1e-2f) << "top-left corner: screen y is down";
    EXPECT_NEAR(q.V[2].Pos.x, centre.x + half * ppu.x, 1e-2f);
    EXPECT_NEAR(q.V[0].Col.g, 1 - life, 1e-4f);
    EXPECT_NEAR(q.V[0].Col.a, 1 - life, 1e-4f);

    // A local-space effect follows its object; out of view nothing is drawn.
    r.object.LocalPosition = {2000, 20, 3};
    // x = 2000 lies far beyond the view's half width of about 462. No step is run in between, so
    // the quads vanish through the object's move alone.
    list.Clear();
    r.fx.Collect(camera, viewport, list);
    EXPECT_TRUE(list.Empty());
    r.object.SetActive(false);
    // Moved back into view first, so that the empty list can only come from the object being
    // inactive.
    r.object.LocalPosition = {10, 20, 3};
    list.Clear();
    ParticleEffect::CollectAll(r.scene, camera, viewport, list);
    EXPECT_TRUE(list.Empty()) << "inactive objects draw nothing";
    r.object.SetActive(true);
    ParticleEffect::CollectAll(r.scene, camera, viewport, list);
    EXPECT_EQ(list.Size(), 2u);
}

TEST(ParticleEffectTest, SpinningSpritesAreDrawnUprightFromTurnedCopies) {
    Camera camera;
    RectF viewport = camera.ViewportFor(1920, 1080);
    Vec2 ppu = camera.PixelsPerUnit(viewport);
    auto tex = std::make_shared<Texture>(8, 8, Color::White());
    struct Case {
        FloatRange StartRotation;
        FloatRange Spin;
        bool Turned;
    };
    // A sprite that neither starts turned nor spins keeps its own texture; a start angle or a spin
    // alone is enough to switch to the turned copies.
    const Case cases[] = {{0.0f, 0.0f, false}, {{0.0f, 360.0f}, 0.0f, true}, {0.0f, {-30.0f, 30.0f}, true}};
    for (const Case& c : cases) {
        Rig r;
        r.emitter.SpriteRef = Sprite::FromTexture(tex);
        r.emitter.StartSpeed = 0;
        r.emitter.StartSize = 10;
        r.emitter.StartRotation = c.StartRotation;
        r.emitter.AngularVelocity = c.Spin;
        r.emitter.Bursts = {{0.0f, 3}};
        r.fx.Play();
        r.RunTo(0.1f);
        DrawList list;
        r.fx.Collect(camera, viewport, list);
        ASSERT_EQ(list.Size(), 3u);
        // The atlas is compared by address below, so this lookup has to return the same copies
        // that Collect used.
        const std::shared_ptr<TurnedSprite> turned = TurnedSprite::For(*r.emitter.SpriteRef);
        for (size_t i = 0; i < 3; ++i) {
            const DrawItem& q = list.Items()[i];
            const Particle& p = r.fx.Particles(0)[i];
            if (!c.Turned) {
                EXPECT_EQ(q.Tex, tex.get());
                continue;
            }
            EXPECT_EQ(q.Tex, turned->Atlas().get());
            // Upright, the copy's size, and the copy of the particle's angle.
            EXPECT_FLOAT_EQ(q.V[0].Pos.y, q.V[1].Pos.y);
            EXPECT_FLOAT_EQ(q.V[0].Pos.x, q.V[3].Pos.x);
            EXPECT_NEAR(q.V[1].Pos.x - q.V[0].Pos.x, 10 * turned->Scale() * ppu.x, 1e-2f);
            // Quads and particles are matched by index, so Collect must keep the particles' order.
            // The angle shows only in the texture coordinates, as the quad itself stays upright.
            const std::array<Vec2, 4> uvs = RegionUvs(*turned->Atlas(), turned->Frame(p.Rotation));
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_FLOAT_EQ(q.V[k].Uv.x, uvs[k].x);
                EXPECT_FLOAT_EQ(q.V[k].Uv.y, uvs[k].y);
            }
        }
    }
}

TEST(ParticleEffectTest, SameSeedSameParticles) {
    // Each call builds a new rig and sets the seed before Play. The ranges of spread and speed
    // give the seed something to decide, and the same seed must repeat the velocities exactly,
    // without a tolerance.
    auto velocities = [](uint32_t seed) {
        Rig r;
        r.fx.SetSeed(seed);
        r.object.LocalRotation = Quat::Euler(270, 0, 0);
        r.emitter.SpreadAngle = 40;
        r.emitter.StartSpeed = {50, 150};
        r.emitter.Bursts = {{0.0f, 20}};
        r.fx.Play();
        r.fx.Simulate(kDt);
        std::vector<Vec2> v;
        for (const Particle& p : r.fx.Particles(0)) v.push_back(p.Velocity);
        return v;
    };
    EXPECT_EQ(velocities(42), velocities(42));
    EXPECT_NE(velocities(42), velocities(43));
}

TEST(ParticleEffectTest, SceneUpdateStepsByTheStepDelta) {
    Rig r;
    r.emitter.StartLifetime = 10.0f;
    r.emitter.Bursts = {{0.0f, 1}};
    r.fx.PlayOnStart = true;
    ParticleEffect::SetStepDelta(0.01f);
    // The first update starts the effect and brings out the particle at age 0; ten more of 0.01 s
    // give 0.1.
    for (int i = 0; i < 11; ++i) r.scene.UpdateAll();
    // The step delta is static and so shared by all effects. It is put back before the ASSERT,
    // which could leave the test early and pass 0.01 on to later ones.
    ParticleEffect::SetStepDelta(1.0f / 300.0f);
    ASSERT_EQ(r.fx.ParticleCount(), 1u);
    EXPECT_NEAR(r.fx.Particles(0)[0].Age, 0.1f, 1e-4f);
}

TEST(ParticleEffectTest, CurvesAndGradientsInterpolate) {
    Curve c{{{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}}};
    // Times outside the keys take the nearest end value, and between keys the value runs straight:
    // 0.25 is halfway from 0 to 2, and 0.75 halfway from 2 to 1.
    const std::vector<std::pair<float, float>> points = {{-1, 0},   {0, 0},        {0.25f, 1},
                                                         {0.5f, 2}, {0.75f, 1.5f}, {2, 1}};
    for (auto [t, v] : points) EXPECT_FLOAT_EQ(c.Evaluate(t), v) << t;
    Gradient g = Gradient::Between(Color{0, 0, 0, 0}, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(g.Evaluate(0.25f).r, 0.25f);
    // A gradient without keys must still give an opaque colour.
    EXPECT_FLOAT_EQ(Gradient{{}}.Evaluate(0.5f).a, 1.0f);
}

}  // namespace
}  // namespace sortie::engine
