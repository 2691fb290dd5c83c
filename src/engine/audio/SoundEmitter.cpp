/*
 * Turns an emitter's fields into mixer calls. Play starts the main voice and records the values it
 * sent; Push compares the fields with that record and sends only what changed, from the volume and
 * pitch setters at once or from Update. One-shots are kept as a list of handles so that Stop and
 * pitch changes can reach them.
 */
#include "engine/audio/SoundEmitter.h"

#include <algorithm>
#include <utility>

namespace sortie::engine {

SoundEmitter::~SoundEmitter() {
    Stop();
}

VoiceId SoundEmitter::PlayClip(std::shared_ptr<const SoundClip> clip, float volume, Mixer* mixer) {
    Mixer* m = mixer != nullptr ? mixer : Mixer::Default();
    if (m == nullptr) {
        return {};
    }
    PlayParams p;
    p.Volume = volume;
    return m->Play(std::move(clip), p);
}

void SoundEmitter::Play() {
    Mixer* m = GetMixer();
    if (m == nullptr) {
        return;
    }
    m->Stop(voice);
    PlayParams p;
    p.Volume = Volume;
    p.Pitch = Pitch;
    p.Pan = Pan;
    p.Loop = Loop;
    p.Target = Target;
    voice = m->Play(Clip, p);
    // Recording what Play has just sent keeps the next Push from sending it again.
    sentVolume = Volume;
    sentPitch = Pitch;
    sentPan = Pan;
    sentLoop = Loop;
}

void SoundEmitter::PruneShots(Mixer& m) {
    std::erase_if(shots, [&m](VoiceId id) { return !m.IsAlive(id); });
}

void SoundEmitter::PlayOneShot(std::shared_ptr<const SoundClip> clip, float volumeScale) {
    Mixer* m = GetMixer();
    if (m == nullptr) {
        return;
    }
    // Ended shots are dropped only when a new one starts, so the list may hold stale handles in
    // between; the mixer ignores those.
    PruneShots(*m);
    PlayParams p;
    p.Volume = Volume * volumeScale;
    p.Pitch = Pitch;
    p.Pan = Pan;
    p.Target = Target;
    const VoiceId id = m->Play(std::move(clip), p);
    if (id.Valid()) {
        shots.push_back(id);
    }
}

void SoundEmitter::Stop() {
    Mixer* m = GetMixer();
    if (m == nullptr) {
        return;
    }
    m->Stop(voice);
    voice = {};
    for (VoiceId id : shots) {
        m->Stop(id);
    }
    shots.clear();
}

void SoundEmitter::Pause() {
    if (Mixer* m = GetMixer()) {
        // Only the main voice pauses; one-shots play on to their end.
        m->Pause(voice);
    }
}

void SoundEmitter::UnPause() {
    if (Mixer* m = GetMixer()) {
        m->Resume(voice);
    }
}

bool SoundEmitter::IsPlaying() const {
    Mixer* m = GetMixer();
    return m != nullptr && m->IsPlaying(voice);
}

bool SoundEmitter::IsPaused() const {
    Mixer* m = GetMixer();
    return m != nullptr && m->IsPaused(voice);
}

void SoundEmitter::SetVolume(float v) {
    Volume = v;
    Push();
}

void SoundEmitter::SetPitch(float p) {
    Pitch = p;
    Push();
}

void SoundEmitter::Push() {
    Mixer* m = GetMixer();
    if (m == nullptr) {
        return;
    }
    if (Volume != sentVolume) {
        m->SetVolume(voice, Volume);
    }
    if (Pitch != sentPitch) {
        m->SetPitch(voice, Pitch);
        // One-shots follow a changed pitch but keep the volume and pan they started with. Their
        // volumeScale is not stored, so a new volume could not be scaled for them here.
        for (VoiceId id : shots) {
            m->SetPitch(id, Pitch);
        }
    }
    if (Pan != sentPan) {
        m->SetPan(voice, Pan);
    }
    if (Loop != sentLoop) {
        m->SetLoop(voice, Loop);
    }
    sentVolume = Volume;
    sentPitch = Pitch;
    sentPan = Pan;
    sentLoop = Loop;
}

void SoundEmitter::Update() {
    Push();
}

void SoundEmitter::OnDestroy() {
    Stop();
}

}  // namespace sortie::engine
