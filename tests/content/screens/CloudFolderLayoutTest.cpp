// The cloud folder as the game scene builds it, reached from the settings: a path typed into it is
// checked and kept in the profile, the next save copies the slot there, a folder that will not do
// is refused in the player's language, and stopping leaves the slot to the profile alone. The
// settings and the cloud folder keep their controls and texts apart at the common window sizes.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../run/SceneRig.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/gui/CloudFolderScreen.h"
#include "game/persistence/GamePersister.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"
#include "services/Preferences.h"
#include "services/ProfileStore.h"
#include "services/SlotFolder.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using scene_test::SceneRig;

// A signed-in pilot (or a signed-out one) with some progress, on the main menu in `language`.
void StartSignedIn(SceneRig& rig, const std::string& language = "en", bool signedIn = true) {
    rig.KeepPreferences().Change([&](Preferences& p) { p.Language = language; });
    if (signedIn) {
        LocalGameService profile(rig.folder, rig.clock);
        profile.SignIn(nullptr);
        profile.Pump();
    }
    PersistantState state = GamePersister::CreateNewGameState();
    state.ShownSigninPopup = true;
    state.SignedIn = signedIn;
    state.UnlockLevel(1, Campaign::Normal);
    state.GetLevel(1, Campaign::Normal)->Stars = 2;
    state.NumStars = 2;
    rig.WriteState(state, false);
    rig.Start();
    rig.Steps(10);
}

void OpenCloudFolder(SceneRig& rig) {
    ASSERT_TRUE(rig.Click("MainMenu/Settings"));
    ASSERT_TRUE(rig.Click("SettingsMenu/CloudFolder"));
    ASSERT_NE(rig.Find("CloudFolderScreen/Path"), nullptr);
}

std::string Shown(const SceneRig& rig, const std::string& label) {
    const auto* text =
        dynamic_cast<const engine::Text*>(rig.FindWidget("CloudFolderScreen/" + label + "/Front"));
    if (text == nullptr)
        return "(not shown)";
    // A long text is drawn wrapped to its box.
    std::string shown = text->GetText();
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return shown;
}

engine::TextField& Field(const SceneRig& rig) {
    return *dynamic_cast<engine::TextField*>(rig.FindWidget("CloudFolderScreen/Path"));
}

// Empties the field with Backspace and types `path` as the platform delivers typing, then Enter.
void Enter(SceneRig& rig, const std::string& path) {
    rig.Tap(engine::Key::End);
    for (size_t guard = 0; !Field(rig).Value().empty() && guard < 4096; ++guard)
        rig.Tap(engine::Key::Backspace);
    rig.eng.GetInput().OnTextInput(path);
    rig.Steps(2);
    rig.Tap(engine::Key::Enter);
}

std::optional<std::string> FolderSetting(const SceneRig& rig) {
    LocalGameService service(rig.folder, rig.clock);
    const std::optional<fs::path> folder = service.SlotFolderPath();
    return folder ? std::optional<std::string>(folder->string()) : std::nullopt;
}

std::vector<uint8_t> ProfileSlot(const SceneRig& rig) {
    ProfileStore store(rig.folder / "profile.sqlite");
    std::optional<SlotRecord> slot;
    EXPECT_TRUE(store.Open() && store.LoadSlot(GamePersister::kCloudSlotName, slot)) << store.LastError();
    return slot ? slot->Bytes : std::vector<uint8_t>();
}

std::optional<SlotRecord> FolderSlot(const fs::path& folder) {
    std::optional<SlotRecord> copy;
    EXPECT_TRUE(SlotFolder(folder).Read(GamePersister::kCloudSlotName, copy));
    return copy;
}

// The next save the game makes, and the service's answer.
void Save(SceneRig& rig) {
    rig.Core().SaveLocalAndCloud();
    rig.Steps(5);
}

struct Folders {
    // Short enough to be shown whole, apart from the data folder.
    Folders() : root(fs::temp_directory_path() / ("cf-" + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(sync);
    }
    ~Folders() {
        ::chmod(locked.c_str(), 0700);
        fs::remove_all(root);
    }
    fs::path root;
    fs::path sync = root / "Sync" / "sortie";
    fs::path locked = root / "locked";
};

TEST(CloudFolderLayoutTest, AFolderTakenOnScreenGetsTheNextSaveAndStoppingLeavesTheSlotToTheProfile) {
    SceneRig rig("cloud-take");
    Folders folders;
    StartSignedIn(rig);
    OpenCloudFolder(rig);
    EXPECT_EQ(Shown(rig, "Current"),
              Localizer::GetString("CloudFolderInUse") + " " + Localizer::GetString("CloudFolderNone"));
    EXPECT_EQ(Field(rig).Value(), "");

    // Typed with a trailing slash and spaces around, as a pasted path may come.
    Enter(rig, "  " + folders.sync.string() + "/ ");
    EXPECT_EQ(Shown(rig, "Message"), Localizer::GetString("CloudFolderTaken"));
    EXPECT_EQ(FolderSetting(rig), folders.sync.string()) << "kept in the profile, cleaned";
    EXPECT_EQ(Shown(rig, "Current"), Localizer::GetString("CloudFolderInUse") + " " + folders.sync.string());
    EXPECT_TRUE(rig.Logged("Cloud folder: " + folders.sync.string()));
    EXPECT_FALSE(FolderSlot(folders.sync).has_value()) << "nothing copied before the next save";

    ASSERT_TRUE(rig.Click("CloudFolderScreen/Back"));
    ASSERT_NE(rig.Find("SettingsMenu/CloudFolder"), nullptr) << "back on the settings";
    Save(rig);
    const std::optional<SlotRecord> copied = FolderSlot(folders.sync);
    ASSERT_TRUE(copied.has_value()) << "the next save reached the folder";
    EXPECT_FALSE(copied->Bytes.empty());
    EXPECT_EQ(copied->Bytes, ProfileSlot(rig));

    // Stopping: the next save updates the profile's slot and leaves the folder's copy as it was.
    ASSERT_TRUE(rig.Click("SettingsMenu/CloudFolder"));
    EXPECT_EQ(Field(rig).Value(), folders.sync.string()) << "the field starts from the folder in use";
    ASSERT_TRUE(rig.Click("CloudFolderScreen/Stop"));
    EXPECT_EQ(Shown(rig, "Message"), Localizer::GetString("CloudFolderStopped"));
    EXPECT_EQ(Shown(rig, "Current"),
              Localizer::GetString("CloudFolderInUse") + " " + Localizer::GetString("CloudFolderNone"));
    EXPECT_EQ(FolderSetting(rig), std::nullopt);
    EXPECT_FALSE(
        dynamic_cast<engine::Selectable*>(rig.FindWidget("CloudFolderScreen/Stop"))->IsInteractable())
        << "nothing left to stop";
    rig.Tap(engine::Key::Escape);
    EXPECT_EQ(rig.Find("CloudFolderScreen/Path"), nullptr) << "Escape leaves the screen";
    ASSERT_NE(rig.Find("SettingsMenu/CloudFolder"), nullptr);

    GameCore::PersistantState.NumStars = 5;
    GameCore::PersistantState.Progress += 7;
    Save(rig);
    const std::vector<uint8_t> profile = ProfileSlot(rig);
    EXPECT_NE(profile, copied->Bytes) << "the profile took the new save";
    EXPECT_EQ(FolderSlot(folders.sync)->Bytes, copied->Bytes) << "the folder did not";
}

TEST(CloudFolderLayoutTest, AFolderThatWillNotDoIsRefusedWithItsMessage) {
    SceneRig rig("cloud-refuse");
    Folders folders;
    fs::create_directories(rig.folder / "replays");
    std::ofstream(folders.root / "notes.txt") << "not a folder";
    fs::create_directories(folders.locked);
    ::chmod(folders.locked.c_str(), 0500);
    StartSignedIn(rig, "fr");
    OpenCloudFolder(rig);
    Enter(rig, folders.sync.string());
    ASSERT_EQ(FolderSetting(rig), folders.sync.string());

    struct Case {
        std::string Typed;
        const char* Key;
    };
    std::vector<Case> cases = {
        {(folders.root / "missing").string(), "CloudFolderMissing"},
        {(folders.root / "notes.txt").string(), "CloudFolderNotAFolder"},
        {"Sync/sortie", "CloudFolderNotAbsolute"},
        {"   ", "CloudFolderEmpty"},
        {rig.folder.string(), "CloudFolderDataFolder"},
        {(rig.folder / "replays" / "..").string(), "CloudFolderDataFolder"},
        {(rig.folder / "replays").string(), "CloudFolderInsideData"},
        // The kernel's own folder takes no file, even from root.
        {"/proc/self", "CloudFolderNotWritable"},
    };
    if (::geteuid() != 0)
        cases.push_back({folders.locked.string(), "CloudFolderNotWritable"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Enter(rig, c.Typed);
        EXPECT_EQ(Shown(rig, "Message"), Localizer::GetString(c.Key));
        EXPECT_EQ(FolderSetting(rig), folders.sync.string()) << "the folder in use stays";
        EXPECT_EQ(Shown(rig, "Current"),
                  Localizer::GetString("CloudFolderInUse") + " " + folders.sync.string());
        EXPECT_EQ(Field(rig).Value(), c.Typed) << "what was typed stays to be mended";
    }
    EXPECT_EQ(Localizer::GetString("CloudFolderMissing"), "Il n'y a aucun dossier à cet emplacement.")
        << "in the player's language";
    EXPECT_FALSE(
        rig.LinesStartingWith("Cloud folder refused: " + (folders.root / "missing").string()).empty());
}

TEST(CloudFolderLayoutTest, TheSettingTheReadmeWritesWithSqlShowsOnScreen) {
    SceneRig rig("cloud-sql");
    Folders folders;
    StartSignedIn(rig);
    // While the game runs, as the README tells a player to.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((rig.folder / "profile.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES ('slot_folder', ?1)", -1,
                           &statement, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(statement, 1, folders.sync.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    OpenCloudFolder(rig);
    EXPECT_EQ(Shown(rig, "Current"), Localizer::GetString("CloudFolderInUse") + " " + folders.sync.string());
    ASSERT_TRUE(rig.Click("CloudFolderScreen/Back"));
    Save(rig);
    EXPECT_TRUE(FolderSlot(folders.sync).has_value());
}

// What a player sees of a screen: its shown controls, and its shown texts outside them, each by
// where it is drawn (screen pixels). A label's shadow goes with it.
struct Piece {
    std::string Name;
    engine::RectF At;
};

void Pieces(const engine::Widget& w, const std::string& path, std::vector<Piece>& out,
            std::vector<Piece>& labels) {
    for (const auto& child : w.Children()) {
        if (!child->ActiveSelf())
            continue;
        const std::string here = path + "/" + child->Name;
        if (dynamic_cast<const engine::Selectable*>(child.get()) != nullptr) {
            out.push_back({here, child->ScreenRect()});
            Pieces(*child, here, labels, labels);
            continue;
        }
        if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) {
            if (!text->GetText().empty() && child->Name != "Back")
                out.push_back({here, SceneRig::Drawn(*text)});
            continue;
        }
        Pieces(*child, here, out, labels);
    }
}

bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// No two pieces of the panel overlap, each lies inside the panel, and each control's label inside
// the control.
void ExpectClean(const SceneRig& rig, const std::string& panelPath) {
    const engine::Widget* panel = rig.FindWidget(panelPath);
    ASSERT_NE(panel, nullptr) << panelPath;
    std::vector<Piece> pieces, labels;
    Pieces(*panel, panelPath, pieces, labels);
    const engine::RectF room = panel->ScreenRect();
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_TRUE(Inside(pieces[i].At, room)) << pieces[i].Name;
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(Overlap(pieces[i].At, pieces[j].At)) << pieces[i].Name << " and " << pieces[j].Name;
    }
    for (const Piece& label : labels) {
        const std::string owner = label.Name.substr(0, label.Name.find("/Label/"));
        for (const Piece& control : pieces) {
            if (control.Name == owner) {
                EXPECT_TRUE(Inside(label.At, control.At)) << label.Name;
            }
        }
    }
}

TEST(CloudFolderLayoutTest, TheSettingsAndTheCloudFolderKeepTheirPiecesApart) {
    const std::string languages[] = {"en", "de", "fr", "es", "it", "pt_BR", "pl", "ru"};
    const std::pair<int, int> windows[] = {{1280, 720}, {1024, 768}};
    for (const std::string& language : languages) {
        for (const auto& [w, h] : windows) {
            SCOPED_TRACE(language + " " + std::to_string(w) + "x" + std::to_string(h));
            SceneRig rig("cloud-look-" + language);
            Folders folders;
            // A long path in use, shortened from the front to fit.
            const fs::path deep =
                folders.sync / "a folder with a rather long name" / "and another one below it";
            fs::create_directories(deep);
            rig.eng.GetInput().SetScreenSize(w, h);
            // Signed out, the screen also says that saves reach the folder only when signed in.
            const bool signedIn = w == 1280;
            StartSignedIn(rig, language, signedIn);
            ASSERT_TRUE(rig.Click("MainMenu/Settings"));
            ExpectClean(rig, "SettingsMenu/Panel");
            ASSERT_TRUE(rig.Click("SettingsMenu/CloudFolder"));
            Enter(rig, deep.string());
            ASSERT_EQ(FolderSetting(rig), deep.string());
            const std::string current = Shown(rig, "Current");
            EXPECT_NE(current.find("and another one below it"), std::string::npos) << current;
            EXPECT_EQ(rig.FindWidget("CloudFolderScreen/SignInNote") == nullptr, signedIn);
            ExpectClean(rig, "CloudFolderScreen/Panel");
            // The longest refusal, wrapped in its box.
            fs::create_directories(rig.folder / "replays");
            Enter(rig, (rig.folder / "replays").string());
            EXPECT_EQ(Shown(rig, "Message"), Localizer::GetString("CloudFolderInsideData"));
            ExpectClean(rig, "CloudFolderScreen/Panel");
        }
    }
}

}  // namespace
}  // namespace sortie
