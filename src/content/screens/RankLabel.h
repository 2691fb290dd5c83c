#pragma once
// The pilot's rank as a title line: "Rank" key of the level and the level number.

#include "game/gui/RankDisplay.h"
#include "game/hud/DoubleText.h"

namespace sortie {

class RankLabel : public RankDisplay {
public:
    DoubleText* Title = nullptr;

    void ShowRank(int level) override;
};

}  // namespace sortie
