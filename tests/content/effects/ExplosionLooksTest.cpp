// How each explosion reads on screen: its size, colour, length and particle cost, measured by
// running the real templates, so that a 30 mm round, a bomb and the nuke are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "content/effects/EffectParts.h"
#include "content/effects/EffectTemplates.h"
#include "engine/math/Quat.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sortie {
namespace {

using engine::Color;
using engine::ParticleEffect;
using engine::SimulationSpace;

constexpr float kStep = 1.0f / 300.0f;

struct Look {
    float Extent = 0.0f;      // reach of the particles' edges from the centre (the 90th percentile
                              // at the widest moment), world units: a few stray sparks do not count
    float Seconds = 0.0f;     // until the last particle of every part is gone
    size_t Peak = 0;          // most particles alive at once, every part together
    Color Mean;               // opacity-weighted colour of the moving particles a tenth of a second in
    float FirstFlash = 0.0f;  // brightness x opacity of the brightest still glow on the first step
};

float Brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

Look Measure(ExplosionType type) {
    static const EffectTemplates templates;
    engine::Scene scene;
    engine::SceneObject& obj = scene.Instantiate(templates.Explosion(type));
    // Ground and water bursts are shown pointing up, as the game shows them.
    const bool pointsUp = type == ExplosionType::Dirt || type == ExplosionType::DirtSand ||
                          type == ExplosionType::Water || type == ExplosionType::Tank ||
                          type == ExplosionType::SmallDirt || type == ExplosionType::MM30 ||
                          type == ExplosionType::Debris;
    if (pointsUp)
        obj.LocalRotation = engine::Quat::Euler({270.0f, 0.0f, 0.0f});
    const std::vector<ParticleEffect*> effects = obj.GetComponentsInChildren<ParticleEffect>(true);
    for (ParticleEffect* e : effects) e->Play();
    Look look;
    for (int step = 0; step < 300 * 12; ++step) {
        bool alive = false;
        size_t count = 0;
        float r = 0.0f, g = 0.0f, b = 0.0f, weight = 0.0f;
        std::vector<float> reach;
        for (ParticleEffect* e : effects) {
            e->Simulate(kStep);
            alive = alive || e->IsAlive();
            count += e->ParticleCount();
            for (size_t k = 0; k < e->Emitters.size(); ++k) {
                const engine::ParticleEmitter& em = e->Emitters[k];
                for (const engine::Particle& p : e->Particles(k)) {
                    const float life = p.Age / p.Lifetime;
                    const Color c = p.Start * em.ColorOverLifetime.Evaluate(life);
                    if (em.Space == SimulationSpace::Local) {
                        if (step == 0)
                            look.FirstFlash = std::max(look.FirstFlash, Brightness(c) * c.a);
                        continue;  // flashes and rings glow in place; they do not carry the blast
                    }
                    const float half = 0.5f * p.Size * em.SizeOverLifetime.Evaluate(life);
                    // Sparks are specks: the fire, smoke and dust give the blast its size.
                    if (em.Order != effects::kSparkOrder)
                        reach.push_back(std::hypot(p.Position.x, p.Position.y) + half);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    weight += c.a;
                }
            }
        }
        look.Peak = std::max(look.Peak, count);
        if (!reach.empty()) {
            const auto at = reach.begin() + static_cast<long>(reach.size() * 9 / 10);
            std::nth_element(reach.begin(), at, reach.end());
            look.Extent = std::max(look.Extent, *at);
        }
        if (step == 30 && weight > 0.0f)
            look.Mean = Color(r / weight, g / weight, b / weight);
        if (!alive) {
            look.Seconds = static_cast<float>(step + 1) * kStep;
            return look;
        }
    }
    look.Seconds = 12.0f;
    return look;
}

const std::map<ExplosionType, Look>& Looks() {
    static const std::map<ExplosionType, Look> looks = [] {
        std::map<ExplosionType, Look> m;
        // Every copy of an effect draws its own particles: sizes are averaged over a few copies,
        // lengths and counts are the largest of them.
        constexpr int kCopies = 4;
        for (int i = 0; i < static_cast<int>(ExplosionType::Count); ++i) {
            const auto type = static_cast<ExplosionType>(i);
            Look look = Measure(type);
            float extent = look.Extent;
            for (int copy = 1; copy < kCopies; ++copy) {
                const Look other = Measure(type);
                extent += other.Extent;
                look.Seconds = std::max(look.Seconds, other.Seconds);
                look.Peak = std::max(look.Peak, other.Peak);
            }
            look.Extent = extent / kCopies;
            m[type] = look;
        }
        return m;
    }();
    return looks;
}

TEST(ExplosionLooks, SizeGrowsFromAGunHitToTheNuke) {
    // Each blast reaches clearly farther than the one before it.
    const ExplosionType ladder[] = {ExplosionType::MM30, ExplosionType::Rocket, ExplosionType::Normal,
                                    ExplosionType::Big, ExplosionType::Nuke};
    for (size_t i = 1; i < std::size(ladder); ++i) {
        const Look& smaller = Looks().at(ladder[i - 1]);
        const Look& larger = Looks().at(ladder[i]);
        EXPECT_GT(larger.Extent, 1.15f * smaller.Extent)
            << ToString(ladder[i]) << " against " << ToString(ladder[i - 1]);
    }
    // Machine-gun hits, in the dirt or on metal, are the smallest of all.
    EXPECT_LT(Looks().at(ExplosionType::SmallDirt).Extent, Looks().at(ExplosionType::MM30).Extent);
    EXPECT_LT(Looks().at(ExplosionType::Small).Extent, Looks().at(ExplosionType::MM30).Extent);
    // The nuke's mushroom towers over the view's half height.
    EXPECT_GT(Looks().at(ExplosionType::Nuke).Extent, 300.0f);
}

TEST(ExplosionLooks, ColourAndLengthTellWhatHappened) {
    const Look& mm30 = Looks().at(ExplosionType::MM30);
    const Look& bomb = Looks().at(ExplosionType::Normal);
    const Look& big = Looks().at(ExplosionType::Big);
    const Look& water = Looks().at(ExplosionType::Water);
    const Look& napalm = Looks().at(ExplosionType::Napalm);
    const Look& nuke = Looks().at(ExplosionType::Nuke);
    // A cannon round: a bright wink that is over within a second.
    EXPECT_GT(mm30.FirstFlash, 0.8f);
    EXPECT_LT(mm30.Seconds, 1.0f);
    // Bombs burn orange: red over green over blue, clearly.
    for (const Look* l : {&bomb, &big}) {
        EXPECT_GT(l->Mean.r, l->Mean.g + 0.1f);
        EXPECT_GT(l->Mean.g, l->Mean.b + 0.1f);
    }
    // Water throws white spray: bright and not warm.
    EXPECT_GT(Brightness(water.Mean), 0.85f);
    EXPECT_GE(water.Mean.b, water.Mean.r);
    // Napalm keeps burning long after a bomb has faded.
    EXPECT_GT(napalm.Seconds, 5.0f);
    EXPECT_GT(napalm.Seconds, 2.0f * bomb.Seconds);
    // The nuke opens with a white flash, and its cloud outlasts every other blast (napalm is a
    // fire, not a blast).
    EXPECT_GT(nuke.FirstFlash, 0.95f);
    for (const auto& [type, look] : Looks()) {
        if (type != ExplosionType::Nuke && type != ExplosionType::Napalm) {
            EXPECT_LT(look.Seconds, nuke.Seconds) << ToString(type);
        }
    }
}

TEST(ExplosionLooks, ParticleCountsStayCheap) {
    // Everything alive at once across an effect's parts; the nuke is allowed the most.
    for (const auto& [type, look] : Looks()) {
        EXPECT_GT(look.Peak, 0u) << ToString(type);
        EXPECT_LE(look.Peak, type == ExplosionType::Nuke ? 200u : 120u) << ToString(type);
        EXPECT_LE(look.Peak, Looks().at(ExplosionType::Nuke).Peak) << ToString(type);
    }
    EXPECT_LT(Looks().at(ExplosionType::MM30).Peak, 40u);
    EXPECT_LT(Looks().at(ExplosionType::SmallDirt).Peak, 15u);
}

}  // namespace
}  // namespace sortie
