#pragma once
// The sound card: a float32 stereo SDL audio device whose callback pulls samples from the game.

#include <SDL.h>

#include <functional>
#include <mutex>
#include <string>

namespace sortie::sdl {

// Opens the default output device paused. When there is no device (or no audio driver) it stays
// closed and the game runs silent: Open reports false and logs one line, nothing else changes.
class AudioDevice {
public:
    // Frames per buffer: about 11 ms at 48 kHz. Closing the device lets two buffers drain, so
    // the exit waits about 21 ms for it (43 ms with buffers twice as long).
    static constexpr int kBufferFrames = 512;
    // Fills `frames` interleaved stereo frames; runs on SDL's audio thread.
    using Source = std::function<void(float* interleavedStereo, int frames)>;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Initialises SDL's audio subsystem if needed and opens the device. `log` false keeps it quiet.
    bool Open(int preferredRate = 48000, bool log = true);
    void Close();
    bool IsOpen() const { return device != 0; }
    // The rate the device really runs at (what the mixer must be built for); the preferred rate
    // when closed, so a silent game still mixes at a sensible rate.
    int SampleRate() const { return sampleRate; }
    const std::string& LastError() const { return lastError; }

    // Sets what the callback plays and starts the device. Safe to call again to swap sources.
    void Start(Source source);
    void Pause(bool paused);

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    bool ownsSubsystem = false;
    int sampleRate = 48000;
    std::string lastError;
    std::mutex sourceMutex;
    Source source;
};

}  // namespace sortie::sdl
