/*
 * Plays generated clips through an audio mixer and measures the stereo samples that come out. The
 * helpers at the top build clips whose output can be predicted, pull blocks from the mixer, and
 * reduce the result to a length, a frequency or a largest jump. Play returns an id made of a slot
 * and a generation, and later calls use it to steer the voice. Gain changes glide in while blocks
 * are mixed, so the tests usually mix a block after a change before they measure. The last test
 * calls the mixer from two threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"

using sortie::engine::Bus;
using sortie::engine::Mixer;
using sortie::engine::PlayParams;
using sortie::engine::SoundClip;
using sortie::engine::VoiceId;

namespace {

// The phase is in radians and shifts the start of the wave, so a clip can begin away from zero.
std::shared_ptr<const SoundClip> Sine(double hz, int rate, size_t frames, float amplitude = 0.5f,
                                      double phase = 0.0) {
    auto c = std::make_shared<SoundClip>();
    c->SampleRate = rate;
    c->Samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        c->Samples[i] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate + phase));
    }
    return c;
}

// A level signal makes each output sample equal to the gain times the value, so gains can be read
// directly from the output.
std::shared_ptr<const SoundClip> Constant(float value, size_t frames = 4410, int rate = 44100) {
    auto c = std::make_shared<SoundClip>();
    c->SampleRate = rate;
    c->Samples.assign(frames, value);
    return c;
}

// Each sample value gives away its own index, value = 0.5 * i / frames, so the output shows which
// part of the clip is playing.
std::shared_ptr<const SoundClip> Ramp(size_t frames) {
    auto c = std::make_shared<SoundClip>();
    c->Samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        c->Samples[i] = 0.5f * static_cast<float>(i) / static_cast<float>(frames);
    }
    return c;
}

// Mixes `frames` frames in blocks, returning the interleaved output.
std::vector<float> MixFor(Mixer& m, size_t frames, int block = 512) {
    std::vector<float> out(2 * frames);
    for (size_t done = 0; done < frames;) {
        // The last block is shortened to what is left, so exactly the requested number of frames
        // is mixed and positions can be checked exactly.
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), frames - done));
        m.Mix(out.data() + 2 * done, n);
        done += static_cast<size_t>(n);
    }
    return out;
}

// Takes one side out of interleaved stereo: 0 is left and 1 is right.
std::vector<float> Channel(const std::vector<float>& stereo, int ch) {
    std::vector<float> out(stereo.size() / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = stereo[2 * i + static_cast<size_t>(ch)];
    }
    return out;
}

// Counts only the crossings from negative to non-negative, which come once per period, so the rate
// equals the frequency in Hz.
double RisingCrossingsPerSecond(const std::vector<float>& s, size_t from, size_t to, int rate) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    }
    return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

// Searches from the end for the last sample that is not zero. Zeros inside the sound, such as the
// zero crossings of a sine, therefore do not shorten the result.
size_t SoundingFrames(const std::vector<float>& mono) {
    for (size_t i = mono.size(); i > 0; --i) {
        if (mono[i - 1] != 0.0f) {
            return i;
        }
    }
    return 0;
}

// The largest difference between neighbouring samples. A click or a break shows up as a value far
// above the slope of the signal itself.
float MaxStep(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0.0f;
    for (size_t i = from + 1; i < to; ++i) {
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    }
    return m;
}

}  // namespace

// Each clip lasts one second at its own rate, so it should sound for 1 / pitch seconds at 441 *
// pitch Hz. The clip rate and the output rate must cancel out: a 22050 Hz clip at pitch 2 on a
// 48000 Hz mixer lasts 0.5 s and sounds at 882 Hz.
TEST(Mixer, PitchAndClipRateSetLengthAndFrequency) {
    struct Case {
        float pitch;
        int clipRate;
        int outRate;
        double seconds;
        double hz;
    };
    const Case cases[] = {
        {1.0f, 44100, 44100, 1.0, 441.0}, {2.0f, 44100, 44100, 0.5, 882.0}, {0.5f, 44100, 44100, 2.0, 220.5},
        {1.0f, 22050, 44100, 1.0, 441.0}, {1.0f, 44100, 48000, 1.0, 441.0}, {2.0f, 22050, 48000, 0.5, 882.0},
        {0.5f, 48000, 44100, 2.0, 220.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << c.pitch << " clip " << c.clipRate << " out " << c.outRate);
        Mixer m(c.outRate);
        PlayParams p;
        p.Pitch = c.pitch;
        const VoiceId id = m.Play(Sine(441.0, c.clipRate, static_cast<size_t>(c.clipRate)), p);
        ASSERT_TRUE(id.Valid());
        // Three seconds outlast the longest case of two seconds, so each voice runs to its end.
        const auto left = Channel(MixFor(m, static_cast<size_t>(3 * c.outRate)), 0);
        EXPECT_NEAR(SoundingFrames(left) / static_cast<double>(c.outRate), c.seconds, 0.002);
        // The frequency is measured over the first half of the sound only, since the silence after
        // it would lower the count. Each case then has about 220 crossings, so being off by one
        // stays within the 1% allowed.
        const size_t half = static_cast<size_t>(c.seconds * c.outRate / 2);
        EXPECT_NEAR(RisingCrossingsPerSecond(left, 0, half, c.outRate), c.hz, c.hz * 0.01);
        EXPECT_FALSE(m.IsAlive(id));
    }
}

TEST(Mixer, LoopRunsOnWithoutASeam) {
    // 44 whole periods of 441 Hz: a correct wrap is as smooth as the sine itself. The phase
    // keeps the first sample off zero, so a wrap that fades to silence shows.
    const auto clip = Sine(441.0, 44100, 4400, 0.5f, 1.0);
    for (float pitch : {1.0f, 1.5f, 0.75f, 3.3f}) {
        SCOPED_TRACE(pitch);
        Mixer m(44100);
        PlayParams p;
        p.Loop = true;
        p.Pitch = pitch;
        const VoiceId id = m.Play(clip, p);
        const auto left = Channel(MixFor(m, 5 * 4400), 0);
        // The steepest step of a sine is amplitude * 2 * pi * f / rate, about 0.031 at pitch 1.
        // The clip starts at 0.5 * sin(1), about 0.42, so a wrap that dropped to silence would
        // exceed this limit many times over.
        const float ideal = 0.5f * static_cast<float>(2.0 * std::numbers::pi * 441.0 * pitch / 44100.0);
        EXPECT_LE(MaxStep(left, 0, left.size()), ideal * 1.02f);
        EXPECT_NEAR(RisingCrossingsPerSecond(left, 0, left.size(), 44100), 441.0 * pitch,
                    441.0 * pitch * 0.01);
        EXPECT_TRUE(m.IsPlaying(id));
        // Turning the loop off lets the current pass play to its end. Even at pitch 0.75 a pass
        // takes at most 5867 frames, well within the 17600 mixed next.
        m.SetLoop(id, false);
        MixFor(m, 4 * 4400);
        EXPECT_FALSE(m.IsAlive(id));
    }
}

TEST(Mixer, PauseHoldsThePositionAndResumeContinues) {
    Mixer m(44100);
    const VoiceId id = m.Play(Ramp(20000));
    MixFor(m, 1000);
    // At pitch 1 with equal rates the position advances by one clip frame per output frame.
    EXPECT_DOUBLE_EQ(m.Position(id), 1000.0);
    m.Pause(id);
    EXPECT_TRUE(m.IsPaused(id));
    EXPECT_FALSE(m.IsPlaying(id));
    MixFor(m, 512);  // the pause glides out over a few milliseconds
    const double held = m.Position(id);
    // The clip keeps moving while the pause glides out, so the position passes 1000. It must stop
    // before the block is over, because the glide is shorter than 512 frames.
    EXPECT_GT(held, 1000.0);
    EXPECT_LT(held, 1000.0 + 512.0);
    const auto silent = MixFor(m, 5000);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; }));
    EXPECT_DOUBLE_EQ(m.Position(id), held);
    m.Resume(id);
    EXPECT_TRUE(m.IsPlaying(id));
    const auto out = Channel(MixFor(m, 2000), 0);
    // The position counts from the first frame after the resume, so the glide in costs no part of
    // the clip.
    EXPECT_DOUBLE_EQ(m.Position(id), held + 2000.0);
    // Past the glide in, the output is the ramp right where it was left.
    EXPECT_NEAR(out[1000], 0.5f * static_cast<float>(held + 1000.0) / 20000.0f, 1e-5f);
}

// A voice is scaled by its own bus and by Master, and by no other bus. With a clip at 0.25, Master
// at 0.2 brings an effect to 0.05, while muting Effects leaves music at 0.25. A volume of 7 is
// limited to 1, and a voice played directly on Master ignores the Effects bus.
TEST(Mixer, BusVolumesAndMutesScaleOnlyTheirVoices) {
    struct Case {
        Bus voiceBus;
        Bus changed;
        float volume;
        bool mute;
        float expected;
    };
    const Case cases[] = {
        {Bus::Effects, Bus::Effects, 1.0f, true, 0.0f}, {Bus::Music, Bus::Music, 1.0f, true, 0.0f},
        {Bus::Effects, Bus::Master, 1.0f, true, 0.0f},  {Bus::Music, Bus::Master, 1.0f, true, 0.0f},
        {Bus::Music, Bus::Effects, 1.0f, true, 0.25f},  {Bus::Effects, Bus::Music, 1.0f, true, 0.25f},
        {Bus::Music, Bus::Music, 0.5f, false, 0.125f},  {Bus::Effects, Bus::Master, 0.2f, false, 0.05f},
        {Bus::Master, Bus::Effects, 0.0f, true, 0.25f}, {Bus::Effects, Bus::Effects, 7.0f, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "voice bus " << static_cast<int>(c.voiceBus) << " changed "
                                        << static_cast<int>(c.changed));
        Mixer m(44100);
        PlayParams p;
        p.Loop = true;
        p.Target = c.voiceBus;
        m.Play(Constant(0.25f), p);
        MixFor(m, 512);
        m.SetBusVolume(c.changed, c.volume);
        m.SetBusMuted(c.changed, c.mute);
        // This block absorbs the glide to the new gain, so the next one can be checked sample by
        // sample on both sides.
        MixFor(m, 512);
        const auto out = MixFor(m, 512);
        for (float s : out) {
            ASSERT_NEAR(s, c.expected, 1e-6f);
        }
        // Undoing the change must bring back the full level, which shows that a muted voice goes
        // on living and looping.
        m.SetBusMuted(c.changed, false);
        m.SetBusVolume(c.changed, 1.0f);
        MixFor(m, 512);
        EXPECT_NEAR(MixFor(m, 16).back(), 0.25f, 1e-6f);
    }
}

// Pan only lowers the side it moves away from: in the centre both sides are at full volume. Volume
// 0.5 with pan 0.5 gives 0.2 * 0.5 = 0.1 on the right and half of that, 0.05, on the left. A
// voice's volume may exceed 1, as the last row shows with 0.4.
TEST(Mixer, VolumeAndPanSetTheSides) {
    struct Case {
        float volume;
        float pan;
        float left;
        float right;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 0.2f, 0.2f},  {1.0f, -1.0f, 0.2f, 0.0f},  {1.0f, 1.0f, 0.0f, 0.2f},
        {0.5f, 0.5f, 0.05f, 0.1f}, {2.0f, -0.25f, 0.4f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        Mixer m(44100);
        PlayParams p;
        p.Loop = true;
        const VoiceId id = m.Play(Constant(0.2f), p);
        MixFor(m, 512);
        m.SetVolume(id, c.volume);
        m.SetPan(id, c.pan);
        const auto out = MixFor(m, 1024);
        // The change glides in over the first block, then holds.
        EXPECT_NEAR(out[2 * 1000], c.left, 1e-6f);
        EXPECT_NEAR(out[2 * 1000 + 1], c.right, 1e-6f);
        EXPECT_NEAR(m.Volume(id), c.volume, 1e-6f);
    }
}

TEST(Mixer, StereoClipsKeepTheirSides) {
    auto clip = std::make_shared<SoundClip>();
    clip->Channels = 2;
    for (int i = 0; i < 1000; ++i) {
        clip->Samples.push_back(0.1f);
        clip->Samples.push_back(-0.3f);
    }
    Mixer m(44100);
    m.Play(clip);
    // Mixes 200 frames more than the clip has. The 2000 samples pushed are 1000 stereo frames, and
    // the length check below would fail if they were played as 2000 mono ones.
    const auto out = MixFor(m, 1200);
    EXPECT_FLOAT_EQ(out[2 * 500], 0.1f);
    EXPECT_FLOAT_EQ(out[2 * 500 + 1], -0.3f);
    EXPECT_EQ(SoundingFrames(Channel(out, 1)), 1000u);
}

TEST(Mixer, StopGlidesOutAndFreesTheVoice) {
    Mixer m(44100);
    PlayParams p;
    p.Loop = true;
    const VoiceId id = m.Play(Constant(0.3f), p);
    MixFor(m, 512);
    // The id dies at once, but the voice still occupies the mixer until its fade has been mixed,
    // which is why the active count stays at 1.
    m.Stop(id);
    EXPECT_FALSE(m.IsAlive(id));
    EXPECT_EQ(m.ActiveVoiceCount(), 1);  // its short tail
    const auto tail = Channel(MixFor(m, 512), 0);
    EXPECT_NEAR(tail.front(), 0.3f, 0.01f);  // no jump to silence
    EXPECT_EQ(tail.back(), 0.0f);
    // The fall from 0.3 to 0 has to be spread over at least 200 frames, about 4.5 ms, so that no
    // click is heard.
    EXPECT_LE(MaxStep(tail, 0, tail.size()), 0.3f / 200.0f);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

// When the voices run out, a new sound takes the place of the one-shot that started first. Loops
// are never taken, since a lost loop would not come back by itself. If only loops are playing, the
// new sound is refused with an invalid id.
TEST(Mixer, StealsTheOldestNonLoopingVoiceAtTheLimit) {
    const auto clip = Constant(0.01f, 44100);
    {
        Mixer m(44100);
        std::vector<VoiceId> ids;
        for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i) {
            ids.push_back(m.Play(clip));
        }
        EXPECT_EQ(m.ActiveVoiceCount(), Mixer::kDefaultMaxVoices);
        const VoiceId extra = m.Play(clip);
        EXPECT_TRUE(m.IsPlaying(extra));
        EXPECT_FALSE(m.IsAlive(ids[0]));
        for (size_t i = 1; i < ids.size(); ++i) {
            EXPECT_TRUE(m.IsAlive(ids[i]));
        }
        EXPECT_EQ(m.ActiveVoiceCount(), Mixer::kDefaultMaxVoices);
    }
    {
        // With three voices, the loop is the oldest but is passed over, so the first one-shot
        // makes room.
        Mixer m(44100, 3);
        PlayParams looping;
        looping.Loop = true;
        const VoiceId engine = m.Play(clip, looping);
        const VoiceId a = m.Play(clip);
        const VoiceId b = m.Play(clip);
        const VoiceId c = m.Play(clip);
        EXPECT_TRUE(m.IsAlive(engine));
        EXPECT_FALSE(m.IsAlive(a));
        EXPECT_TRUE(m.IsAlive(b));
        EXPECT_TRUE(m.IsAlive(c));
    }
    {
        Mixer m(44100, 2);
        PlayParams looping;
        looping.Loop = true;
        const VoiceId a = m.Play(clip, looping);
        const VoiceId b = m.Play(clip, looping);
        EXPECT_FALSE(m.Play(clip).Valid());
        EXPECT_TRUE(m.IsAlive(a));
        EXPECT_TRUE(m.IsAlive(b));
    }
}

TEST(Mixer, StaleIdsAreIgnoredAfterTheSlotIsReused) {
    Mixer m(44100, 1);
    const VoiceId old = m.Play(Constant(0.2f, 100));
    // The clip has 100 frames, so one block ends it and frees the only slot.
    MixFor(m, 512);
    EXPECT_FALSE(m.IsAlive(old));
    PlayParams p;
    p.Loop = true;
    const VoiceId fresh = m.Play(Constant(0.2f), p);
    // The new voice gets the same slot with another generation. That difference is what lets the
    // mixer tell an old id from the current one.
    ASSERT_EQ(fresh.Slot, old.Slot);
    ASSERT_NE(fresh.Generation, old.Generation);
    // Tries an id whose slot now belongs to another voice, a default id, and an id with a slot
    // number beyond this one-voice mixer. Calls with any of them must do nothing, and Position
    // answers -1.
    for (const VoiceId stale : {old, VoiceId{}, VoiceId{7, 1}}) {
        m.Stop(stale);
        m.Pause(stale);
        m.SetVolume(stale, 0.0f);
        m.SetPitch(stale, 3.0f);
        m.FadeTo(stale, 0.0f, 0.01f, true);
        EXPECT_FALSE(m.IsAlive(stale));
        EXPECT_EQ(m.Position(stale), -1.0);
    }
    // The fresh voice keeps its pitch, its volume and its life, so none of the stale calls reached
    // it through the shared slot.
    EXPECT_TRUE(m.IsPlaying(fresh));
    EXPECT_FLOAT_EQ(m.Pitch(fresh), 1.0f);
    EXPECT_NEAR(MixFor(m, 1024).back(), 0.2f, 1e-6f);
}

// A missing clip, one without samples, one with three channels and one with a rate of 0 must each
// be refused without using up a voice. Odd parameters are treated more gently: the voice plays
// with usable values instead.
TEST(Mixer, RefusesClipsItCannotPlay) {
    auto empty = std::make_shared<SoundClip>();
    auto threeChannels = std::make_shared<SoundClip>(*Constant(0.1f));
    threeChannels->Channels = 3;
    auto noRate = std::make_shared<SoundClip>(*Constant(0.1f));
    noRate->SampleRate = 0;
    Mixer m(44100);
    for (const auto& clip :
         {std::shared_ptr<const SoundClip>{}, std::shared_ptr<const SoundClip>(empty),
          std::shared_ptr<const SoundClip>(threeChannels), std::shared_ptr<const SoundClip>(noRate)}) {
        EXPECT_FALSE(m.Play(clip).Valid());
    }
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
    const Bus bogus = static_cast<Bus>(9);
    m.SetBusMuted(bogus, true);
    m.SetBusVolume(bogus, 0.0f);
    // A bus number outside the enum is ignored when set and reads as not muted.
    EXPECT_FALSE(m.BusMuted(bogus));
    PlayParams wild;
    wild.Target = bogus;  // plays as an effect
    wild.Pitch = std::numeric_limits<float>::quiet_NaN();
    wild.Volume = std::numeric_limits<float>::infinity();
    const VoiceId id = m.Play(Constant(0.1f), wild);
    // A NaN pitch falls back to 1. The infinite volume must not reach the output either, so the
    // samples below have to stay finite.
    EXPECT_FLOAT_EQ(m.Pitch(id), 1.0f);
    for (float s : MixFor(m, 256)) {
        ASSERT_TRUE(std::isfinite(s));
    }
    // Muting Effects silences the voice, which shows where the unknown bus was routed.
    m.SetBusMuted(Bus::Effects, true);
    MixFor(m, 512);
    EXPECT_EQ(MixFor(m, 16).back(), 0.0f);
}

TEST(Mixer, FadeGlidesToTheTargetAndCanEndTheVoice) {
    Mixer m(44100);
    PlayParams p;
    p.Loop = true;
    const VoiceId id = m.Play(Constant(0.4f), p);
    MixFor(m, 512);
    // The fade runs for 0.1 s, or 4410 frames, so after 2205 frames the level is half of 0.4. The
    // last argument ends the voice once the target is reached.
    m.FadeTo(id, 0.0f, 0.1f, true);
    const auto out = Channel(MixFor(m, 2205), 0);
    EXPECT_NEAR(out.back(), 0.2f, 0.01f);  // half way
    EXPECT_TRUE(m.IsAlive(id));
    // Mixes the second half plus some spare frames, so the voice can finish its fade and be
    // removed.
    MixFor(m, 2205 + 1024);
    EXPECT_FALSE(m.IsAlive(id));
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

TEST(Mixer, SoftClipIsBoundedMonotonicAndLinearBelowTheKnee) {
    const float inf = std::numeric_limits<float>::infinity();
    // Up to 0.75 the samples must pass through unchanged, so exact equality is used.
    for (float x : {0.0f, 0.1f, -0.5f, 0.75f, -0.75f}) {
        EXPECT_EQ(Mixer::SoftClip(x), x);
    }
    for (float x : {0.8f, 1.0f, 2.0f, 48.0f, 1e9f, inf}) {
        const float y = Mixer::SoftClip(x);
        EXPECT_GT(y, 0.75f);
        EXPECT_LE(y, 1.0f);
        // The curve is symmetric, so loud signals are bent equally on both sides of zero.
        EXPECT_EQ(Mixer::SoftClip(-x), -y);
    }
    EXPECT_EQ(Mixer::SoftClip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    float last = -1.0f;
    // Walks from -4 to 4 in steps of 0.001. The output may level off but never fall, or louder
    // input would come out quieter.
    for (int i = -4000; i <= 4000; ++i) {
        const float y = Mixer::SoftClip(static_cast<float>(i) / 1000.0f);
        ASSERT_GE(y, last);
        last = y;
    }

    // Forty-eight full-scale voices in phase saturate instead of wrapping round.
    Mixer m(44100);
    const auto loud = Sine(441.0, 44100, 44100, 1.0f);
    for (int i = 0; i < Mixer::kDefaultMaxVoices; ++i) {
        m.Play(loud);
    }
    const auto out = MixFor(m, 4410);
    const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
    EXPECT_GE(*lo, -1.0f);
    EXPECT_LE(*hi, 1.0f);
    EXPECT_GT(*hi, 0.99f);
}

// One thread does nothing but mix while the other plays, stops and changes voices as fast as it
// can. The output must stay within -1 to 1 and the voice limit must hold. Short clips and only
// eight voices make sounds end and get stolen all the time.
TEST(Mixer, GameThreadCallsWhileTheAudioThreadMixes) {
    Mixer m(48000, 8);
    const auto a = Sine(300.0, 44100, 2000, 0.9f);
    const auto b = Constant(0.7f, 700, 22050);
    std::atomic<bool> done{false};
    std::atomic<bool> bounded{true};
    std::thread audio([&] {
        std::vector<float> buffer(2 * 256);
        while (!done.load()) {
            m.Mix(buffer.data(), 256);
            for (float s : buffer) {
                // Written as a negated range check so that a NaN, which fails every comparison,
                // counts as out of bounds too.
                if (!(s >= -1.0f && s <= 1.0f)) {
                    bounded = false;
                }
            }
        }
    });
    std::vector<VoiceId> ids;
    for (int i = 0; i < 20000; ++i) {
        PlayParams p;
        p.Loop = i % 7 == 0;
        p.Pitch = 0.5f + static_cast<float>(i % 5);
        ids.push_back(m.Play(i % 2 == 0 ? a : b, p));
        // Picks from all the ids handed out so far, so many of them are stale by now. The largest
        // product, 19999 * 31, still fits in an int.
        const VoiceId other = ids[static_cast<size_t>(i * 31) % ids.size()];
        switch (i % 4) {
            case 0:
                m.Stop(other);
                break;
            case 1:
                m.SetPitch(other, 2.0f);
                break;
            case 2:
                m.Pause(other);
                break;
            default:
                m.FadeTo(other, 0.0f, 0.001f, true);
                break;
        }
    }
    // The flag must be set before the join, since the audio loop runs until it sees it.
    done = true;
    audio.join();
    EXPECT_TRUE(bounded.load());
    EXPECT_LE(m.ActiveVoiceCount(), 8);
}
