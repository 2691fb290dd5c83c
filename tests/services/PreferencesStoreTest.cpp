/*
 * Runs the preferences store against real files in a temporary folder of its own for each test. A
 * store is loaded first, then edited through Change, which saves only when the value really
 * differs and tells the listeners. The tests compare the store's memory with the bytes on disk,
 * including files that are missing, damaged or impossible to write.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/PreferencesStore.h"

namespace sortie {
namespace {

using nlohmann::json;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and process id keep tests that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("sortie_prefs_test_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = PreferencesStore::FileIn(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::filesystem::path& path, const std::string& text) {
        // Binary mode here and in Read keeps the bytes exact, which the comparisons with damaged
        // content depend on.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(PreferencesStoreTest, AChangeIsSavedAndReadBackWithTheFilesOtherKeys) {
    // The store has no use for newer_game or audio.eq, yet both must still be there after the save
    // below.
    Write(file, R"({"newer_game": {"x": [1, 2]}, "language": "fr", "audio": {"music": 40, "eq": "flat"}})");
    PreferencesStore store(file);
    ASSERT_EQ(store.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(store.Get().Language, "fr");
    EXPECT_EQ(store.Get().MusicVolume(), 40);

    int heard = 0;
    store.AddListener([&heard](const Preferences& p) { heard = p.EffectsVolume(); });
    ASSERT_TRUE(store.Change([](Preferences& p) {
        p.SetEffectsVolume(55);
        p.Controls.BindKey(GameAction::Bomb, 0, KeyInput::OfKey(engine::Key::N));
    })) << store.LastError();
    EXPECT_EQ(heard, 55);

    PreferencesStore again(file);
    ASSERT_EQ(again.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(again.Get(), store.Get());
    // The file is parsed directly because comparing two Preferences would not show whether the
    // unknown keys were kept.
    const json doc = json::parse(Read(file));
    EXPECT_EQ(doc["newer_game"]["x"][1], 2);
    EXPECT_EQ(doc["audio"]["eq"], "flat");
    EXPECT_EQ(doc["controls"]["keys"]["bomb"][0], "N");
}

TEST_F(PreferencesStoreTest, AMissingFileGivesDefaultsAndIsWrittenOnlyOnAChange) {
    PreferencesStore store(file);
    EXPECT_EQ(store.Load(), PreferencesStore::LoadStatus::Missing);
    EXPECT_EQ(store.Get(), Preferences());
    // Setting a value to what it already is changes nothing.
    ASSERT_TRUE(store.Change([](Preferences& p) { p.SetMusicVolume(100); }));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.Change([](Preferences& p) { p.FullScreen = true; }));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferencesStoreTest, ADamagedFileIsLeftAloneUntilAChangeThenMovedAside) {
    // Three kinds of damage: JSON cut off midway, valid JSON that is not an object, and raw bytes.
    // The last needs its explicit length of 3, since its first byte is zero and a plain C string
    // would end there.
    const std::string damaged[] = {R"({"language": "fr", "audio": {)", "[1, 2, 3]",
                                   std::string("\0\x01\x02", 3)};
    for (const std::string& bytes : damaged) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write(file, bytes);
        // An earlier damaged copy already holds this name, so the store must pick another one.
        // That is why the test asks MovedAsideTo for the path.
        Write(folder / "preferences.json.bad", "older damage");
        PreferencesStore store(file);
        ASSERT_EQ(store.Load(), PreferencesStore::LoadStatus::Damaged);
        EXPECT_FALSE(store.LastError().empty());
        EXPECT_EQ(store.Get(), Preferences());
        // The window reports a change it did not make as the same value: nothing is written.
        ASSERT_TRUE(store.Change([](Preferences& p) { p.FullScreen = false; }));
        EXPECT_EQ(Read(file), bytes);

        ASSERT_TRUE(store.Change([](Preferences& p) { p.OutlineMode = true; })) << store.LastError();
        EXPECT_EQ(Read(store.MovedAsideTo()), bytes);
        EXPECT_EQ(Read(folder / "preferences.json.bad"), "older damage");
        EXPECT_TRUE(json::parse(Read(file))["accessibility"]["outline_mode"].get<bool>());
        EXPECT_FALSE(store.Damaged());

        // Later saves replace the new file, the damaged copy stays.
        ASSERT_TRUE(store.Change([](Preferences& p) { p.OutlineMode = false; }));
        EXPECT_EQ(Read(store.MovedAsideTo()), bytes);
    }
}

TEST_F(PreferencesStoreTest, AFailedSaveKeepsTheChangeAndSaysWhy) {
    // The parent folder does not exist, so the save fails. Change then returns false, but the new
    // value stays in memory for the running game.
    PreferencesStore store(folder / "no_such_folder" / "preferences.json");
    store.Load();
    EXPECT_FALSE(store.Change([](Preferences& p) { p.ReducedFlash = true; }));
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_TRUE(store.Get().ReducedFlash);
}

}  // namespace
}  // namespace sortie
