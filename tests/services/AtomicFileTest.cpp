/*
 * Exercises the file-writing helpers on real files in a folder named after the process and the
 * test, so that parallel runs don't meet. Tests that need an earlier record call Reset, run a
 * helper, then compare raw bytes and the folder listing with what may remain. The two fault tests
 * raise a budget from zero through ScopedWriteFaults, one step per round, until a round in which
 * nothing trips. The faults are state outside the fixture: they are armed after Reset, and their
 * scope has to end before the next write that must succeed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/AtomicFile.h"
#include "services/WriteFaults.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A file that is missing or cannot be opened reads as an empty vector, not as an error. Both
// records of the fixture are non-empty, so a lost target cannot pass for either of them.
std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no set order, so sorting is what lets a test compare
    // with a fixed list. The order goes by byte: a dot before letters, capitals before small
    // letters.
    std::sort(names.begin(), names.end());
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("sortie_atomic_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run may already have this
        // name.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Disarmed first, so that no fault reaches the next test run in this process.
        WriteFaults::Disarm();
        fs::remove_all(folder);
    }
    // Starts each attempt from the old file alone.
    void Reset() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        // ASSERT returns from Reset alone: a failure here is recorded, but the calling test
        // carries on.
        ASSERT_TRUE(WriteFileAtomically(target(), oldBytes, error)) << error;
    }
    fs::path target() const { return folder / "state.vsk"; }

    fs::path folder;
    // 39 bytes against the 14 of the new record. Writing the new one over it in place would leave
    // 25 old bytes at the end, which equals neither record, so a mix shows up in a plain
    // comparison.
    const std::vector<uint8_t> oldBytes = Bytes("the old record, longer than the new one");
    const std::vector<uint8_t> newBytes = Bytes("the new record");
};

// A kill after any byte or between any two steps leaves the old file or the new one, never a
// mix, a truncated file or none.
TEST_F(AtomicFileTest, KilledAtEveryStepLeavesTheOldOrTheNewFile) {
    bool sawOld = false;
    bool sawNew = false;
    // The loop has no condition of its own: it ends at the first budget large enough for the whole
    // write, when nothing has tripped.
    for (size_t budget = 0;; ++budget) {
        Reset();
        FileWriteError error;
        bool written = false;
        {
            // The scope covers this one write. Reset before it and the repeat write after it must
            // run without faults.
            ScopedWriteFaults cut(WriteFaults::Mode::Kill, budget);
            written = WriteFileAtomically(target(), newBytes, error);
            if (!WriteFaults::Tripped()) {
                EXPECT_TRUE(written) << error.Text;
                EXPECT_EQ(ReadAll(target()), newBytes);
                break;
            }
        }
        const std::vector<uint8_t> now = ReadAll(target());
        if (written) {
            EXPECT_EQ(now, newBytes) << "a write reported success without its file at budget " << budget;
        }
        // A missing target reads as no bytes and fails here too, so this one check covers a mix, a
        // truncated file and no file.
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "budget " << budget << ": '" << std::string(now.begin(), now.end()) << "'";
        sawOld = sawOld || now == oldBytes;
        sawNew = sawNew || now == newBytes;
        // The next save after the restart goes through and cleans up what the kill left.
        std::string again;
        ASSERT_TRUE(WriteFileAtomically(target(), newBytes, again)) << again;
        EXPECT_EQ(ReadAll(target()), newBytes);
        // Stops a sweep that would otherwise run for ever if the faults tripped at every budget.
        ASSERT_LT(budget, 1000u) << "the seam never let the write finish";
    }
    // Both outcomes must turn up during the sweep; otherwise it would have cut the write on one
    // side of the rename only and proved half of the rule.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew) << "a kill after the rename keeps the new file";
}

// A disk that fills after any byte fails the write with ENOSPC and keeps the old file whole;
// the write only reports success when the new file is in place.
TEST_F(AtomicFileTest, DiskFullAtEveryByteKeepsTheOldFileAndSaysWhy) {
    for (size_t budget = 0;; ++budget) {
        Reset();
        FileWriteError error;
        bool written = false;
        bool tripped = false;
        {
            ScopedWriteFaults full(WriteFaults::Mode::DiskFull, budget);
            written = WriteFileAtomically(target(), newBytes, error);
            // Read while the faults are still in scope, because the checks below run after they
            // are gone.
            tripped = WriteFaults::Tripped();
        }
        if (written) {
            EXPECT_EQ(ReadAll(target()), newBytes) << "budget " << budget;
        } else {
            // A failed write is accepted only if the injected fault caused it; another error would
            // be a failure of the test's own setting.
            EXPECT_TRUE(tripped);
            EXPECT_EQ(error.Code, ENOSPC) << error.Text;
            EXPECT_NE(error.Text.find("state.vsk"), std::string::npos) << error.Text;
            EXPECT_EQ(ReadAll(target()), oldBytes) << "budget " << budget;
            EXPECT_EQ(Listing(folder), std::vector<std::string>{"state.vsk"})
                << "the partial file is removed";
        }
        if (!tripped)
            break;
        ASSERT_LT(budget, 1000u);
    }
}

TEST_F(AtomicFileTest, NeverWritesThroughALinkLeftAtTheTemporaryName) {
    const fs::path victim = folder / "elsewhere";
    std::ofstream(victim) << "keep";
    // The target does not exist yet, so the link is the only way the new bytes could reach the
    // victim.
    fs::create_symlink(victim, folder / ".state.vsk.tmp");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target(), newBytes, error)) << error;
    EXPECT_EQ(ReadAll(target()), newBytes);
    EXPECT_EQ(ReadAll(victim), Bytes("keep"));
    // Renaming the planted link onto the target would give the right name but leave a link there.
    EXPECT_FALSE(fs::is_symlink(target()));
}

TEST_F(AtomicFileTest, LinkReplacingKeepsBothNamesOnTheSameContent) {
    Reset();
    std::string error;
    // The second name already exists with other content, so the call below has to replace it, not
    // just create it.
    ASSERT_TRUE(WriteFileAtomically(folder / "copy", Bytes("stale"), error)) << error;
    FileWriteError failure;
    ASSERT_TRUE(LinkReplacing(target(), folder / "copy", failure)) << failure.Text;
    EXPECT_EQ(ReadAll(folder / "copy"), oldBytes);
    EXPECT_EQ(ReadAll(target()), oldBytes);
    // Replacing the original afterwards leaves the second name on the old content.
    ASSERT_TRUE(WriteFileAtomically(target(), newBytes, error)) << error;
    // This holds only because the write renames a new file into place. Writing into the old one
    // would change both names, since they share one file.
    EXPECT_EQ(ReadAll(folder / "copy"), oldBytes);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"copy", "state.vsk"}));

    EXPECT_FALSE(LinkReplacing(folder / "missing", folder / "copy", failure));
    EXPECT_EQ(failure.Code, ENOENT);
}

// Whatever an interrupted write, an older version or a hostile hand left under a temporary
// name, the next write goes through and touches none of it.
TEST_F(AtomicFileTest, LeftoversUnderTemporaryNamesNeverBlockAWrite) {
    const fs::path victim = folder / "victim";
    struct Leftover {
        const char* Name;
        // A plain function pointer, so the lambdas capture nothing and get the folder and the
        // victim as arguments.
        void (*Make)(const fs::path& at, const fs::path& victim);
    };
    // The folders hold a child, so a plain removal cannot clear them. Opening the FIFO for writing
    // would wait for a reader that never comes.
    const Leftover leftovers[] = {
        {"state.vsk.tmp folder",
         [](const fs::path& at, const fs::path&) { fs::create_directories(at / "state.vsk.tmp" / "x"); }},
        {".state.vsk.tmp folder",
         [](const fs::path& at, const fs::path&) { fs::create_directories(at / ".state.vsk.tmp" / "x"); }},
        {"FIFO", [](const fs::path& at,
                    const fs::path&) { ASSERT_EQ(::mkfifo((at / ".state.vsk.tmp").c_str(), 0600), 0); }},
        {"link", [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at / ".state.vsk.tmp"); }},
        {"link to the backup's",
         [](const fs::path& at, const fs::path& v) { fs::create_symlink(v, at / "state.vsk.bak.tmp"); }},
    };
    for (const Leftover& leftover : leftovers) {
        Reset();
        // Reset has emptied the folder, victim included, so it is written afresh for each
        // leftover.
        std::ofstream(victim) << "keep";
        leftover.Make(folder, victim);
        std::string error;
        EXPECT_TRUE(WriteFileAtomically(target(), newBytes, error)) << leftover.Name << ": " << error;
        EXPECT_EQ(ReadAll(target()), newBytes) << leftover.Name;
        FileWriteError failure;
        EXPECT_TRUE(LinkReplacing(target(), folder / "state.vsk.bak", failure))
            << leftover.Name << ": " << failure.Text;
        EXPECT_EQ(ReadAll(victim), Bytes("keep")) << leftover.Name;
    }
}

TEST_F(AtomicFileTest, TemporariesOfOneTargetHaveDistinctNames) {
    std::vector<fs::path> made;
    for (int i = 0; i < 8; ++i) {
        FileWriteError error;
        const std::optional<fs::path> temp = WriteTemporaryBeside(target(), newBytes, error);
        ASSERT_TRUE(temp) << error.Text;
        EXPECT_EQ(temp->parent_path(), folder);
        EXPECT_TRUE(temp->filename().string().starts_with(".state.vsk.")) << *temp;
        EXPECT_EQ(ReadAll(*temp), newBytes);
        made.push_back(*temp);
    }
    std::sort(made.begin(), made.end());
    // std::unique finds only neighbouring duplicates, hence the sort. It returns the end when it
    // dropped nothing, that is, when all eight names differ.
    EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
    // Made as open(..., 0644) would make them, not mkstemp's private 0600.
    struct stat info {};
    ASSERT_EQ(::stat(made.front().c_str(), &info), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the expected mode is 0644, with 077 it is 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);
}

// Only regular files of the temporary names go; folders, links and other files stay.
TEST_F(AtomicFileTest, LeftoverTemporariesAreRemovedAndNothingElse) {
    // The first three names must go. Of the near misses, toolong7 has eight characters where
    // Ab12Xy has six, ab-12x has a hyphen, and bak.Zz09aa has a further part before its six.
    for (const char* name : {".state.vsk.Ab12Xy", "state.vsk.tmp", ".state.vsk.tmp", "state.vsk", "notes.txt",
                             ".state.vsk.toolong7", ".state.vsk.bak.Zz09aa", ".state.vsk.ab-12x"})
        std::ofstream(folder / name) << "x";
    fs::create_directories(folder / ".state.vsk.Dir123");
    fs::create_symlink(folder / "notes.txt", folder / ".state.vsk.Lnk123");
    RemoveLeftoverTemporaries(target());
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{".state.vsk.Dir123", ".state.vsk.Lnk123",
                                                         ".state.vsk.ab-12x", ".state.vsk.bak.Zz09aa",
                                                         ".state.vsk.toolong7", "notes.txt", "state.vsk"}));
}

// The bounded reader refuses what is not a regular file without reading or waiting on it.
TEST_F(AtomicFileTest, BoundedReadRefusesHostileFilesAtOnce) {
    const fs::path regular = folder / "regular";
    std::ofstream(regular) << "0123456789";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directories(folder / "folder");
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_symlink(folder / "fifo", folder / "to-fifo");
    fs::create_symlink(folder / "folder", folder / "to-folder");
    fs::create_symlink(regular, folder / "to-regular");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        const char* Name;
        size_t Limit;
        bool Ok;
        bool Exists;
        size_t Size;
        const char* Says;
    };
    // The limit is inclusive: 10 bytes pass at 10 and fail at 9. A missing file or dangling link
    // is a success with Exists false, so callers must look at both results.
    const Case cases[] = {
        {"regular", 10, true, true, 10, ""},
        {"regular", 9, false, true, 0, "larger than 9 bytes"},
        {"to-regular", 64, true, true, 10, ""},
        {"missing", 64, true, false, 0, ""},
        {"dangling", 64, true, false, 0, ""},
        {"fifo", 64, false, true, 0, "not a regular file"},
        {"to-fifo", 64, false, true, 0, "not a regular file"},
        {"folder", 64, false, true, 0, "not a regular file"},
        {"to-folder", 64, false, true, 0, "not a regular file"},
        {"zero", 1 << 20, false, true, 0, "not a regular file"},
    };
    for (const Case& c : cases) {
        // The outputs start with wrong values, three bytes and the opposite of the expected flag,
        // so a call that leaves them unset fails the checks.
        std::vector<uint8_t> bytes{1, 2, 3};
        bool exists = !c.Exists;
        std::string error;
        EXPECT_EQ(ReadFileBounded(folder / c.Name, c.Limit, bytes, exists, error), c.Ok)
            << c.Name << ": " << error;
        EXPECT_EQ(exists, c.Exists) << c.Name;
        EXPECT_EQ(bytes.size(), c.Size) << c.Name;
        // An empty Says is found at position 0 of whatever text there is, so those rows put no
        // demand on the message.
        EXPECT_NE(error.find(c.Says), std::string::npos) << c.Name << ": " << error;
        if (!c.Ok) {
            EXPECT_NE(error.find(c.Name), std::string::npos) << "the message names the file: " << error;
        }
    }
}

}  // namespace
}  // namespace sortie
