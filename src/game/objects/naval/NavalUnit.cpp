/*
 * Holds the life cycle shared by naval units. InitNaval leaves a unit inactive, Update wakes it
 * when the player comes near, and from then on it aims, moves and fires through methods such as
 * Boat's until its State is Dead. Height comes from the water level, not from the ground below.
 */
#include "game/objects/naval/NavalUnit.h"

#include <cmath>

#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/objects/naval/NavalRules.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

void NavalUnit::InitNaval(int level, const Setup& setup) {
    MustBeDestroyed = true;
    Speed = setup.Speed;
    // Whole-number division: a boss at level 50 gains 2 hit points, and below level 20 none.
    hp = static_cast<float>(setup.BaseHp + (IsBoss ? level / 20 : level / setup.HpLevelDivisor));
    Points = setup.Points;
    ReloadTime = NavalRules::ReloadTime(GameCore::GameMode, level, setup.ReloadLevels, setup.ReloadEndless);
    ReloadTimer = ReloadTime * static_cast<float>(GameCore::Rand.NextDouble());
    State = ObjectState::Inactive;
    // The muzzle speed does not grow with the level: the base is handed the current one.
    AceObject::Init(_fireSpeed);
}

void NavalUnit::Update() {
    if (GameCore::GamePaused || Player == nullptr || Player->PlayerState == PlayerState::NoGame)
        return;
    switch (State) {
        case ObjectState::Inactive:
            // Only the horizontal distance counts, so flying high does not avoid waking it.
            if (std::fabs(Position().x - Player->Position().x) < NavalRules::kWakeDistance)
                State = ObjectState::Moving;
            break;
        case ObjectState::Moving:
            // While the player is cloaked the last aim is kept, but the unit goes on moving.
            if (!PlayerCloaked())
                AimForPlayer(*Player);
            ReloadTimer -= kDeltaTime;
            Move();
            if (ReloadTimer < 0.0f) {
                if (NavalRules::InFireRange(Position(), *Player) && !PlayerCloaked())
                    Fire();
                // Restarts even when no shot was allowed, so a player who comes into range just
                // afterwards has a full reload before the next attempt.
                ReloadTimer = ReloadTime;
            }
            break;
        case ObjectState::Dead:
            break;
    }
    Tick();
}

void NavalUnit::AdjustY() {
    if (CollisionChecker == nullptr)
        return;
    engine::Vec3 p = Position();
    p.y = static_cast<float>(CollisionChecker->WaterLevel()) + NavalRules::kRideHeight;
    SetPosition(p);
}

bool NavalUnit::IsWithinRadius(engine::Vec3 p, int radius, ObjectKind) const {
    if (State == ObjectState::Dead)
        return false;
    return CollisionPointsWithinRadius(p, radius, 15);
}

bool NavalUnit::PlayerCloaked() const {
    return Player != nullptr && Player->Cloaked();
}

int NavalUnit::TruncColumn(float x) {
    // The negated test also catches NaN, which ends at the lower limit.
    if (!(x > -2.0e9f && x < 2.0e9f))
        return x > 0.0f ? 2'000'000'000 : -2'000'000'000;
    return static_cast<int>(x);
}

}  // namespace sortie
