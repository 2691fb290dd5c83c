/*
 * Passes a level on to the insignia and writes the matching text line; either pointer may be null,
 * and a level of zero or less clears the line.
 */
#include "content/screens/RankLabel.h"

#include <string>

#include "services/Localizer.h"

namespace sortie {

void RankLabel::ShowRank(int level) {
    if (Insignia != nullptr)
        Insignia->ShowRank(level);
    if (Title == nullptr)
        return;
    if (level <= 0) {
        Title->SetText("");
        return;
    }
    // Level 3 without an insignia also gets a dash and the text of "Rank3".
    std::string line = Localizer::GetString("PilotLevel") + " " + std::to_string(level);
    // The insignia shows the title under its picture.
    if (Insignia == nullptr)
        line += "  -  " + Localizer::GetString("Rank" + std::to_string(level));
    Title->SetText(line);
}

}  // namespace sortie
