/*
 * Checks ReadRegularFile and MayReplaceWithFile against real entries made on disk: files, links,
 * folders, FIFOs, devices and a socket. The fixture gives every test an empty folder of its own,
 * and Write puts a file there and returns its path for the call under test. The reads check the
 * outcome, the reason and the output buffer together, since a refused read has to leave the buffer
 * empty. The last test asks the other question, whether a name may be overwritten, and there links
 * are judged differently from the way reads judge them.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/RegularFile.h"
#include "support/HostileFiles.h"

namespace sortie::engine {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side, and tests
        // within one process, out of each other's folders.
        folder =
            fs::temp_directory_path() / ("sortie_regular_file_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that died early may have left this folder behind;
        // create_symlink and bind fail on a name that exists.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a reader.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST_F(RegularFileTest, ARegularFileUpToTheBoundIsReadWhole) {
    const std::string text(1000, 'a');
    std::string bytes;
    // The bound is inclusive: 1000 bytes under a bound of 1000 are read in full.
    EXPECT_TRUE(ReadRegularFile(Write("exact", text), 1000, bytes).Ok());
    EXPECT_EQ(bytes, text);
    std::vector<uint8_t> raw;
    EXPECT_TRUE(ReadRegularFile(Write("empty", ""), 10, raw).Ok());
    EXPECT_TRUE(raw.empty());
    // A link is followed to a regular file.
    fs::create_symlink(folder / "exact", folder / "link");
    // The buffer still holds the 1000 characters of the first read, so the equality below also
    // fails if a read appends instead of replacing.
    EXPECT_TRUE(ReadRegularFile(folder / "link", 1000, bytes).Ok());
    EXPECT_EQ(bytes, text);
}

TEST_F(RegularFileTest, NothingThereIsMissingNotAnError) {
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    Write("plain", "x");
    // Three ways of not being there: no entry at all, a link whose target is absent, and a path
    // that runs through a regular file, which POSIX reports as ENOTDIR and not ENOENT.
    for (const fs::path& name : {folder / "none", folder / "dangling", folder / "plain" / "under-a-file"}) {
        std::string bytes = "left over";
        const RegularFileRead read = ReadRegularFile(name, 100, bytes);
        EXPECT_EQ(read.Outcome, FileReadOutcome::Missing) << name << ": " << read.Reason;
        EXPECT_TRUE(bytes.empty());
    }
}

// None of these may block, read past the bound or allocate for more than the bound.
TEST_F(RegularFileTest, HostileFilesAreRefusedWithoutReadingThem) {
    const size_t bound = 4096;
    int n = 0;
    for (const sortie::testing::Hostile& hostile : sortie::testing::HostileFiles()) {
        const fs::path at = folder / std::to_string(n++);
        // Makers that use the size get 4097 against a bound of 4096, the smallest excess that must
        // be refused.
        hostile.Make(at, bound + 1);
        std::string bytes;
        const RegularFileRead read = ReadRegularFile(at, bound, bytes);
        EXPECT_FALSE(read.Ok()) << hostile.Name;
        EXPECT_NE(read.Outcome, FileReadOutcome::Missing) << hostile.Name;
        EXPECT_FALSE(read.Reason.empty()) << hostile.Name;
        EXPECT_TRUE(bytes.empty()) << hostile.Name;
    }
}

TEST_F(RegularFileTest, TheReasonNamesWhatStandsThere) {
    const struct {
        void (*Make)(const fs::path&, size_t);
        FileReadOutcome Outcome;
        const char* Reason;
    } cases[] = {
        {sortie::testing::MakeFolder, FileReadOutcome::NotRegular, "not a regular file (a folder)"},
        {sortie::testing::MakeFifo, FileReadOutcome::NotRegular, "not a regular file (a FIFO)"},
        {sortie::testing::MakeLinkToZeroDevice, FileReadOutcome::NotRegular,
         "not a regular file (a character device)"},
        {sortie::testing::MakeLargeFile, FileReadOutcome::TooLarge, "larger than 100 bytes"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path at = folder / std::to_string(n++);
        // The size is 200 and the bound 100; the expected reason quotes the bound, not the size of
        // the file.
        c.Make(at, 200);
        std::string bytes;
        const RegularFileRead read = ReadRegularFile(at, 100, bytes);
        EXPECT_EQ(read.Outcome, c.Outcome) << c.Reason;
        EXPECT_EQ(read.Reason, c.Reason);
    }
}

TEST_F(RegularFileTest, AnUnreadableFileFailsWithItsError) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    const fs::path file = Write("locked", "secret");
    // TearDown can still delete the file, because removing an entry needs write permission on the
    // folder and not on the file.
    fs::permissions(file, fs::perms::none);
    std::string bytes;
    const RegularFileRead read = ReadRegularFile(file, 100, bytes);
    EXPECT_EQ(read.Outcome, FileReadOutcome::Failed);
    EXPECT_EQ(read.Code, EACCES);
    EXPECT_NE(read.Reason.find("Permission denied"), std::string::npos) << read.Reason;
}

TEST_F(RegularFileTest, OnlyFilesAndLinksMayBeReplaced) {
    Write("plain", "x");
    fs::create_symlink("/dev/null", folder / "link-to-a-device");
    std::string error;
    // A free name passes too. The link passes although it leads to a device, so the link itself is
    // judged here, while ReadRegularFile follows it.
    for (const char* name : {"none", "plain", "link-to-a-device"})
        EXPECT_TRUE(MayReplaceWithFile(folder / name, error)) << name;

    sortie::testing::MakeFolder(folder / "dir", 0);
    sortie::testing::MakeFifo(folder / "fifo", 0);
    const fs::path socketPath = folder / "sock";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // string::copy writes no terminator; the zeroed struct and the byte held back supply it.
    socketPath.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding alone creates the socket's entry in the folder, so no listen or connection is
    // needed.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const char* name : {"dir", "fifo", "sock"}) {
        error.clear();
        EXPECT_FALSE(MayReplaceWithFile(folder / name, error)) << name;
        EXPECT_NE(error.find("not a file that can be replaced"), std::string::npos) << error;
    }
    ::close(sock);
}

}  // namespace
}  // namespace sortie::engine
