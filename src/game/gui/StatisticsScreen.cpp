/*
 * Turns the persistent record into text and puts it into the Values labels. Show pulls the record
 * through State, later changes arrive through OnPersistantStateChanged, and both build their text
 * with Lines. A back press leads to BackClicked, which hides the screen and calls Closed.
 */
#include "game/gui/StatisticsScreen.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "game/gui/MenuInput.h"
#include "game/hud/DoubleText.h"
#include "game/persistence/PersistantState.h"
#include "services/Localizer.h"

namespace sortie {

std::string StatisticsScreen::Duration(int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // Hours are neither padded nor capped: 3725 seconds gives 1:02:05, and 360000 gives 100:00:00.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string StatisticsScreen::BestScores(const PersistantState& s) {
    // The game keeps a best score per game speed and plays at the normal one; the others show,
    // named, only when a record holds one.
    std::string scores = std::to_string(s.HighScoreMedium);
    std::string others;
    for (const auto& [key, score] :
         {std::pair{"StatsSpeedSlow", s.HighScoreSlow}, {"StatsSpeedFast", s.HighScoreFast}}) {
        // With 3400 at normal speed, 0 slow and 5000 fast, slow is skipped and the text is 3400
        // followed by the localized fast name and 5000 in brackets.
        if (score <= 0)
            continue;
        others += (others.empty() ? "" : ", ") + Localizer::GetString(key) + " " + std::to_string(score);
    }
    return others.empty() ? scores : scores + " (" + others + ")";
}

std::vector<StatisticsScreen::Line> StatisticsScreen::Lines(const PersistantState& s) {
    const std::string scores = BestScores(s);
    // The order must match Values, which is filled by index.
    return {{"StatsTimePlayed", Duration(s.PlayerStats.SecondsPlayed)},
            {"StatsDeaths", std::to_string(s.PlayerStats.Deaths)},
            {"StatsAdverts", std::to_string(s.PlayerStats.AdsWatched)},
            {"StatsBestScore", scores},
            {"StatsPilotLevel", std::to_string(s.PilotState.Level)}};
}

void StatisticsScreen::Show() {
    Screen::Show();
    if (State) {
        if (const PersistantState* state = State())
            OnPersistantStateChanged(*state);
    }
    SelectForPad(Events, BackButton);
}

void StatisticsScreen::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        BackClicked();
}

void StatisticsScreen::BackClicked() {
    // Hidden before Closed runs, so the callback finds the screen already gone.
    Hide();
    if (Closed)
        Closed();
}

void StatisticsScreen::OnPersistantStateChanged(const PersistantState& state) {
    const std::vector<Line> lines = Lines(state);
    // Stops at the shorter of the two lists, so labels beyond the last line keep their text.
    for (size_t i = 0; i < lines.size() && i < Values.size(); ++i) {
        if (Values[i] != nullptr)
            Values[i]->SetText(lines[i].second);
    }
}

}  // namespace sortie
