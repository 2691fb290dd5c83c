#pragma once
// The software mixer: voices resampled by pitch, summed onto music and effects buses, limited.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/MasterLimiter.h"
#include "engine/audio/SoundClip.h"

namespace sortie::engine {

// Master scales everything; a voice sent to Master skips the music and effects buses.
enum class Bus : int { Master = 0, Music = 1, Effects = 2 };

// Handle to a playing voice. It goes stale when the voice ends or is stopped or stolen; a stale
// handle is ignored by every call, even after its slot has been reused.
struct VoiceId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;  // 0 never names a voice

    bool Valid() const { return Generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct PlayParams {
    float Volume = 1.0f;  // linear gain, clamped to [0, 4]
    float Pan = 0.0f;     // -1 left .. 1 right; 0 leaves both sides at full level
    float Pitch = 1.0f;   // playback rate: 2 is an octave up in half the time; clamped to [0, 16]
    bool Loop = false;
    Bus Target = Bus::Effects;
    bool Paused = false;         // start held at the beginning until Resume
    float FadeInSeconds = 0.0f;  // ramp from silence to Volume
};

// Mix runs on the audio thread while Play/Stop/Set* come from the game's thread; one mutex
// guards the voices and is held for one block's mix (tens of microseconds) or one call.
class Mixer {
public:
    static constexpr int kDefaultMaxVoices = 48;

    explicit Mixer(int sampleRate = 44100, int maxVoices = kDefaultMaxVoices);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer the app's sound emitters and music player use when none is given (may be null).
    static void SetDefault(Mixer* mixer);
    static Mixer* Default();

    int SampleRate() const;
    // For a device that opened at another rate than the mixer was built for.
    void SetSampleRate(int sampleRate);
    int MaxVoices() const { return static_cast<int>(voices.size()); }

    // Starts a voice, varied by the clip's PlayVariation if it has one; a clip with a Source plays
    // the sound the source gives (waiting for it while it is made). When every voice is busy
    // the oldest non-looping one is stolen; when all of them loop, or the clip is empty, mono/stereo
    // neither, or has no rate, nothing plays and the returned id is invalid.
    VoiceId Play(std::shared_ptr<const SoundClip> clip, PlayParams params = {});
    // Stop fades out over a few milliseconds so it never clicks; the id is stale at once.
    void Stop(VoiceId id);
    void StopAll();
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void SetPitch(VoiceId id, float pitch);
    void SetVolume(VoiceId id, float volume);  // also cancels a fade
    void SetPan(VoiceId id, float pan);
    void SetLoop(VoiceId id, bool loop);
    // Glides the volume linearly to `volume` over `seconds` of output; stopWhenDone ends the voice.
    void FadeTo(VoiceId id, float volume, float seconds, bool stopWhenDone = false);

    bool IsPlaying(VoiceId id) const;  // alive and not paused
    bool IsPaused(VoiceId id) const;
    bool IsAlive(VoiceId id) const;  // playing or paused
    float Volume(VoiceId id) const;  // current volume (mid-fade value); 0 when stale
    float Pitch(VoiceId id) const;
    // Read position in clip frames; -1 when stale.
    double Position(VoiceId id) const;
    // Voices still sounding, including the short tails of stopped ones.
    int ActiveVoiceCount() const;

    void SetBusVolume(Bus bus, float volume);  // clamped to [0, 1]
    float BusVolume(Bus bus) const;
    void SetBusMuted(Bus bus, bool muted);
    bool BusMuted(Bus bus) const;

    // Writes `frames` interleaved stereo frames (overwrites, never accumulates). Never allocates.
    // The sum passes the master limiter, so many loud sounds at once never clip.
    void Mix(float* interleavedStereo, int frames);

    // The output curve: linear up to a knee, then bending smoothly toward +-1 and never past it.
    static float SoftClip(float x);

private:
    enum class State : uint8_t { Free, Playing, Paused, Releasing };
    struct Voice {
        std::shared_ptr<const SoundClip> Clip;
        State Mode = State::Free;
        uint32_t Generation = 0;
        uint64_t StartOrder = 0;
        double Pos = 0.0;
        float Pitch = 1.0f;
        float Volume = 1.0f;
        float Pan = 0.0f;
        bool Loop = false;
        Bus Target = Bus::Effects;
        // Fade in progress: the volume goes from FadeFrom to FadeTarget over FadeTotal frames.
        bool Fading = false;
        bool StopAfterFade = false;
        float FadeFrom = 0.0f;
        float FadeTarget = 0.0f;
        double FadeTotal = 0.0;
        double FadeDone = 0.0;
        // Gains applied at the end of the last block, ramped from so changes never click.
        float GainL = 0.0f;
        float GainR = 0.0f;
        bool HasGain = false;
    };
    struct BusState {
        float Volume = 1.0f;
        bool Muted = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int PickSlot() const;
    float BusGain(Bus target) const;
    void MixVoice(Voice& v, float* out, int frames);

    mutable std::mutex mutex;
    int sampleRate;
    std::vector<Voice> voices;
    BusState buses[3];
    uint64_t startCounter = 0;
    MasterLimiter limiter;
};

}  // namespace sortie::engine
