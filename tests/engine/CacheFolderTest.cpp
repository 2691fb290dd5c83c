/*
 * Tests a folder of cached entries, each stored under a name together with the key it was made
 * for. A read gives back the bytes only when the file is whole and the key matches; everything
 * else is a miss, which a caller answers by making the data again and writing it. The tests damage
 * files on disk, put other things in their place, run writers against a reader and look for
 * leftover temporaries. Each test works in its own temporary folder, removed before and after.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/CacheFolder.h"
#include "support/HostileFiles.h"

namespace sortie::engine {
namespace {

namespace fs = std::filesystem;

class CacheFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep test programs that run at the same time out of
        // each other's folders.
        root = fs::temp_directory_path() /
               ("sortie-cache-folder-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        fs::remove_all(root);
        cache = CacheFolder(root / "cache");
    }
    void TearDown() override { fs::remove_all(root); }

    std::vector<uint8_t> FileBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void SetFileBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root;
    CacheFolder cache;
};

// A repeatable pattern: Bytes(3, 7) is 7, 38, 69. Two salts that differ, such as 1 and 2, give a
// different value at every position.
std::vector<uint8_t> Bytes(size_t n, uint8_t salt) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 31 + salt);
    return out;
}

TEST_F(CacheFolderTest, AnEntryComesBackOnlyWholeAndForItsOwnKey) {
    const std::vector<uint8_t> bytes = Bytes(5000, 7);
    ASSERT_TRUE(cache.Write("track", "key one", bytes));
    EXPECT_EQ(cache.Read("track", "key one"), bytes);
    // The source changed: another key misses, and the entry is written over for it.
    EXPECT_FALSE(cache.Read("track", "key two"));
    // The beginning of the right key is still a wrong key; the whole of it must match.
    EXPECT_FALSE(cache.Read("track", "key on"));
    EXPECT_FALSE(cache.Read("other", "key one"));

    const fs::path file = cache.EntryPath("track");
    const std::vector<uint8_t> whole = FileBytes(file);
    // Apply takes its bytes by value, so every damage starts from the intact entry and is the only
    // thing wrong with the file.
    struct Damage {
        const char* name;
        std::vector<uint8_t> (*Apply)(std::vector<uint8_t>);
    };
    const Damage damages[] = {
        {"empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>{}; }},
        {"cut short",
         [](std::vector<uint8_t> b) {
             b.resize(b.size() - 1);
             return b;
         }},
        {"cut in the header",
         [](std::vector<uint8_t> b) {
             // Ends before the checksum, which the case below finds at byte 24, so a reader must
             // check the size before it looks at the header's fields.
             b.resize(20);
             return b;
         }},
        {"grown",
         [](std::vector<uint8_t> b) {
             b.push_back(0);
             return b;
         }},
        {"a byte of the content flipped",
         [](std::vector<uint8_t> b) {
             b[b.size() - 100] ^= 0x10;
             return b;
         }},
        {"a byte of the key flipped",
         [](std::vector<uint8_t> b) {
             b[33] ^= 0x01;
             return b;
         }},
        {"a byte of the magic flipped",
         [](std::vector<uint8_t> b) {
             b[0] ^= 0x01;
             return b;
         }},
        {"the checksum flipped",
         [](std::vector<uint8_t> b) {
             b[24] ^= 0x80;
             return b;
         }},
        {"the length lies",
         [](std::vector<uint8_t> b) {
             b[16] ^= 0x04;
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SetFileBytes(file, d.Apply(whole));
        EXPECT_FALSE(cache.Read("track", "key one")) << d.name;
    }
    // A damaged entry does not block its name: the next write replaces it.
    ASSERT_TRUE(cache.Write("track", "key one", bytes));
    EXPECT_EQ(cache.Read("track", "key one"), bytes);
}

TEST_F(CacheFolderTest, TexturesKeepTheirSizeAndPixels) {
    Texture picture(3, 2);
    picture.SetPixels({1u, 2u, 3u, 0xFF00FF00u, 5u, 0xFFFFFFFFu});
    ASSERT_TRUE(cache.WriteTexture("picture", "k", picture));
    const std::shared_ptr<Texture> back = cache.ReadTexture("picture", "k");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Pixels(), picture.Pixels());
    // The picture read back is a new texture with an id of its own, so the two are not mistaken
    // for each other.
    EXPECT_NE(back->Id(), picture.Id());
    // Plain bytes are no picture, and a picture is no plain bytes.
    EXPECT_FALSE(cache.Read("picture", "k"));
    // 24 bytes are just what the six pixels of a 3x2 picture take, so the right amount of data
    // alone must not pass for a picture.
    ASSERT_TRUE(cache.Write("picture", "k", Bytes(4 * 6, 0)));
    EXPECT_EQ(cache.ReadTexture("picture", "k"), nullptr);
}

TEST_F(CacheFolderTest, WhatIsNoFileIsNeitherReadNorReplaced) {
    for (const testing::Hostile& hostile : testing::HostileFiles()) {
        if (std::string(hostile.Name) == "a file past the size bound")
            continue;
        // Clears away what the last case left, since the next one is made at the same path.
        fs::remove_all(root);
        fs::create_directories(root / "cache");
        const fs::path file = cache.EntryPath("entry");
        hostile.Make(file, 0);
        EXPECT_FALSE(cache.Read("entry", "k")) << hostile.Name;
        std::error_code ec;
        // Asked before the write, because a write that succeeds puts a plain file where the link
        // was.
        const bool link = fs::is_symlink(file, ec);
        const bool wrote = cache.Write("entry", "k", Bytes(64, 1));
        if (link) {
            // The rename replaces the link itself, never what it points to.
            EXPECT_TRUE(wrote) << hostile.Name;
            EXPECT_FALSE(fs::is_symlink(file, ec)) << hostile.Name;
        } else {
            EXPECT_FALSE(wrote) << hostile.Name;
        }
    }
    // A folder that cannot be made: nothing is kept, nothing breaks.
    SetFileBytes(root / "blocked", {1});
    const CacheFolder blocked(root / "blocked" / "cache");
    EXPECT_FALSE(blocked.Write("entry", "k", Bytes(64, 1)));
    EXPECT_FALSE(blocked.Read("entry", "k"));
    // The folder that is off keeps nothing.
    const CacheFolder off;
    EXPECT_FALSE(off.Write("entry", "k", Bytes(64, 1)));
    EXPECT_FALSE(off.Read("entry", "k"));
}

TEST_F(CacheFolderTest, NamesStayInTheFolderAndAreNeverHidden) {
    // Joined to the folder unchanged, "../escape" would climb out of it and "/abs" would replace
    // the whole path. Both must end up directly inside it.
    for (const char* name : {"../escape", "a/b", "/abs", ".hidden", "", "ok-name_1.px"}) {
        const fs::path at = cache.EntryPath(name);
        EXPECT_EQ(at.parent_path(), root / "cache") << name;
        EXPECT_NE(at.filename().string()[0], '.') << name;
    }
    // A harmless name is kept as it is.
    EXPECT_EQ(cache.EntryPath("ok-name_1.px").filename(), "ok-name_1.px");
}

// Several games may start at once on one data folder: a reader sees an entry whole or not at
// all, whatever the writers are doing, and no temporary is left behind.
TEST_F(CacheFolderTest, WritersAtOnceNeverShowHalfAnEntry) {
    // The two contents differ in every byte, so any mixture of them equals neither and counts as
    // torn.
    const std::vector<uint8_t> a = Bytes(300000, 1);
    const std::vector<uint8_t> b = Bytes(300000, 2);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const std::optional<std::vector<uint8_t>> got = cache.Read("shared", "k");
            // A miss is allowed, as before the first write; only bytes that belong to neither
            // writer's content are an error.
            if (got && *got != a && *got != b)
                ++torn;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w) {
        writers.emplace_back([&, w] {
            // Writers 0 and 2 begin with a and writer 1 with b, and each alternates, so both
            // contents keep replacing each other.
            for (int i = 0; i < 40; ++i) cache.Write("shared", "k", (i + w) % 2 == 0 ? a : b);
        });
    }
    for (std::thread& t : writers) t.join();
    // Set only after the writers are joined, so the reader watches all of their writes. It must
    // come before the reader is joined, or that loop would never end.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    const std::optional<std::vector<uint8_t>> last = cache.Read("shared", "k");
    ASSERT_TRUE(last);
    EXPECT_TRUE(*last == a || *last == b);
    // Only the entry itself may remain. A name that starts with a dot would be a temporary.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(root / "cache")) {
        ++files;
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(CacheFolderTest, TemporariesOfKilledWritersAreSweptOnceOld) {
    fs::create_directories(root / "cache");
    // A temporary is named with a dot, the entry's name, another dot and six more characters. The
    // third file lacks that form, so it must stay although it is just as old.
    const fs::path old = root / "cache" / ".entry.px.Ab3dEf";
    const fs::path young = root / "cache" / ".other.px.Zz9yXw";
    const fs::path hidden = root / "cache" / ".not-ours";
    for (const fs::path& p : {old, young, hidden}) SetFileBytes(p, {1, 2, 3});
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
    fs::last_write_time(hidden, fs::file_time_type::clock::now() - std::chrono::hours(2));
    // The sweep happens as part of a write; nothing else in this test calls the cache.
    ASSERT_TRUE(cache.Write("entry.px", "k", Bytes(10, 3)));
    EXPECT_FALSE(fs::exists(old));
    // A writer may still be busy with it.
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(hidden));
}

TEST(CacheFolderHash, TellsApartWhatDiffersInOneBit) {
    std::vector<uint8_t> bytes = Bytes(1000, 9);
    const uint64_t base = CacheFolder::Hash(bytes);
    EXPECT_EQ(CacheFolder::Hash(bytes), base);
    // The second argument changes the result, so the same bytes can be hashed in more than one
    // way.
    EXPECT_NE(CacheFolder::Hash(bytes, 1), base);
    for (size_t at : {size_t{0}, size_t{7}, size_t{31}, size_t{32}, size_t{500}, size_t{999}}) {
        bytes[at] ^= 0x01;
        EXPECT_NE(CacheFolder::Hash(bytes), base) << at;
        // Flipped back, so every round differs from the base in a single bit.
        bytes[at] ^= 0x01;
    }
    // Even a zero at the end must change the hash, or data of different lengths could pass for the
    // same.
    bytes.push_back(0);
    EXPECT_NE(CacheFolder::Hash(bytes), base);
    // Sixteen digits with the leading zero kept, so every hash has the same width as text.
    EXPECT_EQ(CacheFolder::Hex(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_FALSE(CacheFolder::ProgramStamp().empty());
}

}  // namespace
}  // namespace sortie::engine
