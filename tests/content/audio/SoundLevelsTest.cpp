#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundLevels.h"
#include "engine/audio/Mixer.h"

namespace sortie {
namespace {

constexpr int kRate = 44100;

engine::SoundClip Clip(int channels, std::vector<float> samples) {
    engine::SoundClip c;
    c.SampleRate = kRate;
    c.Channels = channels;
    c.Samples = std::move(samples);
    return c;
}

std::vector<float> Sine(float amplitude, double seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * 500.0 * i / kRate));
    return s;
}

TEST(SoundLevels, MeasuresPeakWholeAndLoudestLevel) {
    const SoundLevels sine = SoundLevels::Measure(Clip(1, Sine(0.5f, 1.0)));
    EXPECT_NEAR(sine.Peak, 0.5f, 1e-4f);
    EXPECT_NEAR(sine.Rms, 0.5f / std::numbers::sqrt2_v<float>, 1e-3f);
    EXPECT_NEAR(sine.LoudestRms, sine.Rms, 1e-3f);

    // A short burst in a long silence: quiet over the whole clip, loud while it sounds.
    std::vector<float> burst(2 * kRate, 0.0f);
    const std::vector<float> tone = Sine(0.8f, 0.1);
    std::copy(tone.begin(), tone.end(), burst.begin() + kRate);
    const SoundLevels b = SoundLevels::Measure(Clip(1, burst));
    EXPECT_NEAR(b.Peak, 0.8f, 1e-3f);
    EXPECT_NEAR(b.Rms, 0.8f / std::numbers::sqrt2_v<float> * std::sqrt(0.05f), 2e-3f);
    EXPECT_NEAR(b.LoudestRms, 0.8f / std::numbers::sqrt2_v<float>, 2e-3f);

    // Stereo levels are over both sides: one silent side halves the energy.
    std::vector<float> oneSide;
    for (float x : Sine(0.5f, 0.5)) {
        oneSide.push_back(x);
        oneSide.push_back(0.0f);
    }
    const SoundLevels st = SoundLevels::Measure(Clip(2, oneSide));
    EXPECT_NEAR(st.Peak, 0.5f, 1e-4f);
    EXPECT_NEAR(st.Rms, 0.25f, 1e-3f);

    const SoundLevels empty = SoundLevels::Measure(Clip(1, {}));
    EXPECT_EQ(empty.Peak, 0.0f);
    EXPECT_EQ(empty.Rms, 0.0f);
    EXPECT_EQ(SoundLevels::Decibels(0.0f), -120.0f);
    EXPECT_NEAR(SoundLevels::Decibels(0.5f), -6.02f, 0.01f);
}

// How loud a sound seems while it sounds, in decibels.
float Loudness(const GameSounds::Clip& clip) {
    return SoundLevels::Decibels(SoundLevels::Measure(*clip).LoudestRms);
}

TEST(SoundLevels, ExplosionsLeadGunsSitUnderTheMusicAndTheInterfaceIsSoft) {
    const GameSounds s(kRate);
    GameMusic music(kRate);
    float quietestMusic = 0.0f;
    float loudestMusic = -120.0f;
    for (int i = 0; i < GameMusic::kTrackCount; ++i) {
        const float l = Loudness(music.Sound(static_cast<MusicTrack>(i)));
        quietestMusic = std::min(quietestMusic, l);
        loudestMusic = std::max(loudestMusic, l);
    }
    struct Group {
        const char* name;
        std::vector<GameSounds::Clip> clips;
    };
    const Group blasts{"blasts", {s.BombHit, s.BombDestroyed, s.NukeSound, s.PlaneExplosion}};
    const Group guns{"guns", {s.MgFire, s.Fire30mmSound}};
    const Group rest{"pickups and jingles",
                     {s.PowerupPickup, s.MissileClip, s.PlaneHitWater, s.Stars1, s.Stars2, s.Stars3,
                      s.LevelUpSound, s.BuySound}};
    const Group ui{"interface", {s.Click, s.Blip}};
    auto loudest = [](const Group& g) {
        float l = -120.0f;
        for (const auto& c : g.clips) l = std::max(l, Loudness(c));
        return l;
    };
    auto quietest = [](const Group& g) {
        float l = 0.0f;
        for (const auto& c : g.clips) l = std::min(l, Loudness(c));
        return l;
    };
    // Every blast is louder than anything else the game plays, music included.
    EXPECT_GT(quietest(blasts), loudest(guns) + 3.0f);
    EXPECT_GT(quietest(blasts), loudest(rest));
    EXPECT_GT(quietest(blasts), loudestMusic + 3.0f);
    EXPECT_LT(loudest(guns), quietest(blasts));
    // Clicks and blips sit under the jingles and well under the music.
    EXPECT_LT(loudest(ui), quietest(rest));
    EXPECT_LT(loudest(ui), quietestMusic - 4.0f);
    // The machine gun fires about 47 rounds a second for as long as the trigger is held: the
    // stream of shots, varied as the game plays them, stays under the quietest track.
    engine::Mixer mixer(kRate);
    std::vector<float> stream;
    const int gap = kRate / 47;
    for (int shot = 0; shot < 47; ++shot) {
        mixer.Play(s.MgFire);
        std::vector<float> block(2 * static_cast<size_t>(gap));
        mixer.Mix(block.data(), gap);
        stream.insert(stream.end(), block.begin(), block.end());
    }
    engine::SoundClip burst;
    burst.SampleRate = kRate;
    burst.Channels = 2;
    burst.Samples = std::move(stream);
    float quietestMusicRms = 0.0f;
    for (int i = 0; i < GameMusic::kTrackCount; ++i) {
        quietestMusicRms = std::min(
            quietestMusicRms,
            SoundLevels::Decibels(SoundLevels::Measure(*music.Sound(static_cast<MusicTrack>(i))).Rms));
    }
    EXPECT_LT(SoundLevels::Decibels(SoundLevels::Measure(burst).Rms), quietestMusicRms);
    // Music leaves headroom: no track peaks above -4 dB of full scale.
    for (int i = 0; i < GameMusic::kTrackCount; ++i)
        EXPECT_LT(SoundLevels::Decibels(SoundLevels::Measure(*music.Sound(static_cast<MusicTrack>(i))).Peak),
                  -4.0f);
}

}  // namespace
}  // namespace sortie
