// The profile store killed in the middle of its writes: SQLite's journal must leave every
// committed write in place and the file whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/ProfileStore.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

SlotRecord Slot(int n) {
    // A slot large enough that each write spans many pages of the file.
    return {"state.vsk", std::vector<uint8_t>(20000 + static_cast<size_t>(n), static_cast<uint8_t>(n)),
            "save " + std::to_string(n), n, n};
}

// The child writes slot and score after slot and score, telling the parent through the pipe
// after each committed one; it is killed at once when the parent has heard `until` of them.
TEST(ProfileStoreTest, KilledWhileWritingKeepsEveryCommittedWriteAndAWholeFile) {
    const fs::path folder = fs::temp_directory_path() / ("sortie_profile_kill_" + std::to_string(::getpid()));
    for (int until : {1, 2, 5, 13, 40}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "profile.sqlite";
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            ProfileStore store(file);
            if (!store.Open())
                std::_Exit(3);
            for (int n = 1;; ++n) {
                if (!store.SaveSlot(Slot(n)) || !store.AddScore("endless", "p", n, n) ||
                    !store.SetSetting("last", std::to_string(n)))
                    std::_Exit(4);
                const char done = 1;
                if (::write(channel[1], &done, 1) != 1)
                    std::_Exit(5);
            }
        }
        ::close(channel[1]);
        int heard = 0;
        char byte = 0;
        while (heard < until && ::read(channel[0], &byte, 1) == 1) ++heard;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(channel[0]);
        ASSERT_EQ(heard, until) << "the child stopped on its own, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        ProfileStore store(file);
        ASSERT_TRUE(store.Open()) << store.LastError();
        std::optional<std::string> last;
        ASSERT_TRUE(store.GetSetting("last", last)) << store.LastError();
        ASSERT_TRUE(last.has_value());
        const int written = std::stoi(*last);
        EXPECT_GE(written, until) << "a committed write was lost";
        std::optional<SlotRecord> slot;
        ASSERT_TRUE(store.LoadSlot("state.vsk", slot)) << store.LastError();
        ASSERT_TRUE(slot.has_value());
        EXPECT_TRUE(*slot == Slot(written) || *slot == Slot(written + 1)) << "the slot is a mix";
        std::vector<LeaderboardEntry> scores;
        ASSERT_TRUE(store.RankedScores("endless", 0, scores)) << store.LastError();
        EXPECT_GE(static_cast<int>(scores.size()), written);
        // The file is still good for the next write.
        EXPECT_TRUE(store.SetSetting("last", "again")) << store.LastError();
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace sortie
