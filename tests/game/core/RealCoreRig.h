#pragma once
// What a test needs to boot the real game core: a fresh data folder, a stepped clock at a fixed
// date, the local game service and an engine; the process state is reset around it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/aircraft/PlayerTemplate.h"
#include "content/effects/EffectTemplates.h"
#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/combat/Combat.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
#include "game/effects/ExplosionController.h"
#include "game/objects/ObjectManager.h"
#include "services/LocalGameService.h"

namespace sortie::core_test {

class RealCoreRig {
public:
    // The folder is "sortie-<name>-<pid>-<n>" under the temporary directory, made empty.
    explicit RealCoreRig(const std::string& name) : folder(FreshFolder(name)), app(folder) {
        GameCore::ResetProcessState();
        service = std::make_unique<LocalGameService>(folder, clock);
        eng = std::make_unique<engine::Engine>(clock);
    }
    ~RealCoreRig() { Shutdown(); }
    RealCoreRig(const RealCoreRig&) = delete;
    RealCoreRig& operator=(const RealCoreRig&) = delete;

    // A derived world calls this first in its destructor: what it owns outlives the engine.
    void Shutdown() {
        if (shutDown)
            return;
        shutDown = true;
        eng.reset();
        service.reset();
        GameCore::ResetProcessState();
        std::filesystem::remove_all(folder);
    }

    GameServices Services() { return GameServices{clock, app, *service, folder}; }

    std::filesystem::path folder;
    engine::ClockService clock = engine::ClockService::Stepped(engine::TicksFromDate(2026, 12, 18, 10, 30));
    engine::NullAppServices app;
    std::unique_ptr<LocalGameService> service;
    std::unique_ptr<engine::Engine> eng;

private:
    static std::filesystem::path FreshFolder(const std::string& name) {
        static int counter = 0;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("sortie-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    bool shutDown = false;
};

// The rig with the explosion pools, an object manager and combat in the scene, handed to the
// core at boot together with the player's template.
class CombatCoreRig : public RealCoreRig {
public:
    explicit CombatCoreRig(const std::string& name) : RealCoreRig(name) {
        engine::Scene& scene = eng->GetScene();
        explosions = &scene.CreateObject("ExplosionController").AddComponent<ExplosionController>();
        effects.Configure(*explosions);
        manager = &scene.CreateObject("ObjectManager").AddComponent<ObjectManager>();
        manager->ExplosionController = explosions;
        combat = &scene.CreateObject("Combat").AddComponent<Combat>();
    }

    // For the boot's scene hook.
    void HandTo(GameCore& c) {
        c.PlayerTemplate = MakePlayerTemplate(nullptr, nullptr);
        c.ExplosionController = explosions;
        c.ObjectManager = manager;
        c.Combat = combat;
    }

    EffectTemplates effects;
    ExplosionController* explosions = nullptr;
    ObjectManager* manager = nullptr;
    Combat* combat = nullptr;
};

}  // namespace sortie::core_test
