#pragma once
// The platform services a game core is built with; all of them outlive it.

#include <filesystem>

namespace sortie {

namespace engine {
class ClockService;
class IAppServices;
}  // namespace engine

class IGameService;

// Passed to the game core instead of being found through globals.
struct GameServices {
    engine::ClockService& Clock;
    engine::IAppServices& App;
    IGameService& GameService;
    // Where the state and settings files live.
    std::filesystem::path DataFolder;
};

}  // namespace sortie
