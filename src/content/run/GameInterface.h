#pragma once
// The game scene's whole interface: the heads-up parts, both side panels, the three on-screen
// sticks and every menu screen on one canvas, all handed to one interface handler; what the game
// scene builds, and what the interface's tests start from.

#include <array>
#include <memory>

#include "content/hud/HudLayout.h"
#include "content/run/GameScreens.h"

namespace sortie {

namespace engine {
class Camera;
class Canvas;
class EventSystem;
class IAppServices;
class Input;
class Mixer;
class Scene;
}  // namespace engine

class Combat;
class ControlNotice;
class GameCore;
class GameSounds;
class IGameService;
class Joystick;
class SideController;
class TextStore;
struct SidePanelArt;
struct UiArt;

// What the interface is built from; everything outlives it.
struct InterfaceInputs {
    engine::Scene& Scene;
    engine::Canvas& Canvas;
    engine::Input& Input;
    engine::EventSystem& Events;
    const UiArt& Art;
    engine::IAppServices& App;
    // The sign-in dialog's and the leaderboards' service.
    IGameService* Service = nullptr;
    // Without art every widget shows its plain tint.
    std::shared_ptr<const SidePanelArt> PanelArt{};
    // The star jingles' mixer and clips; silent without them.
    engine::Mixer* Audio = nullptr;
    const GameSounds* Sounds = nullptr;
};

struct GameInterface {
    sortie::Hud Hud;
    GameScreens Screens;
    SideController* Open = nullptr;
    SideController* Panel = nullptr;
    // Right-hand, left and moving.
    std::array<sortie::Joystick*, 3> Sticks{};
    // Says what steers when the game switches the control method by itself.
    ControlNotice* Notice = nullptr;
    TextStore* Texts = nullptr;
};

// Builds every part (the heads-up parts first, the screens above them) and links them to the
// handler and to each other.
GameInterface BuildGameInterface(const InterfaceInputs& in);
// Hands the interface to the game core before start-up (from BootOptions::Scene): the handler,
// the health bar, the side panels and the controls steering must not take a touch from, the
// sticks, the pause control, the sign-in control, the event system and what a change of the
// control method shows; combat, when given, gets its praise layer.
void ConnectGameInterface(const GameInterface& ui, GameCore& core, Combat* combat, engine::Camera& camera,
                          engine::EventSystem& events);

}  // namespace sortie
