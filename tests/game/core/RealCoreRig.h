#pragma once
// What a test needs to boot the real game core: a fresh data folder, a stepped clock at a fixed
// date, the local game service and an engine; the process state is reset around it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "game/core/GameBootstrap.h"
#include "game/core/GameCore.h"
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

}  // namespace sortie::core_test
