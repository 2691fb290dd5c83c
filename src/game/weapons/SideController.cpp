/*
 * Connects the strip's widgets to the game core and the ammunition controllers. Most presses
 * arrive through click handlers bound in Start, while the gun button is polled in Update because
 * it fires for as long as it is held. Update then copies the controllers' readiness onto the
 * buttons and advances the reloads. The current special weapon is held both here and in the
 * special controller, and the two must agree.
 */
#include "game/weapons/SideController.h"

#include <functional>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/hud/HpBar.h"
#include "game/hud/StarDisplayController.h"
#include "game/weapons/WeaponClock.h"

namespace sortie {

namespace {

// Writes only on a difference, so calling it every frame leaves an unchanged button alone; a null
// button is skipped.
void SetInteractable(engine::Button* button, bool wanted) {
    if (button != nullptr && button->Interactable != wanted)
        button->Interactable = wanted;
}

void SetShown(engine::Widget* widget, bool wanted) {
    if (widget != nullptr && widget->ActiveSelf() != wanted)
        widget->SetActive(wanted);
}

}  // namespace

void SideController::NeedLinks(LinkCheck& need) const {
    need.For("SideController", Object().Name)
        .Need("Root", Root)
        .Need("StarDisplayController", StarDisplayController)
        .Need("BombButton", BombButton)
        .Need("BulletButton", BulletButton)
        .Need("RocketButton", RocketButton)
        .Need("CloakButton", CloakButton)
        .Need("NapalmButton", NapalmButton)
        .Need("MiniRocketsButton", MiniRocketsButton)
        .Need("ClusterBombsButton", ClusterBombsButton)
        .Need("SideWindersButton", SideWindersButton)
        .Need("MM30Button", MM30Button)
        .Need("NextWeaponButton", NextWeaponButton)
        .Need("ABombButton", ABombButton)
        .Need("MineButton", MineButton)
        .Need("GuidedBombButton", GuidedBombButton)
        .Need("MultiNapalmButton", MultiNapalmButton)
        .Need("SraamButton", SraamButton)
        .Need("AmraamButton", AmraamButton)
        .Need("GameCore", GameCore)
        .Need("EnemyArrow", EnemyArrow)
        .Need("TargetStarPos", TargetStarPos)
        .Need("ScoreText", ScoreText)
        .Need("HpBar", HpBar);
}

SideController::SideController() {
    // The controller keeps this raw address, so it holds only while the panel stays where it was
    // constructed.
    SpecialReloadController.SideController = this;
}

// A weapon without a case gives null, which SetInteractable and SetShown skip, so callers can loop
// over every weapon value.
engine::Button* SideController::SpecialButton(sortie::SpecialWeapon weapon) const {
    switch (weapon) {
        case SpecialWeapon::Rocket:
            return RocketButton;
        case SpecialWeapon::Napalm:
            return NapalmButton;
        case SpecialWeapon::MiniRockets:
            return MiniRocketsButton;
        case SpecialWeapon::ClusterBombs:
            return ClusterBombsButton;
        case SpecialWeapon::MM30:
            return MM30Button;
        case SpecialWeapon::SideWinder:
            return SideWindersButton;
        case SpecialWeapon::Cloak:
            return CloakButton;
        case SpecialWeapon::ABomb:
            return ABombButton;
        case SpecialWeapon::Mine:
            return MineButton;
        case SpecialWeapon::GuidedBomb:
            return GuidedBombButton;
        case SpecialWeapon::Sraam:
            return SraamButton;
        case SpecialWeapon::Amraam:
            return AmraamButton;
        case SpecialWeapon::MultiNapalm:
            return MultiNapalmButton;
        default:
            return nullptr;
    }
}

void SideController::Start() {
    BindButtons();
    // Hides the widget directly: SetEnemyArrow(false) would return early, as the flag already
    // starts false, and leave an arrow the layout had shown.
    SetShown(EnemyArrow, false);
    enemyArrowShown = false;
    // Stays hidden until SetSpecial picks napalm, whereas the next-weapon button's visibility is
    // decided again on each unpaused Update.
    SetShown(NapalmButton, false);
    SetShown(NextWeaponButton, false);
    MachineGunReloadController.ResetLights();
}

void SideController::BindButtons() {
    const auto bind = [this](engine::Button* button, void (sortie::GameCore::*operation)()) {
        if (button == nullptr)
            return;
        // GameCore is read at the click, not at binding, so it may be set or replaced after Start;
        // while it is null a click does nothing.
        button->OnClick = [this, operation] {
            if (GameCore != nullptr)
                (GameCore->*operation)();
        };
    };
    // The bullet button is left out because TrackBulletButton polls it.
    bind(BombButton, &GameCore::DropBomb);
    bind(ABombButton, &GameCore::DropABomb);
    bind(MineButton, &GameCore::DropMine);
    bind(GuidedBombButton, &GameCore::DropGuidedBomb);
    bind(RocketButton, &GameCore::FireRocket);
    bind(NapalmButton, &GameCore::DropNapalm);
    bind(MiniRocketsButton, &GameCore::FireMiniRockets);
    bind(SideWindersButton, &GameCore::FireSideWinders);
    bind(ClusterBombsButton, &GameCore::FireClusterBombs);
    bind(MM30Button, &GameCore::Fire30mm);
    bind(CloakButton, &GameCore::Cloak);
    bind(MultiNapalmButton, &GameCore::FireMultiNapalm);
    bind(SraamButton, &GameCore::FireSraam);
    bind(AmraamButton, &GameCore::FireAmraam);
    if (NextWeaponButton != nullptr)
        NextWeaponButton->OnClick = [this] { OnNextWeaponButtonClicked(); };
}

void SideController::Update() {
    if (GameCore::GamePaused)
        return;
    // Comes before the fire check, so a button let go during a pause is noticed on the first
    // unpaused frame and fires no further burst.
    TrackBulletButton();
    if (_bulletButtonDown && GameCore != nullptr)
        GameCore->FireBullet();
    // Runs before the ticks, so a reload that completes in this frame enables its button in the
    // next one.
    UpdateButtons();
    // Reloads advance by a constant step per unpaused update, not by measured frame time.
    BombReloadController.Tick(weapons::kStepSeconds);
    MachineGunReloadController.Tick(weapons::kStepSeconds);
    SpecialReloadController.Tick();
}

void SideController::TrackBulletButton() {
    const bool pressed = BulletButton != nullptr && BulletButton->IsPressed();
    // Only a change of the button reaches the handlers, so a _bulletButtonDown set by calling them
    // from elsewhere lasts until the button itself changes.
    if (pressed == bulletPressedSeen)
        return;
    bulletPressedSeen = pressed;
    if (pressed)
        OnBulletButtonDown();
    else
        OnBulletButtonUp();
}

void SideController::UpdateButtons() {
    SetInteractable(BombButton, BombReloadController.MayFire());
    const bool gunReady = MachineGunReloadController.MayFire();
    // Compared by hand instead of through SetInteractable, because the sprite must change together
    // with the state. If the layout's initial state already matches, its sprite stays.
    if (BulletButton != nullptr && BulletButton->Interactable != gunReady) {
        BulletButton->Interactable = gunReady;
        const std::optional<engine::Sprite>& look = gunReady ? MgReleased : MgPressed;
        // Without a look for the new state the button keeps its present sprite.
        if (look.has_value())
            BulletButton->SpriteRef = look;
    }
    const bool loaded = SpecialReloadController.GetAmmo() > 0;
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i) {
        const auto weapon = static_cast<sortie::SpecialWeapon>(i);
        // With Mine current and 2 shots left, only the mine button is enabled; at 0 shots none of
        // the special buttons is.
        SetInteractable(SpecialButton(weapon), loaded && SpecialWeapon == weapon);
    }
    SetShown(NextWeaponButton, SpecialReloadController.HasOtherWeapons());
}

void SideController::SetSpecial(sortie::SpecialWeapon weapon) {
    SpecialWeapon = weapon;
    // The loop hides the chosen button too, so showing it has to come last.
    for (size_t i = 0; i < SpecialWeaponReloadController::kWeaponCount; ++i)
        SetShown(SpecialButton(static_cast<sortie::SpecialWeapon>(i)), false);
    SetShown(SpecialButton(weapon), true);
}

void SideController::SetEnemyArrow(bool visible) {
    // Compares with the remembered state, not the widget, so the arrow has to be switched through
    // this method for the two to stay in step.
    if (visible == enemyArrowShown)
        return;
    enemyArrowShown = visible;
    SetShown(EnemyArrow, visible);
}

void SideController::GiveSpecial(sortie::SpecialWeapon weapon, int32_t n) {
    SetSpecial(weapon);
    // SetSpecial changes only the panel's own weapon. The controller's must be set as well, since
    // UpdateButtons takes the weapon from the panel but the ammunition from the controller.
    SpecialReloadController._specialWeapon = weapon;
    SpecialReloadController.SetAmmo(n);
}

void SideController::SetPlayer(sortie::Player* player) {
    _player = player;
    if (HpBar != nullptr)
        HpBar->SetUnit(player);
}

void SideController::OnPersistantStateChanged(const sortie::PersistantState& state) {
    if (StarDisplayController != nullptr)
        StarDisplayController->SetStars(state.NumStars);
}

void SideController::OnNextWeaponButtonClicked() {
    // Here the controller chooses and the panel follows, the reverse of GiveSpecial.
    SetSpecial(SpecialReloadController.CycleNextWeapon());
}

void SideController::Show(bool shown) {
    SetShown(Root, shown);
}

}  // namespace sortie
