/*
 * Sums the sounding voices into an interleaved stereo float buffer. Play and the setters change a
 * voice's record under the mutex; Mix takes the same mutex while MixVoice turns each record into
 * gains and resampled frames, then limits and soft-clips the sum outside it. A voice that is
 * stopped while audible passes through Releasing, where one last ramp takes it to silence, before
 * its slot is Free. An id pairs a slot with a generation, so an id kept from an earlier sound in a
 * reused slot finds nothing.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sortie::engine {

namespace {

// Gain changes (volume, pan, mute, pause, stop) glide over this many output frames: short
// enough to feel instant, long enough not to click.
constexpr int kRampFrames = 256;
// Equal to the limiter's ceiling of 0.75, so a sum the limiter holds at its ceiling passes
// SoftClip unchanged.
constexpr float kKnee = 0.75f;

// A plain pointer that owns nothing; the mixer's destructor clears it when it still points there.
std::atomic<Mixer*> defaultMixer{nullptr};

// Keeps NaN and infinity out of the voice state: std::clamp would let a NaN through, and it would
// then spread into every later gain.
float ClampOr(float x, float lo, float hi, float fallback) {
    if (!std::isfinite(x)) {
        return fallback;
    }
    return std::clamp(x, lo, hi);
}

// A bus index in [0, 3), or -1 for a value outside the enumeration.
int BusIndex(Bus bus) {
    const int i = static_cast<int>(bus);
    return i >= 0 && i < 3 ? i : -1;
}

// Turns down only the side away from the pan and never boosts the other: pan 0.5 at gain 1 gives
// left 0.5 and right 1.
void PanGains(float pan, float gain, float& left, float& right) {
    left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
    right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
}

float At(const float* s, size_t i) {
    return s[i];
}

float At(const int16_t* s, size_t i) {
    return static_cast<float>(s[i]) * SoundClip::kPcm16Scale;
}

// Renders `count` frames of a clip into `out`, the gains moving by dL/dR per frame. Returns the
// frames written; fewer than `count` means a non-looping clip ran out.
template <int Ch, class T>
int Render(const T* s, size_t n, double& pos, double step, bool loop, float* out, int count, float gL,
           float dL, float gR, float dR) {
    const double len = static_cast<double>(n);
    int f = 0;
    while (f < count) {
        if (pos >= len) {
            if (!loop) {
                return f;
            }
            // The remainder keeps the fraction, so a loop stays in pitch across its seam: position
            // 102.5 in a clip of 100 frames goes on at 2.5.
            pos = std::fmod(pos, len);
        }
        // The run of frames whose two neighbours both lie inside the clip needs no checks; a
        // whole sample of margin absorbs the rounding of the running position.
        int run = 0;
        if (pos <= len - 2.0) {
            // Counts the frames that start at or before len - 2. With 10 samples, position 0 and
            // step 1 that is 8 + 1 = 9 frames, at 0 to 8, and sample 9 is left to the slow path
            // below. A step of 0 never leaves the clip, so a large number stands in for no limit.
            const double room = step > 0.0 ? std::floor((len - 2.0 - pos) / step) + 1.0 : 1e9;
            run = static_cast<int>(std::min(static_cast<double>(count - f), room));
        }
        float* o = out + 2 * f;
        if (run > 0) {
            // 32.32 fixed point: an integer add per frame instead of a floating-point chain.
            constexpr double kOne = 4294967296.0;
            uint64_t fp = static_cast<uint64_t>(pos * kOne);
            const uint64_t fstep = static_cast<uint64_t>(step * kOne);
            for (int k = 0; k < run; ++k) {
                // The upper 32 bits are the sample index and the lower 32 the fraction: position
                // 2.5 reads sample 2 and blends it half way towards sample 3.
                const size_t i0 = static_cast<size_t>(fp >> 32);
                const float frac = static_cast<float>(static_cast<uint32_t>(fp)) * (1.0f / 4294967296.0f);
                if constexpr (Ch == 1) {
                    const float a = At(s, i0);
                    const float v = a + (At(s, i0 + 1) - a) * frac;
                    o[2 * k] += v * gL;
                    o[2 * k + 1] += v * gR;
                } else {
                    const float aL = At(s, 2 * i0);
                    const float aR = At(s, 2 * i0 + 1);
                    o[2 * k] += (aL + (At(s, 2 * i0 + 2) - aL) * frac) * gL;
                    o[2 * k + 1] += (aR + (At(s, 2 * i0 + 3) - aR) * frac) * gR;
                }
                gL += dL;
                gR += dR;
                fp += fstep;
            }
            // The position goes back to the caller's double, so the next run or the next block
            // continues from where this one ended.
            pos = static_cast<double>(fp) / kOne;
        }
        f += run;
        if (run > 0) {
            continue;
        }
        // The last sample: its right neighbour is the first sample again, or silence.
        const size_t i0 = std::min(static_cast<size_t>(pos), n - 1);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        // With 10 samples and position 9.25, a looping clip blends a quarter of the way from
        // sample 9 to sample 0. A clip that does not loop blends towards silence instead, so it
        // does not end on a hard edge.
        const size_t i1 = i0 + 1 < n ? i0 + 1 : 0;
        const bool silentNext = i0 + 1 >= n && !loop;
        if constexpr (Ch == 1) {
            const float a = At(s, i0);
            const float b = silentNext ? 0.0f : At(s, i1);
            const float v = a + (b - a) * frac;
            o[0] += v * gL;
            o[1] += v * gR;
        } else {
            const float aL = At(s, 2 * i0);
            const float aR = At(s, 2 * i0 + 1);
            const float bL = silentNext ? 0.0f : At(s, 2 * i1);
            const float bR = silentNext ? 0.0f : At(s, 2 * i1 + 1);
            o[0] += (aL + (bL - aL) * frac) * gL;
            o[1] += (aR + (bR - aR) * frac) * gR;
        }
        gL += dL;
        gR += dR;
        pos += step;
        ++f;
    }
    return count;
}

// Moves the read position as if `count` frames had been rendered; false when the clip ran out.
bool Skip(size_t n, double& pos, double step, bool loop, int count) {
    const double len = static_cast<double>(n);
    pos += step * static_cast<double>(count);
    if (pos < len) {
        return true;
    }
    // The position is left past the end here; the caller frees the voice.
    if (!loop) {
        return false;
    }
    pos = std::fmod(pos, len);
    return true;
}

}  // namespace

Mixer::Mixer(int sampleRate_, int maxVoices)
    : sampleRate(sampleRate_ > 0 ? sampleRate_ : 44100),
      voices(static_cast<size_t>(std::max(1, maxVoices))) {}

Mixer::~Mixer() {
    Mixer* self = this;
    // Exchanged only while it still points to this mixer, so destroying one mixer leaves another
    // that has since become the default in place.
    defaultMixer.compare_exchange_strong(self, nullptr);
}

void Mixer::SetDefault(Mixer* mixer) {
    defaultMixer.store(mixer);
}

Mixer* Mixer::Default() {
    return defaultMixer.load();
}

int Mixer::SampleRate() const {
    std::lock_guard lock(mutex);
    return sampleRate;
}

void Mixer::SetSampleRate(int rate) {
    if (rate <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    const double scale = static_cast<double>(rate) / static_cast<double>(sampleRate);
    for (Voice& v : voices) {
        // Fades are counted in output frames, so both counts are rescaled to keep the time left: a
        // one-second fade half done at 44100 goes from 22050 of 44100 to 24000 of 48000. Read
        // positions are in clip frames and need no change.
        v.FadeTotal *= scale;
        v.FadeDone *= scale;
    }
    sampleRate = rate;
}

// The caller holds the mutex, and the pointer is good only while it does. A voice being released
// counts as gone here, so no setter can revive it, although ActiveVoiceCount still counts it.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (!id.Valid() || id.Slot >= voices.size()) {
        return nullptr;
    }
    Voice& v = voices[id.Slot];
    if (v.Generation != id.Generation || (v.Mode != State::Playing && v.Mode != State::Paused)) {
        return nullptr;
    }
    return &v;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

// Picks a slot for a new sound: a free one first, then the earliest started of those fading out,
// then the earliest started that does not loop. Looping voices are never taken, so the answer is
// -1 when they hold every slot. The caller holds the mutex.
int Mixer::PickSlot() const {
    int releasing = -1;
    int oldest = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
        const Voice& v = voices[i];
        const int slot = static_cast<int>(i);
        if (v.Mode == State::Free) {
            return slot;
        }
        if (v.Mode == State::Releasing) {
            if (releasing < 0 || v.StartOrder < voices[static_cast<size_t>(releasing)].StartOrder) {
                releasing = slot;
            }
        } else if (!v.Loop && (oldest < 0 || v.StartOrder < voices[static_cast<size_t>(oldest)].StartOrder)) {
            oldest = slot;
        }
    }
    return releasing >= 0 ? releasing : oldest;
}

VoiceId Mixer::Play(std::shared_ptr<const SoundClip> clip, PlayParams params) {
    // A clip made on demand plays its sound; waiting for it here keeps the wait off the audio
    // thread and out of the lock.
    if (clip && clip->Source)
        clip = clip->Source->Get();
    // Mix relies on these checks: Render takes a remainder by the clip's length, and only one or
    // two channels have a renderer.
    if (!clip || clip->SampleRate <= 0 || (clip->Channels != 1 && clip->Channels != 2) ||
        clip->Frames() == 0) {
        return {};
    }
    if (clip->Variation) {
        clip->Variation->Apply(params);
    }
    // Clips of finished voices are released here, on the game's thread, never in Mix.
    std::vector<std::shared_ptr<const SoundClip>> released;
    released.reserve(voices.size() + 1);  // no allocation while the audio thread may wait
    // Declared after `released`, so the lock is let go first and the clips are destroyed outside
    // it.
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.Mode == State::Free && v.Clip) {
            released.push_back(std::move(v.Clip));
        }
    }
    const int slot = PickSlot();
    if (slot < 0) {
        return {};
    }
    Voice& v = voices[static_cast<size_t>(slot)];
    if (v.Clip) {
        released.push_back(std::move(v.Clip));
    }
    // Taken before the record is reset below, or the slot's count would be lost and old ids could
    // match again. On overflow it skips 0 and starts over at 1.
    const uint32_t generation = v.Generation + 1 == 0 ? 1 : v.Generation + 1;
    v = Voice{};
    v.Clip = std::move(clip);
    v.Generation = generation;
    v.StartOrder = ++startCounter;
    v.Pitch = ClampOr(params.Pitch, 0.0f, 16.0f, 1.0f);
    v.Volume = ClampOr(params.Volume, 0.0f, 4.0f, 1.0f);
    v.Pan = ClampOr(params.Pan, -1.0f, 1.0f, 0.0f);
    v.Loop = params.Loop;
    v.Target = BusIndex(params.Target) >= 0 ? params.Target : Bus::Effects;
    v.Mode = params.Paused ? State::Paused : State::Playing;
    // A NaN, negative or infinite fade time is no fade at all, and the voice starts at its full
    // volume.
    const float fade = ClampOr(params.FadeInSeconds, 0.0f, 3600.0f, 0.0f);
    if (fade > 0.0f) {
        v.Fading = true;
        v.FadeFrom = 0.0f;
        // The wanted volume moves to the fade's target and the voice starts from 0; MixVoice
        // raises it block by block.
        v.FadeTarget = v.Volume;
        v.FadeTotal = static_cast<double>(fade) * sampleRate;
        v.Volume = 0.0f;
    }
    if (fade > 0.0f || params.Paused) {
        v.HasGain = true;  // ramp up from silence
    }
    return {static_cast<uint32_t>(slot), generation};
}

void Mixer::Stop(VoiceId id) {
    // Outlives the lock declared after it, so if this is the clip's last owner the samples are
    // freed without holding up Mix.
    std::shared_ptr<const SoundClip> released;
    std::lock_guard lock(mutex);
    Voice* v = Find(id);
    if (v == nullptr) {
        return;
    }
    // A voice not mixed yet, or already silent, can be cut without a click. An audible one needs
    // one more block to ramp down, so MixVoice frees it.
    if (!v->HasGain || (v->GainL == 0.0f && v->GainR == 0.0f)) {
        v->Mode = State::Free;
        released = std::move(v->Clip);
    } else {
        v->Mode = State::Releasing;
    }
}

void Mixer::StopAll() {
    std::vector<std::shared_ptr<const SoundClip>> released;
    released.reserve(voices.size());
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.Mode == State::Playing || v.Mode == State::Paused) {
            if (!v.HasGain || (v.GainL == 0.0f && v.GainR == 0.0f)) {
                v.Mode = State::Free;
                released.push_back(std::move(v.Clip));
            } else {
                v.Mode = State::Releasing;
            }
        }
    }
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->Mode = State::Paused;
    }
}

void Mixer::Resume(VoiceId id) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->Mode = State::Playing;
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        // A pitch that is not finite keeps the present one; SetVolume, SetPan and FadeTo treat
        // their values the same way.
        v->Pitch = ClampOr(pitch, 0.0f, 16.0f, v->Pitch);
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->Volume = ClampOr(volume, 0.0f, 4.0f, v->Volume);
        // A volume set directly ends a running fade, and with it the stop that fade may have
        // promised.
        v->Fading = false;
        v->StopAfterFade = false;
    }
}

void Mixer::SetPan(VoiceId id, float pan) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->Pan = ClampOr(pan, -1.0f, 1.0f, v->Pan);
    }
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex);
    if (Voice* v = Find(id)) {
        v->Loop = loop;
    }
}

void Mixer::FadeTo(VoiceId id, float volume, float seconds, bool stopWhenDone) {
    std::lock_guard lock(mutex);
    Voice* v = Find(id);
    if (v == nullptr) {
        return;
    }
    const float target = ClampOr(volume, 0.0f, 4.0f, v->Volume);
    // Written as a negation so that NaN also lands here and the volume is set at once.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        v->Volume = target;
        v->Fading = false;
        v->StopAfterFade = false;
        if (stopWhenDone) {
            // The clip of a voice freed here stays in its slot until the next Play collects it.
            v->Mode = v->HasGain ? State::Releasing : State::Free;
        }
        return;
    }
    v->Fading = true;
    v->StopAfterFade = stopWhenDone;
    // Starts from the volume reached so far, so a new fade in the middle of another does not jump.
    v->FadeFrom = v->Volume;
    v->FadeTarget = target;
    v->FadeTotal = static_cast<double>(seconds) * sampleRate;
    v->FadeDone = 0.0;
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr && v->Mode == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr && v->Mode == State::Paused;
}

bool Mixer::IsAlive(VoiceId id) const {
    std::lock_guard lock(mutex);
    return Find(id) != nullptr;
}

float Mixer::Volume(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->Volume : 0.0f;
}

float Mixer::Pitch(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    return v != nullptr ? v->Pitch : 0.0f;
}

double Mixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex);
    const Voice* v = Find(id);
    // Counted in clip frames, not output frames; -1 marks an id that finds no voice.
    return v != nullptr ? v->Pos : -1.0;
}

int Mixer::ActiveVoiceCount() const {
    std::lock_guard lock(mutex);
    int count = 0;
    for (const Voice& v : voices) {
        count += v.Mode != State::Free ? 1 : 0;
    }
    return count;
}

void Mixer::SetBusVolume(Bus bus, float volume) {
    const int i = BusIndex(bus);
    if (i < 0) {
        return;
    }
    std::lock_guard lock(mutex);
    BusState& b = buses[i];
    b.Volume = ClampOr(volume, 0.0f, 1.0f, b.Volume);
}

float Mixer::BusVolume(Bus bus) const {
    const int i = BusIndex(bus);
    std::lock_guard lock(mutex);
    return i >= 0 ? buses[i].Volume : 0.0f;
}

void Mixer::SetBusMuted(Bus bus, bool muted) {
    const int i = BusIndex(bus);
    if (i < 0) {
        return;
    }
    std::lock_guard lock(mutex);
    buses[i].Muted = muted;
}

bool Mixer::BusMuted(Bus bus) const {
    const int i = BusIndex(bus);
    std::lock_guard lock(mutex);
    return i >= 0 && buses[i].Muted;
}

// The caller holds the mutex. Master at 0.5 and the target bus at 0.5 give 0.25; a voice sent
// straight to Master has that volume applied once, not squared.
float Mixer::BusGain(Bus target) const {
    auto gain = [this](Bus b) {
        const BusState& s = buses[static_cast<int>(b)];
        return s.Muted ? 0.0f : s.Volume;
    };
    float g = gain(Bus::Master);
    if (target != Bus::Master) {
        g *= gain(target);
    }
    return g;
}

// Input up to the knee passes unchanged and louder input bends towards 1. For x = 1, d is 0.25 /
// 0.25 = 1, so the result is 0.75 + 0.25 * 0.5 = 0.875. Infinity skips the formula, where it would
// give NaN, and comes out as 1 with its sign.
float Mixer::SoftClip(float x) {
    const float a = std::fabs(x);
    if (!(a == a)) {
        return 0.0f;  // NaN
    }
    if (a <= kKnee) {
        return x;
    }
    float y = 1.0f;
    if (a < 1e6f) {
        // Slope 1 at the knee, approaching 1 without overshoot.
        const float d = (a - kKnee) / (1.0f - kKnee);
        y = std::min(1.0f, kKnee + (1.0f - kKnee) * (d / (1.0f + d)));
    }
    return x < 0.0f ? -y : y;
}

// Adds one block of a voice to `out` and moves its state on. The gains ramp from where the last
// block left them to this block's target, and the rest of the block is rendered at that target.
// The caller holds the mutex and passes no Free voice, so the clip is set.
void Mixer::MixVoice(Voice& v, float* out, int frames) {
    const SoundClip& clip = *v.Clip;
    const size_t n = clip.Frames();
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves by 0.5.
    const double step =
        static_cast<double>(v.Pitch) * static_cast<double>(clip.SampleRate) / static_cast<double>(sampleRate);

    int rampLen = std::min(frames, kRampFrames);
    bool fadeEnds = false;
    if (v.Fading && v.Mode == State::Playing) {
        // A fade ending in this block ramps over just the frames it has left: 100.5 left of a
        // 512-frame block gives a ramp of 101. Otherwise the ramp spans the whole block, so
        // successive blocks join into one line. Paused voices do not get here, so their fade
        // waits.
        const double left = v.FadeTotal - v.FadeDone;
        if (static_cast<double>(frames) >= left) {
            v.Volume = v.FadeTarget;
            fadeEnds = true;
            rampLen = std::max(1, std::min(frames, static_cast<int>(std::ceil(left))));
        } else {
            v.FadeDone += frames;
            const double t = v.FadeDone / v.FadeTotal;
            v.Volume = v.FadeFrom + static_cast<float>(static_cast<double>(v.FadeTarget - v.FadeFrom) * t);
            rampLen = frames;
        }
    }

    // Stays 0 for a voice that is paused or releasing, which is what makes the ramp below fade it
    // out.
    float targetL = 0.0f;
    float targetR = 0.0f;
    if (v.Mode == State::Playing) {
        PanGains(v.Pan, v.Volume * BusGain(v.Target), targetL, targetR);
    }
    // A new voice starts at its full gain, so the ramp does not soften the sound's attack. Play
    // sets HasGain beforehand where a rise from silence is wanted.
    if (!v.HasGain) {
        v.GainL = targetL;
        v.GainR = targetR;
        v.HasGain = true;
    }
    if (v.Mode != State::Playing && v.GainL == 0.0f && v.GainR == 0.0f) {
        if (v.Mode == State::Releasing) {
            v.Mode = State::Free;
        }
        return;  // paused voices hold their place
    }

    const bool stereo = clip.Channels == 2;
    auto render = [&](float* o, int count, float gL, float dL, float gR, float dR) {
        // Float samples are used when the clip has them, and 16-bit ones otherwise.
        if (!clip.Samples.empty()) {
            const float* s = clip.Samples.data();
            return stereo ? Render<2>(s, n, v.Pos, step, v.Loop, o, count, gL, dL, gR, dR)
                          : Render<1>(s, n, v.Pos, step, v.Loop, o, count, gL, dL, gR, dR);
        }
        const int16_t* s = clip.Pcm16.data();
        return stereo ? Render<2>(s, n, v.Pos, step, v.Loop, o, count, gL, dL, gR, dR)
                      : Render<1>(s, n, v.Pos, step, v.Loop, o, count, gL, dL, gR, dR);
    };

    const float dL = (targetL - v.GainL) / static_cast<float>(rampLen);
    const float dR = (targetR - v.GainR) / static_cast<float>(rampLen);
    bool ended = render(out, rampLen, v.GainL, dL, v.GainR, dR) < rampLen;
    // Set to the exact target rather than the summed steps, so rounding cannot leave a tiny gain
    // that the tests for zero would miss.
    v.GainL = targetL;
    v.GainR = targetR;

    // The ramp to silence is done. A releasing voice is finished, while a paused one keeps the
    // position it reached, and its later blocks return early above without moving it.
    if (v.Mode != State::Playing) {
        if (v.Mode == State::Releasing) {
            v.Mode = State::Free;
        }
        return;
    }
    const int rest = frames - rampLen;
    if (!ended && rest > 0) {
        if (targetL == 0.0f && targetR == 0.0f) {
            ended = !Skip(n, v.Pos, step, v.Loop, rest);  // silent voices keep time
        } else {
            ended = render(out + 2 * rampLen, rest, targetL, 0.0f, targetR, 0.0f) < rest;
        }
    }
    if (ended) {
        v.Mode = State::Free;
        return;
    }
    if (fadeEnds) {
        v.Fading = false;
        if (v.StopAfterFade) {
            v.StopAfterFade = false;
            // A fade that ends above silence still has to ramp down, which the next block does
            // through Releasing.
            v.Mode = (targetL == 0.0f && targetR == 0.0f) ? State::Free : State::Releasing;
        }
    }
}

void Mixer::Mix(float* interleavedStereo, int frames) {
    if (interleavedStereo == nullptr || frames <= 0) {
        return;
    }
    // Voices add to the buffer, so it has to start from zero.
    std::fill(interleavedStereo, interleavedStereo + 2 * static_cast<size_t>(frames), 0.0f);
    int rate = 0;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock, since SetSampleRate may change it once the limiter runs.
        rate = sampleRate;
        for (Voice& v : voices) {
            if (v.Mode != State::Free) {
                MixVoice(v, interleavedStereo, frames);
            }
        }
    }
    // Only the audio thread mixes, so the limiter needs no lock.
    limiter.Process(interleavedStereo, frames, rate);
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) {
        interleavedStereo[i] = SoftClip(interleavedStereo[i]);
    }
}

}  // namespace sortie::engine
