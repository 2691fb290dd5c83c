#pragma once
// The game service's leaderboards: the seven boards one at a time, their top entries with the
// dates they were set, and the player's best row highlighted.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/gui/Screen.h"
#include "game/hud/DoubleText.h"
#include "services/IGameService.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Image;
class Input;
class Text;
}  // namespace engine

// One line of the table.
struct LeaderboardRow {
    engine::Image* Background = nullptr;
    engine::Text* Rank = nullptr;
    engine::Text* Player = nullptr;
    engine::Text* Score = nullptr;
    engine::Text* Date = nullptr;
};

// Presents the game service's tables, one board at a time, paged with two buttons.
class LeaderboardScreen : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr int kRows = 10;
    // The board ids in the order they are paged, with the key of each title.
    static constexpr std::array<const char*, 7> kBoards{"leaderboard_high_score",
                                                        "leaderboard_progress__easy",
                                                        "leaderboard_progress__normal",
                                                        "leaderboard_progress__desert_strike",
                                                        "leaderboard_endless__easy",
                                                        "leaderboard_endless__normal",
                                                        "leaderboard_endless__desert_strike"};
    static constexpr std::array<const char*, 7> kTitleKeys{
        "BoardHighScore",   "BoardProgressEasy",  "BoardProgressNormal", "BoardProgressDesert",
        "BoardEndlessEasy", "BoardEndlessNormal", "BoardEndlessDesert"};

    IGameService* Service = nullptr;
    DoubleText Title;
    DoubleText Status;
    DoubleText PageText;
    // kRows rows of the top entries and one more for the player's best when it ranks lower.
    std::vector<LeaderboardRow> Rows;
    engine::Button* PreviousButton = nullptr;
    engine::Button* NextButton = nullptr;
    engine::Button* BackButton = nullptr;
    engine::Color RowColor{0.12f, 0.15f, 0.19f, 0.9f};
    engine::Color HighlightColor{0.55f, 0.42f, 0.08f, 0.95f};
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    // Runs when the screen closes (the screen under it takes the selection back).
    std::function<void()> OnClosed;

    // "2026-12-23".
    static std::string DateText(int64_t utcTicks);

    // Binds the buttons and registers as the service's leaderboard screen.
    void Bind();
    // Shows the screen and asks the service for the boards.
    void Open();
    // The service's tables; boards it has no scores for show as empty.
    void Present(const std::vector<LeaderboardTable>& tables);
    void ShowBoard(int index);
    int Board() const { return board; }
    // The row that holds the player's best on the board shown, -1 for none.
    int HighlightedRow() const { return highlighted; }
    void Close();
    void Update() override;

private:
    std::map<std::string, std::vector<LeaderboardEntry>> tablesById;
    int board = 0;
    int highlighted = -1;
    // The service has answered with its tables.
    bool loaded = false;
};

}  // namespace sortie
