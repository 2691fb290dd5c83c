// Layouts of the end screen with its perk chooser and of the leaderboards, and the assembly of
// every progression screen.

#include <string>

#include "content/screens/progress/AircraftMenu.h"
#include "content/screens/progress/GameEndController.h"
#include "content/screens/progress/LeaderboardScreen.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/ProgressLayout.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/PurchaseConfirm.h"
#include "content/screens/progress/RankArt.h"
#include "content/screens/progress/UiBurst.h"
#include "content/screens/progress/UpgradeButton.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/gui/RatingPopup.h"
#include "game/hud/GuiHandler.h"
#include "game/progression/PerkRules.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;
namespace look = progress_look;

std::string T(const std::string& key) {
    return Localizer::GetString(key);
}

// The key serves three times: as the box's widget name, as the perk's title, and with "About"
// added as the key of its description, so PerkSpeed leads to PerkSpeedAbout. KillRepair and None
// leave the switch and share the last return.
const char* PerkKey(PilotUpgradeType type) {
    switch (type) {
        case PilotUpgradeType::BombReload:
            return "PerkBombReload";
        case PilotUpgradeType::MgReload:
            return "PerkMgReload";
        case PilotUpgradeType::MgFire:
            return "PerkMgFire";
        case PilotUpgradeType::Speed:
            return "PerkSpeed";
        case PilotUpgradeType::TurnSpeed:
            return "PerkTurnSpeed";
        case PilotUpgradeType::KillRepair:
        case PilotUpgradeType::None:
            break;
    }
    return "PerkKillRepair";
}

// Fills a chooser owned by the caller with one hidden box per perk, then hides the whole group.
// The chooser keeps plain pointers to these widgets, so they must live as long as it is used.
void BuildPerkChooser(PlayerUpgrader& chooser, engine::Widget& parent, const ProgressLinks& links,
                      UiBurst* bursts) {
    engine::Widget& root = parent.AddChild<engine::Widget>("PlayerUpgrader");
    root.Size = Vec2(1100.0f, 420.0f);
    root.AnchoredPosition = Vec2(0.0f, -15.0f);
    chooser.Root = &root;
    chooser.GameCore = links.GameCore;
    chooser.Events = links.Events;
    chooser.TopY = 135.0f;
    Label(root, "Title", T("PerkChoose"), 36, Vec2(1000.0f, 50.0f), Vec2(0.0f, 212.0f), look::kGold);
    // Boxes and the chooser's panels are paired by index, so PlayerUpgradePanels needs at least as
    // many entries as kPerks.
    for (size_t i = 0; i < PerkRules::kPerks.size(); ++i) {
        const PilotUpgradeType type = PerkRules::kPerks[i];
        PlayerUpgradePanel& panel = chooser.PlayerUpgradePanels[i];
        panel.Type = type;
        // Every box is built at the same spot and hidden further down, so they would cover one
        // another if shown without being moved.
        engine::Image& box = Panel(root, PerkKey(type), Vec2(1100.0f, 120.0f), Vec2(0.0f, 0.0f));
        panel.Root = &box;
        Label(box, "Name", T(PerkKey(type)), 34, Vec2(420.0f, 50.0f), Vec2(-320.0f, 20.0f));
        Label(box, "About", T(std::string(PerkKey(type)) + "About"), 24, Vec2(420.0f, 40.0f),
              Vec2(-320.0f, -28.0f), look::kDim);
        const int shown = PerkRules::MaxLevel(type);
        for (int s = 0; s < shown; ++s) {
            // Slots are 44 wide and 48 apart, which leaves a gap of 4: the first three sit at x
            // 40, 88 and 136. The number of slots follows the perk's own highest level.
            engine::Image& slot = Panel(box, "Slot" + std::to_string(s), Vec2(44.0f, 44.0f),
                                        Vec2(40.0f + 48.0f * static_cast<float>(s), 0.0f), look::kScreen);
            kit::StarLook(slot, false);
            // The gold star is a child of its unlit slot and covers it exactly, so hiding the star
            // uncovers the slot. Stars are stored from left to right, lowest level first.
            engine::Image& star = Panel(slot, "Star", Vec2(44.0f, 44.0f), Vec2(0.0f, 0.0f), look::kGold);
            kit::StarLook(star);
            panel.Stars.push_back(&star);
        }
        panel.OkButton = &TextButton(box, "Ok", T("PerkTake"), Vec2(200.0f, 84.0f), Vec2(430.0f, 0.0f));
        panel.BuySound = links.BuySound;
        // The lambda holds the pointer itself, so the burst component must outlive the chooser.
        // Without one the panel's Explosion stays unset.
        if (bursts != nullptr)
            panel.Explosion = [bursts](engine::Widget& at) { bursts->Play(at); };
        box.SetActive(false);
    }
    // Comes last, when every panel already has its button and stars.
    chooser.Bind();
    root.SetActive(false);
}

}  // namespace

// Builds the dialog hidden, with its title, status, page text and rows still empty for the screen
// to fill. The component sits on an object of its own, while its widgets hang under the given
// parent.
LeaderboardScreen& BuildLeaderboardScreen(engine::Scene& scene, engine::Widget& parent,
                                          const ProgressLinks& links) {
    LeaderboardScreen& screen = scene.CreateObject("LeaderboardScreen").AddComponent<LeaderboardScreen>();
    screen.Service = links.GameService;
    screen.Input = links.Input;
    screen.Events = links.Events;
    engine::Image& root = parent.AddChild<engine::Image>("Leaderboards");
    root.Stretch();
    root.Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.75f);
    root.RaycastTarget = true;
    // A dialog over the end screen: its keys and the pad's selection stay in it while it is open.
    root.Modal = true;
    // Lower than the 30 that BuildProgressScreens gives the spark layer, so sparks still draw over
    // this dialog.
    root.Order = 20;
    screen.Root = &root;
    engine::Image& box = Panel(root, "Panel", Vec2(1400.0f, 960.0f), Vec2(0.0f, 0.0f));
    screen.Title = Label(box, "Title", "", 52, Vec2(1000.0f, 80.0f), Vec2(0.0f, 420.0f), look::kGold);
    // Rank, pilot, score and date, each in a column of its own: the pilot's name starts clear of
    // the rank and a long one is drawn smaller rather than over its neighbours.
    const float columns[] = {-585.0f, -280.0f, 210.0f, 500.0f};
    // Widths pair with the column centres by index. The rank covers -630 to -540 and the name -520
    // to -40, so 20 units stay free between them; the date ends at 630, inside the 1320 wide row.
    const float widths[] = {90.0f, 480.0f, 260.0f, 260.0f};
    const char* heads[] = {"BoardRank", "BoardPlayer", "BoardScore", "BoardDate"};
    for (int c = 0; c < 4; ++c) {
        DoubleText head = Label(box, heads[c], T(heads[c]), 28, Vec2(widths[c], 44.0f),
                                Vec2(columns[c], 350.0f), look::kDim);
        // Only the name column is left-aligned, in step with its cells below. Both copies of the
        // text are set, or the shadow would part from the letters.
        if (c == 1) {
            head.Front->Align = engine::TextAlign::Left;
            head.Back->Align = engine::TextAlign::Left;
        }
    }
    // The bound is inclusive, so one row more than kRows is built, and Rows ends up with kRows + 1
    // entries.
    for (int r = 0; r <= LeaderboardScreen::kRows; ++r) {
        LeaderboardRow row;
        // Rows are 52 high and 58 apart, so the first lie at 295, 237 and 179. The extra last row
        // drops another 14 to stand apart from the list.
        const float y =
            295.0f - 58.0f * static_cast<float>(r) - (r == LeaderboardScreen::kRows ? 14.0f : 0.0f);
        engine::Image& line = Panel(box, "Row" + std::to_string(r), Vec2(1320.0f, 52.0f), Vec2(0.0f, y));
        // A rounded plate the screen tints per row (the player's own in gold).
        kit::TagLook(line, look::kPanel);
        row.Background = &line;
        // Cells take their place from the same arrays as the headings. That lines them up because
        // each row is centred in the box, so x means the same in both.
        const auto cell = [&](const char* name, int c) {
            engine::Text& text = line.AddChild<engine::Text>(name);
            text.SetFontSize(30);
            text.Size = Vec2(widths[c], 50.0f);
            text.AnchoredPosition = Vec2(columns[c], 0.0f);
            text.ShrinkToFit = true;
            return &text;
        };
        row.Rank = cell("Rank", 0);
        row.Player = cell("Player", 1);
        row.Player->Align = engine::TextAlign::Left;
        row.Score = cell("Score", 2);
        row.Date = cell("Date", 3);
        // Each row starts hidden, so no blank plates show before there are entries.
        line.SetActive(false);
        screen.Rows.push_back(row);
    }
    screen.Status = Label(box, "Status", "", 36, Vec2(1200.0f, 60.0f), Vec2(0.0f, 0.0f));
    screen.PageText = Label(box, "Page", "", 32, Vec2(200.0f, 50.0f), Vec2(0.0f, -420.0f), look::kDim);
    screen.PreviousButton =
        &TextButton(box, "Previous", T("BoardPrevious"), Vec2(260.0f, 80.0f), Vec2(-280.0f, -420.0f));
    screen.NextButton = &TextButton(box, "Next", T("BoardNext"), Vec2(260.0f, 80.0f), Vec2(280.0f, -420.0f));
    screen.BackButton =
        &TextButton(box, "Back", T("Back"), Vec2(240.0f, 80.0f), Vec2(-560.0f, -420.0f), look::kBackButton);
    screen.Bind();
    root.SetActive(false);
    return screen;
}

// Builds the hidden end screen and links it to the rank handler and perk chooser inside parts,
// which are kept by address, so parts must outlive the controller. It doesn't call the
// controller's Bind: the caller does that once the other menus are linked.
GameEndController& BuildGameEndScreen(engine::Scene& scene, engine::Widget& parent,
                                      const ProgressLinks& links, ProgressParts& parts, UiBurst* bursts) {
    engine::SceneObject& object = scene.CreateObject("GameEndController");
    GameEndController& end = object.AddComponent<GameEndController>();
    end.GameCore = links.GameCore;
    end.GuiHandler = links.GuiHandler;
    end.Input = links.Input;
    end.Events = links.Events;
    end.ASource = links.TransferSound;
    end.LevelUpSound = links.LevelUpSound;
    engine::Image& root = parent.AddChild<engine::Image>("GameEnd");
    root.Stretch();
    root.Tint = engine::Color(0.03f, 0.05f, 0.07f, 0.8f);
    root.RaycastTarget = true;
    end.Root = &root;

    // Both headings lie in the same place with fixed texts, so only their roots are kept for
    // switching between them. Showing both would print one over the other.
    end.GameOverText =
        Label(root, "GameOverText", T("GameOver"), 90, Vec2(1400.0f, 120.0f), Vec2(0.0f, 430.0f)).Root;
    end.LevelCompleteText = Label(root, "LevelCompleteText", T("LevelComplete"), 90, Vec2(1400.0f, 120.0f),
                                  Vec2(0.0f, 430.0f), look::kGold)
                                .Root;
    end.ScoreText = Label(root, "Score", "", 50, Vec2(900.0f, 70.0f), Vec2(0.0f, 325.0f));
    end.HighScoreText = Label(root, "HighScore", "", 36, Vec2(900.0f, 56.0f), Vec2(0.0f, 265.0f), look::kDim);

    BuildRanks(parts.RankHandler, root, Vec2(0.0f, 120.0f));
    end.RankHandler = &parts.RankHandler;

    // The frame is 16 wider than the bar, which leaves a margin of 8 at either end: 8 + 640 + 8 =
    // 656.
    engine::Image& frame = Panel(root, "XpBar", Vec2(656.0f, 44.0f), Vec2(0.0f, -60.0f), look::kScreen);
    engine::Image& bar = frame.AddChild<engine::Image>("Bar");
    bar.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    // With anchor and pivot on the left edge, a change of width moves only the right end of the
    // bar.
    bar.Pivot = Vec2(0.0f, 0.5f);
    bar.Size = Vec2(640.0f, 30.0f);
    bar.AnchoredPosition = Vec2(8.0f, 0.0f);
    bar.Tint = engine::Color(0.3f, 0.75f, 1.0f, 1.0f);
    // The spark starts at the bar's left end: the frame's left edge is at -328 from its centre,
    // and the margin of 8 brings that to -320.
    engine::Image& spark =
        Panel(frame, "Spark", Vec2(20.0f, 44.0f), Vec2(-320.0f, 0.0f), engine::Color::White());
    spark.SetActive(false);
    // An empty widget that draws nothing itself; it only marks a spot above the bar.
    engine::Widget& burstAt = frame.AddChild<engine::Widget>("LevelUpBurst");
    burstAt.Size = Vec2(10.0f, 10.0f);
    burstAt.AnchoredPosition = Vec2(0.0f, GameEndController::kBurstAboveBar);
    end.XpBarRoot = &frame;
    end.XpBar.Bar = &bar;
    end.XpBar.Spark = &spark;
    // Must equal the full width given to the bar above, or the two would disagree on what a full
    // bar is.
    end.XpBar.Width = 640.0f;
    end.AllMaxed =
        Label(root, "AllMaxed", T("AllMaxed"), 40, Vec2(1000.0f, 60.0f), Vec2(0.0f, -60.0f), look::kGold)
            .Root;

    BuildPerkChooser(parts.PlayerUpgrader, root, links, bursts);
    if (bursts != nullptr)
        end.BuyExplosion = [bursts](engine::Widget& at) { bursts->Play(at); };
    // The link runs both ways: the chooser knows the end screen and the end screen knows the
    // chooser.
    parts.PlayerUpgrader.GameEndController = &end;
    end.PlayerUpgrader = &parts.PlayerUpgrader;

    const float y = -330.0f;
    end.BackButton =
        &TextButton(root, "Back", T("Menu"), Vec2(280.0f, 100.0f), Vec2(-680.0f, y), look::kBackButton);
    end.AircraftButton =
        &TextButton(root, "Aircraft", T("AircraftButton"), Vec2(280.0f, 100.0f), Vec2(-360.0f, y));
    // Replay and Play have the same size and place, so just one of them can be usable at a time.
    end.ReplayButton =
        &TextButton(root, "Replay", T("Replay"), Vec2(320.0f, 110.0f), Vec2(0.0f, y), look::kButton, 42);
    end.PlayButton =
        &TextButton(root, "Play", T("Play"), Vec2(320.0f, 110.0f), Vec2(0.0f, y), look::kButton, 42);
    end.UpgradeButton =
        &TextButton(root, "Upgrade", T("UpgradeButton"), Vec2(280.0f, 100.0f), Vec2(360.0f, y));
    end.PilotButton =
        &TextButton(root, "PilotPerks", T("PilotPerksButton"), Vec2(280.0f, 100.0f), Vec2(680.0f, y));
    // Covers exactly the rectangle of the perks button. It is a plain panel with a dimmed label,
    // so it has no click handler of its own.
    engine::Image& pilotOff =
        Panel(root, "PilotPerksDisabled", Vec2(280.0f, 100.0f), Vec2(680.0f, y), look::kPanel);
    Label(pilotOff, "Label", T("PilotPerksLocked"), 26, Vec2(270.0f, 96.0f), Vec2(0.0f, 0.0f), look::kDim);
    end.PilotButtonDisabled = &pilotOff;
    end.LeaderBoardButton =
        &TextButton(root, "Leaderboards", T("LeaderboardsButton"), Vec2(320.0f, 80.0f), Vec2(760.0f, 450.0f));
    // Saves the last flight's replay; the game scene links what it does (SaveReplayButton).
    TextButton(root, "SaveReplay", T("SaveReplay"), Vec2(320.0f, 80.0f), Vec2(-760.0f, 450.0f));

    // This component shares the controller's object. Its button is set before Bind, which
    // therefore finds it in place.
    UpgradeButton& hop = object.AddComponent<UpgradeButton>();
    hop.Button = end.UpgradeButton;
    hop.Bind();
    end.UpgradeButtonController = &hop;
    root.SetActive(false);
    return end;
}

// Creates every progression screen and ties them together. The order matters: shared parts and
// bursts come first because the builders take them, the upgrade menu comes before the perks that
// point to it, and the end screen is bound last.
ProgressScreens BuildProgressScreens(engine::Scene& scene, engine::Widget& parent,
                                     const ProgressLinks& given) {
    ProgressScreens made;
    // A copy, so that filling in a missing confirmation box doesn't change the caller's links.
    // Every builder below then gets the same box.
    ProgressLinks links = given;
    if (links.Confirm == nullptr)
        links.Confirm = &BuildPurchaseConfirm(scene, parent, links);
    made.Confirm = links.Confirm;
    engine::SceneObject& object = scene.CreateObject("ProgressScreens");
    made.Parts = &object.AddComponent<ProgressParts>();
    made.Bursts = &object.AddComponent<UiBurst>();

    made.Upgrades = &BuildUpgradeMenu(scene, parent, links, made.Bursts);
    made.Perks = &BuildPilotPerks(scene, parent, links, made.Bursts);
    made.Perks->UpgradeMenu = made.Upgrades;
    // The upgrade panels on the perks page each hold their own pointer to the upgrade menu, so
    // setting it on the page alone would not reach them.
    for (UpgradePanel* panel : {&made.Perks->UpgradeMiniRocketsPanel, &made.Perks->UpgradeClusterBombsPanel,
                                &made.Perks->UpgradeRepairKitPanel})
        panel->UpgradeMenu = made.Upgrades;
    made.AircraftPages = BuildAircraftPages(scene, parent, links, *made.Parts);
    made.GameEnd = &BuildGameEndScreen(scene, parent, links, *made.Parts, made.Bursts);
    made.Leaderboards = &BuildLeaderboardScreen(scene, parent, links);
    made.UpgradeHop = made.GameEnd->UpgradeButtonController;

    // Sparks draw over every screen.
    engine::Widget& sparks = Layer(parent, "ProgressBursts");
    sparks.Order = 30;
    // The screens above were given the burst component and not this layer, so setting the layer
    // after they are built still reaches them all.
    made.Bursts->Layer = &sparks;

    GameEndController& end = *made.GameEnd;
    end.UpgradeMenu = made.Upgrades;
    end.PilotPerks = made.Perks;
    end.Leaderboards = made.Leaderboards;
    // Closing the leaderboards hands the selection back to the end screen. The name end is a
    // reference, so the capture refers to the controller itself and stays valid after this
    // function returns.
    made.Leaderboards->OnClosed = [&end] { end.SetSelectedButton(); };
    // Runs only now, with the upgrade, perks and leaderboard links in place.
    end.Bind();
    return made;
}

// Hands the core to screens that already exist, replacing whatever core their links carried.
// Screens that were not built are skipped, and a second call simply overwrites the pointers.
void LinkProgressScreens(const ProgressScreens& screens, GameCore& core) {
    if (screens.GameEnd != nullptr)
        screens.GameEnd->GameCore = &core;
    if (screens.Parts != nullptr)
        screens.Parts->PlayerUpgrader.GameCore = &core;
    if (UpgradeMenu* menu = screens.Upgrades) {
        menu->GameCore = &core;
        // Each panel keeps its own core pointer, so the menu's pointer alone is not enough. A new
        // kind of panel has to be added here too.
        for (UpgradePanel* panel : menu->Panels()) panel->GameCore = &core;
    }
    if (PilotPerks* perks = screens.Perks) {
        perks->GameCore = &core;
        for (UpgradePanel* panel : {&perks->UpgradeMiniRocketsPanel, &perks->UpgradeClusterBombsPanel,
                                    &perks->UpgradeRepairKitPanel})
            panel->GameCore = &core;
        perks->UnlockMiniRocketsPanel.GameCore = &core;
        perks->UnlockClusterBombsPanel.GameCore = &core;
    }
    for (AircraftMenu* page : screens.AircraftPages) page->GameCore = &core;
}

// Gives the GUI handler its pointers to the screens, and passes the handler's rating popup to the
// end screen.
void ConnectProgressScreens(const ProgressScreens& screens, GuiHandler& gui) {
    // The popup is linked and hidden only when both it and the end screen exist; otherwise it is
    // left as it was.
    if (screens.GameEnd != nullptr && gui.RatingPopup != nullptr) {
        screens.GameEnd->RatingPopup = gui.RatingPopup;
        gui.RatingPopup->Hide();
    }
    // Assigned without a null check, so a screen that was not built clears the handler's earlier
    // pointer.
    gui.GameEndController = screens.GameEnd;
    gui.UpgradeMenu = screens.Upgrades;
    gui.PilotPerks = screens.Perks;
    // Replaces the handler's whole list, so connecting twice adds no duplicates, and the pages
    // keep their order.
    gui.AircraftMenus.assign(screens.AircraftPages.begin(), screens.AircraftPages.end());
}

}  // namespace sortie
