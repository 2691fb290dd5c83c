// Every scene that boots the game declares the links its game needs and starts only with all of
// them set; one left empty stops the start with a message naming its class and link, and each
// level checks the links it is prepared with.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../game/core/RealCoreRig.h"
#include "SceneRig.h"
#include "content/aircraft/FlightScene.h"
#include "content/demopilot/DemoPilotScene.h"
#include "content/run/GameScreens.h"
#include "engine/input/Input.h"
#include "game/core/GameBootstrap.h"
#include "game/core/LinkCheck.h"
#include "game/gui/MainMenu.h"
#include "game/gui/SignInMenu.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/LevelCompleteController.h"

namespace sortie {
namespace {

using scene_test::SceneRig;

bool Declares(const LinkCheck& need, const std::string& link) {
    return std::find(need.Declared().begin(), need.Declared().end(), link) != need.Declared().end();
}

// The game scene boots with every declared link set, on the menus and for a run from the command
// line (which has the plain end panel instead of the progression screens); each level of the
// run passes its own check.
TEST(BootCheckTest, TheGameSceneBootsWithEveryLinkItDeclares) {
    struct Case {
        const char* Name;
        std::optional<RunOptions> Run;
        bool Mixer;
        std::vector<std::string> Some;
    };
    const Case cases[] = {
        {"menus",
         std::nullopt,
         false,
         {"GameCore.GuiHandler", "GameCore.GuiBoxes", "GuiHandler.LeftJoystick",
          "LevelCompleteController.GamePad", "LevelCompleteController.RewardedVideo",
          "LevelCompleteController.Stars3", "SignInMenu.GameCore", "Combat.BombDestroyed",
          "ObjectManager.TankTemplate", "GameEndController.BuyExplosion", "GuiHandler.UpgradeMenu"}},
        {"menus with sound", std::nullopt, true, {"GuiHandler.MenuMusic", "GuiHandler.Music"}},
        {"a run",
         RunOptions{3, Campaign::DesertStrike, GameMode::Endless},
         false,
         {"EndPanel.PlayButton", "LevelCompleteController.AdFailedDialog"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SceneRig rig("boot");
        ASSERT_NO_THROW(rig.Start(c.Run, c.Mixer));
        EXPECT_EQ(rig.Core().RequiredLinks(), GameLinks::WholeGame);
        LinkCheck need("RunScene");
        rig.scene->NeedLinks(need);
        EXPECT_EQ(need.Missing(), std::vector<std::string>{});
        for (const std::string& link : c.Some) EXPECT_TRUE(Declares(need, link)) << link;
        EXPECT_EQ(Declares(need, "GameEndController.Root"), !c.Run.has_value());
        // A level prepared in the scene checks its own links, the checker's aircraft among them.
        if (c.Run) {
            LinkCheck level("level");
            rig.Core().NeedLevelLinks(level);
            EXPECT_TRUE(Declares(level, "CollisionChecker.Player"));
            EXPECT_TRUE(Declares(level, "MobSpawner.CollisionChecker"));
            EXPECT_EQ(level.Missing(), std::vector<std::string>{});
        }
    }
}

// A link the scene forgot stops it, the message naming the class and the link.
TEST(BootCheckTest, ALinkLeftEmptyStopsTheGameSceneAndIsNamed) {
    SceneRig rig("boot-missing");
    rig.Start();
    LevelCompleteController& sequence = *rig.scene->Interface().Sequence;
    SignInMenu& signIn = *rig.scene->Screens().MainMenu->SignInMenuGameService;
    IGamePadController* pad = sequence.GamePad;
    sortie::GameCore* core = signIn.GameCore;
    sequence.GamePad = nullptr;
    signIn.GameCore = nullptr;
    try {
        rig.scene->CheckLinks();
        ADD_FAILURE() << "the scene started without its links";
    } catch (const MissingLinks& missing) {
        EXPECT_EQ(std::string(missing.what()),
                  "RunScene cannot start: these links are not set: LevelCompleteController.GamePad, "
                  "SignInMenu.GameCore");
    }
    sequence.GamePad = pad;
    signIn.GameCore = core;
    EXPECT_NO_THROW(rig.scene->CheckLinks());
}

// A flight boots with the links of the level's world and the weapons' panel; the demo with those
// of its world.
TEST(BootCheckTest, TheFlightAndTheDemoBootWithEveryLinkTheyDeclare) {
    SceneRig rig("boot-flight");
    {
        FlightScene flight(
            FlightScene::Services{rig.eng, rig.app, nullptr, nullptr, SORTIE_SOURCE_ASSETS, false},
            FlightOptions{11, Campaign::Normal, AircraftType::F35, ControlMethod::Keyboard});
        EXPECT_EQ(flight.Core().RequiredLinks(), GameLinks::Flight);
        LinkCheck need("FlightScene");
        flight.NeedLinks(need);
        EXPECT_EQ(need.Missing(), std::vector<std::string>{});
        for (const char* link : {"GameCore.Combat", "GameCore.ActiveSideController",
                                 "ObjectManager.ShipTemplate", "SideController (OpenController).BombButton"})
            EXPECT_TRUE(Declares(need, link)) << link;
        EXPECT_FALSE(Declares(need, "GameCore.GuiHandler"));
        // The level's units are there: nothing planned goes without its template.
        rig.Steps(20 * SceneRig::kStepsPerSecond);
        EXPECT_EQ(rig.LinesStartingWith("No template for"), std::vector<std::string>{});
    }
    GameCore::ResetProcessState();
    DemoPilotScene demo({rig.eng, nullptr, {}, false});
    LinkCheck need("DemoPilotScene");
    demo.NeedLinks(need);
    EXPECT_TRUE(Declares(need, "ObjectManager.Combat"));
    EXPECT_EQ(need.Missing(), std::vector<std::string>{});
}

// A scene that declared its links but prepares a level without the ground stops there, naming
// what the level lacks.
TEST(BootCheckTest, ALevelPreparedWithoutItsLinksStops) {
    core_test::CombatCoreRig rig("boot-level");
    BootOptions boot;
    boot.Scene = [&rig](GameCore& c) { rig.HandTo(c); };
    GameCore& core = BootGame(*rig.eng, rig.Services(), boot);
    core.RequireLinks(GameLinks::Flight);
    try {
        core.StartGame(2, GameMode::Levels);
        ADD_FAILURE() << "the level started without its ground";
    } catch (const MissingLinks& missing) {
        const std::string message = missing.what();
        EXPECT_EQ(message.rfind("level 2 cannot start: ", 0), 0u) << message;
        for (const char* link : {"GameCore.GroundController", "CollisionChecker.GroundController",
                                 "ObjectManager.GroundController", "Player.GroundController"})
            EXPECT_NE(message.find(link), std::string::npos) << link;
        EXPECT_EQ(message.find("CollisionChecker.Player"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace sortie
