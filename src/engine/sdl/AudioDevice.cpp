/*
 * Runs an SDL output device whose callback asks a replaceable source for samples. The callback
 * runs on SDL's audio thread, so sourceMutex guards the source, which Start may swap while sound
 * is playing.
 */
#include "engine/sdl/AudioDevice.h"

#include <cstdio>
#include <cstring>

namespace sortie::sdl {

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(int preferredRate, bool log) {
    Close();
    // Set before anything can fail, so a closed device still reports the preferred rate.
    sampleRate = preferredRate;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            lastError = SDL_GetError();
            if (log)
                std::fprintf(stderr, "sortie: no audio driver (%s), running silent\n", lastError.c_str());
            return false;
        }
        // Close shuts the audio subsystem down only if it was started here.
        ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = preferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may change: SDL converts format and channels for us.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        lastError = SDL_GetError();
        if (log)
            std::fprintf(stderr, "sortie: no audio device (%s), running silent\n", lastError.c_str());
        if (ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem = false;
        }
        return false;
    }
    sampleRate = have.freq;
    return true;
}

void AudioDevice::Close() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    if (ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
    }
}

void AudioDevice::Start(Source newSource) {
    {
        // The lock ends before Pause calls into SDL, because the callback waits for the same
        // mutex.
        std::lock_guard lock(sourceMutex);
        source = std::move(newSource);
    }
    Pause(false);
}

void AudioDevice::Pause(bool paused) {
    if (device != 0)
        SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void AudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* dev = static_cast<AudioDevice*>(self);
    // Without a source the buffer must still hold silence.
    std::memset(stream, 0, size_t(bytes));
    std::lock_guard lock(dev->sourceMutex);
    // A stereo frame is 8 bytes, so 4096 bytes make 512 frames.
    if (dev->source)
        dev->source(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace sortie::sdl
