// The audio thread's cost per callback: mixing 1024 stereo frames from 16 or 48 voices at a
// single pitch or spread over the game's pitch range; and the start-up cost of synthesis.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/audio/MusicSynth.h"
#include "content/audio/SoundSynth.h"
#include "engine/audio/Mixer.h"

namespace {

using sortie::MusicSynth;
using sortie::SoundSynth;
using sortie::engine::Mixer;
using sortie::engine::PlayParams;
using sortie::engine::SoundClip;

constexpr int kFrames = 1024;

// range(0): voices; range(1): 0 = every voice at pitch 1, 1 = pitches spread 0.2 .. 2.6.
void BM_Mix(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const bool spread = state.range(1) != 0;
    Mixer mixer(48000, voices);
    const auto engine = SoundSynth::EngineLoop(44100);
    const auto explosion = SoundSynth::Explosion(44100);
    for (int i = 0; i < voices; ++i) {
        PlayParams p;
        p.Loop = true;  // keep every voice busy for the whole run
        p.Pitch = spread ? 0.2f + 2.4f * static_cast<float>(i) / static_cast<float>(voices) : 1.0f;
        p.Pan = static_cast<float>(i % 5) * 0.4f - 0.8f;
        mixer.Play(i % 2 == 0 ? engine : explosion, p);
    }
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_Mix)->ArgsProduct({{16, 48}, {0, 1}})->ArgNames({"voices", "spread"});

// Music is stereo and long: mostly a test of the stereo path and of cache misses.
void BM_MixMusicAndEffects(benchmark::State& state) {
    Mixer mixer(48000);
    PlayParams music;
    music.Loop = true;
    music.Target = sortie::engine::Bus::Music;
    mixer.Play(MusicSynth::DemoTune(44100), music);
    const auto shot = SoundSynth::MachineGunShot(44100);
    for (int i = 0; i < 15; ++i) {
        PlayParams p;
        p.Loop = true;
        p.Pitch = 0.9f + 0.02f * static_cast<float>(i);
        mixer.Play(shot, p);
    }
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixMusicAndEffects);

// Every sound effect the game synthesises at start-up.
void BM_SynthEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(SoundSynth::UiClick());
        benchmark::DoNotOptimize(SoundSynth::Blip());
        benchmark::DoNotOptimize(SoundSynth::PowerupPickup());
        for (int stars = 1; stars <= 3; ++stars) {
            benchmark::DoNotOptimize(SoundSynth::Stars(stars));
        }
        benchmark::DoNotOptimize(SoundSynth::Buy());
        benchmark::DoNotOptimize(SoundSynth::LevelUp());
        benchmark::DoNotOptimize(SoundSynth::TransferTick());
        benchmark::DoNotOptimize(SoundSynth::Explosion());
        benchmark::DoNotOptimize(SoundSynth::BombHit());
        benchmark::DoNotOptimize(SoundSynth::PlaneExplosion());
        benchmark::DoNotOptimize(SoundSynth::Nuke());
        benchmark::DoNotOptimize(SoundSynth::MachineGunShot());
        benchmark::DoNotOptimize(SoundSynth::Cannon30mm());
        benchmark::DoNotOptimize(SoundSynth::BombDestroyed());
        benchmark::DoNotOptimize(SoundSynth::MissileLaunch());
        benchmark::DoNotOptimize(SoundSynth::WaterHit());
        benchmark::DoNotOptimize(SoundSynth::EngineLoop());
    }
}
BENCHMARK(BM_SynthEffects)->Unit(benchmark::kMillisecond);

void BM_SynthDemoTune(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(MusicSynth::DemoTune());
    }
}
BENCHMARK(BM_SynthDemoTune)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
