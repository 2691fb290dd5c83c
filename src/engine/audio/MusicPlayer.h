#pragma once
// Plays one music track at a time on the music bus, with fades and cross-fades between tracks.

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

namespace sortie::engine {

// Tracks loop by default. Fades run inside the mixer, so nothing needs ticking. A mixer given
// explicitly must outlive the player.
class MusicPlayer {
public:
    explicit MusicPlayer(Mixer* mixer = nullptr) : mixer(mixer) {}
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void SetMixer(Mixer* m) { mixer = m; }
    Mixer* GetMixer() const { return mixer != nullptr ? mixer : Mixer::Default(); }

    // Seconds over which a new track replaces a sounding one.
    float CrossFadeSeconds = 1.0f;
    bool Loop = true;

    // A different track cross-fades in over CrossFadeSeconds (or fades in over fadeInSeconds when
    // nothing sounds). The same track, already sounding, keeps playing and glides to the volume;
    // paused, it resumes.
    void Play(std::shared_ptr<const SoundClip> track, float volume = 1.0f, float fadeInSeconds = 0.0f);
    // The current track again from its start.
    void Restart();
    void Stop(float fadeOutSeconds = 0.0f);
    void Pause();
    void Resume();

    void SetVolume(float volume);
    float Volume() const { return volume; }
    bool IsPlaying() const;  // sounding, not paused
    bool IsPaused() const;
    // The last track given to Play; kept after Stop.
    const std::shared_ptr<const SoundClip>& Track() const { return track; }

private:
    // Moves the current voice out: fades it over `seconds`, or drops it when paused.
    void Retire(Mixer& m, float seconds);

    Mixer* mixer;
    std::shared_ptr<const SoundClip> track;
    VoiceId voice;
    VoiceId fadingOut;
    float volume = 1.0f;
};

}  // namespace sortie::engine
