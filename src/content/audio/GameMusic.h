#pragma once
// The game's five music tracks, sequenced in code and rendered to seamless stereo loops.

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "engine/app/CacheFolder.h"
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
// ring past the end are folded onto the start. Track gives the clip the game plays: playing it
// plays the track's sound, kept as 16-bit samples while it is the track last played and let go
// when another one is. The sound is read back from the cache folder (keyed on the program's
// build) or rendered and written there; Prepare has a worker thread of its own make it ahead,
// and a play that comes sooner waits for it. Played through a music player it sits on the music
// bus.
class GameMusic {
public:
    using Clip = std::shared_ptr<const engine::SoundClip>;
    static constexpr int kTrackCount = static_cast<int>(MusicTrack::Count);

    explicit GameMusic(int sampleRate = 44100, engine::CacheFolder cache = {});
    ~GameMusic();
    GameMusic(const GameMusic&) = delete;
    GameMusic& operator=(const GameMusic&) = delete;

    // The clip that stands for the track (the same one every call); null for an unknown track.
    Clip Track(MusicTrack track);
    // Starts making the track's sound on the worker, unless it is held or on its way.
    void Prepare(MusicTrack track);
    // The track's sound itself, made now or waited for; the other tracks' sounds are let go.
    Clip Sound(MusicTrack track);
    // Whether the track's sound is held, and whether the worker made it.
    bool Holds(MusicTrack track) const;
    bool MadeAhead(MusicTrack track) const;

    int SampleRate() const { return rate; }

    static const char* Name(MusicTrack track);
    // A fresh rendering in float samples, independent of any cache; null for an unknown track,
    // or when `stop` is raised before it is done.
    static Clip Render(MusicTrack track, int sampleRate, const std::atomic<bool>* stop = nullptr);
    // The cache entry of a track and the key it is kept under (empty: not cached).
    static std::string EntryName(MusicTrack track, int sampleRate);
    static std::string EntryKey(MusicTrack track, int sampleRate);

private:
    // The tracks' sounds and the worker that makes them, shared with the clips that stand for
    // them, so a clip played after the music is gone still finds its sound.
    class Sounds;
    class Source;

    int rate;
    std::shared_ptr<Sounds> sounds;
    std::array<Clip, kTrackCount> handles;
};

}  // namespace sortie
