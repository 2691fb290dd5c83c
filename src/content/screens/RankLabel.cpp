#include "content/screens/RankLabel.h"

#include <string>

#include "services/Localizer.h"

namespace sortie {

void RankLabel::ShowRank(int level) {
    if (Title == nullptr)
        return;
    if (level <= 0) {
        Title->SetText("");
        return;
    }
    Title->SetText(Localizer::GetString("PilotLevel") + " " + std::to_string(level) + "  -  " +
                   Localizer::GetString("Rank" + std::to_string(level)));
}

}  // namespace sortie
