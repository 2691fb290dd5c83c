#pragma once
// The 33 pilot ranks: the string key of each title and the shapes its insignia is drawn from.

#include <cstdint>
#include <string>

namespace sortie {

// What one insignia shows, from the bottom up; the layout draws it with flat shapes.
struct RankInsignia {
    int Chevrons = 0;  // enlisted stripes
    int Rockers = 0;   // arcs under the stripes
    bool CentreStar = false;
    int Bars = 0;  // officer bars
    bool GoldBars = false;
    int Diamonds = 0;  // field officers
    bool Wings = false;
    int Stars = 0;  // generals
    bool Wreath = false;
    bool operator==(const RankInsignia&) const = default;
};

// Ranks are numbered by pilot level, 1 to 33.
class RankTable {
public:
    static constexpr int kRanks = 33;

    // "Rank1" ... "Rank33"; the level is clamped into the table.
    static std::string TitleKey(int32_t level);
    static RankInsignia Insignia(int32_t level);
};

}  // namespace sortie
