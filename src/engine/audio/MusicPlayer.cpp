/*
 * Plays music through two mixer voices: the current track, and the previous one while it fades
 * out. Starting a track first passes the old voice to Retire, which moves its handle into the
 * outgoing slot, and then stores the handle of the new voice. Without a mixer, Play only remembers
 * the track and volume.
 */
#include "engine/audio/MusicPlayer.h"

#include <utility>

namespace sortie::engine {

namespace {
// Even a hard cut fades this long so a switch never clicks.
constexpr float kMinFadeSeconds = 0.01f;
}  // namespace

MusicPlayer::~MusicPlayer() {
    Stop();
}

void MusicPlayer::Retire(Mixer& m, float seconds) {
    // A paused voice would hold its fade for ever: it goes at once, its gain is already zero.
    if (m.IsPaused(voice)) {
        m.Stop(voice);
    } else {
        m.FadeTo(voice, 0.0f, seconds, true);
    }
    // Only one outgoing voice is tracked, so an older tail is stopped before its handle is
    // overwritten.
    m.Stop(fadingOut);
    fadingOut = voice;
    voice = {};
}

void MusicPlayer::Play(std::shared_ptr<const SoundClip> next, float vol, float fadeInSeconds) {
    volume = vol;
    Mixer* m = GetMixer();
    if (m == nullptr) {
        track = std::move(next);
        return;
    }
    if (!next) {
        Stop(kMinFadeSeconds);
        track = nullptr;
        return;
    }
    // Tracks are compared by pointer: another clip object with equal samples counts as a new
    // track. If the voice has ended, the same track starts again below.
    if (next == track && m->IsAlive(voice)) {
        m->Resume(voice);
        m->FadeTo(voice, volume, kMinFadeSeconds);
        m->SetLoop(voice, Loop);
        return;
    }
    float fade = fadeInSeconds;
    if (m->IsPlaying(voice)) {
        // A sounding track overrides fadeInSeconds: with CrossFadeSeconds at 1 the old voice falls
        // and the new one rises over 1 second, and a setting of 0 becomes 0.01.
        fade = CrossFadeSeconds > kMinFadeSeconds ? CrossFadeSeconds : kMinFadeSeconds;
    }
    Retire(*m, fade);
    track = std::move(next);
    PlayParams p;
    p.Volume = volume;
    p.Loop = Loop;
    p.Target = Bus::Music;
    p.FadeInSeconds = fade;
    voice = m->Play(track, p);
}

void MusicPlayer::Restart() {
    Mixer* m = GetMixer();
    if (m == nullptr || !track) {
        return;
    }
    Retire(*m, kMinFadeSeconds);
    PlayParams p;
    p.Volume = volume;
    p.Loop = Loop;
    p.Target = Bus::Music;
    voice = m->Play(track, p);
}

void MusicPlayer::Stop(float fadeOutSeconds) {
    Mixer* m = GetMixer();
    if (m == nullptr) {
        return;
    }
    if (fadeOutSeconds > 0.0f) {
        Retire(*m, fadeOutSeconds);
    } else {
        // Without a fade, both the current voice and any cross-fade tail end here.
        m->Stop(voice);
        m->Stop(fadingOut);
        voice = {};
        fadingOut = {};
    }
}

void MusicPlayer::Pause() {
    if (Mixer* m = GetMixer()) {
        m->Pause(voice);
        m->Stop(fadingOut);  // the tail of a cross-fade does not wait out the pause
        fadingOut = {};
    }
}

void MusicPlayer::Resume() {
    if (Mixer* m = GetMixer()) {
        m->Resume(voice);
    }
}

void MusicPlayer::SetVolume(float vol) {
    volume = vol;
    if (Mixer* m = GetMixer()) {
        m->SetVolume(voice, vol);
    }
}

bool MusicPlayer::IsPlaying() const {
    Mixer* m = GetMixer();
    return m != nullptr && m->IsPlaying(voice);
}

bool MusicPlayer::IsPaused() const {
    Mixer* m = GetMixer();
    return m != nullptr && m->IsPaused(voice);
}

}  // namespace sortie::engine
