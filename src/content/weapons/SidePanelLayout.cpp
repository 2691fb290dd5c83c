#include "content/weapons/SidePanelLayout.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "content/weapons/SidePanelArt.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/effects/LightController.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/weapons/SideController.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr int kLights = 5;
constexpr float kLightSize = 26.0f;
constexpr float kLightStep = 30.0f;
constexpr float kStarIconSize = 60.0f;
const engine::Color kSolidBack{0.13f, 0.16f, 0.2f, 1.0f};

// Where each group sits: the anchor of the whole group and the centres of the four buttons,
// relative to it, with the button size.
struct Placement {
    Vec2 Anchor;
    float ButtonSize;
    Vec2 Bomb, Gun, Special, Next;
    // The lights' row runs this far below (negative: above) each button's centre.
    float LightsBelow;
    // Labels and the arrow, from the top-left corner.
    Vec2 Score, Stars, Arrow;
};

Placement PlacementOf(SidePanelLayout layout) {
    if (layout == SidePanelLayout::Panel) {
        // A 190-unit strip on the left: touches there never steer.
        return {
            Vec2(0.0f, 0.5f),     140.0f, Vec2(95.0f, 330.0f),  Vec2(95.0f, 130.0f),  Vec2(95.0f, -70.0f),
            Vec2(95.0f, -270.0f), 95.0f,  Vec2(300.0f, -50.0f), Vec2(560.0f, -50.0f), Vec2(260.0f, -540.0f)};
    }
    // The bottom-right corner, clear of the left stick.
    return {
        Vec2(1.0f, 0.0f),      160.0f,  Vec2(-120.0f, 130.0f), Vec2(-320.0f, 130.0f), Vec2(-120.0f, 370.0f),
        Vec2(-320.0f, 370.0f), -110.0f, Vec2(160.0f, -50.0f),  Vec2(420.0f, -50.0f),  Vec2(80.0f, -540.0f)};
}

void Place(engine::Widget& w, Vec2 anchor, Vec2 position, Vec2 size) {
    w.SetAnchors(anchor, anchor);
    w.AnchoredPosition = position;
    w.Size = size;
}

engine::Button& AddButton(engine::Widget& root, const char* name, const Placement& p, Vec2 centre,
                          const std::optional<engine::Sprite>& look) {
    auto& b = root.AddChild<engine::Button>(name);
    Place(b, p.Anchor, centre, Vec2(p.ButtonSize, p.ButtonSize));
    b.SpriteRef = look;
    b.RaycastTarget = true;
    b.Navigation = engine::NavigationMode::None;
    return b;
}

std::vector<LightController*> AddLights(engine::Widget& root, const std::string& name, const Placement& p,
                                        Vec2 buttonCentre, const SidePanelArt* art) {
    std::vector<LightController*> lights;
    const float first = buttonCentre.x - kLightStep * static_cast<float>(kLights - 1) / 2.0f;
    for (int i = 0; i < kLights; ++i) {
        auto& light = root.AddChild<LightController>(name + std::to_string(i));
        Place(light, p.Anchor,
              Vec2(first + kLightStep * static_cast<float>(i), buttonCentre.y - p.LightsBelow),
              Vec2(kLightSize, kLightSize));
        if (art != nullptr) {
            if (art->LightUnlit)
                light.Unlit = *art->LightUnlit;
            if (art->LightYellow)
                light.Yellow = *art->LightYellow;
            if (art->LightGreen)
                light.Green = *art->LightGreen;
        }
        if (art == nullptr || !art->LightUnlit)
            light.Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.6f);
        light.SetState(LightController::LightState::Unlit);
        lights.push_back(&light);
    }
    return lights;
}

}  // namespace

SideController& BuildSidePanel(engine::Scene& scene, engine::Widget& parent, SidePanelLayout layout,
                               std::shared_ptr<const SidePanelArt> art) {
    const bool panel = layout == SidePanelLayout::Panel;
    const char* name = panel ? "PanelController" : "OpenController";
    const Placement p = PlacementOf(layout);
    const SidePanelArt* a = art.get();
    const auto look =
        [a](std::optional<engine::Sprite> SidePanelArt::*which) -> std::optional<engine::Sprite> {
        return a != nullptr ? a->*which : std::nullopt;
    };

    auto& root = parent.AddChild<engine::Widget>(name);
    root.Stretch();
    if (panel) {
        auto& back = root.AddChild<engine::Image>("Back");
        back.SetAnchors(Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f));
        back.Pivot = Vec2(0.0f, 0.5f);
        back.Size = Vec2(190.0f, 0.0f);
        // One solid framed strip in the menus' skin, so the world never shows through it.
        if (kit::SkinOf(back) != nullptr) {
            kit::PanelLook(back);
        } else {
            back.SpriteRef = look(&SidePanelArt::PanelBack);
            back.Tint = back.SpriteRef ? engine::Color::White() : kSolidBack;
        }
        back.RaycastTarget = false;
    }

    engine::SceneObject& object = scene.CreateObject(name);
    auto& side = object.AddComponent<SideController>();
    auto& labels = object.AddComponent<SidePanelLabels>();
    side.Root = &root;

    side.BombButton = &AddButton(root, "BombButton", p, p.Bomb, look(&SidePanelArt::Bomb));
    side.BulletButton = &AddButton(root, "BulletButton", p, p.Gun, look(&SidePanelArt::GunReleased));
    side.MgReleased = look(&SidePanelArt::GunReleased);
    side.MgPressed = look(&SidePanelArt::GunPressed);
    side.NextWeaponButton = &AddButton(root, "NextWeaponButton", p, p.Next, look(&SidePanelArt::NextWeapon));
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
        const auto weapon = static_cast<SpecialWeapon>(i);
        const std::string button = std::string(ToString(weapon)) + "Button";
        engine::Button& b =
            AddButton(root, button.c_str(), p, p.Special, a != nullptr ? a->Specials[i] : std::nullopt);
        b.SetActive(weapon == SpecialWeapon::Rocket);
        switch (weapon) {
            case SpecialWeapon::Rocket:
                side.RocketButton = &b;
                break;
            case SpecialWeapon::Napalm:
                side.NapalmButton = &b;
                break;
            case SpecialWeapon::MiniRockets:
                side.MiniRocketsButton = &b;
                break;
            case SpecialWeapon::ClusterBombs:
                side.ClusterBombsButton = &b;
                break;
            case SpecialWeapon::MM30:
                side.MM30Button = &b;
                break;
            case SpecialWeapon::SideWinder:
                side.SideWindersButton = &b;
                break;
            case SpecialWeapon::Cloak:
                side.CloakButton = &b;
                break;
            case SpecialWeapon::ABomb:
                side.ABombButton = &b;
                break;
            case SpecialWeapon::Mine:
                side.MineButton = &b;
                break;
            case SpecialWeapon::GuidedBomb:
                side.GuidedBombButton = &b;
                break;
            case SpecialWeapon::Sraam:
                side.SraamButton = &b;
                break;
            case SpecialWeapon::Amraam:
                side.AmraamButton = &b;
                break;
            default:
                side.MultiNapalmButton = &b;
                break;
        }
    }
    side.BombReloadController.Lights = AddLights(root, "BombLight", p, p.Bomb, a);
    side.MachineGunReloadController.Lights = AddLights(root, "GunLight", p, p.Gun, a);
    side.SpecialReloadController.Lights = AddLights(root, "SpecialLight", p, p.Special, a);

    const Vec2 topLeft(0.0f, 1.0f);
    auto& arrow = root.AddChild<engine::Image>("EnemyArrow");
    Place(arrow, topLeft, p.Arrow, Vec2(96.0f, 64.0f));
    arrow.SpriteRef = look(&SidePanelArt::EnemyArrow);
    if (!arrow.SpriteRef)
        arrow.Tint = engine::Color(0.91f, 0.3f, 0.24f, 1.0f);
    arrow.RaycastTarget = false;
    side.EnemyArrow = &arrow;

    labels.Score = DoubleText::Build(root, "ScoreText", 44, 400, 70);
    Place(*labels.Score.Root, topLeft, p.Score, Vec2(400.0f, 70.0f));
    labels.Score.SetText("0");
    side.ScoreText = &labels.Score;
    // The count starts just right of the star, however many digits it grows to.
    labels.Stars.StarText = DoubleText::Build(root, "StarText", 44, 200, 70);
    Place(*labels.Stars.StarText.Root, topLeft, p.Stars + Vec2(kStarIconSize + 10.0f, 0.0f),
          Vec2(200.0f, 70.0f));
    labels.Stars.StarText.Front->Align = engine::TextAlign::Left;
    labels.Stars.StarText.Back->Align = engine::TextAlign::Left;
    labels.Stars.StarText.Color = engine::Color(1.0f, 0.85f, 0.25f, 1.0f);
    labels.Stars.SetStars(0);
    side.StarDisplayController = &labels.Stars;
    // The skin's star beside the count, where the level's won stars fly to.
    const Vec2 starAt = p.Stars - Vec2(70.0f, 0.0f);
    auto& starIcon = root.AddChild<engine::Image>("StarIcon");
    Place(starIcon, topLeft, starAt, Vec2(kStarIconSize, kStarIconSize));
    kit::StarLook(starIcon);
    starIcon.RaycastTarget = false;
    auto& starTarget = root.AddChild<engine::Widget>("TargetStarPos");
    Place(starTarget, topLeft, starAt, Vec2(kStarIconSize, kStarIconSize));
    side.TargetStarPos = &starTarget;

    // The player's health under the labels: the bar shrinks toward its left end.
    auto& hpRoot = root.AddChild<engine::Image>("HpBar");
    Place(hpRoot, topLeft, p.Score + Vec2(0.0f, -60.0f), Vec2(300.0f, 22.0f));
    hpRoot.Tint = engine::Color(0.12f, 0.13f, 0.15f, 0.7f);
    hpRoot.RaycastTarget = false;
    auto& bar = hpRoot.AddChild<engine::Image>("Bar");
    bar.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    bar.Pivot = Vec2(0.0f, 0.5f);
    bar.AnchoredPosition = Vec2(3.0f, 0.0f);
    bar.Size = Vec2(294.0f, 16.0f);
    bar.Tint = engine::Color(0.3f, 0.8f, 0.35f, 1.0f);
    bar.RaycastTarget = false;
    auto& hp = scene.CreateObject(std::string(name) + "HpBar", &object).AddComponent<HpBar>();
    hp.Bar = &bar;
    hp.Root = &hpRoot;
    side.HpBar = &hp;
    return side;
}

void ConnectSidePanels(GuiHandler& gui, GameCore& core, SideController& open, SideController& panel) {
    for (SideController* side : {&open, &panel}) {
        side->GameCore = &core;
        side->Show(false);
    }
    gui.OpenController = &open;
    gui.PanelController = &panel;
    gui.ActiveSideController = &panel;
    core.ActiveSideController = &panel;
}

std::vector<const engine::Widget*> SidePanelBoxes(const SideController& panel) {
    std::vector<const engine::Widget*> boxes;
    for (const engine::Button* b : {panel.BombButton, panel.BulletButton, panel.NextWeaponButton})
        boxes.push_back(b);
    // One special button shows at a time, each in the same place.
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i)
        boxes.push_back(panel.SpecialButton(static_cast<SpecialWeapon>(i)));
    return boxes;
}

}  // namespace sortie
