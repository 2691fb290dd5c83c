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
constexpr float kStarIconSize = 56.0f;
const engine::Color kSolidBack{0.13f, 0.16f, 0.2f, 1.0f};
// Under the keyboard or a pad the buttons are for the mouse, not a thumb: smaller, so more of the
// world ahead shows.
constexpr float kCompactScale = 0.75f;
// The open layout's buttons let the world show through a little.
constexpr float kOpenButtonsAlpha = 0.85f;

// Where each group sits: the anchor of the button group and the centres of the four buttons,
// relative to it, with the button size and the lights' size and spacing.
struct Placement {
    Vec2 Anchor;
    float ButtonSize;
    Vec2 Bomb;
    Vec2 Gun;
    Vec2 Special;
    Vec2 Next;
    // The lights' row runs this far below (negative: above) each button's centre.
    float LightsBelow;
    float LightSize;
    float LightStep;
    // The left end of the status rows (score, stars, health) along the top.
    float StatusLeft;
    // The enemy arrow: its anchor and its centre from there.
    Vec2 ArrowAnchor;
    Vec2 Arrow;
};

Placement PlacementOf(SidePanelLayout layout) {
    if (layout == SidePanelLayout::Panel) {
        // A 190-unit strip on the left: touches there never steer. The arrow tops it.
        return {.Anchor = Vec2(0.0f, 0.5f),
                .ButtonSize = 140.0f,
                .Bomb = Vec2(95.0f, 330.0f),
                .Gun = Vec2(95.0f, 130.0f),
                .Special = Vec2(95.0f, -70.0f),
                .Next = Vec2(95.0f, -270.0f),
                .LightsBelow = 95.0f,
                .LightSize = 26.0f,
                .LightStep = 30.0f,
                .StatusLeft = 210.0f,
                .ArrowAnchor = Vec2(0.0f, 1.0f),
                .Arrow = Vec2(95.0f, -70.0f)};
    }
    // One row low in the bottom-right corner, clear of the left stick and of most of the ground
    // ahead; the arrow at the middle of the left edge, behind the aircraft.
    return {.Anchor = Vec2(1.0f, 0.0f),
            .ButtonSize = 120.0f,
            .Bomb = Vec2(-75.0f, 80.0f),
            .Gun = Vec2(-210.0f, 80.0f),
            .Special = Vec2(-345.0f, 80.0f),
            .Next = Vec2(-480.0f, 80.0f),
            .LightsBelow = -80.0f,
            .LightSize = 20.0f,
            .LightStep = 24.0f,
            .StatusLeft = 30.0f,
            .ArrowAnchor = Vec2(0.0f, 0.5f),
            .Arrow = Vec2(80.0f, 0.0f)};
}

void Place(engine::Widget& w, Vec2 anchor, Vec2 position, Vec2 size) {
    // Equal anchors pin the widget to one point, so Size is its real size and does not grow with
    // the parent.
    w.SetAnchors(anchor, anchor);
    w.AnchoredPosition = position;
    w.Size = size;
}

engine::Button& AddButton(engine::Widget& root, const char* name, const Placement& p, Vec2 centre,
                          const std::optional<engine::Sprite>& look) {
    auto& b = root.AddChild<engine::Button>(name);
    Place(b, p.Anchor, centre, Vec2(p.ButtonSize, p.ButtonSize));
    // An empty look leaves the button without a picture, but it is still placed and still takes
    // touches.
    b.SpriteRef = look;
    b.RaycastTarget = true;
    b.Navigation = engine::NavigationMode::None;
    return b;
}

std::vector<LightController*> AddLights(engine::Widget& root, const std::string& name, const Placement& p,
                                        Vec2 buttonCentre, const SidePanelArt* art) {
    std::vector<LightController*> lights;
    const float first = buttonCentre.x - p.LightStep * static_cast<float>(kLights - 1) / 2.0f;
    for (int i = 0; i < kLights; ++i) {
        auto& light = root.AddChild<LightController>(name + std::to_string(i));
        Place(light, p.Anchor,
              Vec2(first + p.LightStep * static_cast<float>(i), buttonCentre.y - p.LightsBelow),
              Vec2(p.LightSize, p.LightSize));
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

    // The buttons and their lights as one group, so a compact layout shrinks them toward their
    // corner together.
    auto& buttons = root.AddChild<engine::Widget>("Buttons");
    buttons.Stretch();
    buttons.Pivot = p.Anchor;
    if (!panel)
        buttons.Alpha = kOpenButtonsAlpha;

    side.BombButton = &AddButton(buttons, "BombButton", p, p.Bomb, look(&SidePanelArt::Bomb));
    side.BulletButton = &AddButton(buttons, "BulletButton", p, p.Gun, look(&SidePanelArt::GunReleased));
    side.MgReleased = look(&SidePanelArt::GunReleased);
    side.MgPressed = look(&SidePanelArt::GunPressed);
    side.NextWeaponButton =
        &AddButton(buttons, "NextWeaponButton", p, p.Next, look(&SidePanelArt::NextWeapon));
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
        const auto weapon = static_cast<SpecialWeapon>(i);
        const std::string button = std::string(ToString(weapon)) + "Button";
        engine::Button& b =
            AddButton(buttons, button.c_str(), p, p.Special, a != nullptr ? a->Specials[i] : std::nullopt);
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
    side.BombReloadController.Lights = AddLights(buttons, "BombLight", p, p.Bomb, a);
    side.MachineGunReloadController.Lights = AddLights(buttons, "GunLight", p, p.Gun, a);
    side.SpecialReloadController.Lights = AddLights(buttons, "SpecialLight", p, p.Special, a);

    auto& arrow = root.AddChild<engine::Image>("EnemyArrow");
    Place(arrow, p.ArrowAnchor, p.Arrow, Vec2(96.0f, 64.0f));
    arrow.SpriteRef = look(&SidePanelArt::EnemyArrow);
    if (!arrow.SpriteRef)
        arrow.Tint = engine::Color(0.91f, 0.3f, 0.24f, 1.0f);
    arrow.RaycastTarget = false;
    side.EnemyArrow = &arrow;

    // The status rows along the top, left of the aircraft's column: the score and the star count,
    // then the player's health with its icon.
    const Vec2 topLeft(0.0f, 1.0f);
    const float left = p.StatusLeft;
    const auto leftAligned = [](DoubleText& text) {
        text.Front->Align = engine::TextAlign::Left;
        text.Back->Align = engine::TextAlign::Left;
    };
    constexpr float kRowOne = -50.0f;
    labels.Score = DoubleText::Build(root, "ScoreText", 44, 260, 70);
    Place(*labels.Score.Root, topLeft, Vec2(left + 130.0f, kRowOne), Vec2(260.0f, 70.0f));
    leftAligned(labels.Score);
    labels.Score.SetText("0");
    side.ScoreText = &labels.Score;
    // The skin's star, where the level's won stars fly to, and the count just right of it,
    // however many digits it grows to.
    const Vec2 starAt(left + 280.0f + kStarIconSize / 2.0f, kRowOne);
    auto& starIcon = root.AddChild<engine::Image>("StarIcon");
    Place(starIcon, topLeft, starAt, Vec2(kStarIconSize, kStarIconSize));
    kit::StarLook(starIcon);
    starIcon.RaycastTarget = false;
    auto& starTarget = root.AddChild<engine::Widget>("TargetStarPos");
    Place(starTarget, topLeft, starAt, Vec2(kStarIconSize, kStarIconSize));
    side.TargetStarPos = &starTarget;
    labels.Stars.StarText = DoubleText::Build(root, "StarText", 44, 200, 70);
    Place(*labels.Stars.StarText.Root, topLeft, starAt + Vec2(kStarIconSize / 2.0f + 10.0f + 100.0f, 0.0f),
          Vec2(200.0f, 70.0f));
    leftAligned(labels.Stars.StarText);
    labels.Stars.StarText.Color = engine::Color(1.0f, 0.85f, 0.25f, 1.0f);
    labels.Stars.SetStars(0);
    side.StarDisplayController = &labels.Stars;

    // The player's health: a heart, then the bar that shrinks toward its left end.
    constexpr float kRowTwo = -112.0f;
    auto& heart = root.AddChild<engine::Image>("HealthIcon");
    Place(heart, topLeft, Vec2(left + 17.0f, kRowTwo), Vec2(34.0f, 30.0f));
    heart.SpriteRef = look(&SidePanelArt::HealthIcon);
    heart.Tint = heart.SpriteRef ? engine::Color::White() : engine::Color(0.91f, 0.3f, 0.24f, 1.0f);
    heart.RaycastTarget = false;
    auto& hpRoot = root.AddChild<engine::Image>("HpBar");
    Place(hpRoot, topLeft, Vec2(left + 44.0f + 150.0f, kRowTwo), Vec2(300.0f, 22.0f));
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

bool WantsCompactButtons(ControlMethod method) {
    return method == ControlMethod::Keyboard || method == ControlMethod::GamePad;
}

void SetCompactButtons(SideController& panel, bool compact) {
    if (engine::Widget* buttons = panel.Root->FindChild("Buttons")) {
        const float scale = compact ? kCompactScale : 1.0f;
        buttons->Scale = Vec2(scale, scale);
    }
}

void ConnectSidePanels(GuiHandler& gui, GameCore& core, SideController& open, SideController& panel) {
    for (SideController* side : {&open, &panel}) {
        side->GameCore = &core;
        side->Show(false);
    }
    gui.FitSidePanel = [](SideController& shown, ControlMethod method) {
        SetCompactButtons(shown, WantsCompactButtons(method));
    };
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
