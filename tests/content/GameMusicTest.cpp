/*
 * Renders the game's music at 44100 frames a second and checks the samples, the sharing of clips,
 * the path through MusicPlayer and Mixer, and the cache on disk. The first three tests share one
 * GameMusic through Music(), so a later test can meet what an earlier one rendered. The last
 * builds its own instances over a temporary folder, because it depends on what has already been
 * made.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "content/audio/GameMusic.h"
#include "content/audio/GameSounds.h"
#include "engine/app/CacheFolder.h"
#include "engine/app/WorkerThread.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "game/persistence/PersistantState.h"

namespace sortie {
namespace {

constexpr int kRate = 44100;

GameMusic& Music() {
    static GameMusic music(kRate);
    return music;
}

// Samples are interleaved, so side ch of frame i sits at 2 * i + ch: frame 3 of side 1 is sample
// 7. The stride is fixed, so the clip must be stereo.
std::vector<float> Channel(const engine::SoundClip& c, size_t ch) {
    std::vector<float> out(c.Frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = c.Sample(2 * i + ch);
    return out;
}

// The 99th percentile of the jumps between neighbouring samples, so a few sharp attacks do not
// raise the limit for the loop's seam. With 1001 samples there are 1000 steps, and the result is
// index 990 in sorted order. At least two samples are needed.
float UsualStep(const std::vector<float>& s) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
    return steps[steps.size() * 99 / 100];
}

TEST(GameMusic, FiveBoundedStereoLoopsThatJoinWithoutAClick) {
    std::set<size_t> lengths;
    for (int i = 0; i < GameMusic::kTrackCount; ++i) {
        const auto track = static_cast<MusicTrack>(i);
        SCOPED_TRACE(GameMusic::Name(track));
        const GameMusic::Clip clip = Music().Sound(track);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels, 2);
        EXPECT_EQ(clip->SampleRate, kRate);
        EXPECT_GT(clip->Seconds(), 10.0);
        EXPECT_LT(clip->Seconds(), 30.0);
        lengths.insert(clip->Frames());
        for (size_t ch = 0; ch < 2; ++ch) {
            const std::vector<float> s = Channel(*clip, ch);
            double energy = 0.0;
            float peak = 0.0f;
            for (float x : s) {
                peak = std::max(peak, std::fabs(x));
                energy += static_cast<double>(x) * x;
            }
            EXPECT_LE(peak, 1.0f);
            EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.05);
            // The wrap from the last sample to the first is an ordinary step of the music.
            EXPECT_LE(std::fabs(s.back() - s.front()), UsualStep(s)) << "channel " << ch;
        }
    }
    // Each tune has its own tempo, so no two loops are the same length.
    EXPECT_EQ(lengths.size(), 5u);
    // The set is sorted, so its last entry is the longest loop and its first the shortest.
    EXPECT_EQ(*lengths.rbegin(), Music().Sound(MusicTrack::MenuMusic)->Frames());
    EXPECT_EQ(*lengths.begin(), Music().Sound(MusicTrack::BossMusic)->Frames());
}

TEST(GameMusic, RendersOnceAndRefusesUnknownTracks) {
    const GameMusic::Clip a = Music().Track(MusicTrack::GameMusic2);
    // Clips compare by pointer: the second call must return the same object, not an equal copy.
    EXPECT_EQ(Music().Track(MusicTrack::GameMusic2), a);
    EXPECT_EQ(Music().Track(static_cast<MusicTrack>(5)), nullptr);
    EXPECT_EQ(Music().Track(static_cast<MusicTrack>(-1)), nullptr);
    EXPECT_EQ(GameMusic::Render(MusicTrack::Count, kRate), nullptr);
}

TEST(GameMusic, PlaysOnTheMusicBusThatTheSettingMutes) {
    engine::Mixer mixer(kRate);
    engine::MusicPlayer player(&mixer);
    PersistantState state;
    state.SoundFxEnabled = true;
    state.MusicEnabled = true;
    GameSounds::ApplySettings(state, mixer);
    player.Play(Music().Track(MusicTrack::MenuMusic));
    // Each call moves the mixer on by 8192 stereo frames, about 0.19 s, and returns the loudest
    // sample on either side.
    auto peak = [&mixer] {
        std::vector<float> out(2 * 8192);
        mixer.Mix(out.data(), 8192);
        float p = 0.0f;
        for (float x : out) p = std::max(p, std::fabs(x));
        return p;
    };
    // This block is thrown away, so a level still changing just after playback starts is not
    // measured.
    peak();
    EXPECT_GT(peak(), 0.01f);
    state.MusicEnabled = false;
    GameSounds::ApplySettings(state, mixer);
    peak();
    EXPECT_LT(peak(), 1e-4f);
    // Music is switched on again first, so the silence that follows comes from the pause and not
    // from the setting.
    state.MusicEnabled = true;
    GameSounds::ApplySettings(state, mixer);
    player.Pause();
    peak();
    EXPECT_LT(peak(), 1e-4f);
    player.Resume();
    peak();
    EXPECT_GT(peak(), 0.01f);
}

// Only the track played last is held, as 16-bit samples; one prepared on the worker is waited
// for; a kept track is read back sample for sample, and one damaged is rendered again.
TEST(GameMusic, HoldsTheTrackPlayedLastMadeAheadOrReadBack) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("sortie-music-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const engine::CacheFolder cache(folder);
    const std::vector<int16_t> fresh =
        engine::SoundClip::ToPcm16(GameMusic::Render(MusicTrack::BossMusic, kRate)->Samples);
    {
        engine::WorkerThread::SetDelayForTests(std::chrono::milliseconds(100));
        GameMusic music(kRate, cache);
        music.Prepare(MusicTrack::BossMusic);
        const GameMusic::Clip boss = music.Sound(MusicTrack::BossMusic);
        // Reset before the assertion, which leaves the test on failure and would keep the delay
        // for later tests.
        engine::WorkerThread::SetDelayForTests(std::chrono::milliseconds(0));
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(music.MadeAhead(MusicTrack::BossMusic));
        EXPECT_TRUE(boss->Samples.empty());
        EXPECT_EQ(boss->Pcm16, fresh);
        music.Sound(MusicTrack::MenuMusic);
        EXPECT_FALSE(music.Holds(MusicTrack::BossMusic));
        EXPECT_TRUE(music.Holds(MusicTrack::MenuMusic));
        EXPECT_FALSE(music.MadeAhead(MusicTrack::MenuMusic));
    }
    // The intact pass must come first, as the other cuts one 16-bit sample off the entry left by
    // the block above. A new GameMusic in each pass has no track in memory yet.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged);
        const fs::path entry = cache.EntryPath(GameMusic::EntryName(MusicTrack::BossMusic, kRate));
        ASSERT_TRUE(fs::exists(entry));
        if (damaged)
            fs::resize_file(entry, fs::file_size(entry) - 2);
        auto music = std::make_unique<GameMusic>(kRate, cache);
        EXPECT_EQ(music->Sound(MusicTrack::BossMusic)->Pcm16, fresh);
        // The clip that stands for a track still plays once the music is gone.
        const GameMusic::Clip handle = music->Track(MusicTrack::BossMusic);
        music.reset();
        engine::Mixer mixer(kRate);
        EXPECT_TRUE(mixer.Play(handle).Valid());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace sortie
