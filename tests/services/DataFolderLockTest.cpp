#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/DataFolderLock.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    DataFolderLockTest()
        : folder(fs::temp_directory_path() /
                 ("sortie_lock_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~DataFolderLockTest() override { fs::remove_all(folder); }

    // A child process that takes the lock, says so through a pipe, and waits to be killed.
    pid_t HoldInChild() {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            DataFolderLock lock = DataFolderLock::Acquire(folder);
            const char sign = lock.Held() ? 'y' : 'n';
            if (::write(ready[1], &sign, 1) != 1)
                ::_exit(2);
            while (true) ::pause();
        }
        ::close(ready[1]);
        char sign = 0;
        EXPECT_EQ(::read(ready[0], &sign, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(sign, 'y');
        return child;
    }

    fs::path folder;
};

TEST_F(DataFolderLockTest, OneHolderAtATime) {
    DataFolderLock first = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first.Held()) << first.Message();
    std::ifstream in(folder / "sortie.lock");
    long written = 0;
    in >> written;
    EXPECT_EQ(written, ::getpid());

    // A second open of the file is a second holder, even in the same process.
    DataFolderLock second = DataFolderLock::Acquire(folder);
    EXPECT_TRUE(second.Busy());
    EXPECT_EQ(second.Holder(), ::getpid());
    EXPECT_NE(second.Message().find("another game is running on the data folder " + folder.string()),
              std::string::npos)
        << second.Message();
    EXPECT_NE(second.Message().find(std::to_string(::getpid())), std::string::npos);

    DataFolderLock moved = std::move(first);
    EXPECT_TRUE(moved.Held());
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Busy()) << "a moved lock is still held";
    moved.Release();
    EXPECT_TRUE(DataFolderLock::Acquire(folder).Held());
}

// The kernel drops the lock of a process that dies, however it dies: a killed game never keeps
// the folder from the next one.
TEST_F(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
    const pid_t child = HoldInChild();
    DataFolderLock refused = DataFolderLock::Acquire(folder);
    EXPECT_TRUE(refused.Busy());
    EXPECT_EQ(refused.Holder(), child);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    DataFolderLock next = DataFolderLock::Acquire(folder);
    EXPECT_TRUE(next.Held()) << next.Message();
}

// A lock file that is no regular file, or a folder that is not there, is a failure with a reason,
// found at once: nothing is followed, waited on or written through.
TEST_F(DataFolderLockTest, HostileLockFilesFailAtOnce) {
    const fs::path victim = folder / "victim";
    struct Case {
        const char* Name;
        void (*Make)(const fs::path& lock, const fs::path& victim);
        const char* Says;
    };
    const Case cases[] = {
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); },
         "Is a directory"},
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "not a regular file"},
        {"link to a file", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at); },
         "is a link"},
        {"link to /dev/zero",
         [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); }, "is a link"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(victim) << "keep";
        c.Make(folder / "sortie.lock", victim);
        const DataFolderLock lock = DataFolderLock::Acquire(folder);
        EXPECT_EQ(lock.Status(), DataFolderLock::Outcome::Failed) << c.Name;
        EXPECT_NE(lock.Message().find(c.Says), std::string::npos) << c.Name << ": " << lock.Message();
        EXPECT_NE(lock.Message().find("sortie.lock"), std::string::npos) << lock.Message();
        std::ifstream in(victim);
        std::string kept;
        in >> kept;
        EXPECT_EQ(kept, "keep") << c.Name;
    }
    const DataFolderLock nowhere = DataFolderLock::Acquire(folder / "missing");
    EXPECT_EQ(nowhere.Status(), DataFolderLock::Outcome::Failed);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
}  // namespace sortie
