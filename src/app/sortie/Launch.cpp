#include "app/sortie/Launch.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "content/aircraft/FlightScene.h"
#include "content/demo/DemoScene.h"
#include "content/demopilot/DemoPilotScene.h"
#include "content/effects/Gallery.h"
#include "content/run/RunScene.h"
#include "content/terrain/LevelViewer.h"
#include "engine/app/CommandLine.h"
#include "engine/sdl/SdlApp.h"
#include "game/core/GameCore.h"
#include "game/pilot/TestPilot.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

// Volumes reach the mixer now and on every change; F11's full screen is stored as the
// confirmed display mode. The id of the mixer's listener.
int LinkPreferences(sdl::AppContext& app, PreferencesStore& prefs) {
    ApplyAudioLevels(prefs.Get(), app.Audio);
    const int listener =
        prefs.AddListener([&mixer = app.Audio](const Preferences& p) { ApplyAudioLevels(p, mixer); });
    app.FullScreenChanged = [&prefs, log = app.Opts.Log](bool fullScreen) {
        if (!prefs.Change([fullScreen](Preferences& p) { p.FullScreen = fullScreen; }) && log)
            std::fprintf(stderr, "sortie: %s\n", prefs.LastError().c_str());
    };
    return listener;
}

// With the preference on, losing the window's focus pauses a run in play.
void LinkFocusPause(sdl::AppContext& app, const PreferencesStore& prefs, GameCore& core) {
    app.FocusChanged = [&prefs, &core](bool focused) {
        if (!focused && prefs.Get().PauseOnFocusLoss && GameCore::State == GameState::Playing &&
            !GameCore::GamePaused && core.PauseClicked) {
            core.PauseClicked();
        }
    };
}

}  // namespace

int Launch(int argc, const char* const* argv) {
    // The runner reports a malformed command line itself; here only the names it carries.
    const engine::ParseResult parsed = engine::ParseCommandLine(argc, argv);
    std::string error;
    std::optional<ViewerRequest> view;
    std::optional<FlightOptions> flight;
    std::optional<RunOptions> run;
    if (parsed.Ok() && !parsed.Opts.Help && !parsed.Opts.Version) {
        const engine::Options& o = parsed.Opts;
        view = ViewerRequest::FromOptions(o, error);
        if (error.empty()) flight = FlightFromOptions(o, error);
        if (error.empty()) run = RunFromOptions(o, error);
        if (error.empty() && o.Mode && !o.ViewLevel && !o.PlayLevel) {
            error = "--mode needs --view-level N or --play N";
        }
        if (error.empty() && o.Campaign && !o.ViewLevel && !o.FlyLevel && !o.PlayLevel) {
            error = "--campaign needs --view-level N, --fly N or --play N";
        }
    }
    if (!error.empty()) {
        std::fprintf(stderr, "sortie: %s\nRun 'sortie --help' for the options.\n", error.c_str());
        return 2;
    }
    // Read before the window opens: full screen and the renderer come from them.
    std::optional<PreferencesStore> prefs;
    sdl::StartHooks hooks;
    hooks.Prepare = [&prefs, log = parsed.Opts.Log](const std::filesystem::path& dataFolder) {
        prefs.emplace(PreferencesStore::FileIn(dataFolder));
        if (prefs->Load() == PreferencesStore::LoadStatus::Damaged && log)
            std::fprintf(stderr, "sortie: %s\n", prefs->LastError().c_str());
        return sdl::PlatformChoices{prefs->Get().FullScreen, prefs->Get().Renderer == RendererChoice::Software};
    };
    int audioListener = 0;
    const int status = sdl::RunApp(argc, argv, [&](sdl::AppContext& app) -> std::shared_ptr<void> {
        audioListener = LinkPreferences(app, *prefs);
        if (app.Opts.Gallery) {
            app.ClearColor = Gallery::ClearColor();
            auto gallery = BuildGallery({app.Eng, app.Audio, app.Text});
            if (app.Opts.GalleryEffect) {
                // Past the end wraps around, as the arrow keys do.
                gallery->Stage(*app.Opts.GalleryEffect % gallery->EffectCount(), 0.0f);
            }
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
        // The game: the main menu, or with --play that run at once.
        app.ClearColor = RunScene::ClearColor();
        auto scene = std::make_shared<RunScene>(
            RunScene::Services{app.Eng, app.Services, &app.Audio, &app.Images, app.Assets, app.Opts.Log, app.Text,
                               app.Opts.Clicks.value_or(std::string())},
            run);
        // The pilot's object is the scene's last, so it acts on each step's outcome.
        if (run && app.Opts.Bot)
            AttachTestPilot(app.Eng, scene->Core());
        LinkFocusPause(app, *prefs, scene->Core());
        return scene;
    }, hooks);
    if (prefs)
        prefs->RemoveListener(audioListener);
    return status;
}

}  // namespace sortie
