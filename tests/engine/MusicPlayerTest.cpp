/*
 * Plays clips of constant value through a real Mixer and reads the output back, so a measured
 * level shows directly which gains and fades are in force. MusicPlayer starts and stops voices on
 * the mixer it is given, and time advances only when LevelAfter mixes frames. A check therefore
 * first mixes enough frames for a fade or gain change to finish, then reads a level or counts the
 * active voices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"

using sortie::engine::Bus;
using sortie::engine::Mixer;
using sortie::engine::MusicPlayer;
using sortie::engine::SoundClip;

namespace {

std::shared_ptr<const SoundClip> Constant(float value) {
    auto c = std::make_shared<SoundClip>();
    c->Samples.assign(22050, value);
    return c;
}

// Mixes `frames` frames and returns the left channel's last sample.
float LevelAfter(Mixer& m, int frames) {
    // Output is interleaved stereo, two floats per frame, so the last left sample sits at size() -
    // 2. The frame count must be at least 1, because that index would wrap on an empty buffer.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    m.Mix(out.data(), frames);
    return out[out.size() - 2];
}

}  // namespace

TEST(MusicPlayer, CrossFadeReachesTheNewTrack) {
    Mixer m(44100);
    MusicPlayer music(&m);
    music.CrossFadeSeconds = 0.1f;
    const auto menu = Constant(0.2f);
    const auto level = Constant(0.4f);
    music.Play(menu);
    EXPECT_NEAR(LevelAfter(m, 44100), 0.2f, 1e-6f);  // looped past its end
    music.Play(level, 0.5f);
    EXPECT_EQ(music.Track(), level);
    // The 0.1 s cross-fade lasts 4410 frames at 44100 Hz, so 2205 frames reach its middle.
    const float mid = LevelAfter(m, 2205);
    EXPECT_NEAR(mid, 0.5f * 0.2f + 0.5f * 0.2f, 0.01f);  // half of each
    // Mixes the second half of the fade plus 1024 frames of slack, after which the old voice must
    // be gone.
    LevelAfter(m, 2205 + 1024);
    EXPECT_NEAR(LevelAfter(m, 512), 0.2f, 1e-6f);
    EXPECT_EQ(m.ActiveVoiceCount(), 1);
    EXPECT_TRUE(music.IsPlaying());
}

TEST(MusicPlayer, FadesInAndOut) {
    Mixer m(44100);
    MusicPlayer music(&m);
    const auto track = Constant(0.4f);
    music.Play(track, 1.0f, 0.2f);
    // Halfway through a 0.2 s fade-in (8820 frames), the level is half of 0.4.
    EXPECT_NEAR(LevelAfter(m, 4410), 0.2f, 0.01f);
    LevelAfter(m, 4410);
    EXPECT_NEAR(LevelAfter(m, 512), 0.4f, 1e-6f);
    music.Stop(0.1f);
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_NEAR(LevelAfter(m, 2205), 0.2f, 0.01f);
    LevelAfter(m, 2205 + 1024);
    EXPECT_EQ(LevelAfter(m, 512), 0.0f);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
    EXPECT_EQ(music.Track(), track);  // the last track is remembered
}

TEST(MusicPlayer, SameTrackKeepsPlayingAndPauseHolds) {
    Mixer m(44100);
    MusicPlayer music(&m);
    const auto track = Constant(0.4f);
    music.Play(track);
    LevelAfter(m, 1000);
    // Playing the current track again changes only its volume, 0.4 * 0.5 = 0.2, and adds no second
    // voice.
    music.Play(track, 0.5f);
    LevelAfter(m, 1024);
    EXPECT_NEAR(LevelAfter(m, 64), 0.2f, 1e-6f);
    EXPECT_EQ(m.ActiveVoiceCount(), 1);

    music.Pause();
    EXPECT_TRUE(music.IsPaused());
    LevelAfter(m, 512);
    EXPECT_EQ(LevelAfter(m, 512), 0.0f);
    music.Resume();
    LevelAfter(m, 512);
    EXPECT_NEAR(LevelAfter(m, 64), 0.2f, 1e-6f);

    music.Restart();
    LevelAfter(m, 1024);
    EXPECT_EQ(m.ActiveVoiceCount(), 1);
    EXPECT_NEAR(LevelAfter(m, 64), 0.2f, 1e-6f);
}

TEST(MusicPlayer, PlaysOnTheMusicBus) {
    Mixer m(44100);
    MusicPlayer music(&m);
    music.Play(Constant(0.4f));
    m.SetBusMuted(Bus::Music, true);
    LevelAfter(m, 512);
    EXPECT_EQ(LevelAfter(m, 512), 0.0f);
    EXPECT_TRUE(music.IsPlaying());  // muted music keeps time
    m.SetBusMuted(Bus::Music, false);
    m.SetBusMuted(Bus::Effects, true);
    LevelAfter(m, 512);
    EXPECT_NEAR(LevelAfter(m, 512), 0.4f, 1e-6f);
}

TEST(MusicPlayer, SwitchingWhilePausedOrMidFadeLeavesNoStrayVoices) {
    Mixer m(44100);
    MusicPlayer music(&m);
    music.CrossFadeSeconds = 0.5f;
    const auto a = Constant(0.1f);
    const auto b = Constant(0.2f);
    const auto c = Constant(0.3f);
    music.Play(a);
    LevelAfter(m, 512);
    music.Pause();
    LevelAfter(m, 512);
    music.Play(b);  // nothing sounds, so no cross-fade: the paused track just goes
    LevelAfter(m, 512);
    EXPECT_EQ(m.ActiveVoiceCount(), 1);
    EXPECT_NEAR(LevelAfter(m, 64), 0.2f, 1e-6f);

    music.Play(c);
    // 2048 frames are under a tenth of the 22050-frame fade, so b is still fading out when a
    // starts.
    LevelAfter(m, 2048);
    music.Play(a);  // a third track mid cross-fade: the oldest tail is cut short
    LevelAfter(m, 1024);
    EXPECT_LE(m.ActiveVoiceCount(), 2);
    music.Pause();  // and a pause drops the tail of the fade
    LevelAfter(m, 1024);
    EXPECT_EQ(LevelAfter(m, 512), 0.0f);
    // A paused voice still counts as active.
    EXPECT_EQ(m.ActiveVoiceCount(), 1);
    music.Resume();
    LevelAfter(m, 44100);
    EXPECT_NEAR(LevelAfter(m, 64), 0.1f, 1e-6f);

    music.Play(nullptr);  // no track: music stops
    LevelAfter(m, 2048);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
    EXPECT_EQ(music.Track(), nullptr);
}
