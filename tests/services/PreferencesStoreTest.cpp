/*
 * Exercises loading, changing and saving preferences against real files in a temporary folder. The
 * usual path is to write raw bytes, Load a store, make a Change, and then inspect the file as text
 * or through a second store, so that the result is known to come from disk and not from memory.
 * Parse and Render are also called directly on bytes, which is how the mutation test at the end
 * runs without a folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/PreferencesStore.h"
#include "support/Mutations.h"

namespace sortie {
namespace {

using nlohmann::json;

// Gives each test an empty folder and the path of the preferences file inside it. The file itself
// is not created, so a test that writes nothing starts from the missing-file case.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Test name and process id together keep tests that run in parallel processes out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("sortie_prefs_test_" + name + "_" + std::to_string(getpid()));
        // Clears what an interrupted run with the same process id may have left; a folder that
        // doesn't exist is no error here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = PreferencesStore::FileIn(folder);
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the folder goes away in
    // that case too.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Replaces the whole file. The stream closes on return, so the bytes are flushed before a
    // store opens the path.
    void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // A file that can't be opened reads as an empty string, so a missing file shows up as a failed
    // comparison or parse.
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
    // Unknown keys sit both at the top level and inside "audio", a section the store itself
    // rewrites; both kinds have to survive the save.
    Write(file, R"({"newer_game": {"x": [1, 2]}, "language": "fr", "audio": {"music": 40, "eq": "flat"}})");
    PreferencesStore store(file);
    ASSERT_EQ(store.Load(), PreferencesStore::LoadStatus::Loaded);
    EXPECT_EQ(store.Get().Language, "fr");
    EXPECT_EQ(store.Get().MusicVolume(), 40);

    // Starts at a value other than 55, so the later check passes only if the listener was called
    // with the changed preferences.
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
    const json doc = json::parse(Read(file));
    EXPECT_EQ(doc["newer_game"]["x"][1], 2);
    EXPECT_EQ(doc["audio"]["eq"], "flat");
    // Slot 0 of the binding comes out as the first element of the action's array.
    EXPECT_EQ(doc["controls"]["keys"]["bomb"][0], "N");
}

TEST_F(PreferencesStoreTest, AMissingFileGivesDefaultsAndIsWrittenOnlyOnAChange) {
    PreferencesStore store(file);
    EXPECT_EQ(store.Load(), PreferencesStore::LoadStatus::Missing);
    EXPECT_EQ(store.Get(), Preferences());
    // Setting a value to what it already is changes nothing.
    ASSERT_TRUE(store.Change([](Preferences& p) { p.SetMusicVolume(100); }));
    // Change returning true means that nothing failed, not that a file was written.
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_TRUE(store.Change([](Preferences& p) { p.FullScreen = true; }));
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferencesStoreTest, ADamagedFileIsLeftAloneUntilAChangeThenMovedAside) {
    // A cut-off object, valid JSON whose top level is not an object, and raw control bytes. The
    // last needs its explicit length of 3, since construction from a plain literal would stop at
    // the leading zero byte and give an empty string.
    const std::string damaged[] = {R"({"language": "fr", "audio": {)", "[1, 2, 3]",
                                   std::string("\0\x01\x02", 3)};
    for (const std::string& bytes : damaged) {
        // Starts each round afresh, or the copy moved aside in the previous round would still be
        // there.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write(file, bytes);
        // Occupies a backup name beforehand, so the store has to pick another one instead of
        // overwriting the older copy.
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
        // The successful save also ends the damaged state, as the file on disk is now one the
        // store wrote.
        EXPECT_FALSE(store.Damaged());

        // Later saves replace the new file, the damaged copy stays.
        ASSERT_TRUE(store.Change([](Preferences& p) { p.OutlineMode = false; }));
        EXPECT_EQ(Read(store.MovedAsideTo()), bytes);
    }
}

TEST_F(PreferencesStoreTest, AFailedSaveKeepsTheChangeAndSaysWhy) {
    // The parent folder is missing and the store doesn't create it, so the save has nowhere to go.
    // The change still has to hold in memory for the running game.
    PreferencesStore store(folder / "no_such_folder" / "preferences.json");
    store.Load();
    EXPECT_FALSE(store.Change([](Preferences& p) { p.ReducedFlash = true; }));
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_TRUE(store.Get().ReducedFlash);
}

// The span only borrows the string's bytes. A temporary may be passed, but just for use within the
// same full expression, as in Parse(AsBytes(Read(file))).
std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Wraps the text in depth arrays: Nested(2, "7") gives [[7]].
std::string Nested(size_t depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Files no game writes, each read without a crash, a hang or a blow-up: known keys still count,
// and whatever is written back is no larger than what the next start reads, and reads.
TEST_F(PreferencesStoreTest, HostileFilesAreReadWithinBoundsAndWrittenBackReadable) {
    const size_t limit = PreferencesStore::kMaxFileBytes;
    // Each body fills the file to within a few bytes of the limit.
    const size_t room = limit - 64;
    // Each element grows from four bytes to nine with its comma, so a file that fits the limit
    // when read would exceed it if written back whole.
    std::string floats = "[";
    while (floats.size() + 8 < room) floats += "1E5,";  // printed back as 100000.0
    floats += "0]";
    std::string keys = "{";
    for (int i = 0; keys.size() + 24 < room; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
    // The final entry also absorbs the comma left by the loop, which JSON doesn't allow before a
    // closing brace.
    keys += "\"last\":0}";
    struct Case {
        const char* Name;
        std::string Text;
    };
    const Case cases[] = {
        {"unknown key nested 100000 deep", R"({"language": "fr", "x": )" + Nested(100000, "1") + "}"},
        {"140 kB of nesting", R"({"language": "fr", "x": )" + Nested(70000, "{\"a\":[]}") + "}"},
        {"120 kB of objects in arrays", R"({"language": "fr", "x": )" +
                                            [] {
                                                std::string t;
                                                // Each turn opens an array and an object, so ten
                                                // thousand turns put twenty thousand levels around
                                                // the single 0.
                                                for (int i = 0; i < 10000; ++i) t += "[{\"a\":";
                                                t += "0";
                                                for (int i = 0; i < 10000; ++i) t += "}]";
                                                return t;
                                            }() +
                                            "}"},
        {"nesting inside a known key", R"({"language": "fr", "controls": {"keys": {"bomb": )" +
                                           Nested(50000, "\"B\"") + R"(}, "extra": )" + Nested(50000, "0") +
                                           "}}"},
        {"just under the limit, one long string",
         R"({"language": "fr", "notes": ")" + std::string(room, 'n') + "\"}"},
        {"just under the limit, floats that print longer",
         R"({"language": "fr", "numbers": )" + floats + "}"},
        {"just under the limit, many keys", R"({"language": "fr", "many": )" + keys + "}"},
    };
    for (const Case& c : cases) {
        // A file over the limit is reported as damaged, which would hide what the case is meant to
        // test.
        ASSERT_LE(c.Text.size(), limit) << c.Name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write(file, c.Text);
        PreferencesStore store(file);
        ASSERT_EQ(store.Load(), PreferencesStore::LoadStatus::Loaded) << c.Name << ": " << store.LastError();
        EXPECT_EQ(store.Get().Language, "fr") << c.Name;
        ASSERT_TRUE(store.Change([](Preferences& p) { p.SetMusicVolume(33); }))
            << c.Name << ": " << store.LastError();
        const std::string written = Read(file);
        EXPECT_LE(written.size(), limit) << c.Name;
        PreferencesStore again(file);
        ASSERT_EQ(again.Load(), PreferencesStore::LoadStatus::Loaded) << c.Name << ": " << again.LastError();
        EXPECT_EQ(again.Get(), store.Get()) << c.Name;
        // A second change writes the same text: what was kept stays kept.
        ASSERT_TRUE(again.Change([](Preferences& p) { p.SetMusicVolume(34); }));
        // Going through 34 is what forces real saves: setting 33 again straight away would change
        // nothing and leave the file untouched, so the comparison would prove nothing.
        ASSERT_TRUE(again.Change([](Preferences& p) { p.SetMusicVolume(33); }));
        EXPECT_EQ(Read(file), written) << c.Name;
    }
}

TEST_F(PreferencesStoreTest, UnknownKeysWithinBoundsAreKeptWhole) {
    // The root object counts as one level, which leaves kMaxDepth - 1 for arrays below it. With a
    // bound of 4, [[[7]]] is kept whole while [[[[7]]]] is cut to [[[]]]. Under "beside" the outer
    // array uses up one more level, so there [[[[8]]]] shrinks to [[]].
    const std::string deepest = Nested(PreferencesStore::kMaxDepth - 1, "7");
    Write(file, R"({"kept": )" + deepest + R"(, "dropped": )" + Nested(PreferencesStore::kMaxDepth, "7") +
                    R"(, "beside": [1, )" + Nested(PreferencesStore::kMaxDepth, "8") + "]}");
    const PreferencesStore::Parsed parsed = PreferencesStore::Parse(AsBytes(Read(file)));
    ASSERT_EQ(parsed.Status, PreferencesStore::LoadStatus::Loaded);
    EXPECT_TRUE(parsed.Trimmed);
    EXPECT_EQ(parsed.Document["kept"], json::parse(deepest));
    // What nests past the bound is cut off there; the shallower part stays.
    EXPECT_EQ(parsed.Document["dropped"], json::parse(Nested(PreferencesStore::kMaxDepth - 1, "")));
    EXPECT_EQ(parsed.Document["beside"],
              json::parse("[1, " + Nested(PreferencesStore::kMaxDepth - 2, "") + "]"));

    // Past the size bound the largest unknown keys go first, the game's own keys never.
    json doc = json::parse(R"({"small": 1, "language": "fr"})");
    // This value alone fills the limit before its key and quotes are added. Dropping it is enough,
    // so "medium" and "small" have to stay.
    doc["large"] = std::string(PreferencesStore::kMaxFileBytes, 'x');
    doc["medium"] = std::string(1000, 'y');
    Preferences prefs;
    prefs.Language = "fr";
    const std::optional<std::string> text = PreferencesStore::Render(doc, prefs);
    ASSERT_TRUE(text);
    const json written = json::parse(*text);
    EXPECT_FALSE(written.contains("large"));
    EXPECT_EQ(written["medium"], std::string(1000, 'y'));
    EXPECT_EQ(written["small"], 1);
    EXPECT_EQ(PreferencesStore::Parse(AsBytes(*text)).Prefs, prefs);
}

// What is not a regular file is refused at once, named, and left in place until a change.
TEST_F(PreferencesStoreTest, FilesOfEveryOtherKindAreDamagedAndNeverWaitedOn) {
    struct Case {
        const char* Name;
        // Returns void because ASSERT_EQ, used in the FIFO case, leaves the enclosing function
        // with a plain return. The lambdas capture nothing and so convert to a function pointer.
        void (*Make)(const std::filesystem::path& at);
    };
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches an end, so a plain open and read would hang on either. The folder holds a child, so
    // it can't simply be removed as an empty one.
    const Case cases[] = {
        {"FIFO", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at / "x"); }},
        {"link to /dev/zero",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
        {"larger than the limit",
         [](const std::filesystem::path& at) {
             // The temporary stream closes at the end of this statement, so the oversized file is
             // complete before Load looks at it.
             std::ofstream(at) << "{\"x\": \"" << std::string(PreferencesStore::kMaxFileBytes, 'x') << "\"}";
         }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.Make(file);
        PreferencesStore store(file);
        EXPECT_EQ(store.Load(), PreferencesStore::LoadStatus::Damaged) << c.Name;
        EXPECT_NE(store.LastError().find("preferences.json"), std::string::npos)
            << c.Name << ": " << store.LastError();
        EXPECT_EQ(store.Get(), Preferences()) << c.Name;
        ASSERT_TRUE(store.Change([](Preferences& p) { p.ReducedFlash = true; }))
            << c.Name << ": " << store.LastError();
        // symlink_status doesn't follow links, so this shows that the link itself was replaced by
        // a regular file and not written through.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << c.Name;
        PreferencesStore again(file);
        EXPECT_EQ(again.Load(), PreferencesStore::LoadStatus::Loaded) << c.Name;
        EXPECT_TRUE(again.Get().ReducedFlash) << c.Name;
    }
}

// The sample files and a few thousand seeded mutations of them: the reader never fails other
// than by saying "damaged", and whatever it accepts is written back within bounds and reads back
// the same.
TEST(PreferencesReaderMutation, DamagedFilesAreRejectedOrReadBackTheSame) {
    const std::vector<test::MutationSeed> seeds = test::ReadCorpus(SORTIE_TEST_DATA "/preferences", ".json");
    // Guards against a wrong or emptied data folder, with which the rounds would have little to
    // start from.
    ASSERT_GE(seeds.size(), 4u);
    // The seed is a constant, so it doesn't vary between runs. The fragments are JSON punctuation,
    // known key names and awkward values, such as 1e999, which is beyond the range of a double,
    // and an escaped lone surrogate half.
    test::Mutator mutator(20261225, {"{",
                                     "}",
                                     "[",
                                     "]",
                                     "\"",
                                     ":",
                                     ",",
                                     "null",
                                     "true",
                                     "1e999",
                                     "-0",
                                     "\"language\":",
                                     "\"controls\":",
                                     "\"keys\":",
                                     "\"pad\":",
                                     "\\u0000",
                                     "\\ud800",
                                     "\xff",
                                     "[[[[[[[[",
                                     "{\"a\":{\"a\":{\"a\":"});
    int accepted = 0;
    int rejected = 0;
    int round = 0;
    for (const std::vector<uint8_t>& bytes : mutator.Rounds(seeds, 4000)) {
        ++round;
        PreferencesStore::Parsed parsed = PreferencesStore::Parse(bytes);
        if (parsed.Status == PreferencesStore::LoadStatus::Damaged) {
            ++rejected;
            // A rejection has to carry a message, since LastError is all a caller has to explain
            // it.
            ASSERT_FALSE(parsed.Error.empty()) << "round " << round;
            continue;
        }
        ++accepted;
        const std::optional<std::string> text = PreferencesStore::Render(parsed.Document, parsed.Prefs);
        ASSERT_TRUE(text) << "round " << round;
        ASSERT_LE(text->size(), PreferencesStore::kMaxFileBytes) << "round " << round;
        PreferencesStore::Parsed again = PreferencesStore::Parse(AsBytes(*text));
        ASSERT_EQ(again.Status, PreferencesStore::LoadStatus::Loaded) << "round " << round;
        ASSERT_EQ(again.Prefs, parsed.Prefs) << "round " << round;
        // Render's output already lies within the bounds, so a second parse must find nothing left
        // to cut.
        ASSERT_FALSE(again.Trimmed) << "round " << round;
        // Rendering again must give the identical text, so repeated loads and saves don't make the
        // file drift.
        ASSERT_EQ(PreferencesStore::Render(again.Document, again.Prefs), text) << "round " << round;
    }
    // Both outcomes must occur, or the pass is not exploring the reader.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(rejected, 100);
}

}  // namespace
}  // namespace sortie
