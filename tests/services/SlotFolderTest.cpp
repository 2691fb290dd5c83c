/*
 * Exercises a folder that holds copies of save slots, using real files in a temporary directory.
 * SlotFolder::Write stores the slot's bytes under its name, with a companion .meta file for
 * description and times; Read returns the bytes and believes the metadata only when its size and
 * checksum match them. A missing copy is a successful read with no value, while an unreadable copy
 * or a missing folder is a failure explained by LastError. FromTyped and Check cover the step
 * before that, turning what a player typed into a path and deciding whether copies may go there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/SlotFolder.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and a sample record, and deletes the folder
// afterwards.
class SlotFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test runs that share the temp directory apart.
        folder =
            fs::temp_directory_path() / ("sortie_slot_folder_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder behind, and old copies would
        // spoil the tests that expect none.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the whole file, so a short text never leaves the tail of a longer one behind it.
    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path folder;
    // The five bytes are what the Size values below refer to. They end in zeros, so code that
    // treated them as a C string would lose some.
    const SlotRecord record{"state.vsk", {1, 2, 3, 0, 0}, "Saved Game at noon", 42, 7000};
};

TEST_F(SlotFolderTest, WrittenCopyReadsBack) {
    SlotFolder slots(folder);
    std::optional<SlotRecord> copy;
    // Finding no copy is not an error: the call returns true and leaves the optional empty, so
    // callers must check both.
    ASSERT_TRUE(slots.Read("state.vsk", copy));
    EXPECT_FALSE(copy.has_value()) << "no copy yet";
    ASSERT_TRUE(slots.Write(record)) << slots.LastError();
    ASSERT_TRUE(slots.Read("state.vsk", copy));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, record);
}

TEST_F(SlotFolderTest, MetadataThatDoesNotProveTheBytesGivesNoPlayedTime) {
    SlotFolder slots(folder);
    ASSERT_TRUE(slots.Write(record));
    // The metadata stores the checksum as 16 lower-case hex digits with leading zeros; the array
    // has one more place for the terminator.
    const std::string sum = [&] {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx",
                      static_cast<unsigned long long>(SlotFolder::Checksum(record.Bytes)));
        return std::string(text);
    }();
    // Shared by the rows that damage only the size or the checksum, so nothing else in them can be
    // the reason for the refusal.
    const std::string fields = "\"Description\": \"d\", \"PlayedTicks\": 42, \"ModifiedUtcTicks\": 7000";
    // Each row spoils one thing. A size of 4 against 5 bytes fails despite the right checksum, and
    // a time stored as the text "42" is not converted to a number. An empty text stands for no
    // metadata file.
    const std::pair<const char*, std::string> damages[] = {
        {"missing", ""},
        {"not json", "{ this is not json"},
        {"not an object", "[1, 2, 3]"},
        {"wrong size", "{\"Size\": 4, \"Checksum\": \"" + sum + "\", " + fields + "}"},
        {"wrong checksum", "{\"Size\": 5, \"Checksum\": \"0000000000000000\", " + fields + "}"},
        {"played as text",
         "{\"Size\": 5, \"Checksum\": \"" + sum +
             "\", \"Description\": \"d\", \"PlayedTicks\": \"42\", \"ModifiedUtcTicks\": 1}"},
        {"no description",
         "{\"Size\": 5, \"Checksum\": \"" + sum + "\", \"PlayedTicks\": 42, \"ModifiedUtcTicks\": 1}"},
    };
    for (const auto& [what, meta] : damages) {
        SCOPED_TRACE(what);
        if (meta.empty()) {
            fs::remove(folder / "state.vsk.meta");
        } else {
            WriteText("state.vsk.meta", meta);
        }
        std::optional<SlotRecord> copy;
        // Bad metadata never costs the player the save: the bytes still come back, and description
        // and both times drop to empty and zero together, even when some fields were readable.
        ASSERT_TRUE(slots.Read("state.vsk", copy));
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->Bytes, record.Bytes);
        EXPECT_EQ(copy->PlayedTicks, 0);
        EXPECT_EQ(copy->ModifiedUtcTicks, 0);
        EXPECT_EQ(copy->Description, "");
    }
    // The same fields with the right size and checksum are believed.
    WriteText("state.vsk.meta", "{\"Size\": 5, \"Checksum\": \"" + sum + "\", " + fields + "}");
    std::optional<SlotRecord> copy;
    ASSERT_TRUE(slots.Read("state.vsk", copy));
    EXPECT_EQ(copy->PlayedTicks, 42);
}

TEST_F(SlotFolderTest, UnreadableCopiesAndMissingFoldersFail) {
    SlotFolder slots(folder);
    std::optional<SlotRecord> copy;
    // A directory takes the place of the copy, so the name exists but cannot be read as a file.
    // This must fail and not count as "no copy yet".
    fs::create_directories(folder / "state.vsk");
    EXPECT_FALSE(slots.Read("state.vsk", copy));
    EXPECT_NE(slots.LastError().find("not a regular file"), std::string::npos);
    fs::remove_all(folder / "state.vsk");

    { std::ofstream(folder / "big", std::ios::binary); }
    // Grows the empty file to one byte over the limit without building that much data in memory.
    fs::resize_file(folder / "big", SlotFolder::kMaxSlotBytes + 1);
    EXPECT_FALSE(slots.Read("big", copy));
    EXPECT_NE(slots.LastError().find("larger than"), std::string::npos);

    // Write keeps the same limit as Read; otherwise it could store a copy that could never be read
    // back.
    SlotRecord huge = record;
    huge.Bytes.resize(SlotFolder::kMaxSlotBytes + 1);
    EXPECT_FALSE(slots.Write(huge));

    // A missing folder, such as a drive that is not mounted, is a failure for both calls. Write
    // must not create it, or copies would land in a place the player did not mean.
    SlotFolder gone(folder / "unmounted");
    EXPECT_FALSE(gone.Read("state.vsk", copy));
    EXPECT_FALSE(gone.Write(record));
    EXPECT_FALSE(fs::exists(folder / "unmounted"));
}

TEST_F(SlotFolderTest, TypedPathsLoseTheirSpacesAndGainTheHomeFolder) {
    // Typed is the raw text, Home the home folder to put in for a leading ~, and Path the expected
    // result.
    struct Case {
        const char* Typed;
        const char* Home;
        const char* Path;
    };
    // Only a ~ that stands alone or before a slash is replaced, so ~other and a ~ in the middle
    // stay as typed, as does ~/Sync when no home is known. The slash in "/home/me/" counts:
    // fs::path compares it as different from "/home/me".
    const Case cases[] = {
        {"  /srv/sync/sortie \t", "/home/me", "/srv/sync/sortie"},
        {"~", "/home/me", "/home/me/"},
        {"~/Sync", "/home/me", "/home/me/Sync"},
        {"~/Sync", "/home/me/", "/home/me/Sync"},
        {"~other/Sync", "/home/me", "~other/Sync"},
        {"~/Sync", "", "~/Sync"},
        {"a/~/b", "/home/me", "a/~/b"},
        {"   ", "/home/me", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlotFolder::FromTyped(c.Typed, c.Home), fs::path(c.Path)) << c.Typed;
}

// A folder the copies can go to is taken in its normal form; every other is refused with why.
TEST_F(SlotFolderTest, CheckTakesAWritableFolderOutsideTheDataFolder) {
    const fs::path data = folder / "data";
    const fs::path sync = folder / "sync";
    fs::create_directories(data / "run");
    fs::create_directories(sync);
    WriteText("file", "x");
    fs::create_directory_symlink(data, folder / "link-to-data");
    fs::create_directory_symlink(sync, folder / "link-to-sync");

    // Kept is the folder Check should hand back; it is empty whenever the folder is refused.
    struct Case {
        fs::path Given;
        SlotFolderProblem Problem;
        fs::path Kept;
    };
    // Links are followed when comparing with the data folder, so link-to-data is refused like data
    // itself. An accepted link is still kept as the link and not as its target.
    const std::vector<Case> cases = {
        {sync, SlotFolderProblem::None, sync},
        {sync.string() + "/", SlotFolderProblem::None, sync},
        {data / ".." / "sync" / ".", SlotFolderProblem::None, sync},
        {folder / "link-to-sync", SlotFolderProblem::None, folder / "link-to-sync"},
        {{}, SlotFolderProblem::Empty, {}},
        {"sync", SlotFolderProblem::NotAbsolute, {}},
        {folder / "missing", SlotFolderProblem::Missing, {}},
        {folder / "file" / "sub", SlotFolderProblem::Missing, {}},
        {folder / "file", SlotFolderProblem::NotAFolder, {}},
        {data, SlotFolderProblem::DataFolder, {}},
        {sync / ".." / "data", SlotFolderProblem::DataFolder, {}},
        {folder / "link-to-data", SlotFolderProblem::DataFolder, {}},
        {data / "run", SlotFolderProblem::InsideDataFolder, {}},
        {folder / "link-to-data" / "run", SlotFolderProblem::InsideDataFolder, {}},
    };
    for (const Case& c : cases) {
        const SlotFolderCheck check = SlotFolder::Check(c.Given, data);
        EXPECT_EQ(check.Problem, c.Problem) << c.Given;
        EXPECT_EQ(check.Folder, c.Kept) << c.Given;
        // A message is there exactly when there is a problem, so the two can never disagree.
        EXPECT_EQ(check.Message.empty(), c.Problem == SlotFolderProblem::None)
            << c.Given << ": " << check.Message;
    }
    // Check tries the folder by making a file in it. Four accepted cases end up in sync, one of
    // them through the link, and none may leave anything behind.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(sync), {}), std::vector<fs::path>{})
        << "the probe file is gone";
}

// A folder the game cannot write in: one without write permission (root writes anyway, so only
// for others) and one no one can make files in, whoever runs the test.
TEST_F(SlotFolderTest, CheckRefusesAFolderItCannotWriteIn) {
    std::vector<fs::path> unwritable;
    if (::geteuid() != 0) {
        fs::create_directories(folder / "locked");
        ::chmod((folder / "locked").c_str(), 0500);
        unwritable.push_back(folder / "locked");
    }
    // This gives root something to test as well, on systems that have /proc.
    if (fs::is_directory("/proc/self"))
        unwritable.push_back("/proc/self");
    // With an empty list the loop would pass without checking anything.
    ASSERT_FALSE(unwritable.empty());
    for (const fs::path& path : unwritable) {
        // The data folder was not created in this test; Check must still get as far as finding the
        // other folder unwritable.
        const SlotFolderCheck check = SlotFolder::Check(path, folder / "data");
        EXPECT_EQ(check.Problem, SlotFolderProblem::NotWritable) << path;
        EXPECT_NE(check.Message.find(path.string()), std::string::npos) << check.Message;
    }
    ::chmod((folder / "locked").c_str(), 0700);
}

}  // namespace
}  // namespace sortie
