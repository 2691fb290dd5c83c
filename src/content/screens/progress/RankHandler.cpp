/*
 * Shows one rank's picture and title at a time, chosen by pilot level, by switching the widgets of
 * a list on and off. No separate index is stored: the rank on show is read back from the pictures
 * themselves.
 */
#include "content/screens/progress/RankHandler.h"

#include "engine/ui/Widget.h"

namespace sortie {

namespace {

void SetRankShown(Rank& rank, bool shown) {
    rank.Title.SetActive(shown);
    if (rank.Image != nullptr)
        rank.Image->SetActive(shown);
}

}  // namespace

// The index counts from 1: 5 shows Ranks[4]. Hiding comes first, so 0, a negative value or a level
// beyond the list leaves no rank visible.
void RankHandler::ShowRank(int index) {
    Hide();
    if (index > 0 && static_cast<size_t>(index) <= Ranks.size())
        SetRankShown(Ranks[static_cast<size_t>(index - 1)], true);
}

void RankHandler::Hide() {
    for (Rank& rank : Ranks) SetRankShown(rank, false);
}

// Returns the first active picture's level. A rank without a picture is passed over, even when its
// title is on.
int RankHandler::Shown() const {
    for (size_t i = 0; i < Ranks.size(); ++i) {
        if (Ranks[i].Image != nullptr && Ranks[i].Image->ActiveSelf())
            return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace sortie
