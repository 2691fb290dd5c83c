#pragma once
// The game's sound effects, synthesised in code at start-up: same samples on every machine.

#include <memory>

#include "engine/audio/SoundClip.h"

namespace sortie {

// Each recipe returns a fresh mono clip at the given rate, peak-limited to [-1, 1].
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    // The engine loop's fundamental at pitch 1; the game scales it with the air speed.
    static constexpr double kEngineHz = 60.0;

    // A short dry tick for menu focus and toggles.
    static std::shared_ptr<const engine::SoundClip> UiClick(int sampleRate = kSampleRate);
    // A bright rising two-tone chirp for buttons.
    static std::shared_ptr<const engine::SoundClip> Blip(int sampleRate = kSampleRate);
    // A deep thump with a rumbling tail.
    static std::shared_ptr<const engine::SoundClip> Explosion(int sampleRate = kSampleRate);
    // One machine-gun report: sharp crack and a short body; many overlap in a burst.
    static std::shared_ptr<const engine::SoundClip> MachineGunShot(int sampleRate = kSampleRate);
    // A seamless propeller-engine loop: a whole number of firing periods of kEngineHz.
    static std::shared_ptr<const engine::SoundClip> EngineLoop(int sampleRate = kSampleRate);
};

}  // namespace sortie
