#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/Mixer.h"

namespace sortie::engine {
namespace {

constexpr int kRate = 44100;

std::shared_ptr<const SoundClip> Sine(double hz, float amplitude, double seconds) {
    auto c = std::make_shared<SoundClip>();
    c->SampleRate = kRate;
    c->Samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < c->Samples.size(); ++i) {
        c->Samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / kRate));
    }
    return c;
}

std::vector<float> MixFor(Mixer& m, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Mix(out.data(), frames);
    return out;
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

TEST(MasterLimiter, ManyLoudVoicesStayBoundedWithoutFlattening) {
    Mixer m(kRate);
    // Forty blasts at once: summed straight, most samples would sit far past full scale.
    PlayParams loud;
    for (int i = 0; i < 40; ++i) {
        loud.Pan = static_cast<float>(i % 5) * 0.4f - 0.8f;
        m.Play(Sine(60.0 + 37.0 * i, 0.9f, 2.0), loud);
    }
    const std::vector<float> out = MixFor(m, kRate);
    for (float x : out) ASSERT_LE(std::fabs(x), 1.0f);
    // The level is pulled down rather than the waves squared off: only the peaks that outrun
    // the attack pass the ceiling into the soft clip, and hardly any come near full scale.
    auto share = [&out](float above) {
        const auto n =
            std::count_if(out.begin(), out.end(), [above](float x) { return std::fabs(x) > above; });
        return static_cast<double>(n) / static_cast<double>(out.size());
    };
    EXPECT_LT(share(MasterLimiter::kCeiling), 0.04);
    EXPECT_LT(share(0.95f), 0.005);
    EXPECT_GT(Peak(out), 0.6f);
}

TEST(MasterLimiter, AQuietVoicePassesUntouchedAndRecoversAfterABlast) {
    const auto quiet = Sine(440.0, 0.3f, 4.0);
    Mixer reference(kRate);
    Mixer m(kRate);
    PlayParams loop;
    loop.Loop = true;
    reference.Play(quiet, loop);
    m.Play(quiet, loop);
    // Alone, the quiet voice comes out sample for sample as it would with no limiter at all.
    const std::vector<float> alone = MixFor(m, 8192);
    EXPECT_EQ(alone, MixFor(reference, 8192));
    EXPECT_NEAR(Peak(std::vector<float>(alone.begin() + 2048, alone.end())), 0.3f, 0.01f);

    PlayParams blast;
    blast.Volume = 4.0f;
    m.Play(Sine(80.0, 0.9f, 0.2), blast);
    MixFor(reference, static_cast<int>(0.2 * kRate));
    EXPECT_LE(Peak(MixFor(m, static_cast<int>(0.2 * kRate))), 1.0f);
    // Held down just after the blast, back to full level within a couple of seconds.
    EXPECT_LT(Peak(MixFor(m, 2048)), 0.25f);
    MixFor(reference, 2048);
    MixFor(m, 2 * kRate);
    MixFor(reference, 2 * kRate);
    const std::vector<float> after = MixFor(m, 4096);
    const std::vector<float> expected = MixFor(reference, 4096);
    for (size_t i = 0; i < after.size(); ++i) ASSERT_NEAR(after[i], expected[i], 0.003f);
}

TEST(MasterLimiter, BrokenSamplesDoNotHoldTheGainDown) {
    MasterLimiter limiter;
    std::vector<float> block = {std::numeric_limits<float>::infinity(),
                                0.1f,
                                std::numeric_limits<float>::quiet_NaN(),
                                0.1f,
                                0.2f,
                                -0.2f};
    limiter.Process(block.data(), 3, kRate);
    EXPECT_EQ(limiter.Gain(), 1.0f);
    EXPECT_EQ(block[1], 0.1f);
    EXPECT_EQ(block[4], 0.2f);
    EXPECT_EQ(block[5], -0.2f);
    // Through the mixer a broken sample comes out as silence, never as a broken value.
    auto broken = std::make_shared<SoundClip>();
    broken->Samples = {0.2f, std::numeric_limits<float>::infinity(), 0.2f, 0.2f};
    Mixer m(kRate);
    m.Play(broken);
    for (float x : MixFor(m, 4)) EXPECT_TRUE(std::isfinite(x) && std::fabs(x) <= 1.0f);
}

}  // namespace
}  // namespace sortie::engine
