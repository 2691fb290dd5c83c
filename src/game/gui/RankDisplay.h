#pragma once
// What a screen needs to show the pilot's rank insignia.

namespace sortie {

// Implemented by the rank list of the progression screens.
class RankDisplay {
public:
    virtual ~RankDisplay();
    // Hides every rank, then shows the one of `level` (none for 0).
    virtual void ShowRank(int level) = 0;
};

}  // namespace sortie
