#pragma once
// The game's five music tracks, sequenced in code and rendered to seamless stereo loops.

#include <array>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace sortie {

enum class MusicTrack : int {
    MenuMusic = 0,
    GameMusic1 = 1,
    GameMusic2 = 2,
    GameMusic3 = 3,
    BossMusic = 4,
    Count = 5
};

// Each track is eight bars whose last sample runs straight into the first: notes and echoes that
// ring past the end are folded onto the start. A track is rendered the first time it is asked
// for and kept; played through a music player it sits on the music bus.
class GameMusic {
public:
    using Clip = std::shared_ptr<const engine::SoundClip>;
    static constexpr int kTrackCount = static_cast<int>(MusicTrack::Count);

    explicit GameMusic(int sampleRate = 44100);

    // The track, rendering it now if it was not yet (tens of milliseconds).
    Clip Track(MusicTrack track);
    // Renders every track not yet rendered.
    void RenderAll();

    int SampleRate() const { return rate; }

    static const char* Name(MusicTrack track);
    // A fresh rendering, independent of any cache.
    static Clip Render(MusicTrack track, int sampleRate);

private:
    int rate;
    std::array<Clip, kTrackCount> tracks;
};

}  // namespace sortie
