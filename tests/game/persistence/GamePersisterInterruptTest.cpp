// Saves cut short at every byte and every step, as a killed game or a full disk would cut them.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFile.h"
#include "game/persistence/StateFileStore.h"
#include "services/LocalGameService.h"
#include "services/WriteFaults.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

PersistantState Progressed(int32_t normalLevel, int32_t stars) {
    PersistantState s = GamePersister::CreateNewGameState();
    s.UnlockLevel(normalLevel, Campaign::Normal);
    s.NumStars = stars;
    s.Progress = s.LevelProgress();
    return s;
}

class GamePersisterInterruptTest : public ::testing::Test {
protected:
    GamePersisterInterruptTest()
        : root(fs::temp_directory_path() / ("sortie_interrupt_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 12, 0, 0))),
          service(root / "service", clock) {}
    ~GamePersisterInterruptTest() override {
        WriteFaults::Disarm();
        fs::remove_all(root);
    }

    fs::path Data() const { return root / "data"; }

    // A fresh data folder holding the saves of `history`, oldest first.
    void Prepare(const std::vector<PersistantState>& history) {
        fs::remove_all(Data());
        fs::create_directories(Data());
        GamePersister persister(Data(), service, clock);
        for (PersistantState state : history) ASSERT_TRUE(persister.SaveState(state));
    }

    // What a game started afresh on the data folder loads; the warnings it logged go to
    // `warnings` when given.
    PersistantState Restart(std::vector<std::string>* warnings = nullptr) {
        GamePersister persister(Data(), service, clock);
        persister.SetLog([warnings](PersisterLogKind kind, const std::string& line) {
            if (warnings != nullptr && kind == PersisterLogKind::Warning)
                warnings->push_back(line);
        });
        return persister.LoadState();
    }

    fs::path root;
    engine::ClockService clock;
    // The persister's files never go through it; one serves every attempt.
    LocalGameService service;
};

struct KillCase {
    const char* Name;
    // The saves already on disk before the interrupted one.
    std::vector<PersistantState> History;
};

class KilledSave : public GamePersisterInterruptTest, public ::testing::WithParamInterface<KillCase> {};

// Killed at any point of a save, the next start loads the record before the save or the one
// being saved, and the state file itself is never left damaged or missing once there was one.
// The checksums are part of the save: whatever point the kill hits, the files left match them,
// so the next start finds nothing damaged and moves nothing aside.
TEST_P(KilledSave, LosesNoProgressAtAnyPoint) {
    const KillCase& c = GetParam();
    PersistantState next = Progressed(9, 21);
    next.Progress = next.LevelProgress();
    const PersistantState before = c.History.empty() ? GamePersister::CreateNewGameState() : c.History.back();
    bool sawBefore = false;
    bool sawNext = false;
    for (size_t budget = 0;; ++budget) {
        Prepare(c.History);
        bool tripped = false;
        {
            GamePersister persister(Data(), service, clock);
            ScopedWriteFaults kill(WriteFaults::Mode::Kill, budget);
            PersistantState saving = next;
            const bool saved = persister.SaveState(saving);
            tripped = WriteFaults::Tripped();
            if (!tripped) {
                EXPECT_TRUE(saved);
            }
        }
        if (!c.History.empty()) {
            const StateReadResult onDisk = ReadStateFile(ReadAll(Data() / "state.vsk"));
            ASSERT_TRUE(onDisk.Ok()) << "budget " << budget << ": " << onDisk.Error;
            ASSERT_TRUE(*onDisk.State == before || *onDisk.State == next) << "budget " << budget;
        }
        if (!c.History.empty() && fs::exists(Data() / "state.vsk.sum")) {
            const std::optional<StateSums> sums = StateSums::Parse(ReadAll(Data() / "state.vsk.sum"));
            ASSERT_TRUE(sums) << "budget " << budget << ": the checksums were left half written";
            EXPECT_TRUE(sums->Matches(ReadAll(Data() / "state.vsk"))) << "budget " << budget;
        }
        std::vector<std::string> warnings;
        const PersistantState loaded = Restart(&warnings);
        ASSERT_TRUE(loaded == before || loaded == next) << "budget " << budget;
        EXPECT_TRUE(warnings.empty()) << "budget " << budget << ": " << warnings.front();
        sawBefore = sawBefore || loaded == before;
        sawNext = sawNext || loaded == next;
        if (!tripped) {
            EXPECT_EQ(loaded, next);
            break;
        }
        ASSERT_LT(budget, 100000u) << "the save never finished";
    }
    EXPECT_TRUE(sawBefore);
    EXPECT_TRUE(sawNext);
}

INSTANTIATE_TEST_SUITE_P(
    GamePersisterInterruptTest, KilledSave,
    ::testing::Values(KillCase{"FirstSave", {}}, KillCase{"OverOneSave", {Progressed(3, 4)}},
                      KillCase{"OverASaveAndItsBackup", {Progressed(2, 1), Progressed(5, 9)}},
                      // The same record saved again: both names, one checksum.
                      KillCase{"OverTheSameRecord", {Progressed(9, 21), Progressed(9, 21)}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A disk that fills at any point keeps the previous save, reports the failure with its cause,
// and reports success only when the new record is the one on disk.
TEST_F(GamePersisterInterruptTest, FullDiskKeepsThePreviousSaveAndSaysSo) {
    const PersistantState previous = Progressed(4, 7);
    const PersistantState next = Progressed(8, 15);
    int failures = 0;
    for (size_t budget = 0;; ++budget) {
        Prepare({previous, previous});
        int told = 0;
        FileWriteError why;
        bool saved = false;
        bool tripped = false;
        {
            GamePersister persister(Data(), service, clock);
            ScopedWriteFaults full(WriteFaults::Mode::DiskFull, budget);
            PersistantState saving = next;
            saved = persister.SaveState(saving);
            tripped = WriteFaults::Tripped();
            told = persister.FailedSaves();
            why = persister.LastSaveFailure();
        }
        const PersistantState loaded = Restart();
        if (saved) {
            EXPECT_EQ(told, 0);
            EXPECT_EQ(loaded, next) << "budget " << budget;
        } else {
            ++failures;
            ASSERT_EQ(told, 1) << "budget " << budget;
            EXPECT_EQ(why.Code, ENOSPC) << why.Text;
            EXPECT_EQ(loaded, previous) << "budget " << budget;
            EXPECT_EQ(ReadStateFile(ReadAll(Data() / "state.vsk")).State, previous);
        }
        if (!tripped)
            break;
        ASSERT_LT(budget, 100000u);
    }
    EXPECT_GT(failures, 0);
}

// A file-size limit (ulimit -f) stops a save part-way with "File too large"; the game does not
// die of the signal the limit sends (it ignores it from the start) and the save reports the failure.
TEST_F(GamePersisterInterruptTest, AFileSizeLimitFailsTheSaveAndSaysSo) {
    const PersistantState previous = Progressed(4, 7);
    Prepare({previous});
    const std::vector<uint8_t> before = ReadAll(Data() / "state.vsk");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    bool ok = true;
    FileWriteError why;
    int told = 0;
    {
        GamePersister persister(Data(), service, clock);
        rlimit small = saved;
        small.rlim_cur = 100;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        PersistantState next = Progressed(8, 15);
        ok = persister.SaveState(next);
        why = persister.LastSaveFailure();
        told = persister.FailedSaves();
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(why.Code, EFBIG) << why.Text;
    EXPECT_NE(why.Text.find("File too large"), std::string::npos) << why.Text;
    EXPECT_EQ(ReadAll(Data() / "state.vsk"), before);
    EXPECT_EQ(Restart(), previous);
}

TEST_F(GamePersisterInterruptTest, FailedSettingsSaveIsReportedAndKeepsTheOldFile) {
    Prepare({});
    GamePersister persister(Data(), service, clock);
    persister.Resolution = sortie::Resolution{true, 1280, 720, 60};
    ASSERT_TRUE(persister.SaveResolution());
    EXPECT_EQ(persister.FailedSaves(), 0);
    persister.Resolution = sortie::Resolution{false, 1920, 1080, 60};
    {
        ScopedWriteFaults full(WriteFaults::Mode::DiskFull, 3);
        EXPECT_FALSE(persister.SaveResolution());
    }
    EXPECT_EQ(persister.FailedSaves(), 1);
    EXPECT_EQ(persister.LastSaveFailure().Code, ENOSPC);
    EXPECT_NE(persister.LastSaveFailure().Text.find("settings.vsk"), std::string::npos);
    EXPECT_EQ(persister.LoadResolution(), (sortie::Resolution{true, 1280, 720, 60}));
}

}  // namespace
}  // namespace sortie
