#pragma once
// Small differences between plays of one clip, so a sound heard many times does not drone.

namespace sortie::engine {

struct PlayParams;

// Attached to a clip, it is asked once per play (on the game's thread, by Mixer::Play) and may
// nudge the volume and pitch. Implementations draw from a generator of their own, never from one
// the simulation uses, so sounds can never change what happens in the game.
class PlayVariation {
public:
    virtual ~PlayVariation() = default;
    virtual void Apply(PlayParams& params) = 0;
};

}  // namespace sortie::engine
