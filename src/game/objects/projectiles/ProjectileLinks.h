#pragma once
// What every player projectile reaches through its object manager: combat, the level's checker,
// the pause flag and the shared flight rules.

#include "engine/math/Vec.h"

namespace sortie {

class AceObject;
class Combat;

// Small helpers shared by the projectile classes; none of them owns anything.
namespace projectile {

// Combat of the projectile's object manager; none when either is missing.
Combat* CombatOf(const AceObject& obj);
// Nothing flies while the game is paused.
bool Paused();
// Takes the projectile out of play through its manager.
void Remove(AceObject& obj);
// `value` moved toward 0 by `step`, never past it.
float TowardZero(float value, float step);
// The drag and gravity of one frame of a falling body: x toward 0 by 15 × GlobalSpeed × dt,
// y down by 140 × GlobalSpeed × dt.
void DragAndGravity(engine::Vec3& velocity, float dt);
// An angle in degrees turned toward 0 the shorter way by at most `step`.
float TiltTowardZero(float tiltDegrees, float step);
// Truncation toward zero that stays defined far outside any level.
int Trunc(float v);

}  // namespace projectile
}  // namespace sortie
