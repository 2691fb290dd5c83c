/*
 * Weapon calls go to the current player and do nothing while there is none, so input may arrive
 * before a player exists. The bomb, A-bomb, mine and guided bomb calls also pass along a damage
 * level read from the shared aircraft state at the moment of the drop; the remaining weapons pass
 * nothing.
 */
#include <cstdint>

#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"

// The game core's weapon operations: the side panel's buttons, the keyboard and the pad call
// these, and each hands on to the player's trigger.

namespace sortie {

namespace {

// Falls back to level 0 when no aircraft state is set, so a drop still goes ahead. Reading it on
// each call means a changed level counts from the next drop.
int32_t BombDamageLevel() {
    return GameCore::AircraftState != nullptr ? GameCore::AircraftState->BombDamageLevel : 0;
}

}  // namespace

void GameCore::DropBomb() {
    if (_player != nullptr)
        _player->DropBomb(BombDamageLevel());
}

void GameCore::DropABomb() {
    if (_player != nullptr)
        _player->DropABomb(BombDamageLevel());
}

void GameCore::DropMine() {
    if (_player != nullptr)
        _player->DropMine(BombDamageLevel());
}

void GameCore::DropGuidedBomb() {
    if (_player != nullptr)
        _player->DropGuidedBomb(BombDamageLevel());
}

// Unlike the four drops above, napalm takes no damage level from here.
void GameCore::DropNapalm() {
    if (_player != nullptr)
        _player->DropNapalm();
}

void GameCore::FireRocket() {
    if (_player != nullptr)
        _player->FireRocket();
}

void GameCore::Fire30mm() {
    if (_player != nullptr)
        _player->Fire30mm();
}

void GameCore::Cloak() {
    if (_player != nullptr)
        _player->Cloak();
}

void GameCore::FireMiniRockets() {
    if (_player != nullptr)
        _player->FireMiniRockets();
}

void GameCore::FireSideWinders() {
    if (_player != nullptr)
        _player->FireSideWinders();
}

void GameCore::FireClusterBombs() {
    if (_player != nullptr)
        _player->FireClusterBombs();
}

void GameCore::FireBullet() {
    if (_player != nullptr)
        _player->FireBullet();
}

void GameCore::FireAmraam() {
    if (_player != nullptr)
        _player->FireAmraam();
}

void GameCore::FireSraam() {
    if (_player != nullptr)
        _player->FireSraam();
}

void GameCore::FireMultiNapalm() {
    if (_player != nullptr)
        _player->FireMultiNapalm();
}

}  // namespace sortie
