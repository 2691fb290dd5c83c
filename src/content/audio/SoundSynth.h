#pragma once
// The game's sound effects, synthesised in code at start-up: same samples on every machine.

#include <memory>

#include "engine/audio/SoundClip.h"

namespace sortie {

// Each recipe returns a fresh mono clip at the given rate (44100 when the rate is implausible),
// peak-limited to [-1, 1].
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    // The engine loop's fundamental at pitch 1; the game scales it with the air speed.
    static constexpr double kEngineHz = 60.0;

    // Interface.
    // A short dry tick for menu focus and toggles.
    static std::shared_ptr<const engine::SoundClip> UiClick(int sampleRate = kSampleRate);
    // A bright rising two-tone chirp for buttons.
    static std::shared_ptr<const engine::SoundClip> Blip(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> PowerupPickup(int sampleRate = kSampleRate);
    // The level-complete chimes for 1, 2 or 3 stars (other counts are clamped).
    static std::shared_ptr<const engine::SoundClip> Stars(int count, int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> Buy(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> LevelUp(int sampleRate = kSampleRate);
    // The score-transfer counter, made to loop.
    static std::shared_ptr<const engine::SoundClip> TransferTick(int sampleRate = kSampleRate);

    // World.
    // A deep thump with a rumbling tail.
    static std::shared_ptr<const engine::SoundClip> Explosion(int sampleRate = kSampleRate);
    // A bomb striking the ground: shorter and brighter than an explosion.
    static std::shared_ptr<const engine::SoundClip> BombHit(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> PlaneExplosion(int sampleRate = kSampleRate);
    // The longest and lowest blast of all.
    static std::shared_ptr<const engine::SoundClip> Nuke(int sampleRate = kSampleRate);
    // One machine-gun report: sharp crack and a short body; many overlap in a burst.
    static std::shared_ptr<const engine::SoundClip> MachineGunShot(int sampleRate = kSampleRate);
    // The heavier, lower report of the 30 mm cannon.
    static std::shared_ptr<const engine::SoundClip> Cannon30mm(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> BombDestroyed(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> MissileLaunch(int sampleRate = kSampleRate);
    static std::shared_ptr<const engine::SoundClip> WaterHit(int sampleRate = kSampleRate);
    // A seamless propeller-engine loop: a whole number of firing periods of kEngineHz.
    static std::shared_ptr<const engine::SoundClip> EngineLoop(int sampleRate = kSampleRate);
};

}  // namespace sortie
