#include "game/progression/RankTable.h"

#include <algorithm>

namespace sortie {

namespace {

int Clamp(int32_t level) {
    return std::clamp<int32_t>(level, 1, RankTable::kRanks);
}

}  // namespace

std::string RankTable::TitleKey(int32_t level) {
    return "Rank" + std::to_string(Clamp(level));
}

RankInsignia RankTable::Insignia(int32_t level) {
    const int l = Clamp(level);
    RankInsignia r;
    if (l <= 3) {
        r.Chevrons = l;
    } else if (l <= 11) {
        // Three stripes, then one to four arcs, twice: plain and with the star.
        r.Chevrons = 3;
        r.Rockers = 1 + (l - 4) % 4;
        r.CentreStar = l >= 8;
    } else if (l <= 18) {
        // Silver bars 1 to 3, then gold bars 1 to 4.
        r.GoldBars = l >= 15;
        r.Bars = r.GoldBars ? l - 14 : l - 11;
    } else if (l <= 26) {
        r.Wings = l >= 23;
        r.Diamonds = 1 + (l - 19) % 4;
    } else {
        r.Stars = std::min(l - 26, 5);
        r.Wreath = l >= 32;
        if (l == 33)
            r.Wings = true;
    }
    return r;
}

}  // namespace sortie
