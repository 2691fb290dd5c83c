/*
 * Declares to a LinkCheck which links must be set, in two stages: first those the scene supplies,
 * as far as _requiredLinks asks for them, then those PrepareLevel wires between the player, the
 * collision checker, the spawner and the object manager. Nothing here throws. The caller does that
 * through Enforce once the declaring is done, so one message can name several empty links.
 */
#include "engine/scene/SceneObject.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/levels/IMobSpawner.h"
#include "game/objects/ObjectManager.h"
#include "game/terrain/CollisionChecker.h"
#include "game/terrain/GroundController.h"

// The links the game core cannot run a scene's game without, and those of each level.

namespace sortie {

// GameLinks::None declares nothing, WholeGame declares both groups, and any other value stops
// after the first, which holds the links for flying and fighting without the interface.
void GameCore::NeedLinks(LinkCheck& need) const {
    if (_requiredLinks == GameLinks::None)
        return;
    // The object alone is not enough: PrepareLevel takes the GroundController component from it,
    // so an object without that component counts as a missing link.
    const bool ground = GroundControllerObject != nullptr &&
                        GroundControllerObject->GetComponent<sortie::GroundController>() != nullptr;
    need.For("GameCore")
        .Need("PlayerTemplate", static_cast<bool>(PlayerTemplate))
        .Need("GroundControllerObject", ground)
        .Need("ExplosionController", ExplosionController)
        .Need("ObjectManager", ObjectManager)
        .Need("Combat", Combat)
        .Need("ActiveSideController", ActiveSideController)
        .Need("PlaneEngineSoundController", PlaneEngineSoundController)
        .Need("PlaneExplosion", PlaneExplosion)
        .Need("PlaneHitWater", PlaneHitWater)
        .Need("MovingBg", MovingBg)
        .Need("MovingBgBack", MovingBgBack)
        .Need("Joystick", Joystick)
        .Need("LeftJoystick", LeftJoystick)
        .Need("MovingJoystick", MovingJoystick)
        .Need("GamePadController", GamePadController)
        .Need("XboxGamePadController", XboxGamePadController);
    if (_requiredLinks != GameLinks::WholeGame)
        return;
    need.For("GameCore")
        .Need("GuiHandler", GuiHandler)
        .Need("HpBar", HpBar)
        .Need("AdService", AdService)
        .Need("InterfaceState", InterfaceState)
        .Need("Music", Music)
        .Need("PauseClicked", PauseClicked)
        .Need("SignInControl", SignInControl)
        .Need("LeaveRun", LeaveRun)
        .Need("EventSystem", EventSystem)
        .Need("GuiBoxes", GuiBoxes)
        .Need("LeftJoystickGuiBoxes", LeftJoystickGuiBoxes);
}

// Reads through the checker, the spawner and ObjectManager without testing them, so it belongs at
// the end of PrepareLevel, after the first two are built and wired.
void GameCore::NeedLevelLinks(LinkCheck& need) const {
    need.For("GameCore").Need("Player", _player).Need("GroundController", _groundController);
    const sortie::CollisionChecker* checker = _collisionChecker.get();
    need.For("CollisionChecker")
        .Need("Player", checker->Player)
        .Need("GroundController", checker->GroundController)
        .Need("Steps", checker->Steps)
        .Need("CollisionObjects", checker->CollisionObjects)
        .Need("HeightCurve", checker->HeightCurve);
    need.For("MobSpawner").Need("CollisionChecker", _mobSpawner->CollisionChecker);
    need.For("ObjectManager")
        .Need("Player", ObjectManager->Player)
        .Need("CollisionChecker", ObjectManager->CollisionChecker)
        .Need("GroundController", ObjectManager->GroundController);
    // The null player is already recorded above as GameCore.Player, so returning here loses no
    // report and avoids reading links through a null pointer.
    if (_player == nullptr)
        return;
    need.For("Player")
        .Need("GameCore", _player->GameCore)
        .Need("ObjectManager", _player->ObjectManager)
        .Need("CollisionChecker", _player->CollisionChecker)
        .Need("GroundController", _player->GroundController)
        .Need("Camera", _player->Camera)
        .Need("BombReloadController", _player->BombReloadController)
        .Need("MachineGunReloadController", _player->MachineGunReloadController)
        .Need("SpecialWeaponReloadController", _player->SpecialWeaponReloadController);
}

}  // namespace sortie
