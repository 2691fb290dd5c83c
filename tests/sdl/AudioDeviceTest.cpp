/*
 * Runs AudioDevice against SDL drivers chosen through the environment, so no sound hardware is
 * needed. One test names a driver that does not exist and expects a silent but usable device; the
 * other uses SDL's dummy driver and waits for the source callback to be called.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/sdl/AudioDevice.h"

namespace sortie::sdl {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the previous value back.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        const char* old = SDL_getenv("SDL_AUDIODRIVER");
        // The value is copied because the pointer from SDL_getenv may not survive the SDL_setenv
        // below.
        if (old != nullptr)
            previous = old;
        hadPrevious = old != nullptr;
        SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (hadPrevious) {
            SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        } else {
            SDL_setenv("SDL_AUDIODRIVER", "", 1);
        }
    }

private:
    std::string previous;
    bool hadPrevious = false;
};

TEST(AudioDeviceTest, MissingDriverRunsSilentWithoutCrashing) {
    // Declared before the device, so the device is destroyed first and the old driver name comes
    // back last.
    AudioDriverOverride driver("no_such_audio_driver");
    AudioDevice device;
    EXPECT_FALSE(device.Open(44100, false));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_FALSE(device.LastError().empty());
    EXPECT_EQ(device.SampleRate(), 44100);
    // A silent game still starts, pauses and closes its device.
    device.Start([](float*, int) {});
    device.Pause(true);
    device.Close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(AudioDeviceTest, DummyDriverPullsStereoFramesFromTheSource) {
    AudioDriverOverride driver("dummy");
    AudioDevice device;
    ASSERT_TRUE(device.Open(48000, false)) << device.LastError();
    EXPECT_GT(device.SampleRate(), 0);
    std::atomic<int> calls{0};
    std::atomic<int> frames{0};
    device.Start([&](float* out, int n) {
        for (int i = 0; i < n * 2; ++i) out[i] = 0.25f;
        // Stored before calls is raised, so once the waiting loop sees a call, the frame count is
        // already set.
        frames = n;
        ++calls;
    });
    // Waits at most 500 times 10 ms, about 5 seconds, and stops at the first callback.
    for (int i = 0; i < 500 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    device.Close();
    ASSERT_GT(calls.load(), 0);
    // The device was asked for buffers of kBufferFrames frames of two float channels.
    EXPECT_EQ(frames.load(), AudioDevice::kBufferFrames);
}

}  // namespace
}  // namespace sortie::sdl
