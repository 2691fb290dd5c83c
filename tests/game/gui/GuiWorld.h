/*
 * Boots a real game core around a complete game interface and leaves it at the menu, ready to be
 * stepped. The constructor builds the interface first, since the boot's scene hook hands it to the
 * core, and then starts the GUI. Tests drive it through Steps and the engine's input, and look at
 * the live state, the saved state and the captured log. Core state, log sink and localizer are
 * shared by the whole process, so the destructor resets them for the next test.
 */
#pragma once
// A booted game core with the game scene's whole interface built on a canvas (every menu screen,
// the heads-up parts, the side panels and the sticks), for the screens' tests.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/run/GameInterface.h"
#include "content/run/GameScreens.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SettingsLayout.h"
#include "content/screens/UiArt.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/gui/RatingPopup.h"
#include "game/hud/GuiHandler.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"

namespace sortie::testing {

class GuiWorld {
public:
    // The folder is named after the test and the process, such as sortie-gui-menu-4242. Two worlds
    // alive at once in a process need different names, or the second wipes the first one's folder.
    explicit GuiWorld(const std::string& name,
                      std::vector<engine::DisplayMode> modes = engine::NullAppServices::DefaultModes())
        : folder(std::filesystem::temp_directory_path() /
                 ("sortie-gui-" + name + "-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 30))),
          app(folder, std::move(modes)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameCore::ResetProcessState();
        service = std::make_unique<LocalGameService>(folder, clock);
        eng = std::make_unique<engine::Engine>(clock);
        events = std::make_unique<engine::EventSystem>(eng->GetInput());
        events->AddCanvas(canvas);
        engine::Scene& scene = eng->GetScene();
        // The game scene's interface, built and handed to the core as the scene does.
        ui = BuildGameInterface({scene, canvas, eng->GetInput(), *events, art, app, service.get()});
        gui = ui.Hud.Gui;
        gameLayer = gui->GameLayer;
        texts = ui.Texts;
        screens = ui.Screens;
        BootOptions boot;
        // Both hooks capture this, so the world has to stay where it was built.
        boot.Scene = [this](GameCore& c) { ConnectGameInterface(ui, c, nullptr, eng->GetCamera(), *events); };
        boot.AfterFrameStep = [this] { events->Update(); };
        core = &BootGame(*eng, GameServices{clock, app, *service, folder}, boot);
        // A player asked before who stays signed out: no sign-in at the first frame.
        GameCore::PersistantState.ShownSigninPopup = true;
        // Needs the booted core, so it cannot join the building of the interface above.
        ConnectSettingsPads(*screens.SettingsMenu, *core);
        GameCore::Log.SetEnabled(true);
        // Set after the boot, so log holds nothing written during it, but does take what Start and
        // ShowMenu write below.
        GameCore::Log.SetSink([this](const std::string& line) { log.push_back(line); });
        gui->Start();
        gui->ShowMenu();
    }
    ~GuiWorld() {
        // The interface handles are emptied while the engine still exists, and the engine goes
        // before the service it was booted with.
        screens = {};
        ui = {};
        eng.reset();
        service.reset();
        // The sink writes into this world's log, which is about to go, while Log itself lives on.
        GameCore::Log.SetSink(nullptr);
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        std::filesystem::remove_all(folder);
    }
    GuiWorld(const GuiWorld&) = delete;
    GuiWorld& operator=(const GuiWorld&) = delete;

    PersistantState& State() { return GameCore::PersistantState; }
    // What the state file holds now.
    PersistantState Saved() { return GameCore::GamePersister->LoadState(); }
    void Steps(int n) { eng->RunSteps(n); }
    engine::Input& Input() { return eng->GetInput(); }
    // Escape pressed for one step, then let go.
    void PressEscape() {
        // Takes two steps in all; the release gets its own, so a second call is a new press.
        Input().OnKeyDown(engine::Key::Escape);
        Steps(1);
        Input().OnKeyUp(engine::Key::Escape);
        Steps(1);
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : log) {
            // Only a whole line matches, not a part of one.
            if (l == line)
                return true;
        }
        return false;
    }

    // Members are initialised in this order, and app is built from folder, so folder has to stay
    // ahead of it.
    std::filesystem::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<engine::Engine> eng;
    engine::Canvas canvas;
    std::unique_ptr<engine::EventSystem> events;
    UiArt art;
    // The plain pointers here own nothing; the constructor fills them in from ui and, for core,
    // from the boot.
    GuiHandler* gui = nullptr;
    engine::Widget* gameLayer = nullptr;
    TextStore* texts = nullptr;
    GameCore* core = nullptr;
    GameInterface ui;
    GameScreens screens;
    std::vector<std::string> log;
};

}  // namespace sortie::testing
