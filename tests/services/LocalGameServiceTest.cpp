/*
 * Runs LocalGameService against a real SQLite profile in a data folder and, where a test sets one,
 * a second folder that holds slot copies as files. Requests are queued and answered from Pump, so
 * the fixture's helpers wrap request, Pump and callback into one call that returns the result.
 * Persistence is checked by ending one service and making another on the same folder. Changes from
 * outside are made through ProfileStore, SlotFolder or a separate SQLite connection. Time comes
 * from the fixture's clock, which moves only when a test sets it, so stored dates can be compared
 * exactly. A sign-in has to complete before the score and slot requests are accepted.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "services/LocalGameService.h"
#include "services/PilotName.h"
#include "services/ProfileStore.h"
#include "services/SlotFolder.h"
#include "services/WriteFaults.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A file that cannot be opened gives an empty vector. The empty braces stand for the end-of-stream
// iterator.
std::vector<uint8_t> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class LocalGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in both names, which would otherwise read as further
        // folder levels. Cases/SlotConflictTest with the row LocalOnly becomes one folder name,
        // Cases_SlotConflictTest_OpenKeepsTheCopyThePolicyPrefers_LocalOnly.
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        root = fs::temp_directory_path() / ("sortie_services_" + std::to_string(::getpid())) / name;
        fs::remove_all(root);
        // The two folders are siblings under one root, so a test can list the root to see whether
        // something was written outside them.
        data = root / "data";
        sync = root / "sync";
        fs::create_directories(data);
        fs::create_directories(sync);
    }

    void TearDown() override { fs::remove_all(root); }

    // Runs one request to completion: the callback must not run before Pump and must run in it.
    template <class Request>
    void Complete(IGameService& service, bool& done, Request request) {
        // The request may capture this same flag, so it is cleared before the request runs. One
        // Pump must be enough to finish it.
        done = false;
        request();
        ASSERT_FALSE(done) << "callback ran inside the request";
        service.Pump();
        ASSERT_TRUE(done) << "callback did not run in Pump";
    }

    ServiceStatus SignIn(IGameService& service) {
        // Starts as Busy, so that if the callback never runs the caller sees a status other than
        // Success. The other helpers below do the same.
        ServiceStatus result = ServiceStatus::Busy;
        bool done = false;
        Complete(service, done, [&] { service.SignIn([&](ServiceStatus s) { result = s, done = true; }); });
        return result;
    }

    ServiceStatus SignOut(IGameService& service) {
        ServiceStatus result = ServiceStatus::Busy;
        bool done = false;
        Complete(service, done, [&] { service.SignOut([&](ServiceStatus s) { result = s, done = true; }); });
        return result;
    }

    ServiceStatus Report(IGameService& service, const std::string& board, int64_t score) {
        ServiceStatus result = ServiceStatus::Busy;
        bool done = false;
        Complete(service, done, [&] {
            service.ReportScore(board, score, [&](ServiceStatus s) { result = s, done = true; });
        });
        return result;
    }

    std::pair<ServiceStatus, LeaderboardTable> Board(IGameService& service, const std::string& board,
                                                     int max) {
        std::pair<ServiceStatus, LeaderboardTable> result{ServiceStatus::Busy, {}};
        bool done = false;
        Complete(service, done, [&] {
            service.LoadLeaderboard(board, max, [&](ServiceStatus s, const LeaderboardTable& t) {
                result = {s, t};
                done = true;
            });
        });
        return result;
    }

    std::pair<ServiceStatus, SavedGame> Open(IGameService& service, const std::string& name,
                                             ConflictPolicy policy = ConflictPolicy::LongestPlayedTime) {
        std::pair<ServiceStatus, SavedGame> result{ServiceStatus::Busy, {}};
        bool done = false;
        // The callback gets references, so the status and the game are copied into the result
        // before Pump returns.
        Complete(service, done, [&] {
            service.OpenSlot(name, policy, [&](ServiceStatus s, const SavedGame& g) {
                result = {s, g};
                done = true;
            });
        });
        return result;
    }

    std::pair<ServiceStatus, std::vector<uint8_t>> Read(IGameService& service, const SavedGame& game) {
        std::pair<ServiceStatus, std::vector<uint8_t>> result{ServiceStatus::Busy, {}};
        bool done = false;
        Complete(service, done, [&] {
            service.ReadSlot(game, [&](ServiceStatus s, const std::vector<uint8_t>& b) {
                result = {s, b};
                done = true;
            });
        });
        return result;
    }

    std::pair<ServiceStatus, SavedGame> Commit(IGameService& service, const SavedGame& game,
                                               std::vector<uint8_t> bytes, const std::string& description,
                                               int64_t playedTicks) {
        std::pair<ServiceStatus, SavedGame> result{ServiceStatus::Busy, {}};
        bool done = false;
        Complete(service, done, [&] {
            // The byte vector is moved into the request. Each helper call makes exactly one
            // request, so the moved-from vector is not used again.
            service.CommitSlot(game, std::move(bytes), description, PlayedTime(playedTicks),
                               [&](ServiceStatus s, const SavedGame& g) {
                                   result = {s, g};
                                   done = true;
                               });
        });
        return result;
    }

    // Opens the slot and writes it, with the clock at `modified`.
    void CommitLocal(LocalGameService& service, const std::string& name, std::string_view bytes,
                     int64_t playedTicks, int64_t modified) {
        // Set before the commit, because the service takes the slot's modified time from the
        // clock. It stays at this time afterwards; a test that needs another time has to set it
        // again.
        SetClock(modified);
        auto [status, game] = Open(service, name);
        ASSERT_EQ(status, ServiceStatus::Success);
        // No slot folder is touched here as long as the caller has not set one yet, which is how
        // tests create a copy that exists only in the profile.
        ASSERT_EQ(Commit(service, game, Bytes(bytes), "local", playedTicks).first, ServiceStatus::Success);
    }

    // Assigns to the same clock object that was handed to the services, so one made earlier is
    // expected to see the new time as well.
    void SetClock(int64_t utcTicks) { clock = engine::ClockService::Stepped(utcTicks); }

    fs::path root, data, sync;
    // Declared in the fixture and not in the tests, so it outlives the services that a test
    // creates on its stack.
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 3, 1, 12));
};

TEST_F(LocalGameServiceTest, CallbacksRunInPumpInOrderAndNeverInsideTheirRequest) {
    LocalGameService service(data, clock);
    std::vector<std::string> log;
    // The report below is requested while nobody is signed in, yet it succeeds: requests are
    // carried out in order, and the sign-in ahead of it has completed by then.
    service.SignIn([&](ServiceStatus s) {
        log.push_back(std::string("signin:") + ToString(s));
        // A request made from a callback waits for the next Pump.
        service.ReportScore("board", 5,
                            [&](ServiceStatus r) { log.push_back(std::string("late:") + ToString(r)); });
    });
    service.ReportScore("board", 7,
                        [&](ServiceStatus s) { log.push_back(std::string("report:") + ToString(s)); });
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(service.IsSignedIn()) << "sign-in takes effect when it completes";

    service.Pump();
    // The late report is absent although it was requested during this Pump. Running it at once
    // would let a callback that keeps making requests hold Pump for ever.
    EXPECT_EQ(log, (std::vector<std::string>{"signin:Success", "report:Success"}));
    EXPECT_TRUE(service.IsSignedIn());

    service.Pump();
    EXPECT_EQ(log.back(), "late:Success");
    // A Pump with nothing queued must deliver nothing, so the log stays at three lines.
    service.Pump();
    EXPECT_EQ(log.size(), 3u) << "each completion is delivered once";
}

TEST_F(LocalGameServiceTest, SignInAndPlayerIdPersistAcrossInstances) {
    std::string id;
    {
        LocalGameService service(data, clock);
        EXPECT_FALSE(service.IsSignedIn());
        EXPECT_EQ(service.PlayerId(), "") << "no id while signed out";
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        id = service.PlayerId();
        // rfind with position 0 looks only at the start of the text, so this checks the prefix.
        // The whole id is 38 characters: 6 for the prefix and 32 after it.
        EXPECT_EQ(id.rfind("local-", 0), 0u);
        EXPECT_EQ(id.size(), 6u + 32u);
    }
    {
        LocalGameService service(data, clock);
        // Signed in straight after construction, without a request or a Pump: the state is read
        // back from the profile. The same holds for the signed-out state in the next block.
        EXPECT_TRUE(service.IsSignedIn());
        EXPECT_EQ(service.PlayerId(), id);
        EXPECT_EQ(SignIn(service), ServiceStatus::Success) << "signing in again is harmless";
        ASSERT_EQ(SignOut(service), ServiceStatus::Success);
        EXPECT_FALSE(service.IsSignedIn());
    }
    {
        LocalGameService service(data, clock);
        EXPECT_FALSE(service.IsSignedIn());
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        EXPECT_EQ(service.PlayerId(), id) << "the id is generated once per profile";
    }
    fs::path other = root / "other";
    fs::create_directories(other);
    // The id belongs to the profile and not to the machine or user, so a second data folder must
    // give a different one.
    LocalGameService fresh(other, clock);
    ASSERT_EQ(SignIn(fresh), ServiceStatus::Success);
    EXPECT_NE(fresh.PlayerId(), id);
}

TEST_F(LocalGameServiceTest, SecondSignInWhileOneIsRunningIsBusy) {
    LocalGameService service(data, clock);
    std::vector<ServiceStatus> results;
    service.SignIn([&](ServiceStatus s) { results.push_back(s); });
    service.SignIn([&](ServiceStatus s) { results.push_back(s); });
    service.Pump();
    // Both answers arrive in one Pump and in request order. Busy is for a sign-in that overlaps
    // another; one made after the first has completed gets Success, as the persistence test shows.
    EXPECT_EQ(results, (std::vector<ServiceStatus>{ServiceStatus::Success, ServiceStatus::Busy}));
}

TEST_F(LocalGameServiceTest, RequestsNeedASignedInPlayer) {
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    // This handle is opened before the sign-out and kept, to be tried both while signed out and
    // after the next sign-in.
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(status, ServiceStatus::Success);
    ASSERT_EQ(SignOut(service), ServiceStatus::Success);

    EXPECT_EQ(Report(service, "board", 1), ServiceStatus::NotSignedIn);
    EXPECT_EQ(Board(service, "board", 10).first, ServiceStatus::NotSignedIn);
    EXPECT_EQ(Open(service, "state.vsk").first, ServiceStatus::NotSignedIn);
    // NotSignedIn is the answer even though the handle is stale as well, so the sign-in check
    // comes before the handle check.
    EXPECT_EQ(Read(service, game).first, ServiceStatus::NotSignedIn);
    EXPECT_EQ(Commit(service, game, Bytes("x"), "d", 1).first, ServiceStatus::NotSignedIn);

    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    EXPECT_EQ(Read(service, game).first, ServiceStatus::InvalidHandle) << "sign-out closes open slots";
}

TEST_F(LocalGameServiceTest, LeaderboardKeepsEveryReportRankedWithItsDate) {
    const int64_t t0 = engine::TicksFromDate(2026, 3, 1, 12);
    struct Report {
        std::string Board;
        int64_t Score;
        int64_t Ticks;
    };
    // Six reports, one of them for another board. The two scores of 300 test the tie, and the
    // negative one shows that a score below zero is kept like the others.
    const std::vector<Report> reports = {
        {"leaderboard_high_score", 300, t0},       {"leaderboard_high_score", 500, t0 + 10},
        {"leaderboard_endless__easy", 9, t0 + 15}, {"leaderboard_high_score", 300, t0 + 20},
        {"leaderboard_high_score", 100, t0 + 30},  {"leaderboard_high_score", -5, t0 + 40},
    };
    std::string id;
    {
        LocalGameService service(data, clock);
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        id = service.PlayerId();
        for (const Report& r : reports) {
            SetClock(r.Ticks);
            // The local struct Report hides the fixture's method of that name, so the call has to
            // go through this.
            ASSERT_EQ(this->Report(service, r.Board, r.Score), ServiceStatus::Success);
        }
    }
    // The table is read by a second service, so the rows, dates and player id come from the
    // profile and not from memory.
    LocalGameService service(data, clock);
    // A maximum of 0 means no limit here: five entries come back. A positive maximum cuts the
    // list, as the call with 2 below shows.
    auto [status, table] = Board(service, "leaderboard_high_score", 0);
    ASSERT_EQ(status, ServiceStatus::Success);
    EXPECT_EQ(table.Id, "leaderboard_high_score");
    struct Row {
        int Rank;
        int64_t Score;
        int64_t Ticks;
    };
    // Equal scores share a rank and the next rank skips: 500 is first, both 300s are second, 100
    // is fourth. Within a tie the earlier report comes first, so t0 stands before t0 + 20.
    const std::vector<Row> expected = {
        {1, 500, t0 + 10}, {2, 300, t0}, {2, 300, t0 + 20}, {4, 100, t0 + 30}, {5, -5, t0 + 40}};
    ASSERT_EQ(table.Entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.Entries[i].Rank, expected[i].Rank) << i;
        EXPECT_EQ(table.Entries[i].Score, expected[i].Score) << i;
        EXPECT_EQ(table.Entries[i].ReportedUtcTicks, expected[i].Ticks) << i;
        EXPECT_EQ(table.Entries[i].PlayerId, id) << i;
    }
    EXPECT_EQ(Board(service, "leaderboard_high_score", 2).second.Entries.size(), 2u);
    EXPECT_EQ(Board(service, "leaderboard_endless__easy", 10).second.Entries.size(), 1u);
    // A board nobody has reported to is not an error. It gives Success with an empty table.
    auto [emptyStatus, empty] = Board(service, "leaderboard_progress__normal", 10);
    EXPECT_EQ(emptyStatus, ServiceStatus::Success);
    EXPECT_TRUE(empty.Entries.empty());
}

TEST_F(LocalGameServiceTest, LeaderboardIdsAreChecked) {
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    // Empty, with a space, with a control character, one character too long, and a letter outside
    // ASCII written as its two UTF-8 bytes. Reporting and loading must refuse the same ids.
    for (const std::string& bad : {std::string(), std::string("with space"), std::string("tab\t"),
                                   std::string(129, 'a'), std::string("\xc3\xa9")}) {
        EXPECT_EQ(Report(service, bad, 1), ServiceStatus::InvalidName) << bad;
        EXPECT_EQ(Board(service, bad, 1).first, ServiceStatus::InvalidName) << bad;
    }
    // The longest id allowed, so together with the 129 above it fixes the limit at exactly 128.
    EXPECT_EQ(Report(service, std::string(128, 'a'), 1), ServiceStatus::Success);
}

TEST_F(LocalGameServiceTest, ShowLeaderboardsHandsEveryBoardToThePresenter) {
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    // Scores 0 to 11, so the best is 11. The twelve reports have to be at least kShownEntries for
    // the size check below to hold; a larger constant needs more reports here.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(Report(service, "b_high", i), ServiceStatus::Success);
    }
    ASSERT_EQ(Report(service, "a_progress", 3), ServiceStatus::Success);

    // Starts as Success so that Unavailable can only have come from the callback. By the second
    // call it holds Unavailable, which proves that Success in the same way.
    ServiceStatus status = ServiceStatus::Success;
    bool done = false;
    Complete(service, done,
             [&] { service.ShowLeaderboards([&](ServiceStatus s) { status = s, done = true; }); });
    EXPECT_EQ(status, ServiceStatus::Unavailable) << "nothing to show them on";

    std::vector<LeaderboardTable> shown;
    // The presenter gets references to tables, so they are copied for the checks made after Pump.
    service.SetLeaderboardPresenter([&](const std::vector<LeaderboardTable>& tables) { shown = tables; });
    Complete(service, done,
             [&] { service.ShowLeaderboards([&](ServiceStatus s) { status = s, done = true; }); });
    EXPECT_EQ(status, ServiceStatus::Success);
    ASSERT_EQ(shown.size(), 2u);
    // The boards come ordered by id: a_progress is first although it was reported to last.
    EXPECT_EQ(shown[0].Id, "a_progress");
    EXPECT_EQ(shown[1].Id, "b_high");
    ASSERT_EQ(shown[1].Entries.size(), static_cast<size_t>(LocalGameService::kShownEntries));
    EXPECT_EQ(shown[1].Entries.front().Score, 11);
}

// The pilot's name: the system's user name until the player gives one, kept in the profile's
// settings as "pilot_name", cleaned, shown on the player's own rows of every board.
TEST_F(LocalGameServiceTest, ThePilotNameIsKeptInTheProfileAndNamesThePlayersRows) {
    {
        LocalGameService service(data, clock);
        // The name is available before signing in, unlike the player id. SetPlayerName also
        // answers directly, with no Pump between the call and the changed name.
        EXPECT_EQ(service.PlayerName(), PilotName::OfSystemUser());
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        ASSERT_EQ(Report(service, "board", 40), ServiceStatus::Success);
        // The same row is loaded again after the rename and then carries the new name. The name is
        // therefore looked up when the board is loaded and not stored with the score.
        EXPECT_EQ(Board(service, "board", 5).second.Entries.at(0).PlayerName, PilotName::OfSystemUser());
        // Cleaning trims both ends and turns the tab into a space, so the text that is kept is Red
        // Baron.
        ASSERT_EQ(service.SetPlayerName("  Red\tBaron\n "), ServiceStatus::Success);
        EXPECT_EQ(service.PlayerName(), "Red Baron");
        const auto [status, table] = Board(service, "board", 5);
        ASSERT_EQ(status, ServiceStatus::Success);
        EXPECT_EQ(table.Entries.at(0).PlayerName, "Red Baron");
        EXPECT_EQ(table.Entries.at(0).PlayerId, service.PlayerId()) << "the id stays the key";
    }
    {
        // The inner scope closes the store before the next service opens the same profile.
        ProfileStore store(data / LocalGameService::kProfileFileName);
        ASSERT_TRUE(store.Open());
        std::optional<std::string> stored;
        ASSERT_TRUE(store.GetSetting("pilot_name", stored));
        EXPECT_EQ(stored, "Red Baron");
        // Edited by hand into something no screen can show: cleaned when read.
        ASSERT_TRUE(store.SetSetting("pilot_name", "Red\x01 Baron\xff"));
    }
    LocalGameService again(data, clock);
    EXPECT_EQ(again.PlayerName(), "Red Baron");
    // Setting an empty name removes the stored setting, so the default follows the system's user
    // name again, which the missing value at the end confirms.
    ASSERT_EQ(again.SetPlayerName(""), ServiceStatus::Success);
    EXPECT_EQ(again.PlayerName(), PilotName::OfSystemUser()) << "empty gives the default back";
    ProfileStore store(data / LocalGameService::kProfileFileName);
    ASSERT_TRUE(store.Open());
    std::optional<std::string> stored;
    ASSERT_TRUE(store.GetSetting("pilot_name", stored));
    EXPECT_FALSE(stored.has_value()) << "the default is not stored";
}

TEST_F(LocalGameServiceTest, SlotCommitAndReadRoundTripAcrossInstances) {
    const int64_t when = engine::TicksFromDate(2026, 3, 2, 8, 30);
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first byte. The twelve bytes are one value, three zeros, six letters and two zeros, so
    // zeros in the middle and at the end must survive.
    std::vector<uint8_t> blob = Bytes(std::string("\x21\0\0\0record\0\0", 12));
    {
        LocalGameService service(data, clock);
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        auto [status, game] = Open(service, "state.vsk");
        ASSERT_EQ(status, ServiceStatus::Success);
        // Opening a name that was never written succeeds and gives a handle with zero time played
        // and a zero date. A caller tells a new slot from a written one by these values, not by
        // the status.
        EXPECT_TRUE(game.IsOpen());
        EXPECT_EQ(game.Name, "state.vsk");
        EXPECT_EQ(game.Played.count(), 0);
        EXPECT_EQ(game.ModifiedUtcTicks, 0);
        auto [readStatus, empty] = Read(service, game);
        EXPECT_EQ(readStatus, ServiceStatus::Success);
        EXPECT_TRUE(empty.empty()) << "a slot never written reads as no bytes";

        SetClock(when);
        auto [commitStatus, written] = Commit(service, game, blob, "Saved Game at 2026-03-02 08:30", 12);
        ASSERT_EQ(commitStatus, ServiceStatus::Success);
        EXPECT_EQ(written.Description, "Saved Game at 2026-03-02 08:30");
        EXPECT_EQ(written.Played.count(), 12);
        EXPECT_EQ(written.ModifiedUtcTicks, when);
        // Read through the handle from before the commit: committing does not close it, and it
        // gives the new bytes.
        EXPECT_EQ(Read(service, game).second, blob);
    }
    LocalGameService service(data, clock);
    // No new sign-in is needed, since the signed-in state was kept. The description, time played
    // and date come back with the open, before the bytes are read.
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(status, ServiceStatus::Success);
    EXPECT_EQ(game.Description, "Saved Game at 2026-03-02 08:30");
    EXPECT_EQ(game.Played.count(), 12);
    EXPECT_EQ(game.ModifiedUtcTicks, when);
    EXPECT_EQ(Read(service, game).second, blob);
    EXPECT_TRUE(Open(service, "other").first == ServiceStatus::Success);
    EXPECT_TRUE(Read(service, Open(service, "other").second).second.empty()) << "slots are separate";
}

TEST_F(LocalGameServiceTest, HandlesNotOpenedByTheServiceAreRefused) {
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(status, ServiceStatus::Success);

    // Three ways to lack a valid handle: never opened, a real OpenId with another slot's name, and
    // the right name with an OpenId that was not given out. Refusing all three needs a check of
    // the id and the name together.
    SavedGame never;
    never.Name = "state.vsk";
    SavedGame forged = game;
    forged.Name = "other";
    SavedGame guessed = game;
    guessed.OpenId += 100;
    for (const SavedGame& bad : {never, forged, guessed}) {
        EXPECT_EQ(Read(service, bad).first, ServiceStatus::InvalidHandle);
        EXPECT_EQ(Commit(service, bad, Bytes("x"), "d", 1).first, ServiceStatus::InvalidHandle);
    }
    // Reading through the real handle still gives no bytes, so none of the refused commits reached
    // the slot.
    EXPECT_TRUE(Read(service, game).second.empty()) << "a refused commit wrote nothing";
}

TEST_F(LocalGameServiceTest, HostileSlotNamesAreRefusedAndTouchNoFile) {
    LocalGameService service(data, clock);
    // A slot folder is set so that a name let through would also turn into a file name there.
    ASSERT_EQ(service.SetSlotFolder(sync), ServiceStatus::Success);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    // Slot names become file names, which rules out separators, parent folders, absolute paths,
    // hidden names and control characters. A name ending in .meta would collide with the file kept
    // beside a slot's data, as state.vsk.meta is for state.vsk.
    for (const std::string& bad : {std::string("../escape"), std::string("a/b"), std::string(".."),
                                   std::string("/tmp/abs"), std::string("a\\b"), std::string("x.meta"),
                                   std::string(".hidden"), std::string(65, 'n'), std::string("nl\n")}) {
        EXPECT_EQ(Open(service, bad).first, ServiceStatus::InvalidName) << bad;
        EXPECT_FALSE(service.LastError().empty());
    }
    // Refusal has to come before a file is made, so the slot folder must still be empty. The
    // listing of the root covers names that climb out of a folder, such as the first.
    EXPECT_TRUE(fs::is_empty(sync));
    std::vector<std::string> inRoot;
    for (const auto& entry : fs::directory_iterator(root)) {
        inRoot.push_back(entry.path().filename().string());
    }
    std::sort(inRoot.begin(), inRoot.end());
    EXPECT_EQ(inRoot, (std::vector<std::string>{"data", "sync"}));
}

TEST_F(LocalGameServiceTest, CommitWritesTheSlotFolderCopyAsFiles) {
    LocalGameService service(data, clock);
    ASSERT_EQ(service.SetSlotFolder(sync), ServiceStatus::Success);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(status, ServiceStatus::Success);
    // 19 bytes, followed by a commit of 6. Overwriting in place without truncating would leave 13
    // old bytes at the end, so the exact comparison below shows that the file was replaced.
    ASSERT_EQ(Commit(service, game, Bytes("first, longer bytes"), "one", 5).first, ServiceStatus::Success);
    ASSERT_EQ(Commit(service, game, Bytes("second"), "two", 7).first, ServiceStatus::Success);

    EXPECT_EQ(ReadWhole(sync / "state.vsk"), Bytes("second")) << "replaced whole, not overwritten in place";
    std::optional<SlotRecord> copy;
    // Read with a separate SlotFolder, so the check goes by what is on disk. The data file holds
    // only the slot's bytes; the description, time played and date must come from the file beside
    // it.
    ASSERT_TRUE(SlotFolder(sync).Read("state.vsk", copy));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Description, "two");
    EXPECT_EQ(copy->PlayedTicks, 7);
    // The clock does not advance by itself, so the time read now equals the one used by the
    // commit.
    EXPECT_EQ(copy->ModifiedUtcTicks, clock.UtcNowTicks());

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(sync)) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"state.vsk", "state.vsk.meta"})) << "no temporary file left";
}

TEST_F(LocalGameServiceTest, FailedFolderWriteLeavesThePreviousCopyWhole) {
    LocalGameService service(data, clock);
    ASSERT_EQ(service.SetSlotFolder(sync), ServiceStatus::Success);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(Commit(service, game, Bytes("good"), "good", 5).first, ServiceStatus::Success);

    {
        // A budget of 0 makes the write fail at its first byte. The scope covers just this commit;
        // the reads after it run without faults.
        ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 0);
        EXPECT_EQ(Commit(service, game, Bytes("new"), "new", 9).first, ServiceStatus::StorageError);
    }
    EXPECT_NE(service.LastError().find("state.vsk"), std::string::npos) << service.LastError();
    EXPECT_EQ(ReadWhole(sync / "state.vsk"), Bytes("good"));
    std::optional<SlotRecord> copy;
    ASSERT_TRUE(SlotFolder(sync).Read("state.vsk", copy));
    // The time played is still that of the first commit, so the description file was left alone
    // together with the data.
    EXPECT_EQ(copy->PlayedTicks, 5);

    // The folder was present when it was set and disappears later, so checking it in SetSlotFolder
    // is not enough: the commit and the open must each notice.
    fs::remove_all(sync);
    EXPECT_EQ(Commit(service, game, Bytes("new"), "new", 9).first, ServiceStatus::StorageError);
    EXPECT_FALSE(fs::exists(sync)) << "a vanished slot folder is not recreated";
    EXPECT_EQ(Open(service, "state.vsk").first, ServiceStatus::StorageError)
        << "a missing cloud copy is not taken for an empty one";
}

TEST_F(LocalGameServiceTest, SlotFolderSettingPersistsAndIsChecked) {
    {
        LocalGameService service(data, clock);
        EXPECT_FALSE(service.SlotFolderPath().has_value());
        // The folder can be set without a sign-in. It has to exist already, as the setter does not
        // create it.
        EXPECT_EQ(service.SetSlotFolder(root / "missing"), ServiceStatus::InvalidName);
        EXPECT_EQ(service.SetSlotFolder(data), ServiceStatus::InvalidName) << "would clash with state.vsk";
        // The data folder spelled another way. Comparing the paths as text would let it through,
        // so the check has to compare the folders they lead to.
        EXPECT_EQ(service.SetSlotFolder(data / ".." / "data"), ServiceStatus::InvalidName);
        EXPECT_FALSE(service.SlotFolderPath().has_value());
        EXPECT_EQ(service.SetSlotFolder(sync), ServiceStatus::Success);
    }
    {
        LocalGameService service(data, clock);
        ASSERT_TRUE(service.SlotFolderPath().has_value());
        EXPECT_EQ(*service.SlotFolderPath(), sync);
        // An empty path clears the setting, and the last service in this test sees that it stayed
        // cleared.
        EXPECT_EQ(service.SetSlotFolder({}), ServiceStatus::Success);
    }
    LocalGameService service(data, clock);
    EXPECT_FALSE(service.SlotFolderPath().has_value());
}

// One row describes the two copies of a slot before it is opened. The modified values are offsets
// in ticks from a common start, so only their order matters. FolderMetaValid has an effect only in
// rows that have a folder copy.
struct ConflictCase {
    const char* Name;
    std::optional<int64_t> LocalPlayed;  // none: no local copy
    int64_t LocalModified;
    std::optional<int64_t> FolderPlayed;  // none: no folder copy
    int64_t FolderModified;
    bool FolderMetaValid;
    ConflictPolicy Policy;
    const char* Expected;  // "local", "folder" or "" (empty slot)
};

class SlotConflictTest : public LocalGameServiceTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(SlotConflictTest, OpenKeepsTheCopyThePolicyPrefers) {
    const ConflictCase& c = GetParam();
    const int64_t t0 = engine::TicksFromDate(2026, 1, 1);
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    if (c.LocalPlayed) {
        // The local copy is committed before the slot folder is set. With the folder in place,
        // this commit would write there too and there would be no conflict to settle.
        CommitLocal(service, "state.vsk", "local", *c.LocalPlayed, t0 + c.LocalModified);
    }
    if (c.FolderPlayed) {
        SlotFolder folder(sync);
        ASSERT_TRUE(folder.Write(
            SlotRecord{"state.vsk", Bytes("folder"), "folder", *c.FolderPlayed, t0 + c.FolderModified}));
        if (!c.FolderMetaValid) {
            // One byte appended behind the folder's back, so the data no longer matches what was
            // recorded beside it. The copy can still be read, but its recorded time played and
            // date no longer count.
            std::ofstream(sync / "state.vsk", std::ios::binary | std::ios::app) << "!";
        }
    }
    ASSERT_EQ(service.SetSlotFolder(sync), ServiceStatus::Success);
    // Later than the modified times in the table, whose offsets end at 90.
    SetClock(t0 + 1000);
    auto [status, game] = Open(service, "state.vsk", c.Policy);
    ASSERT_EQ(status, ServiceStatus::Success) << service.LastError();
    std::string expected = c.Expected;
    std::vector<uint8_t> bytes = Read(service, game).second;
    if (expected == "folder") {
        EXPECT_EQ(bytes, Bytes(c.FolderMetaValid ? "folder" : "folder!"));
        // A copy whose description does not match its data reports a time played of 0, not the
        // recorded 99, and its bytes include the added mark.
        EXPECT_EQ(game.Played.count(), c.FolderMetaValid ? *c.FolderPlayed : 0);
    } else if (expected == "local") {
        EXPECT_EQ(bytes, Bytes("local"));
        EXPECT_EQ(game.Played.count(), *c.LocalPlayed);
    } else {
        EXPECT_TRUE(bytes.empty());
    }

    // The winner is now the local copy too: without the folder the same bytes come back.
    ASSERT_EQ(service.SetSlotFolder({}), ServiceStatus::Success);
    // Opened with the helper's default policy, which has nothing to choose between now that only
    // the profile's copy is left. It shows that the open stored the winner and did not merely hand
    // it out.
    EXPECT_EQ(Read(service, Open(service, "state.vsk").second).second, bytes);
}

// Two pairs of rows differ only in policy. With 20 ticks played at 10 locally against 10 played at
// 50 in the folder, LongestPlayedTime keeps local and MostRecentlySaved takes the folder; swapping
// the numbers swaps both results. Equal time played falls back to the later date, and equality in
// both keeps local. An unproven folder copy loses to a local one despite its 99, but is used when
// it is alone. The row names become part of the test names, so they must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotConflictTest,
    ::testing::Values(
        ConflictCase{"FolderPlayedLonger", 10, 50, 20, 10, true, ConflictPolicy::LongestPlayedTime, "folder"},
        ConflictCase{"LocalPlayedLonger", 20, 10, 10, 50, true, ConflictPolicy::LongestPlayedTime, "local"},
        ConflictCase{"EqualPlayedNewerFolder", 10, 10, 10, 20, true, ConflictPolicy::LongestPlayedTime,
                     "folder"},
        ConflictCase{"EqualEverythingKeepsLocal", 10, 10, 10, 10, true, ConflictPolicy::LongestPlayedTime,
                     "local"},
        ConflictCase{"FolderOnly", std::nullopt, 0, 3, 5, true, ConflictPolicy::LongestPlayedTime, "folder"},
        ConflictCase{"LocalOnly", 3, 5, std::nullopt, 0, true, ConflictPolicy::LongestPlayedTime, "local"},
        ConflictCase{"Neither", std::nullopt, 0, std::nullopt, 0, true, ConflictPolicy::LongestPlayedTime,
                     ""},
        ConflictCase{"UnprovenFolderLoses", 1, 5, 99, 90, false, ConflictPolicy::LongestPlayedTime, "local"},
        ConflictCase{"UnprovenFolderAloneIsUsed", std::nullopt, 0, 99, 90, false,
                     ConflictPolicy::LongestPlayedTime, "folder"},
        ConflictCase{"RecentFolderWins", 20, 10, 10, 50, true, ConflictPolicy::MostRecentlySaved, "folder"},
        ConflictCase{"RecentLocalWins", 10, 50, 20, 10, true, ConflictPolicy::MostRecentlySaved, "local"}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return std::string(info.param.Name); });

// Runs SQL on the profile with a connection of the test's own.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT and not ASSERT, so that after failed SQL the message is still freed and the
    // connection closed. An open connection could get in the way of the service's own.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << ": " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// The setting the README's SQL writes is read at each use: a folder named (or dropped) from
// outside while the game runs shows at once and takes the next save; the data folder named there
// fails the save with why rather than writing over the game's own state file.
TEST_F(LocalGameServiceTest, TheSlotFolderSettingWrittenElsewhereTakesEffectAtOnce) {
    LocalGameService service(data, clock);
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    const fs::path profile = data / LocalGameService::kProfileFileName;
    // Writes the setting behind the service's back while the service has the profile open. INSERT
    // OR REPLACE lets the same call create the row or change it.
    const auto name = [&](const fs::path& folder) {
        Sql(profile,
            ("INSERT OR REPLACE INTO settings (key, value) VALUES ('slot_folder', '" + folder.string() + "')")
                .c_str());
    };
    name(sync);
    ASSERT_TRUE(service.SlotFolderPath().has_value());
    EXPECT_EQ(*service.SlotFolderPath(), sync);
    auto [status, game] = Open(service, "state.vsk");
    ASSERT_EQ(status, ServiceStatus::Success);
    ASSERT_EQ(Commit(service, game, Bytes("one"), "one", 1).first, ServiceStatus::Success);
    EXPECT_EQ(ReadWhole(sync / "state.vsk"), Bytes("one"));

    Sql(profile, "DELETE FROM settings WHERE key = 'slot_folder'");
    EXPECT_FALSE(service.SlotFolderPath().has_value());
    // The slot is still open from the time when the folder was set. The commit goes by the setting
    // as it is now, so the file in the folder keeps the earlier bytes.
    ASSERT_EQ(Commit(service, game, Bytes("two"), "two", 2).first, ServiceStatus::Success);
    EXPECT_EQ(ReadWhole(sync / "state.vsk"), Bytes("one")) << "no longer used";

    // SetSlotFolder would refuse this folder, but the SQL does not pass through that check, so the
    // commit has to make it again.
    name(data);
    EXPECT_EQ(Commit(service, game, Bytes("three"), "three", 3).first, ServiceStatus::StorageError);
    EXPECT_NE(service.LastError().find("data folder"), std::string::npos) << service.LastError();
    EXPECT_FALSE(fs::exists(data / "state.vsk"));

    // The screen's way: a refused folder says why and changes nothing.
    SlotFolderProblem problem = SlotFolderProblem::None;
    EXPECT_EQ(service.SetSlotFolder(root / "missing", &problem), ServiceStatus::InvalidName);
    EXPECT_EQ(problem, SlotFolderProblem::Missing);
    // After the refusal the setting is still the one written through SQL.
    EXPECT_EQ(*service.SlotFolderPath(), data);
    EXPECT_EQ(service.SetSlotFolder(sync, &problem), ServiceStatus::Success);
    // Success has to reset the problem: the variable still held Missing from the call before.
    EXPECT_EQ(problem, SlotFolderProblem::None);
    EXPECT_EQ(*service.SlotFolderPath(), sync);
}

// A damaged profile, or one of another schema, is kept under another name and a new one made:
// the service works at once, and the log names both files.
TEST_F(LocalGameServiceTest, DamagedOrForeignProfilesAreMovedAsideAndMadeAnew) {
    const fs::path file = data / LocalGameService::kProfileFileName;
    // A real profile with a slot in it, to damage below.
    {
        LocalGameService service(data, clock);
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
        CommitLocal(service, "state.vsk", "precious", 4, 1);
    }
    // Read after the service above has gone and closed the file, so these bytes are a complete
    // profile to restore in each round.
    const std::vector<uint8_t> good = ReadWhole(file);
    // The overwritten pages start at byte 1024, so a smaller file would come out of that step
    // undamaged.
    ASSERT_GT(good.size(), 1024u);
    // An SQLite file starts with a 100-byte header, so this is a file cut off right after it.
    std::vector<uint8_t> header(good.begin(), good.begin() + 100);
    std::vector<uint8_t> scrambled = good;
    // Starts at 16 because the first 16 bytes are the text by which SQLite knows its files. The
    // file still claims to be a database, but the rest of its header is wrong; XOR with a non-zero
    // value changes each of those bytes.
    for (size_t i = 16; i < 100; ++i) scrambled[i] ^= 0x5a;
    std::vector<uint8_t> torn = good;
    // The header stays intact here and only what follows is ruined, so looking at the header alone
    // would not find this damage.
    for (size_t i = 1024; i < torn.size(); ++i) torn[i] = 0xA5;

    struct Damage {
        const char* Name;
        // Writes the damaged file; empty content means a change made through SQL instead.
        std::vector<uint8_t> Content;
        // Null for the rows that bring their own content. This pointer, not the emptiness of
        // Content, decides which way the damage is done.
        const char* Sql;
        const char* Says;
    };
    // The SQL rows are sound databases with the wrong tables, so SQLite itself reports nothing.
    // They are found only by comparing tables and columns with those the game needs, and the
    // message must name what is absent.
    const std::vector<Damage> damages = {
        {"text", Bytes("this is not a database at all, just some text that is long enough"), nullptr,
         "damaged"},
        {"header only", header, nullptr, "damaged"},
        {"scrambled header", scrambled, nullptr, "damaged"},
        {"pages overwritten", torn, nullptr, "damaged"},
        {"a table missing", {}, "DROP TABLE scores", "no table scores"},
        {"a column missing",
         {},
         "ALTER TABLE slots DROP COLUMN played_ticks",
         "table slots has no column played_ticks"},
        {"another program's file",
         {},
         "DROP TABLE profile; DROP TABLE settings; DROP TABLE scores; DROP TABLE slots;"
         "CREATE TABLE notes (text TEXT); PRAGMA user_version = 0",
         "another schema"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        // Each round starts from the good profile with no file kept from an earlier round, so that
        // profile.sqlite.damaged below can only be this round's.
        fs::remove(file);
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().starts_with("profile.sqlite.damaged"))
                fs::remove(entry.path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
        if (damage.Sql != nullptr) {
            Sql(file, damage.Sql);
        } else {
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(damage.Content.data()),
                       static_cast<std::streamsize>(damage.Content.size()));
        }
        // Taken before the service is made, since its constructor already moves the file aside.
        const std::vector<uint8_t> damaged = ReadWhole(file);
        std::vector<std::string> said;
        LocalGameService service(data, clock, [&said](const std::string& line) { said.push_back(line); });
        // Nothing has been requested yet, so the line was logged during construction. One line
        // must cover both the damage and the move.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("profile.sqlite was"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(damage.Says), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("moved aside to profile.sqlite.damaged and made anew"), std::string::npos)
            << said[0];
        EXPECT_EQ(ReadWhole(data / "profile.sqlite.damaged"), damaged)
            << "the damaged file is kept for the player";
        EXPECT_EQ(SignIn(service), ServiceStatus::Success) << service.LastError();
        // A new slot can be written at once, which shows that the new profile has its tables and
        // is not merely present.
        CommitLocal(service, "state.vsk", "new", 1, 2);
    }
}

// Rows and tables the game does not know are no other schema: a later game's setting (the
// pilot's name, say), an extra table or column stay, and nothing is moved.
TEST_F(LocalGameServiceTest, AProfileWithMoreThanTheGameKnowsIsKept) {
    const fs::path file = data / LocalGameService::kProfileFileName;
    {
        LocalGameService service(data, clock);
        ASSERT_EQ(SignIn(service), ServiceStatus::Success);
    }
    // Run after the first service has closed, to stand for a profile that a later game has used:
    // one unknown setting, one extra table and one extra column.
    Sql(file,
        "INSERT INTO settings (key, value) VALUES ('pilot_name', 'Ada');"
        "CREATE TABLE medals (name TEXT); ALTER TABLE scores ADD COLUMN replay TEXT");
    std::vector<std::string> said;
    LocalGameService service(data, clock, [&said](const std::string& line) { said.push_back(line); });
    // The message after the check is evaluated only on failure, when there is a first line to
    // show; an empty vector never reaches front().
    EXPECT_TRUE(said.empty()) << said.front();
    EXPECT_TRUE(service.IsSignedIn());
    // The scores table now has a column the game does not fill, and adding a row must still work.
    EXPECT_EQ(Report(service, "board", 3), ServiceStatus::Success);
    EXPECT_FALSE(fs::exists(data / "profile.sqlite.damaged"));
    ProfileStore store(file);
    ASSERT_TRUE(store.Open());
    std::optional<std::string> name;
    ASSERT_TRUE(store.GetSetting("pilot_name", name));
    EXPECT_EQ(name, "Ada");
}

TEST_F(LocalGameServiceTest, ProfileOfANewerVersionIsNotTouched) {
    { LocalGameService service(data, clock); }
    const fs::path file = data / LocalGameService::kProfileFileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The 7 has to stay above the version that the game itself writes, or this test no longer
    // shows a newer profile.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::vector<uint8_t> before = ReadWhole(file);

    LocalGameService service(data, clock, [](const std::string&) {});
    EXPECT_EQ(SignIn(service), ServiceStatus::StorageError);
    EXPECT_NE(service.LastError().find("newer version"), std::string::npos) << service.LastError();
    // Compared byte by byte: the refusal must come before something is written to the file, and
    // the file is neither moved nor replaced, unlike a damaged one.
    EXPECT_EQ(ReadWhole(file), before);
    EXPECT_FALSE(fs::exists(data / "profile.sqlite.damaged"));
}

TEST_F(LocalGameServiceTest, LockedProfileFailsAndRecoversWhenReleased) {
    const fs::path file = data / LocalGameService::kProfileFileName;
    { LocalGameService service(data, clock); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Holds the lock until COMMIT, so the service below meets a locked profile while it is being
    // constructed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::vector<std::string> said;
    LocalGameService service(data, clock, [&said](const std::string& line) { said.push_back(line); });
    EXPECT_EQ(SignIn(service), ServiceStatus::StorageError);
    EXPECT_NE(service.LastError().find("locked by another program"), std::string::npos)
        << service.LastError();
    // Said once, however often the requests fail.
    EXPECT_EQ(SignIn(service), ServiceStatus::StorageError);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the local game service is off: profile.sqlite"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("locked"), std::string::npos) << said[0];
    // A locked file is sound, so it must not be treated as damaged and moved aside.
    EXPECT_TRUE(fs::exists(file));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // The same service object recovers: the request tries the profile again, so a failure at
    // construction is not final.
    ASSERT_EQ(SignIn(service), ServiceStatus::Success);

    // Locked again while the service holds the file open.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // This time the failure comes from an open connection and not from opening the file. It must
    // again be limited to the request, and the same report succeeds once the lock is gone.
    EXPECT_EQ(Report(service, "board", 3), ServiceStatus::StorageError);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(Report(service, "board", 3), ServiceStatus::Success);
    sqlite3_close(other);
}

}  // namespace
}  // namespace sortie
