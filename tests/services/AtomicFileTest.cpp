/*
 * Interrupts file writes at successive points and checks that the target still holds one complete
 * version. WriteFaults makes a write fail once a given budget is used up, either like a killed
 * process or like a full disk, and the first two tests raise that budget from zero until a write
 * finishes undisturbed. The fixture gives each test its own folder, and Reset puts the old file
 * back before each attempt. The remaining tests cover symbolic links and replacing a file by a
 * link.
 */
#include <gtest/gtest.h>
#include <unistd.h>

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

// A file that cannot be opened gives an empty vector. That equals neither record, so a missing
// file fails the comparisons too.
std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("sortie_atomic_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Faults are shared by the process, so one still armed here would reach the next test.
        WriteFaults::Disarm();
        fs::remove_all(folder);
    }
    // Starts each attempt from the old file alone.
    void Reset() {
        // The whole folder goes, so a temporary file left by the last attempt cannot affect the
        // next one.
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(target(), oldBytes, error)) << error;
    }
    fs::path target() const { return folder / "state.vsk"; }

    fs::path folder;
    // The old record has 39 bytes and the new one 14. Writing over the old file in place would
    // leave a visible tail.
    const std::vector<uint8_t> oldBytes = Bytes("the old record, longer than the new one");
    const std::vector<uint8_t> newBytes = Bytes("the new record");
};

// A kill after any byte or between any two steps leaves the old file or the new one, never a
// mix, a truncated file or none.
TEST_F(AtomicFileTest, KilledAtEveryStepLeavesTheOldOrTheNewFile) {
    bool sawOld = false;
    bool sawNew = false;
    // Has no end condition of its own: the loop stops at the first budget large enough for the
    // write to finish without a fault.
    for (size_t budget = 0;; ++budget) {
        Reset();
        FileWriteError error;
        bool written = false;
        {
            // The fault lasts only for this block. Tripped is asked inside it, while the reading
            // and the second save below run undisturbed.
            ScopedWriteFaults cut(WriteFaults::Mode::Kill, budget);
            written = WriteFileAtomically(target(), newBytes, error);
            if (!WriteFaults::Tripped()) {
                EXPECT_TRUE(written) << error.Text;
                EXPECT_EQ(ReadAll(target()), newBytes);
                break;
            }
        }
        const std::vector<uint8_t> now = ReadAll(target());
        // The reverse is not required: a write that reports failure may already have put the new
        // file in place.
        if (written) {
            EXPECT_EQ(now, newBytes) << "a write reported success without its file at budget " << budget;
        }
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "budget " << budget << ": '"
                                                        << std::string(now.begin(), now.end()) << "'";
        sawOld = sawOld || now == oldBytes;
        sawNew = sawNew || now == newBytes;
        // The next save after the restart goes through and cleans up what the kill left.
        std::string again;
        // Starts from whatever the kill left, including a partial temporary file, which must not
        // block this save.
        ASSERT_TRUE(WriteFileAtomically(target(), newBytes, again)) << again;
        EXPECT_EQ(ReadAll(target()), newBytes);
        EXPECT_FALSE(fs::exists(folder / ".state.vsk.tmp"));
        // Stops the test if the fault trips however large the budget grows; otherwise the loop
        // would never end.
        ASSERT_LT(budget, 1000u) << "the seam never let the write finish";
    }
    // Seeing both results proves that the kills fell on both sides of the moment the new file
    // replaces the old.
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
            // Kept in a variable because it is needed after the fault has been lifted.
            tripped = WriteFaults::Tripped();
        }
        if (written) {
            EXPECT_EQ(ReadAll(target()), newBytes) << "budget " << budget;
        } else {
            // A failure without a tripped fault would be a real error of the machine and not the
            // one under test.
            EXPECT_TRUE(tripped);
            EXPECT_EQ(error.Code, ENOSPC) << error.Text;
            EXPECT_NE(error.Text.find("state.vsk"), std::string::npos) << error.Text;
            // Stricter than after a kill: the process lives on, so a failed write must keep the
            // old file and remove its temporary one.
            EXPECT_EQ(ReadAll(target()), oldBytes) << "budget " << budget;
            EXPECT_FALSE(fs::exists(folder / ".state.vsk.tmp")) << "the partial file is removed";
        }
        // Ends on the fault and not on success, since a write may succeed even though the fault
        // tripped.
        if (!tripped)
            break;
        ASSERT_LT(budget, 1000u);
    }
}

TEST_F(AtomicFileTest, NeverWritesThroughALinkLeftAtTheTemporaryName) {
    const fs::path victim = folder / "elsewhere";
    std::ofstream(victim) << "keep";
    // The link sits at the name the write uses for its temporary file. Opening it without care
    // would overwrite the file it points to.
    fs::create_symlink(victim, folder / ".state.vsk.tmp");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target(), newBytes, error)) << error;
    EXPECT_EQ(ReadAll(target()), newBytes);
    EXPECT_EQ(ReadAll(victim), Bytes("keep"));
    EXPECT_FALSE(fs::is_symlink(target()));
}

TEST_F(AtomicFileTest, LinkReplacingKeepsBothNamesOnTheSameContent) {
    Reset();
    std::string error;
    // The second name already exists with other content, so a plain link call would fail with
    // EEXIST; the old entry has to be replaced.
    ASSERT_TRUE(WriteFileAtomically(folder / "copy", Bytes("stale"), error)) << error;
    FileWriteError failure;
    ASSERT_TRUE(LinkReplacing(target(), folder / "copy", failure)) << failure.Text;
    EXPECT_EQ(ReadAll(folder / "copy"), oldBytes);
    EXPECT_EQ(ReadAll(target()), oldBytes);
    // Replacing the original afterwards leaves the second name on the old content.
    ASSERT_TRUE(WriteFileAtomically(target(), newBytes, error)) << error;
    // An atomic write puts a new file under the name and does not touch the old one, which the
    // second name still refers to.
    EXPECT_EQ(ReadAll(folder / "copy"), oldBytes);
    EXPECT_FALSE(fs::exists(folder / "copy.tmp"));

    // A missing source has to fail and pass on the system's own error code.
    EXPECT_FALSE(LinkReplacing(folder / "missing", folder / "copy", failure));
    EXPECT_EQ(failure.Code, ENOENT);
}

}  // namespace
}  // namespace sortie
