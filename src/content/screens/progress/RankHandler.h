#pragma once
// The rank insignia of the pilot levels, one shown at a time.

#include <vector>

#include "game/gui/RankDisplay.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class Widget;
}

// One insignia: its title and its picture.
struct Rank {
    DoubleText Title;
    engine::Widget* Image = nullptr;
};

// Ranks[0] belongs to pilot level 1.
class RankHandler : public RankDisplay {
public:
    std::vector<Rank> Ranks;

    void ShowRank(int index) override;
    void Hide();
    // The rank on show (1-based), 0 for none.
    int Shown() const;
};

}  // namespace sortie
