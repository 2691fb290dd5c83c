// Layouts of the upgrade menu, the pilot perks panel and the aircraft pages.

#include <cstdio>
#include <optional>
#include <string>

#include "content/aircraft/PlayerTemplate.h"
#include "content/screens/progress/AircraftMenu.h"
#include "content/screens/progress/PilotPerks.h"
#include "content/screens/progress/ProgressLayout.h"
#include "content/screens/progress/ProgressScreens.h"
#include "content/screens/progress/UiBurst.h"
#include "content/screens/progress/UpgradeMenu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/AircraftCatalogue.h"
#include "game/progression/AircraftShop.h"
#include "game/progression/UpgradeShop.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;
namespace look = progress_look;

std::string T(const char* key) {
    return Localizer::GetString(key);
}

// Without a burst layer the effect stays empty. Otherwise it keeps the bare pointer, so the
// UiBurst must outlive every panel that received the effect.
BurstEffect BurstOn(UiBurst* bursts) {
    if (bursts == nullptr)
        return {};
    return [bursts](engine::Widget& at) { bursts->Play(at); };
}

// The root covers its whole parent and takes pointer hits, so clicks beside the panels stop here.
// It is returned active; each builder hides it once its layout is complete.
engine::Image& ScreenRoot(engine::Widget& parent, const char* name) {
    engine::Image& root = parent.AddChild<engine::Image>(name);
    root.Stretch();
    root.Tint = look::kScreen;
    root.RaycastTarget = true;
    return root;
}

// The price on a buy button, after a star.
void PriceLabel(engine::Button& button, BuyButton& price, float width) {
    // TextButton creates a "Label" child even for an empty text. It is looked up without a null
    // check, so the button has to come from TextButton.
    button.FindChild("Label")->SetActive(false);
    // For a width of 200 the star is centred at -64 and ends at -47. The price box is 150 wide
    // around 20, so it starts at -55 and its text has the rest of the button.
    engine::Image& star =
        Panel(button, "Star", Vec2(34.0f, 34.0f), Vec2(-width * 0.5f + 36.0f, 0.0f), look::kGold);
    kit::StarLook(star);
    star.RaycastTarget = false;
    price.PriceText = DoubleText::Build(button, "Price", 36, static_cast<int>(width) - 50, 84);
    price.PriceText.Root->AnchoredPosition = Vec2(20.0f, 0.0f);
}

// A boost button's price, a star and the number on its right end like every other price; the
// name moves left to make room.
void BoostPriceLabel(engine::Button& button, const std::string& name, int price) {
    // For a button 600 wide the name takes -280 to 120, the star 152 to 188 and the price 195 to
    // 285. The star and price hang on the right edge while the name's width absorbs any change, so
    // a button much narrower than this leaves little room for the name.
    const float width = button.Size.x;
    button.FindChild("Label")->SetActive(false);
    Label(button, "Name", name, 32, Vec2(width - 200.0f, button.Size.y), Vec2(-80.0f, 0.0f));
    engine::Image& star =
        Panel(button, "Star", Vec2(36.0f, 36.0f), Vec2(width * 0.5f - 130.0f, 0.0f), look::kGold);
    kit::StarLook(star);
    star.RaycastTarget = false;
    Label(button, "Price", std::to_string(price), 32, Vec2(90.0f, button.Size.y),
          Vec2(width * 0.5f - 60.0f, 0.0f));
}

// A buy panel: name on the left, the ten slots, the buy button with its price on the right.
void BuildUpgradePanel(UpgradePanel& panel, engine::Widget& parent, const std::string& name,
                       const char* titleKey, Vec2 at, const ProgressLinks& links, UiBurst* bursts,
                       float width = 1000.0f) {
    // At the default width of 1000 the name spans -480 to -180, the slots -160 to 240 and the buy
    // button 270 to 470. A wider panel moves the name and the button outwards, but the slots stay
    // where they are; a narrower one soon runs the button into them.
    engine::Image& box = Panel(parent, name, Vec2(width, 120.0f), at);
    Label(box, "Name", T(titleKey), 34, Vec2(300.0f, 60.0f), Vec2(-width * 0.5f + 170.0f, 0.0f));
    panel.ProgressBar = TenSlots(box, Vec2(40.0f, 0.0f), 400.0f);
    // Has the same centre and width as the buy button added next, so the two share one spot and
    // are not meant to be read together.
    Label(box, "Max", T("UpgradeMax"), 34, Vec2(200.0f, 80.0f), Vec2(width * 0.5f - 130.0f, 0.0f),
          look::kGold);
    engine::Button& buy =
        TextButton(box, "Buy", "", Vec2(200.0f, 84.0f), Vec2(width * 0.5f - 130.0f, 0.0f), look::kBuy);
    panel.Button = &buy;
    PriceLabel(buy, panel.BuyButton, 200.0f);
    panel.Name = name;
    panel.TitleKey = titleKey;
    // The pointer is copied here, so the confirm dialog must already be in the links when the
    // panels are built; setting it there later does not reach them.
    panel.Confirm = links.Confirm;
    panel.BuySound = links.BuySound;
    panel.BuyExplosion = BurstOn(bursts);
}

}  // namespace

UpgradeMenu& BuildUpgradeMenu(engine::Scene& scene, engine::Widget& parent, const ProgressLinks& links,
                              UiBurst* bursts) {
    UpgradeMenu& menu = scene.CreateObject("UpgradeMenu").AddComponent<UpgradeMenu>();
    menu.GameCore = links.GameCore;
    menu.GuiHandler = links.GuiHandler;
    menu.Input = links.Input;
    menu.Events = links.Events;
    menu.DescribeReward = links.DescribeReward;
    menu.Confirm = links.Confirm;
    engine::Image& root = ScreenRoot(parent, "UpgradeMenu");
    menu.Root = &root;
    Label(root, "Title", T("UpgradesTitle"), kit::kTitleSize, Vec2(1000.0f, 90.0f), Vec2(0.0f, 470.0f));
    menu.AircraftName =
        Label(root, "Aircraft", "", 36, Vec2(600.0f, 56.0f), Vec2(-380.0f, 400.0f), look::kGold);
    menu.StarDisplayController.StarText = StarCounter(root, Vec2(780.0f, 470.0f));

    // Each row points at the menu's own panel, so the loop fills the members in place. The name
    // becomes the widget's name and the key selects the title text.
    const struct {
        UpgradePanel* Panel;
        const char* Name;
        const char* Key;
    } panels[] = {{&menu.UpgradeBombDamagePanel, "BombDamageLevel", "UpgradeBombDamage"},
                  {&menu.UpgradeMgDamagePanel, "MgDamageLevel", "UpgradeMgDamage"},
                  {&menu.UpgradeRocketDamagePanel, "RocketDamageLevel", "UpgradeRocketDamage"},
                  {&menu.UpgradeShieldPanel, "ShieldLevel", "UpgradeShield"},
                  {&menu.UpgradeMagnetPanel, "MagnetLevel", "UpgradeMagnet"}};
    float y = 320.0f;
    // Five rows at 320, 180, 40, -100 and -240; panels 120 high leave 20 units between them.
    for (const auto& p : panels) {
        BuildUpgradePanel(*p.Panel, root, p.Name, p.Key, Vec2(-380.0f, y), links, bursts);
        y -= 140.0f;
    }

    Label(root, "BoostsTitle", T("BoostsTitle"), 40, Vec2(600.0f, 60.0f), Vec2(600.0f, 380.0f), look::kGold);
    // The first column is the address of the menu's button pointer, through which the loop stores
    // each button it creates.
    const struct {
        engine::Button** Button;
        Boost Kind;
        const char* Key;
    } boosts[] = {{&menu.NextFlightMgButton, Boost::Mg, "BoostMg"},
                  {&menu.NextFlightBombButton, Boost::Bomb, "BoostBomb"},
                  {&menu.NextFlightRocketButton, Boost::Rocket, "BoostRocket"},
                  {&menu.NextFlightShieldButton, Boost::Shield, "BoostShield"},
                  {&menu.NextFlightBigShieldButton, Boost::BigShield, "BoostBigShield"}};
    y = 290.0f;
    // The rows run from 290 down to -174 in steps of 116, leaving 20 units between buttons 96
    // high. The last one ends at -222, above the video button, which begins at -310; a sixth boost
    // would reach -338 and overlap it.
    for (const auto& b : boosts) {
        engine::Button& button =
            TextButton(root, b.Key, "", Vec2(600.0f, 96.0f), Vec2(600.0f, y), look::kBuy, 32);
        // The price comes from the shop's own rule, so label and rule agree when the menu is
        // built. It is written as plain text, so a price that changed later would need the label
        // set again.
        BoostPriceLabel(button, T(b.Key), UpgradeShop::BoostPrice(b.Kind));
        *b.Button = &button;
        y -= 116.0f;
    }

    engine::Button& video = TextButton(root, "RewardedVideo", T("WatchVideo"), Vec2(600.0f, 100.0f),
                                       Vec2(600.0f, -360.0f), look::kButton, 32);
    menu.WatchMovieButton = &video;
    menu.RewardedVideo.Root = &video;
    menu.RewardedVideo._buttonImage = &video;
    // Read after TextButton has applied its look, so enabling the button again gives back the
    // colour it really had and not the default white.
    menu.RewardedVideo.EnabledTint = video.Tint;
    // A child of the button, so it disappears with the button's tree. At -70 it lies just below
    // the button's lower edge at -50.
    DoubleText wait = Label(video, "Countdown", "", 26, Vec2(600.0f, 40.0f), Vec2(0.0f, -70.0f));
    menu.RewardedVideo._countdownText = wait.Root;

    menu.BackButton =
        &TextButton(root, "Back", T("Back"), Vec2(300.0f, 96.0f), Vec2(-740.0f, -450.0f), look::kBackButton);

    // Builds one message box over the menu and stores its Ok button through the pointer. Modal and
    // the raised order put it in front of the panels and buttons built before it.
    const auto dialog = [&](const char* name, const char* key, engine::Button** ok) {
        engine::Image& box = Panel(root, name, Vec2(900.0f, 420.0f), Vec2(0.0f, 0.0f));
        box.RaycastTarget = true;
        box.Modal = true;
        box.Order = 10;
        Label(box, "Text", T(key), 40, Vec2(860.0f, 200.0f), Vec2(0.0f, 60.0f));
        *ok = &TextButton(box, "Ok", T("Ok"), Vec2(260.0f, 90.0f), Vec2(0.0f, -130.0f));
        return &box;
    };
    menu.AdSucceededDialog = dialog("AdSucceededDialog", "AdSucceeded", &menu.AdSucceedOkButton);
    menu.AdFailedDialog = dialog("AdFailedDialog", "AdFailed", &menu.AdFailedOkButton);
    // Comes after the last button and dialog pointer is stored, so binding finds the complete
    // menu.
    menu.Bind();
    root.SetActive(false);
    return menu;
}

PilotPerks& BuildPilotPerks(engine::Scene& scene, engine::Widget& parent, const ProgressLinks& links,
                            UiBurst* bursts) {
    PilotPerks& perks = scene.CreateObject("PilotPerks").AddComponent<PilotPerks>();
    perks.GameCore = links.GameCore;
    perks.GuiHandler = links.GuiHandler;
    perks.Input = links.Input;
    perks.Events = links.Events;
    engine::Image& root = ScreenRoot(parent, "PilotPerks");
    perks.Root = &root;
    Label(root, "Title", T("PilotPerksTitle"), kit::kTitleSize, Vec2(1000.0f, 90.0f), Vec2(0.0f, 470.0f));
    perks.StarDisplayController.StarText = StarCounter(root, Vec2(780.0f, 470.0f));

    // Builds one row of the screen. A perk that must be unlocked first gets two panels at the same
    // height, of which one stands in for the other; a perk without that step passes null for both
    // the container and the unlock panel.
    const auto extra = [&](const char* key, const char* levelName, const char* unlockName, float y,
                           UpgradePanel& upgrade, engine::Widget** container, UnlockPanel* unlock) {
        // The holder carries the row's position and the panel sits at its centre, so the whole
        // upgrade row can be shown or hidden through this one widget.
        engine::Widget& holder = root.AddChild<engine::Widget>(std::string(levelName) + "Container");
        holder.Size = Vec2(1200.0f, 140.0f);
        holder.AnchoredPosition = Vec2(0.0f, y);
        BuildUpgradePanel(upgrade, holder, levelName, key, Vec2(0.0f, 0.0f), links, bursts, 1200.0f);
        if (container != nullptr)
            *container = &holder;
        // The repair kit's row ends here, so its unlock name is never read.
        if (unlock == nullptr)
            return;
        // As wide and high as the upgrade panel it alternates with, so the row does not jump on a
        // swap. The name spans -580 to -180, the hint -150 to 270 and the button 330 to 570.
        engine::Image& box = Panel(root, unlockName, Vec2(1200.0f, 120.0f), Vec2(0.0f, y));
        Label(box, "Name", T(key), 34, Vec2(400.0f, 60.0f), Vec2(-380.0f, 0.0f));
        Label(box, "Hint", T("UnlockHint"), 28, Vec2(420.0f, 60.0f), Vec2(60.0f, 0.0f), look::kDim);
        engine::Button& buy = TextButton(box, "Buy", "", Vec2(240.0f, 84.0f), Vec2(450.0f, 0.0f), look::kBuy);
        unlock->Root = &box;
        unlock->BuyButton = &buy;
        PriceLabel(buy, unlock->BuyButtonText, 240.0f);
        unlock->Name = unlockName;
        unlock->TitleKey = key;
        unlock->Confirm = links.Confirm;
        unlock->BuySound = links.BuySound;
        unlock->BuyExplosion = BurstOn(bursts);
    };
    extra("ExtraMiniRockets", "MiniRocketsLevel", "MiniRocketsUnlock", 220.0f, perks.UpgradeMiniRocketsPanel,
          &perks.MiniRocketsContainer, &perks.UnlockMiniRocketsPanel);
    extra("ExtraClusterBombs", "ClusterBombsLevel", "ClusterBombsUnlock", 40.0f,
          perks.UpgradeClusterBombsPanel, &perks.ClusterBombsContainer, &perks.UnlockClusterBombsPanel);
    extra("ExtraRepairKit", "RepairKitLevel", "", -140.0f, perks.UpgradeRepairKitPanel, nullptr, nullptr);
    perks.BackButton =
        &TextButton(root, "Back", T("Back"), Vec2(300.0f, 96.0f), Vec2(-740.0f, -450.0f), look::kBackButton);
    // Runs once all three rows and the back button are in place, while the screen is still active;
    // only then is it hidden.
    perks.Bind();
    root.SetActive(false);
    return perks;
}

std::vector<AircraftMenu*> BuildAircraftPages(engine::Scene& scene, engine::Widget& parent,
                                              const ProgressLinks& links, ProgressParts& parts) {
    // The pages are made in two passes: the first lays out each page by itself, the second links
    // them, since a page's next neighbour does not exist while it is being built.
    std::vector<AircraftMenu*> pages;
    for (int page = 0; page < AircraftShop::kPages; ++page) {
        AircraftMenu& menu =
            scene.CreateObject("AircraftMenu" + std::to_string(page + 1)).AddComponent<AircraftMenu>();
        menu.GameCore = links.GameCore;
        menu.GuiHandler = links.GuiHandler;
        menu.Input = links.Input;
        menu.Events = links.Events;
        menu.Confirm = links.Confirm;
        engine::Image& root = ScreenRoot(parent, ("AircraftMenu" + std::to_string(page + 1)).c_str());
        menu.Root = &root;
        Label(root, "Title", T("AircraftTitle"), kit::kTitleSize, Vec2(1000.0f, 90.0f), Vec2(0.0f, 470.0f));
        // The star controllers live in the parts object and the page only points at its own, so
        // the parts must outlive the pages and hold at least one controller per page.
        parts.PageStars[static_cast<size_t>(page)].StarText = StarCounter(root, Vec2(780.0f, 470.0f));
        menu.StarController = &parts.PageStars[static_cast<size_t>(page)];
        for (int slot = 0; slot < AircraftShop::kPerPage; ++slot) {
            // Offers are numbered straight through the pages: with four per page, slot 2 of page 1
            // (both counted from 0) is offer 6. The table therefore needs an entry for every slot
            // of every page.
            const AircraftOffer& offer =
                AircraftShop::kOffers[static_cast<size_t>(page * AircraftShop::kPerPage + slot)];
            // The type's name serves as widget name, as the title on the card, as the option's tag
            // and as the ending of the "Special" text key. Renaming a type therefore also needs a
            // matching text key.
            const char* tag = ToString(offer.Type);
            // Four cards stand at -630, -210, 210 and 630; at 380 wide they leave gaps of 40.
            const float x = -630.0f + 420.0f * static_cast<float>(slot);
            // The kPanel tint makes TextButton give it the card look instead of the button look,
            // and the whole card is the click target.
            engine::Button& card =
                TextButton(root, tag, "", Vec2(380.0f, 560.0f), Vec2(x, 20.0f), look::kPanel);
            card.FindChild("Label")->SetActive(false);
            Label(card, "Name", tag, 54, Vec2(360.0f, 80.0f), Vec2(0.0f, 215.0f), look::kGold);
            const size_t index = static_cast<size_t>(offer.Type);
            // The type's number is the index into the pictures. The range is checked before the
            // entry is read, so a list shorter than the enum just leaves the card without a
            // picture.
            if (links.AircraftPictures != nullptr && index < links.AircraftPictures->Models.size() &&
                links.AircraftPictures->Models[index]) {
                engine::Image& picture = card.AddChild<engine::Image>("Picture");
                picture.SpriteRef = links.AircraftPictures->Models[index];
                picture.PreserveAspect = true;
                picture.Size = Vec2(320.0f, 110.0f);
                picture.AnchoredPosition = Vec2(0.0f, 125.0f);
            }
            // An aircraft without catalogue data still gets a card and can be offered; only its
            // three stat lines are left out.
            const std::optional<Aircraft> stats = GetAircraft(offer.Type);
            if (stats) {
                // The stat's name and its value in two columns, so the name alone is the
                // table's text and follows a change of language.
                const auto line = [&](const char* key, float value, float y) {
                    char text[64];
                    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
                    // The name ends at 40, aligned right, and the value starts at 50, aligned
                    // left, so the two meet around a gap of 10 on every line. A value of 1.5 reads
                    // "1.50".
                    DoubleText name = Label(card, key, T(key), 28, Vec2(200.0f, 44.0f), Vec2(-60.0f, y));
                    DoubleText number = Label(card, std::string(key) + "Value", text, 28, Vec2(110.0f, 44.0f),
                                              Vec2(105.0f, y));
                    // The front text and its shadow are separate widgets, so both need the
                    // alignment or the shadow would drift away from the text.
                    for (engine::Text* t : {name.Front, name.Back}) t->Align = engine::TextAlign::Right;
                    for (engine::Text* t : {number.Front, number.Back}) t->Align = engine::TextAlign::Left;
                };
                line("StatSpeed", stats->Speed, 40.0f);
                line("StatTurn", stats->TurnRate, 2.0f);
                line("StatArmour", stats->HpFactor, -36.0f);
            }
            Label(card, "Special", T((std::string("Special") + tag).c_str()), 26, Vec2(340.0f, 50.0f),
                  Vec2(0.0f, -96.0f), look::kDim);
            // The price tag, the "Selected" tag and the "Select" plate all centre at -190, the
            // plate by way of its parent (-172 - 18). They stand for different states of one
            // aircraft, so moving one means moving all three.
            engine::Image& sale =
                Panel(card, "SaleObject", Vec2(240.0f, 76.0f), Vec2(0.0f, -190.0f), look::kGold);
            kit::TagLook(sale, engine::Color(1.0f, 0.86f, 0.3f, 1.0f));
            engine::Image& priceStar =
                Panel(sale, "Star", Vec2(44.0f, 44.0f), Vec2(-70.0f, 2.0f), look::kGold);
            kit::StarLook(priceStar);
            priceStar.RaycastTarget = false;
            Label(sale, "Price", std::to_string(offer.StarCost), 40, Vec2(160.0f, 70.0f), Vec2(24.0f, 2.0f),
                  engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
            engine::Image& selected = Panel(card, "Selected", Vec2(240.0f, 66.0f), Vec2(0.0f, -190.0f),
                                            engine::Color(0.2f, 0.6f, 0.3f, 1.0f));
            kit::TagLook(selected, kit::kButtonGreen);
            Label(selected, "Text", T("AircraftSelected"), 32, Vec2(220.0f, 60.0f), Vec2(0.0f, 0.0f));
            // Owned but not flown next: says so, with a plate that reads as the way to choose it.
            engine::Widget& owned = card.AddChild<engine::Widget>("Owned");
            owned.Size = Vec2(240.0f, 110.0f);
            owned.AnchoredPosition = Vec2(0.0f, -172.0f);
            Label(owned, "Text", T("AircraftOwned"), 26, Vec2(240.0f, 34.0f), Vec2(0.0f, 34.0f), look::kGold);
            // Drawn as a button; the click goes to the card under it.
            engine::Selectable& choose = owned.AddChild<engine::Selectable>("Select");
            choose.Size = Vec2(240.0f, 66.0f);
            choose.AnchoredPosition = Vec2(0.0f, -18.0f);
            kit::ButtonLook(choose, look::kButton);
            choose.RaycastTarget = false;
            // Keeps pad navigation off the plate, so a pad lands on the card, which is the real
            // button.
            choose.Navigation = engine::NavigationMode::None;
            Label(choose, "Text", T("AircraftSelect"), 32, Vec2(220.0f, 60.0f), Vec2(0.0f, 0.0f));
            owned.SetActive(false);
            // The option gathers the card's pointers for the menu and is added in slot order, so
            // an option's index matches its place on the page.
            AircraftOption option;
            option.SelectButton = &card;
            option.SaleObject = &sale;
            option.AircraftTag = tag;
            option.StarCost = offer.StarCost;
            option.AircraftType = offer.Type;
            option.Selected = &selected;
            option.Owned = &owned;
            menu.AircraftButtons.push_back(option);
        }
        menu.BackButton = &TextButton(root, "Back", T("Back"), Vec2(300.0f, 96.0f), Vec2(-740.0f, -450.0f),
                                      look::kBackButton);
        // The last page gets no forward button and its pointer is left unset, so code using
        // ForwardButton has to allow for that.
        if (page + 1 < AircraftShop::kPages)
            menu.ForwardButton = &TextButton(root, "Forward", T("NextPage"), Vec2(300.0f, 96.0f),
                                             Vec2(740.0f, -450.0f), look::kButton);
        Label(root, "Page", std::to_string(page + 1) + " / " + std::to_string(AircraftShop::kPages), 36,
              Vec2(200.0f, 60.0f), Vec2(0.0f, -450.0f), look::kDim);
        root.SetActive(false);
        pages.push_back(&menu);
    }
    // With three pages the first has no previous page, the last has no next one, and the middle
    // one has both.
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->PreviousMenu = i > 0 ? pages[i - 1] : nullptr;
        pages[i]->NextMenu = i + 1 < pages.size() ? pages[i + 1] : nullptr;
        // Both the page list and the refresh callback are captured by copy, because the local list
        // and the caller's links may be gone when a purchase is made. The level selector is
        // refreshed first, then every page is updated, not just the one where the aircraft was
        // bought.
        pages[i]->AfterPurchase = [pages, refresh = links.RefreshLevelSelector] {
            if (refresh)
                refresh();
            for (AircraftMenu* p : pages) p->UpdateVisuals();
        };
        // Binding waits until the neighbours and the purchase callback are set. The pages are
        // already hidden by then, unlike the two menus above, which bind first.
        pages[i]->Bind();
    }
    return pages;
}

}  // namespace sortie
