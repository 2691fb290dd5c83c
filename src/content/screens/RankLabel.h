#pragma once
// The pilot's level and rank title as one line, with the rank's insignia beside it when given.

#include "game/gui/RankDisplay.h"
#include "game/hud/DoubleText.h"

namespace sortie {

// Writes the line and forwards the level to the insignia.
class RankLabel : public RankDisplay {
public:
    DoubleText* Title = nullptr;
    RankDisplay* Insignia = nullptr;

    void ShowRank(int level) override;
};

}  // namespace sortie
