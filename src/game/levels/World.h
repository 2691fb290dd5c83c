#pragma once
// The constants of the playing field.

namespace sortie {

// World units: the widest field, and the height of the sky the flight and bounds code reads.
struct World {
    static constexpr int SizeX = 16384;
    static constexpr int SizeY = 510;
};

}  // namespace sortie
