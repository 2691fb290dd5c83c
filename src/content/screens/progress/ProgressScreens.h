#pragma once
// The progression screens of the menu layer: the end screen with its perk chooser, the upgrade
// menu, the pilot perks panel, the three aircraft pages and the leaderboards. Built together
// because they open one another.

#include <array>
#include <vector>

#include "content/screens/progress/PlayerUpgrader.h"
#include "content/screens/progress/ProgressLinks.h"
#include "content/screens/progress/RankHandler.h"
#include "engine/scene/Component.h"
#include "game/hud/StarDisplayController.h"

namespace sortie {

namespace engine {
class Scene;
class Widget;
}  // namespace engine

class AircraftMenu;
class GameEndController;
class LeaderboardScreen;
class PilotPerks;
class PurchaseConfirm;
class UiBurst;
class UpgradeButton;
class UpgradeMenu;

// Owns the parts of the screens that are not components; lives on the screens' scene object.
class ProgressParts : public engine::Component {
public:
    sortie::RankHandler RankHandler;
    sortie::PlayerUpgrader PlayerUpgrader;
    std::array<StarDisplayController, 3> PageStars;
};

// What BuildProgressScreens made; the widgets belong to the parent, the components to the scene.
struct ProgressScreens {
    GameEndController* GameEnd = nullptr;
    UpgradeMenu* Upgrades = nullptr;
    PilotPerks* Perks = nullptr;
    std::vector<AircraftMenu*> AircraftPages;
    LeaderboardScreen* Leaderboards = nullptr;
    UpgradeButton* UpgradeHop = nullptr;
    UiBurst* Bursts = nullptr;
    ProgressParts* Parts = nullptr;
    // The question before a dear purchase, shared by every shop.
    PurchaseConfirm* Confirm = nullptr;
};

// Builds every screen hidden under `parent` (the menu layer) and binds its buttons. The links
// must be set before (the game core, the interface handler, input, the game service).
ProgressScreens BuildProgressScreens(engine::Scene& scene, engine::Widget& parent,
                                     const ProgressLinks& links);
// Hands the screens to the interface handler: its end screen, upgrade menu, perk menu and
// aircraft pages; the handler's rating prompt (when set) becomes the end screen's.
void ConnectProgressScreens(const ProgressScreens& screens, GuiHandler& gui);

// Points every screen at the game core, for a scene that builds its screens before it boots the
// core (BuildProgressScreens with links.GameCore empty, then this).
void LinkProgressScreens(const ProgressScreens& screens, GameCore& core);

// The single screens, used by BuildProgressScreens.
UpgradeMenu& BuildUpgradeMenu(engine::Scene& scene, engine::Widget& parent, const ProgressLinks& links,
                              UiBurst* bursts);
PilotPerks& BuildPilotPerks(engine::Scene& scene, engine::Widget& parent, const ProgressLinks& links,
                            UiBurst* bursts);
// Three pages of four aircraft each, in the shop's order.
std::vector<AircraftMenu*> BuildAircraftPages(engine::Scene& scene, engine::Widget& parent,
                                              const ProgressLinks& links, ProgressParts& parts);
LeaderboardScreen& BuildLeaderboardScreen(engine::Scene& scene, engine::Widget& parent,
                                          const ProgressLinks& links);
GameEndController& BuildGameEndScreen(engine::Scene& scene, engine::Widget& parent,
                                      const ProgressLinks& links, ProgressParts& parts, UiBurst* bursts);

}  // namespace sortie
