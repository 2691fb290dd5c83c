#include "app/sortie/Launch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "content/aircraft/FlightScene.h"
#include "content/demo/DemoScene.h"
#include "content/demopilot/DemoPilotScene.h"
#include "content/effects/Gallery.h"
#include "content/run/RunScene.h"
#include "content/terrain/LevelViewer.h"
#include "engine/app/CommandLine.h"
#include "engine/app/RegularFile.h"
#include "engine/replay/ReplayFile.h"
#include "engine/sdl/SdlApp.h"
#include "game/core/Enums.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/persistence/GamePersister.h"
#include "game/persistence/Resolution.h"
#include "game/pilot/TestPilot.h"
#include "game/replay/RunCapture.h"
#include "game/replay/RunPlayback.h"
#include "game/replay/RunSummary.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

namespace fs = std::filesystem;

// The program's services with the data folder swapped for a replay's scratch folder, and the
// touch screen as the recorded run had it (a new game's controls follow from it).
class ScratchAppServices : public engine::IAppServices {
public:
    ScratchAppServices(engine::IAppServices& inner, fs::path folder, bool touchScreen)
        : inner(inner), folder(std::move(folder)), touchScreen(touchScreen) {}
    fs::path DataFolder() override {
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        return folder;
    }
    bool OpenUrl(const std::string& url) override { return inner.OpenUrl(url); }
    void Quit() override { inner.Quit(); }
    std::vector<engine::DisplayMode> DisplayModes() override { return inner.DisplayModes(); }
    bool SetDisplayMode(const engine::DisplayMode& mode, bool fullScreen) override {
        return inner.SetDisplayMode(mode, fullScreen);
    }
    engine::DisplayMode CurrentDisplayMode() override { return inner.CurrentDisplayMode(); }
    bool IsFullScreen() override { return inner.IsFullScreen(); }
    void Vibrate(float low, float high, int milliseconds) override { inner.Vibrate(low, high, milliseconds); }
    bool HasTouchScreen() override { return touchScreen; }

private:
    engine::IAppServices& inner;
    fs::path folder;
    bool touchScreen = false;
};

// The game scene with what records or plays it back; reports and saves when the run ends. The
// members go in reverse order: the scene before the taps it reads through.
struct GameRun {
    std::unique_ptr<ScratchAppServices> ScratchApp;
    std::unique_ptr<RunCapture> Capture;
    std::unique_ptr<RunPlayback> Playback;
    std::shared_ptr<RunResult> Result = std::make_shared<RunResult>();
    std::shared_ptr<RunScene> Scene;
    std::optional<std::string> RecordFile;
    bool Report = false;

    ~GameRun() {
        if (Report)
            std::printf("score %d objects %d\n", Result->Score, Result->Objects);
        if (Playback != nullptr) {
            const std::optional<RunResult> recorded = RecordedResult(Playback->Data());
            if (Playback->Finished() && recorded && *recorded != *Result) {
                std::fprintf(stderr, "sortie: the replay went another way: it was recorded with score %d objects %d\n",
                             recorded->Score, recorded->Objects);
            }
            if (Playback->Divergences() > 0) {
                std::fprintf(stderr, "sortie: %d clock readings or service answers did not come as recorded\n",
                             Playback->Divergences());
            }
        }
        std::string error;
        if (Capture != nullptr && RecordFile && !Capture->Save(*RecordFile, error))
            std::fprintf(stderr, "sortie: the recording was not saved: %s\n", error.c_str());
        Scene.reset();
        Playback.reset();
        Capture.reset();
    }
};

// What a recording says was run, in the words of the command line, and whether the machine had
// a touch screen.
std::vector<std::pair<std::string, std::string>> RunMeta(const engine::Options& o, bool touchScreen) {
    std::vector<std::pair<std::string, std::string>> meta;
    if (o.PlayLevel)
        meta.emplace_back("play", std::to_string(*o.PlayLevel));
    if (o.Control)
        meta.emplace_back("control", *o.Control);
    if (touchScreen)
        meta.emplace_back("touch", "1");
    if (o.Campaign)
        meta.emplace_back("campaign", *o.Campaign);
    if (o.Mode)
        meta.emplace_back("mode", *o.Mode);
    if (o.Bot)
        meta.emplace_back("bot", "1");
    if (o.Clicks)
        meta.emplace_back("clicks", *o.Clicks);
    return meta;
}

// A whole number of the recording's meta in [low, high]; none when absent or anything else.
std::optional<int64_t> MetaNumber(const engine::Recording& rec, const char* key, int64_t low, int64_t high) {
    const std::string* text = rec.FindMeta(key);
    if (text == nullptr)
        return std::nullopt;
    int64_t n = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, n);
    if (text->empty() || ec != std::errc{} || ptr != end || n < low || n > high)
        return std::nullopt;
    return n;
}

// The options a recording was started with; false when they do not name a run this game has.
bool OptionsFromRecording(const engine::Recording& rec, engine::Options& o, std::string& error) {
    if (rec.FindMeta("play") != nullptr) {
        const std::optional<int64_t> level = MetaNumber(rec, "play", 1, engine::kMaxPlayLevel);
        if (!level) {
            // What a player typed is shown only as far as it is plain text.
            error = "the replay names no level to play from 1 to " + std::to_string(engine::kMaxPlayLevel);
            return false;
        }
        o.PlayLevel = static_cast<int32_t>(*level);
    }
    if (const std::string* campaign = rec.FindMeta("campaign"))
        o.Campaign = *campaign;
    if (const std::string* mode = rec.FindMeta("mode"))
        o.Mode = *mode;
    if (const std::string* control = rec.FindMeta("control"))
        o.Control = *control;
    o.Bot = rec.FindMeta("bot") != nullptr;
    if (const std::string* clicks = rec.FindMeta("clicks"))
        o.Clicks = *clicks;
    return true;
}

// A fresh folder for a replay's data files, made by us alone under a name no one can guess
// (mkdtemp), in $TMPDIR when that names a folder, else in /tmp. None with `error` set.
std::optional<fs::path> MakeScratchFolder(std::string& error) {
    std::vector<fs::path> bases;
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
        bases.emplace_back(tmp);
    bases.emplace_back("/tmp");
    error = "no temporary folder for the replay's files";
    for (const fs::path& base : bases) {
        std::error_code ec;
        if (!fs::is_directory(base, ec))
            continue;
        std::string name = (base / "sortie-replay-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr)
            return fs::path(name);
        error =
            "cannot make a folder for the replay's files in " + base.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

// The languages the game has texts for: the string tables in its assets.
std::vector<std::string> AvailableLanguages() {
    std::vector<std::string> languages;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(sdl::FindAssetFolder() / "strings", ec)) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && Preferences::IsLanguageName(name))
            languages.push_back(name);
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

// Empty when the game has texts in `code`, else what to tell the player.
std::string CheckLanguage(const std::string& code) {
    const std::vector<std::string> languages = AvailableLanguages();
    if (std::find(languages.begin(), languages.end(), code) != languages.end())
        return {};
    std::string known;
    for (const std::string& l : languages) known += (known.empty() ? "" : ", ") + l;
    return "--language needs one of " + known + ", got '" + code + "'";
}

}  // namespace

namespace {

// Volumes reach the mixer now and on every change; F11's full screen is stored as the
// confirmed display mode. The id of the mixer's listener.
int LinkPreferences(sdl::AppContext& app, PreferencesStore& prefs) {
    ApplyAudioLevels(prefs.Get(), app.Audio);
    const int listener =
        prefs.AddListener([&mixer = app.Audio](const Preferences& p) { ApplyAudioLevels(p, mixer); });
    app.FullScreenChanged = [&prefs, log = app.Opts.Log, folder = app.Services.DataFolder()](bool fullScreen) {
        if (!prefs.Change([fullScreen](Preferences& p) { p.FullScreen = fullScreen; }) && log)
            std::fprintf(stderr, "sortie: %s\n", prefs.LastError().c_str());
        const std::filesystem::path settings = folder / GamePersister::kSettingsFileName;
        if (std::optional<Resolution> confirmed = Resolution::LoadFile(settings)) {
            confirmed->Windowed = !fullScreen;
            std::string error;
            if (!confirmed->SaveFile(settings, error) && log)
                std::fprintf(stderr, "sortie: %s\n", error.c_str());
        }
    };
    return listener;
}

// With the preference on, losing the window's focus pauses a run in play. Recorded, the loss is
// noted for the replay; played back, only the recorded losses count.
void LinkFocusPause(sdl::AppContext& app, GameRun& run) {
    RunScene* scene = run.Scene.get();
    if (run.Playback != nullptr) {
        run.Playback->SetFocusLossHandler([scene] { scene->WindowFocusLost(); });
        return;
    }
    app.FocusChanged = [scene, capture = run.Capture.get()](bool focused) {
        if (focused)
            return;
        if (capture != nullptr)
            capture->NoteFocusLoss();
        scene->WindowFocusLost();
    };
}

// A scene that lacks a link its game needs does not start: the message names the class and the
// link, and the program ends with an error.
int RunChecked(const std::function<int()>& run) {
    try {
        return run();
    } catch (const MissingLinks& missing) {
        std::fprintf(stderr, "sortie: %s\n", missing.what());
        return 1;
    }
}

}  // namespace

int Launch(int argc, const char* const* argv) {
    // The runner reports a malformed command line itself; here only the names it carries.
    const engine::ParseResult parsed = engine::ParseCommandLine(argc, argv);
    std::string error;
    std::optional<ViewerRequest> view;
    std::optional<FlightOptions> flight;
    std::optional<RunOptions> run;
    // A replay runs what its recording says; the recording is read once, here.
    std::optional<engine::Recording> replay;
    engine::Options game = parsed.Opts;
    if (parsed.Ok() && !parsed.Opts.Help && !parsed.Opts.Version && parsed.Opts.Replay) {
        engine::ReplayReadResult read = engine::ReplayFile::Read(*parsed.Opts.Replay, SORTIE_VERSION);
        if (!read.Ok()) {
            std::fprintf(stderr, "sortie: %s\n", read.Message.c_str());
            return 2;
        }
        replay = std::move(read.Rec);
        if (!OptionsFromRecording(*replay, game, error)) {
            std::fprintf(stderr, "sortie: %s\n", error.c_str());
            return 2;
        }
    }
    if (parsed.Ok() && !parsed.Opts.Help && !parsed.Opts.Version) {
        const engine::Options& o = game;
        view = ViewerRequest::FromOptions(o, error);
        if (error.empty()) flight = FlightFromOptions(o, error);
        if (error.empty()) run = RunFromOptions(o, error);
        if (error.empty() && o.Mode && !o.ViewLevel && !o.PlayLevel) {
            error = "--mode needs --view-level N or --play N";
        }
        if (error.empty() && o.Campaign && !o.ViewLevel && !o.FlyLevel && !o.PlayLevel) {
            error = "--campaign needs --view-level N, --fly N or --play N";
        }
        if (error.empty() && o.Language)
            error = CheckLanguage(*o.Language);
        if (error.empty() && o.GalleryEffect)
            error = Gallery::CheckEffect(*o.GalleryEffect);
        // Found out now rather than when the run is over and its recording would be lost. A
        // FIFO or a device there is never renamed over.
        if (error.empty() && o.Record) {
            std::error_code ec;
            const fs::path folder = fs::absolute(fs::path(*o.Record), ec).parent_path();
            std::string why;
            if (!engine::MayReplaceWithFile(*o.Record, why))
                error = "--record cannot write '" + *o.Record + "': " + why;
            else if (ec || !fs::is_directory(folder, ec))
                error = "--record cannot write '" + *o.Record + "': no such folder";
        }
    }
    if (!error.empty()) {
        std::fputs(engine::MisuseMessage("sortie", error).c_str(), stderr);
        return 2;
    }
    // A replay plays from a scratch data folder holding the files its run started from, the
    // preferences among them, which are read before the window opens.
    std::optional<fs::path> scratch;
    if (replay) {
        scratch = MakeScratchFolder(error);
        if (!scratch) {
            std::fprintf(stderr, "sortie: %s\n", error.c_str());
            return 1;
        }
        std::error_code ignored;
        if (!RunPlayback::WriteStartFiles(*replay, *scratch, error)) {
            fs::remove_all(*scratch, ignored);
            std::fprintf(stderr, "sortie: %s\n", error.c_str());
            return 2;
        }
    }
    // A replay runs for as many steps as were recorded, unless told otherwise. In the window it
    // goes at once to the start of the last flight, which is what a saved replay is kept for.
    int64_t fastForward = 0;
    if (replay && !parsed.Opts.Headless) {
        if (const std::optional<int64_t> start = MetaNumber(*replay, "flight", 2, replay->Steps))
            fastForward = *start - 1;
    }
    std::vector<std::string> words(argv, argv + argc);
    if (replay && !parsed.Opts.Frames) {
        words.emplace_back("--frames");
        words.push_back(std::to_string(replay->Steps - fastForward));
    }
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    args.push_back(nullptr);
    // Read before the window opens: full screen and the renderer come from them.
    std::optional<PreferencesStore> prefs;
    sdl::StartHooks hooks;
    hooks.Prepare = [&prefs, &scratch, log = parsed.Opts.Log](const std::filesystem::path& dataFolder) {
        prefs.emplace(PreferencesStore::FileIn(scratch.value_or(dataFolder)));
        if (prefs->Load() == PreferencesStore::LoadStatus::Damaged && log)
            std::fprintf(stderr, "sortie: %s\n", prefs->LastError().c_str());
        sdl::PlatformChoices choices{prefs->Get().FullScreen, prefs->Get().Renderer == RendererChoice::Software, {}};
        // The display-mode menu's confirmed choice; F11 keeps its full-screen flag in step.
        const std::optional<Resolution> confirmed =
            Resolution::LoadFile(scratch.value_or(dataFolder) / GamePersister::kSettingsFileName);
        if (confirmed) {
            choices.Mode = engine::DisplayMode{confirmed->Width, confirmed->Height, confirmed->RefreshRate};
            choices.FullScreen = !confirmed->Windowed;
        }
        return choices;
    };
    int audioListener = 0;
    const int status = RunChecked([&] { return sdl::RunApp(static_cast<int>(words.size()), args.data(), [&](sdl::AppContext& app) -> std::shared_ptr<void> {
        audioListener = LinkPreferences(app, *prefs);
        if (app.Opts.Gallery) {
            app.ClearColor = Gallery::ClearColor();
            auto gallery = BuildGallery({app.Eng, app.Audio, app.Text});
            if (app.Opts.GalleryEffect)
                gallery->Stage(*app.Opts.GalleryEffect, 0.0f);
            return gallery;
        }
        if (view) return std::make_shared<LevelViewer>(app.Eng, view->Level, view->Campaign, view->Mode);
        if (flight) {
            app.ClearColor = FlightScene::ClearColor();
            return std::make_shared<FlightScene>(
                FlightScene::Services{app.Eng, app.Services, &app.Audio, &app.Images, app.Assets, app.Opts.Log},
                *flight);
        }
        if (app.Opts.TestScene) {
            app.ClearColor = DemoScene::ClearColor();
            return std::make_shared<DemoScene>(
                DemoScene::Services{app.Eng, app.Services, app.Audio, app.Images, app.Text, app.Assets});
        }
        if (app.Opts.Demo) {
            app.ClearColor = DemoPilotScene::ClearColor();
            return std::make_shared<DemoPilotScene>(
                DemoPilotScene::Services{app.Eng, &app.Images, app.Assets, app.Opts.Log});
        }
        // The game: the main menu, or with --play that run at once. Recorded or played back, the
        // taps go in before the scene, which reads the clock and makes its service queues as it
        // is built.
        app.ClearColor = RunScene::ClearColor();
        auto holder = std::make_shared<GameRun>();
        engine::IAppServices* services = &app.Services;
        const std::string runFolder = run ? "run" : "";
        if (replay) {
            const bool touch = replay->FindMeta("touch") != nullptr;
            holder->ScratchApp = std::make_unique<ScratchAppServices>(app.Services, *scratch, touch);
            services = holder->ScratchApp.get();
            holder->Playback = std::make_unique<RunPlayback>(app.Eng, std::move(*replay));
            holder->Report = app.Opts.Headless;
        } else {
            holder->Capture = std::make_unique<RunCapture>(app.Eng, app.Services.DataFolder(), runFolder,
                                                           RunMeta(game, app.Services.HasTouchScreen()));
            holder->Capture->SetResult(holder->Result);
            holder->RecordFile = app.Opts.Record;
            holder->Report = app.Opts.Headless && app.Opts.Record.has_value();
        }
        holder->Scene = std::make_shared<RunScene>(
            RunScene::Services{app.Eng, *services, &app.Audio, &app.Images, app.Assets, app.Opts.Log, app.Text,
                               game.Clicks.value_or(std::string()), &*prefs, game.Language.value_or(std::string())},
            run);
        // The pilot's object comes after the scene's, so it acts on each step's outcome, and the
        // summary's after the pilot's. From the menus it flies every run they start. Played back,
        // the pilot's keys are dropped for the recorded ones.
        if (game.Bot)
            AttachTestPilot(app.Eng, holder->Scene->Core());
        app.Eng.GetScene().CreateObject("RunSummary").AddComponent<RunSummary>(holder->Scene->Core(), holder->Result);
        LinkFocusPause(app, *holder);
        if (holder->Playback != nullptr)
            app.Eng.RunSteps(fastForward);
        return holder;
    }, hooks); });
    if (prefs)
        prefs->RemoveListener(audioListener);
    if (scratch) {
        std::error_code ignored;
        fs::remove_all(*scratch, ignored);
    }
    return status;
}

}  // namespace sortie
