#pragma once
// A booted game core with the progression screens built on a canvas, for the screens' tests.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/run/GameInterface.h"
#include "content/screens/UiArt.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/PurchaseConfirm.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/persistence/GamePersister.h"
#include "services/LocalAdService.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"

namespace sortie::testing {

class ProgressWorld {
public:
    explicit ProgressWorld(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("sortie-progress-" + name + "-" + std::to_string(::getpid()))),
          clock(engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 23, 9, 30))),
          app(folder),
          ads(clock) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        GameCore::ResetProcessState();
        service = std::make_unique<LocalGameService>(folder, clock);
        eng = std::make_unique<engine::Engine>(clock);
        events = std::make_unique<engine::EventSystem>(eng->GetInput());
        events->AddCanvas(canvas);
        // The game scene's interface with its rating prompt; the screens go in its menu layer.
        ui = BuildGameInterface({eng->GetScene(), canvas, eng->GetInput(), *events, art, app, service.get()});
        gui = ui.Hud.Gui;
        ads.AttachOverlay(canvas.Root());
        ProgressLinks links;
        links.GuiHandler = gui;
        links.GameService = service.get();
        links.Input = &eng->GetInput();
        links.Events = events.get();
        links.DescribeReward = [this](const std::string& reward) { ads.SetRewardDescription(reward); };
        // The sounds the game scene gives the screens (silent here).
        engine::Scene& scene = eng->GetScene();
        links.BuySound = &scene.CreateObject("BuySound").AddComponent<engine::SoundEmitter>();
        links.LevelUpSound = &scene.CreateObject("LevelUpSound").AddComponent<engine::SoundEmitter>();
        links.TransferSound = &scene.CreateObject("TransferSound").AddComponent<engine::SoundEmitter>();
        // Built before the core boots, as the game scene does, then linked to it.
        screens = BuildProgressScreens(eng->GetScene(), canvas.Root(), links);
        ConnectProgressScreens(screens, *gui);
        BootOptions boot;
        boot.Ads = &ads;
        boot.Scene = [this](GameCore& c) { ConnectGameInterface(ui, c, nullptr, eng->GetCamera(), *events); };
        core = &BootGame(*eng, GameServices{clock, app, *service, folder}, boot);
        // A player asked before who stays signed out: no sign-in at the first frame.
        GameCore::PersistantState.ShownSigninPopup = true;
        LinkProgressScreens(screens, *core);
        gui->State = GuiState::LevelSelect;
    }
    ~ProgressWorld() {
        ui = {};
        events.reset();
        eng.reset();
        service.reset();
        GameCore::ResetProcessState();
        Localizer::Shared().Clear();
        std::filesystem::remove_all(folder);
    }
    ProgressWorld(const ProgressWorld&) = delete;
    ProgressWorld& operator=(const ProgressWorld&) = delete;

    PersistantState& State() { return GameCore::PersistantState; }
    PilotState& Pilot() { return GameCore::PersistantState.PilotState; }
    // What the state file holds now.
    PersistantState Saved() { return GameCore::GamePersister->LoadState(); }
    void Steps(int n) { eng->RunSteps(n); }
    // Answers the purchase question that is open with Buy, as the player would; false when none
    // is open.
    bool ConfirmPurchase() {
        engine::Widget* dialog = screens.Confirm->Dialog->Root;
        if (!dialog->ActiveSelf())
            return false;
        dialog->FindChild<engine::Button>("Buy")->Click();
        return !dialog->ActiveSelf();
    }

    std::filesystem::path folder;
    engine::ClockService clock;
    engine::NullAppServices app;
    LocalAdService ads;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<engine::Engine> eng;
    engine::Canvas canvas;
    std::unique_ptr<engine::EventSystem> events;
    UiArt art;
    GameInterface ui;
    GuiHandler* gui = nullptr;
    GameCore* core = nullptr;
    ProgressScreens screens;
};

}  // namespace sortie::testing
