#pragma once
// A scene component that plays sounds through the mixer: one main voice plus overlapping one-shots.

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace sortie::engine {

// Volume, Pitch, Pan and Loop may be changed at any time: the setters reach the playing voices at
// once, plain field writes at the emitter's next Update. Without a mixer of its own the emitter
// uses Mixer::Default(); with neither it stays silent. A mixer given explicitly must outlive the
// emitter, which stops its voices when it goes.
class SoundEmitter : public Component {
public:
    explicit SoundEmitter(Mixer* mixer = nullptr) : mixer(mixer) {}
    ~SoundEmitter() override;

    static void SetDefaultMixer(Mixer* mixer) { Mixer::SetDefault(mixer); }
    // Fire and forget, for sounds heard at the camera: the clip once on the effects bus of
    // `mixer`, or of the default mixer when null. Invalid id when there is no mixer.
    static VoiceId PlayClip(std::shared_ptr<const SoundClip> clip, float volume = 1.0f,
                            Mixer* mixer = nullptr);
    void SetMixer(Mixer* m) { mixer = m; }
    Mixer* GetMixer() const { return mixer != nullptr ? mixer : Mixer::Default(); }

    std::shared_ptr<const SoundClip> Clip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    float Pan = 0.0f;
    bool Loop = false;
    Bus Target = Bus::Effects;

    // Plays Clip from its start, replacing what the main voice was playing.
    void Play();
    // Plays a clip over whatever is sounding (gun shots); Volume × volumeScale, the emitter's pitch.
    void PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;  // the main voice sounds (not paused, not ended)
    bool IsPaused() const;

    void SetVolume(float volume);
    void SetPitch(float pitch);

    void Update() override;
    void OnDestroy() override;

private:
    void Push();
    void PruneShots(Mixer& m);

    Mixer* mixer;
    VoiceId voice;
    std::vector<VoiceId> shots;
    // What the voices were last told, so Update only talks to the mixer on a change.
    float sentVolume = 1.0f;
    float sentPitch = 1.0f;
    float sentPan = 0.0f;
    bool sentLoop = false;
};

}  // namespace sortie::engine
