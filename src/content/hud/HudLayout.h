#pragma once
// The in-game interface around the side panel: the level title, the level-complete sequence with
// its three stars and Endless banner, the pause dimmer, the go-back hint, the escort's or boss's
// health bar, the level's progress, the marker of an aircraft above the view, the replay badge,
// the praise layer and the plain end panel with its three buttons.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"
#include "game/hud/EndPanel.h"
#include "game/hud/StarDisplayController.h"

namespace sortie {

namespace engine {
class Button;
class Camera;
class Canvas;
class Input;
class Mixer;
class Scene;
class Widget;
}  // namespace engine

class CeilingMarker;
class Combat;
class GameCore;
class GameSounds;
class GuiHandler;
class HpBar;
class LevelCompleteController;
class LevelProgress;
class LevelText;
class LinkCheck;
class ReplayBadge;
struct SidePanelArt;

// Owns the plain interface parts the components point at; lives on the interface's object.
class HudParts : public engine::Component {
public:
    EndPanel End;
    StarDisplayController LevelStars;
    StarDisplayController LevelStarsTripled;
};

// What BuildHud made; the widgets belong to the canvas, the components to the scene.
struct Hud {
    GuiHandler* Gui = nullptr;
    LevelText* Title = nullptr;
    LevelCompleteController* Sequence = nullptr;
    HpBar* Bar = nullptr;
    LevelProgress* Progress = nullptr;
    CeilingMarker* Ceiling = nullptr;
    ReplayBadge* Replay = nullptr;
    HudParts* Parts = nullptr;
    // Praise texts float on it.
    engine::Widget* Overlay = nullptr;
    engine::Button* ReplayButton = nullptr;
    engine::Button* PlayButton = nullptr;
    engine::Button* BackButton = nullptr;
    // The go-back hint, wrapped to its box.
    DoubleText GoBack;
    // The sponsor break's result messages, wrapped to their dialogs, with their keys.
    std::vector<std::pair<DoubleText, std::string>> ResultTexts;
};

// Builds every part under the canvas' root and the components on scene objects, the sequence's
// star jingles on `audio` (silent without a mixer or the synthesised sounds), the icons from `art`
// (plain tints without). The canvas must outlive the scene's use of them.
Hud BuildHud(engine::Scene& scene, engine::Canvas& canvas, engine::Input& input,
             engine::Mixer* audio = nullptr, const GameSounds* sounds = nullptr,
             const SidePanelArt* art = nullptr);
// Hands the parts to the game core (before BootGame links them), gives the flight view's
// markers the core and the camera, and gives combat its praise layer.
void ConnectHud(const Hud& hud, GameCore& core, Combat* combat, engine::Camera& camera);
// The links of the progress track, the ceiling marker and the replay badge.
void NeedFlightHudLinks(const Hud& hud, LinkCheck& need);
// After a change of language: the texts the canvas cannot put back by their key (the wrapped
// ones) are made anew.
void RetextHud(Hud& hud);

}  // namespace sortie
