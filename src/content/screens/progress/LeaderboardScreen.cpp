/*
 * Shows ranked tables one board at a time from a cache keyed by board id. Open empties the cache
 * and asks the service, whose answer comes back through the presenter set in Bind; Present stores
 * the tables and redraws. ShowBoard does the drawing for paging, opening and new data alike, and
 * the loaded flag decides whether it may touch the status line. Close hides the screen and then
 * tells its owner.
 */
#include "content/screens/progress/LeaderboardScreen.h"

#include <cstdio>

#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MenuInput.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr)
        text->SetText(value);
}

// A null entry hides the row's background and leaves its texts untouched.
void FillRow(LeaderboardRow& row, const LeaderboardEntry* entry, engine::Color tint) {
    if (row.Background != nullptr) {
        row.Background->SetActive(entry != nullptr);
        row.Background->Tint = tint;
    }
    if (entry == nullptr)
        return;
    SetText(row.Rank, std::to_string(entry->Rank));
    // The name the service knows the pilot by; a row it cannot name shows the pilot's id.
    SetText(row.Player, entry->PlayerName.empty() ? entry->PlayerId : entry->PlayerName);
    SetText(row.Score, std::to_string(entry->Score));
    SetText(row.Date, LeaderboardScreen::DateText(entry->ReportedUtcTicks));
}

}  // namespace

void LeaderboardScreen::NeedLinks(LinkCheck& need) const {
    need.For("LeaderboardScreen")
        .Need("Root", Root)
        .Need("Service", Service)
        .Need("PreviousButton", PreviousButton)
        .Need("NextButton", NextButton)
        .Need("BackButton", BackButton)
        .Need("Input", Input)
        .Need("Events", Events)
        .Need("OnClosed", OnClosed);
}

std::string LeaderboardScreen::DateText(int64_t utcTicks) {
    const engine::CivilDateTime d = engine::DateFromTicks(utcTicks);
    char buffer[32];
    // Zero padding keeps the width constant, so 7 March 2026 reads 2026-03-07.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.Year, d.Month, d.Day);
    return buffer;
}

void LeaderboardScreen::Bind() {
    if (PreviousButton != nullptr)
        PreviousButton->OnClick = [this] { ShowBoard(board - 1); };
    if (NextButton != nullptr)
        NextButton->OnClick = [this] { ShowBoard(board + 1); };
    if (BackButton != nullptr)
        BackButton->OnClick = [this] { Close(); };
    if (Service != nullptr)
        Service->SetLeaderboardPresenter(
            [this](const std::vector<LeaderboardTable>& tables) { Present(tables); });
}

void LeaderboardScreen::Open() {
    Show();
    tablesById.clear();
    // Has to be false before ShowBoard runs, or paging during the wait would replace the loading
    // text with the message for an empty board.
    loaded = false;
    ShowBoard(board);
    // Set before the request, so a failure reported during the call itself isn't overwritten by
    // the loading text.
    Status.SetText(Localizer::GetString("LeaderboardLoading"));
    Status.SetActive(true);
    SelectForPad(Events, NextButton);
    if (Service == nullptr) {
        Status.SetText(Localizer::GetString("LeaderboardUnavailable"));
        return;
    }
    // Handles failures alone; on success the rows and the status line are updated by Present.
    // After a failure loaded stays false, so the message survives paging.
    Service->ShowLeaderboards([this](ServiceStatus status) {
        if (status != ServiceStatus::Success) {
            Status.SetText(Localizer::GetString(
                status == ServiceStatus::NotSignedIn ? "LeaderboardSignIn" : "LeaderboardUnavailable"));
            Status.SetActive(true);
        }
    });
}

void LeaderboardScreen::Present(const std::vector<LeaderboardTable>& tables) {
    tablesById.clear();
    // If two tables share an id, the later one replaces the earlier.
    for (const LeaderboardTable& table : tables) tablesById[table.Id] = table.Entries;
    loaded = true;
    ShowBoard(board);
}

void LeaderboardScreen::ShowBoard(int index) {
    const int count = static_cast<int>(kBoards.size());
    // C++ keeps the sign of the remainder, hence the added count: with 7 boards, -1 becomes -1 + 7
    // = 6, and 7 becomes 0.
    board = ((index % count) + count) % count;
    Title.SetText(Localizer::GetString(kTitleKeys[static_cast<size_t>(board)]));
    PageText.SetText(std::to_string(board + 1) + " / " + std::to_string(count));

    const auto found = tablesById.find(kBoards[static_cast<size_t>(board)]);
    // A lasting empty list lets entries be a reference in both cases, without copying the table.
    static const std::vector<LeaderboardEntry> kNone;
    const std::vector<LeaderboardEntry>& entries = found != tablesById.end() ? found->second : kNone;
    const std::string me = Service != nullptr ? Service->PlayerId() : std::string();
    // Entries come best first, so the player's first one is the best.
    int best = -1;
    // An empty player id skips the search, so entries that lack an id are not taken for the
    // player's.
    for (size_t i = 0; i < entries.size() && !me.empty(); ++i) {
        if (entries[i].PlayerId == me) {
            best = static_cast<int>(i);
            break;
        }
    }
    highlighted = -1;
    for (size_t r = 0; r < Rows.size(); ++r) {
        const LeaderboardEntry* entry = nullptr;
        int source = static_cast<int>(r);
        if (r < static_cast<size_t>(kRows)) {
            entry = r < entries.size() ? &entries[r] : nullptr;
        } else if (best >= kRows) {
            entry = &entries[static_cast<size_t>(best)];
            source = best;
        }
        const bool mine = entry != nullptr && source == best;
        if (mine)
            highlighted = static_cast<int>(r);
        FillRow(Rows[r], entry, mine ? HighlightColor : RowColor);
    }
    // Until tables arrive the status line belongs to Open, which shows loading or an error there.
    if (!loaded)
        return;
    Status.SetActive(entries.empty());
    if (entries.empty())
        Status.SetText(Localizer::GetString("LeaderboardEmpty"));
}

void LeaderboardScreen::Close() {
    // Hidden first, so OnClosed already finds this screen closed when it hands the selection on.
    Hide();
    if (OnClosed)
        OnClosed();
}

void LeaderboardScreen::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        Close();
}

}  // namespace sortie
