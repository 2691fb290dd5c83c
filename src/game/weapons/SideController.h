#pragma once
// The in-game weapon strip: bomb, gun, special and next-weapon buttons, their indicator lights,
// the enemy arrow, the star counter, the score and the health bar.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/weapons/BombReloadController.h"
#include "game/weapons/MachineGunReloadController.h"
#include "game/weapons/SpecialWeaponReloadController.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class Widget;
}  // namespace engine

class DoubleText;
class GameCore;
class HpBar;
class Player;
class StarDisplayController;
struct PersistantState;

// Lives on a scene object; its widgets belong to a canvas that outlives it (the layouts of
// src/content/weapons build both). Owns the three ammunition controllers and ticks them every
// unpaused frame, keeps each button's interactable state in step with them and routes the
// presses to the game core's weapon operations.
class SideController : public engine::Component {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    SideController();

    sortie::StarDisplayController* StarDisplayController = nullptr;
    engine::Button* BombButton = nullptr;
    engine::Button* BulletButton = nullptr;
    engine::Button* RocketButton = nullptr;
    engine::Button* CloakButton = nullptr;
    engine::Button* NapalmButton = nullptr;
    engine::Button* MiniRocketsButton = nullptr;
    engine::Button* ClusterBombsButton = nullptr;
    engine::Button* SideWindersButton = nullptr;
    engine::Button* MM30Button = nullptr;
    engine::Button* NextWeaponButton = nullptr;
    engine::Button* ABombButton = nullptr;
    engine::Button* MineButton = nullptr;
    engine::Button* GuidedBombButton = nullptr;
    engine::Button* MultiNapalmButton = nullptr;
    engine::Button* SraamButton = nullptr;
    engine::Button* AmraamButton = nullptr;
    sortie::GameCore* GameCore = nullptr;
    bool _bulletButtonDown = false;
    sortie::BombReloadController BombReloadController;
    sortie::MachineGunReloadController MachineGunReloadController;
    SpecialWeaponReloadController SpecialReloadController;
    engine::Widget* EnemyArrow = nullptr;
    // The gun button's looks while it cannot and can fire.
    std::optional<engine::Sprite> MgPressed;
    std::optional<engine::Sprite> MgReleased;
    // The weapon whose button is shown.
    sortie::SpecialWeapon SpecialWeapon = sortie::SpecialWeapon::Rocket;
    // Where collected stars fly to.
    engine::Widget* TargetStarPos = nullptr;
    sortie::DoubleText* ScoreText = nullptr;
    sortie::HpBar* HpBar = nullptr;
    // The widget holding the whole layout, shown and hidden with the panel.
    engine::Widget* Root = nullptr;

    // Binds the buttons to the game core and hides the arrow, the napalm and next-weapon buttons.
    void Start() override;
    // Unless paused: repeats gun bursts while its button is held, sets every button's state,
    // then ticks the bomb, gun and special controllers.
    void Update() override;

    // Shows the button of `weapon` only.
    void SetSpecial(sortie::SpecialWeapon weapon);
    // Hands out a special weapon: it becomes current, shown, with n shots.
    void GiveSpecial(sortie::SpecialWeapon weapon, int32_t n);
    void SetEnemyArrow(bool visible);
    // The health bar follows the player.
    void SetPlayer(sortie::Player* player);
    // The star counter shows the purse.
    void OnPersistantStateChanged(const sortie::PersistantState& state);
    sortie::Player* GetPlayer() const { return _player; }
    void OnBulletButtonDown() { _bulletButtonDown = true; }
    void OnBulletButtonUp() { _bulletButtonDown = false; }
    void OnNextWeaponButtonClicked();
    // Shows or hides the whole layout.
    void Show(bool shown);

    // The button of a special weapon (null when the layout has none).
    engine::Button* SpecialButton(sortie::SpecialWeapon weapon) const;

private:
    void BindButtons();
    void UpdateButtons();
    void TrackBulletButton();

    sortie::Player* _player = nullptr;
    bool bulletPressedSeen = false;
    bool enemyArrowShown = false;
};

}  // namespace sortie
