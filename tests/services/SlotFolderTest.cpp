/*
 * Exercises a folder that keeps save slots as plain files, each with a .meta file beside it for
 * the description and times. Read returns true with an empty optional when there is no copy, and
 * false only when something is wrong. The metadata is believed only if its size and checksum match
 * the slot's bytes; otherwise the bytes are still returned, without the details.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "services/SlotFolder.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

class SlotFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            fs::temp_directory_path() / ("sortie_slot_folder_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteText(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << text;
    }

    fs::path folder;
    // Five bytes, two of them trailing zeros that must survive the round trip. The metadata texts
    // below rely on this size of 5 and on the 42 played ticks.
    const SlotRecord record{"state.vsk", {1, 2, 3, 0, 0}, "Saved Game at noon", 42, 7000};
};

TEST_F(SlotFolderTest, WrittenCopyReadsBack) {
    SlotFolder slots(folder);
    std::optional<SlotRecord> copy;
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
    // The checksum is stored as 16 hexadecimal digits with leading zeros, so the buffer needs 17
    // characters with the terminator.
    const std::string sum = [&] {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx",
                      static_cast<unsigned long long>(SlotFolder::Checksum(record.Bytes)));
        return std::string(text);
    }();
    const std::string fields = "\"Description\": \"d\", \"PlayedTicks\": 42, \"ModifiedUtcTicks\": 7000";
    // The entries from "wrong size" on are valid JSON objects with a single defect each, so every
    // check has to work by itself.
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
        // An empty text stands for having no metadata file at all, which is not the same as an
        // empty one.
        if (meta.empty()) {
            fs::remove(folder / "state.vsk.meta");
        } else {
            WriteText("state.vsk.meta", meta);
        }
        std::optional<SlotRecord> copy;
        ASSERT_TRUE(slots.Read("state.vsk", copy));
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->Bytes, record.Bytes);
        // The details are dropped together: even where the description or a time was readable,
        // none of it is taken over.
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
    // A directory occupies the name of the copy. That is a failure, unlike a name that does not
    // exist.
    fs::create_directories(folder / "state.vsk");
    EXPECT_FALSE(slots.Read("state.vsk", copy));
    EXPECT_NE(slots.LastError().find("not a regular file"), std::string::npos);
    fs::remove_all(folder / "state.vsk");

    { std::ofstream(folder / "big", std::ios::binary); }
    // Resizing gives the file its length without writing that much data. One byte over the limit
    // is enough to be refused, and Write applies the same limit below.
    fs::resize_file(folder / "big", SlotFolder::kMaxSlotBytes + 1);
    EXPECT_FALSE(slots.Read("big", copy));
    EXPECT_NE(slots.LastError().find("larger than"), std::string::npos);

    SlotRecord huge = record;
    huge.Bytes.resize(SlotFolder::kMaxSlotBytes + 1);
    EXPECT_FALSE(slots.Write(huge));

    // When the folder itself is missing, reading fails and does not report "no copy", and writing
    // must not create the folder.
    SlotFolder gone(folder / "unmounted");
    EXPECT_FALSE(gone.Read("state.vsk", copy));
    EXPECT_FALSE(gone.Write(record));
    EXPECT_FALSE(fs::exists(folder / "unmounted"));
}

}  // namespace
}  // namespace sortie
