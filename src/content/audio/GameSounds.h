#pragma once
// Every sound effect of the game, synthesised once at start-up, and how the settings reach them.

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace sortie {

struct PersistantState;
class PlaneEngineSoundController;

namespace engine {
class SceneObject;
}

// Mono clips at the mixer's rate. The effects go to the effects bus, which the sound-effect
// setting mutes; the engine note goes to the master bus so that only the engine-sound setting
// (checked when the engine starts) governs it. The clips are levelled against each other and the
// music (SoundLevels measures them); guns, hits and blasts vary a little with every play.
class GameSounds {
public:
    using Clip = std::shared_ptr<const engine::SoundClip>;

    struct Entry {
        const char* Name;
        Clip Sound;
        bool Loops;
    };

    explicit GameSounds(int sampleRate = 44100);
    // Every clip a stand-in for the sound a worker thread of its own synthesises meanwhile; the
    // first play of any of them waits for the set. For a scene that is built faster than its
    // sounds are made, and plays none before its first frame.
    static std::unique_ptr<GameSounds> MadeAhead(int sampleRate = 44100);

    Clip MgFire;          // one machine-gun report
    Clip Fire30mmSound;   // one heavy cannon round
    Clip BombHit;         // a bomb striking a vehicle or building: clang and blast
    Clip BombDestroyed;   // a bomb or rocket bursting on the ground
    Clip PowerupPickup;   // a bright rising sparkle
    Clip MissileClip;     // a missile or rocket leaving its rail
    Clip NukeSound;       // the heavy bomb: a long, deep roar
    Clip PlaneExplosion;  // the player's aircraft blowing up
    Clip PlaneHitWater;   // the aircraft hitting the water
    Clip Stars1;          // level complete with one, two or three stars
    Clip Stars2;
    Clip Stars3;
    Clip LevelUpSound;   // a pilot level gained
    Clip BuySound;       // stars spent
    Clip TransferSound;  // score counting into experience: a loop of ticks
    Clip Click;          // interface focus and toggles
    Clip Blip;           // interface buttons
    Clip EngineNote;     // the looping engine; its pitch follows the air speed

    // Every clip with its name, in the order above.
    std::vector<Entry> All() const;

    // Sound effects and music are muted on their buses while their settings are off.
    static void ApplySettings(const PersistantState& state, engine::Mixer& mixer);
    // Plays a clip once on the effects bus when sound effects are on in the game's state.
    static engine::VoiceId PlayEffect(const Clip& clip, float volume = 1.0f, engine::Mixer* mixer = nullptr);
    // Puts the looping engine note (an emitter on the engine bus) and its controller on `object`.
    PlaneEngineSoundController& AddEngineSound(engine::SceneObject& object, engine::Mixer* mixer = nullptr,
                                               float volume = 0.6f) const;
    // The bus the engine note is played on.
    static constexpr engine::Bus kEngineBus = engine::Bus::Master;

private:
    struct StandIns {};
    explicit GameSounds(StandIns) {}
};

}  // namespace sortie
