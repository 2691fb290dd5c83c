/*
 * Checks the small random changes of pitch and volume that keep repeated sounds from being
 * identical. The first two tests call Apply directly on play parameters and look at range,
 * spacing, repeatability and the case of no variation. The last plays the game's clips through a
 * mixer, where a clip that carries a variation has it applied on Play, and reads pitch and volume
 * back from the voice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/audio/SoundVariation.h"
#include "engine/audio/Mixer.h"
#include "game/core/GameCore.h"

namespace sortie {
namespace {

using engine::Mixer;
using engine::PlayParams;

TEST(SoundVariation, ConsecutivePlaysDifferAndStayInBounds) {
    struct Case {
        float pitch;
        float volume;
        // The volume the caller asks for. Variation may only lower it, while pitch moves both ways
        // around the requested value.
        float askedVolume;
    };
    for (const Case& c : {Case{0.06f, 0.25f, 1.0f}, Case{0.02f, 0.1f, 0.5f}, Case{0.3f, 0.0f, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " volume " << c.volume);
        SoundVariation variation(7, c.pitch, c.volume);
        PlayParams last;
        // Both start outside anything reachable, since the widest case gives pitches from 1.05 to
        // 1.95, so the first play sets them.
        float lowPitch = 10.0f;
        float highPitch = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            PlayParams p;
            p.Volume = c.askedVolume;
            // A base other than 1 shows that the variation scales the requested pitch instead of
            // replacing it.
            p.Pitch = 1.5f;
            variation.Apply(p);
            EXPECT_GE(p.Pitch, 1.5f * (1.0f - c.pitch));
            EXPECT_LE(p.Pitch, 1.5f * (1.0f + c.pitch));
            EXPECT_GE(p.Volume, c.askedVolume * (1.0f - c.volume) - 1e-6f);
            EXPECT_LE(p.Volume, c.askedVolume);
            // The first play has no predecessor. For a pitch variation of 0.06 the range is 1.41
            // to 1.59, 0.18 wide, so neighbours must be 0.0225 apart.
            if (i > 0) {
                // Never the same pitch twice running: at least an eighth of the range apart.
                EXPECT_GE(std::fabs(p.Pitch - last.Pitch), 1.5f * c.pitch / 4.0f - 1e-5f);
                // Volume varies to one side only, so its range is half as wide for the same
                // figure: 0.25 at full volume asks for steps of 0.03125.
                if (c.volume > 0.0f) {
                    EXPECT_GE(std::fabs(p.Volume - last.Volume), c.askedVolume * c.volume / 8.0f - 1e-5f);
                }
            }
            lowPitch = std::min(lowPitch, p.Pitch);
            highPitch = std::max(highPitch, p.Pitch);
            last = p;
        }
        // The whole range gets used, not one corner of it.
        EXPECT_LT(lowPitch, 1.5f * (1.0f - 0.8f * c.pitch));
        // For a variation of 0.06, some play must exceed 1.572 and some must fall below 1.428, out
        // of limits of 1.59 and 1.41.
        EXPECT_GT(highPitch, 1.5f * (1.0f + 0.8f * c.pitch));
    }
}

TEST(SoundVariation, SameSeedSameSequenceAndNoVariationLeavesThePlayAlone) {
    SoundVariation a(42, 0.05f, 0.2f);
    SoundVariation b(42, 0.05f, 0.2f);
    // With both ranges zero, Apply must hand back exactly the values it was given, so the checks
    // use EXPECT_EQ without a tolerance.
    SoundVariation none(42, 0.0f, 0.0f);
    for (int i = 0; i < 50; ++i) {
        PlayParams pa;
        PlayParams pb;
        PlayParams pn;
        pn.Volume = 0.7f;
        a.Apply(pa);
        b.Apply(pb);
        none.Apply(pn);
        EXPECT_EQ(pa.Pitch, pb.Pitch);
        EXPECT_EQ(pa.Volume, pb.Volume);
        EXPECT_EQ(pn.Pitch, 1.0f);
        EXPECT_EQ(pn.Volume, 0.7f);
    }
}

// The repeated sounds vary through the mixer, and the interface clicks do not; the game's own
// generator is never touched, so levels and replays come out the same with or without sound.
TEST(SoundVariation, GameSoundsVaryThroughTheMixerWithoutTouchingTheGamesGenerator) {
    const GameSounds sounds(44100);
    Mixer mixer(44100, 64);
    // Both generators start from the same seed. If playing a sound drew even one number from the
    // game's generator, the two Next calls after the loop would be out of step.
    GameCore::Rand = Random(2024);
    Random untouched(2024);
    for (const GameSounds::Clip& clip :
         {sounds.MgFire, sounds.Fire30mmSound, sounds.BombHit, sounds.BombDestroyed}) {
        ASSERT_TRUE(clip->Variation);
        float lastPitch = 0.0f;
        for (int i = 0; i < 6; ++i) {
            // Nothing is mixed in this test: the voice's pitch and volume are already set when
            // Play returns.
            const engine::VoiceId id = mixer.Play(clip);
            ASSERT_TRUE(id.Valid());
            const float pitch = mixer.Pitch(id);
            EXPECT_NE(pitch, lastPitch);
            EXPECT_NEAR(pitch, 1.0f, 0.08f);
            EXPECT_LE(mixer.Volume(id), 1.0f);
            EXPECT_GE(mixer.Volume(id), 0.7f);
            lastPitch = pitch;
        }
        // Ends the six voices before the next clip gets its turn.
        mixer.StopAll();
    }
    EXPECT_EQ(GameCore::Rand.Next(), untouched.Next());
    for (const GameSounds::Clip& clip : {sounds.Click, sounds.Blip, sounds.EngineNote}) {
        EXPECT_FALSE(clip->Variation);
        const engine::VoiceId id = mixer.Play(clip);
        EXPECT_EQ(mixer.Pitch(id), 1.0f);
        EXPECT_EQ(mixer.Volume(id), 1.0f);
    }
}

}  // namespace
}  // namespace sortie
