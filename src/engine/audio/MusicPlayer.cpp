#include "engine/audio/MusicPlayer.h"

#include <utility>

namespace sortie::engine {

namespace {
// Even a hard cut fades this long so a switch never clicks.
constexpr float kMinFadeSeconds = 0.01f;
}  // namespace

MusicPlayer::~MusicPlayer() { Stop(); }

void MusicPlayer::Play(std::shared_ptr<const SoundClip> next, float vol, float fadeInSeconds) {
    volume = vol;
    Mixer* m = GetMixer();
    if (m == nullptr || !next) {
        track = std::move(next);
        return;
    }
    if (next == track && m->IsAlive(voice)) {
        m->Resume(voice);
        m->FadeTo(voice, volume, kMinFadeSeconds);
        m->SetLoop(voice, Loop);
        return;
    }
    float fade = fadeInSeconds;
    if (m->IsAlive(voice)) {
        fade = CrossFadeSeconds > kMinFadeSeconds ? CrossFadeSeconds : kMinFadeSeconds;
        m->FadeTo(voice, 0.0f, fade, true);
    }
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
    m->FadeTo(voice, 0.0f, kMinFadeSeconds, true);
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
        m->FadeTo(voice, 0.0f, fadeOutSeconds, true);
    } else {
        m->Stop(voice);
    }
    voice = {};
}

void MusicPlayer::Pause() {
    if (Mixer* m = GetMixer()) {
        m->Pause(voice);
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
