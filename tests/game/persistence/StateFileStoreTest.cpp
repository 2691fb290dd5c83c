// The state file, its backup and its checksums: damage that still parses is found, never trusted,
// and never costs the player the good copy.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "StateFileBuilder.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/Random.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/StateFileStore.h"
#include "support/Mutations.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Text(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

PersistantState Progressed(int32_t normalLevel, int32_t stars) {
    PersistantState s = GamePersister::CreateNewGameState();
    s.UnlockLevel(normalLevel, Campaign::Normal);
    s.NumStars = stars;
    s.PilotState.Xp = 40 * normalLevel;
    s.PlayerStats.SecondsPlayed = 60 * normalLevel;
    s.Progress = s.LevelProgress();
    return s;
}

class StateFileStoreTest : public ::testing::Test {
protected:
    StateFileStoreTest()
        : folder(fs::temp_directory_path() /
                 ("sortie_store_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 6, 30, 0))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~StateFileStoreTest() override { fs::remove_all(folder); }

    fs::path File(const std::string& name) const { return folder / name; }

    // A store with its warnings collected.
    StateFileStore Store() {
        StateFileStore store(File("state.vsk"), clock);
        store.SetLog([this](bool warning, const std::string& line) {
            if (warning)
                warnings.push_back(line);
        });
        return store;
    }

    void Save(const PersistantState& state) {
        FileWriteError error;
        ASSERT_TRUE(Store().Save(WriteStateFile(state), error)) << error.Text;
    }

    bool Warned(const std::string& part) const {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    }

    fs::path folder;
    engine::ClockService clock;
    std::vector<std::string> warnings;
};

TEST_F(StateFileStoreTest, ChecksumsNameTheStateAndTheBackup) {
    const PersistantState first = Progressed(3, 4);
    const PersistantState second = Progressed(5, 9);
    Save(first);
    std::optional<StateSums> sums = StateSums::Parse(ReadAll(File("state.vsk.sum")));
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->Digests, std::vector<Sha256Digest>{Sha256(WriteStateFile(first))});
    Save(second);
    sums = StateSums::Parse(ReadAll(File("state.vsk.sum")));
    ASSERT_TRUE(sums);
    EXPECT_EQ(sums->Digests,
              (std::vector<Sha256Digest>{Sha256(WriteStateFile(second)), Sha256(WriteStateFile(first))}));
    EXPECT_EQ(ReadAll(File("state.vsk.sum")),
              Text("sortie-state-sums 1\nsha256 " + ToHex(Sha256(WriteStateFile(second))) + "\nsha256 " +
                   ToHex(Sha256(WriteStateFile(first))) + "\n"));
    EXPECT_EQ(Store().Load(), second);
    EXPECT_TRUE(warnings.empty());
}

// Damage of every kind that used to read as a valid record: the file matches neither checksum,
// so it is moved aside and the backup read; the next save keeps that backup.
TEST_F(StateFileStoreTest, DamageThatParsesIsFoundByTheChecksums) {
    const PersistantState older = Progressed(4, 100);
    const PersistantState newer = Progressed(8, 105);
    const std::vector<uint8_t> good = WriteStateFile(newer);
    struct Damage {
        const char* Name;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Damage> damages = {
        {"zeros", std::vector<uint8_t>(good.size(), 0x00)},
        {"all ones", std::vector<uint8_t>(good.size(), 0xFF)},
        {"another record", WriteStateFile(GamePersister::CreateNewGameState())},
        {"trailing bytes", test::WithTrailing(good, 3, 7)},
    };
    for (int32_t version : {-1, 0, 1, 20, 32}) {
        std::vector<uint8_t> bytes = good;
        PutInt32(bytes, 0, version);
        damages.push_back({"version in front", bytes});
    }
    for (size_t at : {size_t{4}, size_t{9}, good.size() / 2, good.size() - 1}) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        damages.push_back({"one flipped bit", bytes});
    }
    Random random(617);
    std::vector<uint8_t> noise(617);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random.Next(256));
    PutInt32(noise, 0, 7);
    damages.push_back({"random bytes of a plausible version", noise});

    for (const Damage& damage : damages) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        warnings.clear();
        Save(older);
        Save(newer);
        const std::vector<uint8_t> backup = ReadAll(File("state.vsk.bak"));
        WriteAll(File("state.vsk"), damage.Bytes);

        EXPECT_EQ(Store().Load(), older) << damage.Name;
        EXPECT_TRUE(Warned("matches neither checksum")) << damage.Name;
        EXPECT_EQ(ReadAll(File("state.vsk.unreadable-20261223-063000")), damage.Bytes) << damage.Name;
        EXPECT_FALSE(fs::exists(File("state.vsk"))) << damage.Name;
        // The game goes on from the backup; its saves never put the damage over it.
        Save(older);
        EXPECT_EQ(ReadAll(File("state.vsk.bak")), backup) << damage.Name;
        Save(Progressed(9, 120));
        EXPECT_EQ(ReadAll(File("state.vsk.bak")), WriteStateFile(older)) << damage.Name;
        EXPECT_EQ(Store().Load(), Progressed(9, 120)) << damage.Name;
    }
}

// The backup is held to the same checksums: a damaged one is moved aside too, never loaded.
TEST_F(StateFileStoreTest, ADamagedStateAndBackupGiveANewPlayerAndKeepBoth) {
    Save(Progressed(2, 1));
    Save(Progressed(3, 2));
    const std::vector<uint8_t> zeros(700, 0);
    WriteAll(File("state.vsk"), zeros);
    WriteAll(File("state.vsk.bak"), zeros);
    EXPECT_EQ(Store().Load(), std::nullopt);
    EXPECT_EQ(Listing(folder),
              (std::vector<std::string>{"state.vsk.bak.unreadable-20261223-063000", "state.vsk.sum",
                                        "state.vsk.unreadable-20261223-063000"}));
}

// Older installations and files put there by hand have no checksums: a file that reads is used
// as before, unless it reads as a new player while the backup holds progress.
TEST_F(StateFileStoreTest, WithoutChecksumsANewPlayerBesideProgressIsDamage) {
    const PersistantState fresh = GamePersister::CreateNewGameState();
    PersistantState freshWithStars = fresh;
    freshWithStars.NumStars = 40;  // stars alone are no progress: a new player can be given some
    const PersistantState played = Progressed(6, 30);
    PersistantState onlyTime = fresh;
    onlyTime.PlayerStats.SecondsPlayed = 5;
    PersistantState onlyXp = fresh;
    onlyXp.PilotState.Xp = 1;
    struct Case {
        const char* Name;
        std::optional<PersistantState> State;
        std::optional<PersistantState> Backup;
        std::optional<PersistantState> Loaded;
        bool StateMovedAside;
    };
    const Case cases[] = {
        {"new player beside progress", fresh, played, played, true},
        {"new player with stars beside progress", freshWithStars, played, played, true},
        {"zeros read as version 1", std::nullopt, played, played, true},
        {"new player alone", fresh, std::nullopt, fresh, false},
        {"new player beside a new player", fresh, freshWithStars, fresh, false},
        {"progress beside progress", played, Progressed(2, 1), played, false},
        {"some time played", onlyTime, played, onlyTime, false},
        {"some experience", onlyXp, played, onlyXp, false},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        warnings.clear();
        if (c.State) {
            WriteAll(File("state.vsk"), WriteStateFile(*c.State));
        } else {
            // A file of version 1 whose record is all zeros: it reads, as a new player.
            std::vector<uint8_t> bytes(40, 0);
            PutInt32(bytes, 0, 1);
            WriteAll(File("state.vsk"), bytes);
        }
        if (c.Backup)
            WriteAll(File("state.vsk.bak"), WriteStateFile(*c.Backup));
        EXPECT_EQ(Store().Load(), c.Loaded) << c.Name;
        EXPECT_EQ(fs::exists(File("state.vsk.unreadable-20261223-063000")), c.StateMovedAside) << c.Name;
        EXPECT_EQ(Warned("reads as a new player while the backup holds progress"), c.StateMovedAside)
            << c.Name;
    }
}

// The same rule holds when the damage comes while the game runs: the save does not push the
// backup with progress out for it.
TEST_F(StateFileStoreTest, WithoutChecksumsASaveKeepsTheBackupWithProgress) {
    const PersistantState played = Progressed(6, 30);
    WriteAll(File("state.vsk"), WriteStateFile(GamePersister::CreateNewGameState()));
    WriteAll(File("state.vsk.bak"), WriteStateFile(played));
    Save(Progressed(7, 31));
    EXPECT_EQ(ReadAll(File("state.vsk.bak")), WriteStateFile(played));
    EXPECT_TRUE(fs::exists(File("state.vsk.unreadable-20261223-063000")));
    EXPECT_EQ(Store().Load(), Progressed(7, 31));
}

// Checksum files of every hostile kind are not trusted: the files are judged as an older
// installation's, and the next save writes good checksums.
TEST_F(StateFileStoreTest, HostileChecksumFilesAreNotTrusted) {
    const PersistantState played = Progressed(6, 30);
    const std::string digest = ToHex(Sha256(WriteStateFile(played)));
    struct Hostile {
        const char* Name;
        void (*Make)(const fs::path& sums, const std::string& digest);
    };
    const Hostile hostiles[] = {
        {"empty", [](const fs::path& at, const std::string&) { WriteAll(at, {}); }},
        {"header alone",
         [](const fs::path& at, const std::string&) { WriteAll(at, Text("sortie-state-sums 1\n")); }},
        {"another header",
         [](const fs::path& at, const std::string& d) {
             WriteAll(at, Text("sortie-state-sums 2\nsha256 " + d + "\n"));
         }},
        {"cut short", [](const fs::path& at,
                         const std::string& d) { WriteAll(at, Text("sortie-state-sums 1\nsha256 " + d)); }},
        {"upper-case digits",
         [](const fs::path& at, const std::string& d) {
             std::string upper = d;
             std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
             WriteAll(at, Text("sortie-state-sums 1\nsha256 " + upper + "\n"));
         }},
        {"three digests",
         [](const fs::path& at, const std::string& d) {
             WriteAll(at,
                      Text("sortie-state-sums 1\nsha256 " + d + "\nsha256 " + d + "\nsha256 " + d + "\n"));
         }},
        {"zeros",
         [](const fs::path& at, const std::string&) { WriteAll(at, std::vector<uint8_t>(4096, 0)); }},
        {"too large",
         [](const fs::path& at, const std::string& d) {
             WriteAll(at, Text("sortie-state-sums 1\nsha256 " + d + "\n" + std::string(8000, '\n')));
         }},
        {"folder", [](const fs::path& at, const std::string&) { fs::create_directories(at / "inside"); }},
        {"FIFO", [](const fs::path& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const fs::path& at, const std::string&) { fs::create_symlink("/dev/zero", at); }},
    };
    for (const Hostile& hostile : hostiles) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        warnings.clear();
        WriteAll(File("state.vsk"), WriteStateFile(played));
        hostile.Make(File("state.vsk.sum"), digest);
        StateFileStore store = Store();
        EXPECT_FALSE(store.ReadSums().has_value()) << hostile.Name;
        EXPECT_TRUE(Warned("Checksums")) << hostile.Name;
        EXPECT_EQ(store.Load(), played) << hostile.Name;
        // A save goes through whatever stands there; what it can replace gets good checksums,
        // what it cannot (a folder) is left and judged as missing.
        FileWriteError error;
        ASSERT_TRUE(store.Save(WriteStateFile(Progressed(7, 31)), error))
            << hostile.Name << ": " << error.Text;
        EXPECT_EQ(Store().Load(), Progressed(7, 31)) << hostile.Name;
        if (!fs::is_directory(File("state.vsk.sum"))) {
            EXPECT_TRUE(Store().ReadSums().has_value()) << hostile.Name;
        }
    }
}

// The game's first save over an older installation's files keeps them both valid, however the
// files stood.
TEST_F(StateFileStoreTest, AnOlderInstallationsFilesGetChecksumsAtTheFirstSave) {
    const PersistantState state = Progressed(4, 10);
    const PersistantState backup = Progressed(3, 8);
    WriteAll(File("state.vsk"), WriteStateFile(state));
    WriteAll(File("state.vsk.bak"), WriteStateFile(backup));
    ASSERT_EQ(Store().Load(), state);
    Save(Progressed(5, 12));
    EXPECT_EQ(StateSums::Parse(ReadAll(File("state.vsk.sum")))->Digests,
              (std::vector<Sha256Digest>{Sha256(WriteStateFile(Progressed(5, 12))),
                                         Sha256(WriteStateFile(state))}));
    // The previous file is the backup now, and a damaged state file falls back to it.
    WriteAll(File("state.vsk"), std::vector<uint8_t>(100, 0));
    EXPECT_EQ(Store().Load(), state);
}

// Leftovers of interrupted saves are cleared at load, and nothing of another kind is touched.
TEST_F(StateFileStoreTest, LoadClearsWhatInterruptedSavesLeft) {
    Save(Progressed(4, 10));
    for (const char* name :
         {".state.vsk.aB3dE9", ".state.vsk.bak.Qq1234", ".state.vsk.sum.zz99ZZ", "state.vsk.tmp"})
        WriteAll(File(name), {1, 2, 3});
    fs::create_directories(File("state.vsk.bak.tmp"));
    EXPECT_EQ(Store().Load(), Progressed(4, 10));
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"state.vsk", "state.vsk.bak.tmp", "state.vsk.sum"}));
}

// A few thousand seeded mutations of the state file beside a good backup and good checksums: no
// damaged record is ever loaded, the backup always is, and nothing is lost.
TEST_F(StateFileStoreTest, MutatedStateFilesNeverLoad) {
    const PersistantState older = Progressed(4, 100);
    // As it reads back: the reader adds the aircraft a file of three lacks.
    const PersistantState newer = *ReadStateFile(WriteStateFile(test::DistinctState())).State;
    Save(older);
    Save(newer);
    const std::vector<uint8_t> state = ReadAll(File("state.vsk"));
    const std::vector<uint8_t> backup = ReadAll(File("state.vsk.bak"));
    const std::vector<uint8_t> sums = ReadAll(File("state.vsk.sum"));
    test::Mutator mutator(20261224);
    int round = 0;
    for (const std::vector<uint8_t>& bytes : mutator.Rounds({{state, {}}}, 1000)) {
        ++round;
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteAll(File("state.vsk"), bytes);
        WriteAll(File("state.vsk.bak"), backup);
        WriteAll(File("state.vsk.sum"), sums);
        const std::optional<PersistantState> loaded = Store().Load();
        ASSERT_EQ(loaded, bytes == state ? newer : older) << "round " << round;
        ASSERT_EQ(ReadAll(File("state.vsk.bak")), backup) << "round " << round;
    }
}

}  // namespace
}  // namespace sortie
