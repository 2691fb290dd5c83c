#include "game/pilot/TestPilot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/LevelCompleteController.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/Powerup.h"
#include "game/terrain/CollisionChecker.h"
#include "game/weapons/SideController.h"

namespace sortie {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = AceObject::kDeltaTime;
// The bomb's fall as its own step applies it: drag on x, gravity on y, both by the global speed.
constexpr float kBombDrag = 15.0f;
constexpr float kBombGravity = 140.0f;
constexpr float kBombStep = 1.0f / 100.0f;
constexpr float kBombMaxSeconds = 12.0f;
// Columns read per sample of the ground ahead.
constexpr int kFloorStride = 6;
// Steps between two weighings of the threats: the planner's own time step.
constexpr int kReplanSteps = 3;

float Wrap(float a) {
    return FlightModel::Wrap(a);
}

}  // namespace

TestPilot::TestPilot(GameCore& gameCore, engine::Input& engineInput) : core(gameCore), input(engineInput) {}

void TestPilot::Update() {
    ++steps;
    evasion.Elapse(kStep);
    specialPause = std::max(0.0f, specialPause - kStep);
    switchPause = std::max(0.0f, switchPause - kStep);
    Apply(Decide());
}

// Lets go of what the pilot still holds, so that no key stays pressed in the input after it is
// gone.
void TestPilot::OnDestroy() {
    for (int k = 0; k < kHeldCount; ++k) Hold(static_cast<Held>(k), false);
}

PilotInput TestPilot::SteerToward(float heading, float wanted) {
    PilotInput keys;
    const float delta = Wrap(wanted - heading);
    if (std::fabs(delta) < kHeadingTolerance)
        return keys;
    // Turning by more than 150 degrees: over the top, never through a dive.
    const int turn = FlightModel::TurnSide(heading, wanted);
    // The key direction a quarter turn away makes the keyboard turn at its full rate.
    const float quarter = kPi / 4.0f;
    const float keyAngle = std::round((heading + static_cast<float>(turn) * kPi / 2.0f) / quarter) * quarter;
    keys.Horizontal = static_cast<int>(std::lround(std::cos(keyAngle)));
    keys.Vertical = static_cast<int>(std::lround(std::sin(keyAngle)));
    return keys;
}

// Highest ground or water from 40 columns behind x to at least `distance` ahead. For a distance of
// 200, steps is 240 / 6 + 1 = 41, so the samples run from -40 to +206.
float TestPilot::FloorAhead(const CollisionChecker& checker, float x, int dir, float distance) {
    const int water = checker.WaterLevel();
    const int from = static_cast<int>(std::floor(x)) - dir * 40;
    const int steps = static_cast<int>(distance + 40.0f) / kFloorStride + 1;
    int highest = water;
    for (int i = 0; i <= steps; ++i) {
        const int column = from + dir * i * kFloorStride;
        int32_t h = checker.GetHeight(column);
        // The end walls are solid to any height: fly toward them as high as allowed.
        if (h > CollisionChecker::kSolidColumnHeight)
            h = static_cast<int32_t>(kMaxAltitude);
        highest = std::max(highest, static_cast<int>(h));
    }
    return static_cast<float>(highest);
}

// Steps a bomb released at p with velocity v until it meets ground or water, and returns that
// point. If it meets nothing within kBombMaxSeconds, the last position is returned.
engine::Vec3 TestPilot::BombImpact(const CollisionChecker& checker, engine::Vec3 p, engine::Vec3 v) {
    const float drag = kBombDrag * GameCore::GlobalSpeed;
    const float gravity = kBombGravity * GameCore::GlobalSpeed;
    const float water = static_cast<float>(checker.WaterLevel());
    for (float t = 0.0f; t < kBombMaxSeconds; t += kBombStep) {
        p = p + v * kBombStep;
        const float floor = std::max(static_cast<float>(checker.GetHeight(static_cast<int>(p.x))), water);
        if (p.y <= floor || p.y < 0.0f)
            break;
        // Drag takes a fixed amount off the horizontal speed and stops at zero, never reversing
        // it. With GlobalSpeed 1, a speed of 60 loses 15 × 0.01 = 0.15 in a step.
        const float slowed = std::fabs(v.x) - drag * kBombStep;
        v.x = slowed > 0.0f ? std::copysign(slowed, v.x) : 0.0f;
        v.y -= gravity * kBombStep;
    }
    return p;
}

// The climb angle grows with the altitude gap up to the limits. Flying left it is mirrored about
// the vertical, so a positive climb still points up; a dive then exceeds π and needs Wrap.
float TestPilot::CruiseHeading(float y, float altitude, int dir) {
    const float climb = std::clamp((altitude - y) * kClimbGain, -kMaxDive, kMaxClimb);
    return dir > 0 ? climb : Wrap(kPi - climb);
}

float TestPilot::Floor(const CollisionChecker& checker, float x) const {
    return static_cast<float>(std::max(checker.GetHeight(static_cast<int>(x)), checker.WaterLevel()));
}

// Samples a straight path every 0.1 seconds, as if the present velocity were kept.
bool TestPilot::PathTooLow(const CollisionChecker& checker, engine::Vec3 p, engine::Vec3 v) const {
    for (float t = 0.1f; t <= kWarnSeconds; t += 0.1f) {
        const engine::Vec3 q = p + v * t;
        if (q.y < Floor(checker, q.x) + kMinClearance)
            return true;
    }
    return false;
}

float TestPilot::Worth(PowerupType type, const Player& player) {
    if (type != PowerupType::Hp)
        return kCrateWorth;
    // A repair kit is worth the hit points it gives back: nothing to an undamaged aircraft.
    const float heal = GameCore::RepairKitHp(GameCore::PersistantState.PilotState.RepairKitUpgrade);
    return std::clamp(player._startHp - player.hp, 0.0f, heal);
}

bool TestPilot::CloakWanted(const Player& player) const {
    if (player.Cloaked())
        return false;
    if (evasion.Chosen().Damage > 0.0f)
        return true;
    // Cloaked, a missile stops homing and flies on straight, where a dodge is easy.
    for (const Threat& t : watch.Threats()) {
        if (t.HomingRate > 0.0f && (t.Position - player.Position()).Length() < kCloakMissileDistance)
            return true;
    }
    return false;
}

// True while the level-end banner is showing and its sequence has not finished; Decide answers it
// with a key press.
bool TestPilot::BannerWaiting() const {
    const GuiHandler* gui = core.GuiHandler;
    if (GameCore::State != GameState::LevelComplete || gui == nullptr ||
        gui->LevelCompleteSequence == nullptr)
        return false;
    const LevelCompleteController& sequence = *gui->LevelCompleteSequence;
    return sequence.State != EndState::Complete && sequence.EndlessLevelEnd != nullptr &&
           sequence.EndlessLevelEnd->ActiveSelf();
}

bool TestPilot::TargetAhead(const ObjectManager& objects, engine::Vec3 p, engine::Vec3 heading) const {
    for (const AceObject* o : objects.CollisionObjects()) {
        // A missile or a rocket coming at the aircraft is worth a burst too: one bullet downs it.
        const bool incoming = o->IsKindOf(ObjectKind::Missile) || o->IsKindOf(ObjectKind::BazookaRocket);
        if ((o->Points <= 0 && !incoming) || o->State == ObjectState::Dead ||
            o->IsKindOf(ObjectKind::Player) || !o->Object().ActiveInHierarchy()) {
            continue;
        }
        const engine::Vec3 d = o->Position() - p;
        const float along = d.x * heading.x + d.y * heading.y;
        if (along < 20.0f || along > kGunRange)
            continue;
        const float across = std::fabs(d.x * heading.y - d.y * heading.x);
        if (across < kGunConeHalfWidth + along * kGunConeSlope)
            return true;
    }
    return false;
}

std::optional<engine::Vec3> TestPilot::CrateAhead(const ObjectManager& objects,
                                                  const CollisionChecker& checker,
                                                  const Player& player) const {
    const engine::Vec3 p = player.Position();
    const float speed = std::max(player.GetSpeed(), 60.0f);
    std::optional<engine::Vec3> best;
    float bestWorth = 0.0f;
    float bestAhead = kCrateRange;
    for (const AceObject* o : objects.OtherObjects()) {
        if (o->Kind() != ObjectKind::Powerup || !o->Object().ActiveInHierarchy())
            continue;
        const auto& crate = static_cast<const Powerup&>(*o);
        const engine::Vec3 c = crate.Position();
        const float ahead = (c.x - p.x) * static_cast<float>(direction);
        const float worth = Worth(crate.Type, player);
        if (ahead <= 30.0f || ahead >= kCrateRange || worth <= 0.0f || worth < bestWorth ||
            (worth == bestWorth && ahead >= bestAhead)) {
            continue;
        }
        // Where it will have floated to when the aircraft gets there; only a height the ground
        // on the way leaves room for.
        const float y = c.y + crate.Direction.y * Powerup::kDrift * ahead / speed;
        const float lowest = FloorAhead(checker, p.x, direction, ahead) + kCrateClearance;
        if (y < lowest || y > kMaxAltitude)
            continue;
        best = engine::Vec3(c.x, y, c.z);
        bestWorth = worth;
        bestAhead = ahead;
    }
    return best;
}

float TestPilot::ClearOfObstacles(const ObjectManager& objects, engine::Vec3 p, float speed, float altitude,
                                  float floor) const {
    // The minimum speed of 60 keeps some distance in view when the aircraft is slow.
    const float reach = std::max(speed, 60.0f) * kObstacleSeconds;
    for (const AceObject* o : objects.CollisionObjects()) {
        // Birds die harmlessly on the airframe.
        if (o->State == ObjectState::Dead || o->IsKindOf(ObjectKind::Player) ||
            o->IsKindOf(ObjectKind::Bird) || o->IsKindOf(ObjectKind::BirdFlock) ||
            !o->Object().ActiveInHierarchy()) {
            continue;
        }
        const engine::Vec3 q = o->Position();
        const float ahead = (q.x - p.x) * static_cast<float>(direction);
        if (ahead < -20.0f || ahead > reach)
            continue;
        // An obstacle is passed over only if it is clear of both the present height and the
        // altitude aimed for.
        if (std::fabs(q.y - p.y) >= kObstacleGap && std::fabs(q.y - altitude) >= kObstacleGap)
            continue;
        const float over = q.y + 1.5f * kObstacleGap;
        const float under = q.y - 1.5f * kObstacleGap;
        // Going over is preferred; going under needs room above the floor. If neither fits, the
        // altitude stays. A changed altitude is what the next obstacle is tested against.
        if (over <= kMaxAltitude)
            altitude = std::max(altitude, over);
        else if (under >= floor + kMinClearance + kObstacleGap / 2.0f)
            altitude = std::min(altitude, under);
    }
    return altitude;
}

void TestPilot::ChooseDirection(float x, const ObjectManager* objects) {
    const Level& level = GameCore::_level;
    if (level.Mode == LevelMode::HitAndRun) {
        direction = 1;
        return;
    }
    const float width =
        static_cast<float>(level.Length) * static_cast<float>(GameCore::BackgroundTextureWidth);
    // The sweep reaches past the last thing left to destroy near either end, short of the walls.
    float right = width - kTurnFromEnd;
    float left = kTurnFromStart;
    if (objects != nullptr) {
        for (const AceObject* o : objects->CollisionObjects()) {
            if (!o->MustBeDestroyed || o->State == ObjectState::Dead)
                continue;
            const float at = o->Position().x;
            right = std::max(right, std::min(at + kTurnPastTarget, width - kEndWallDistance));
            left = std::min(left, std::max(at - kTurnPastTarget, kStartWallDistance));
        }
    }
    if (direction > 0 && x > right)
        direction = -1;
    else if (direction < 0 && x < left)
        direction = 1;
}

PilotInput TestPilot::Decide() {
    PilotInput wanted;
    if (BannerWaiting()) {
        wanted.AnyKey = true;
        return wanted;
    }
    Player* player = core.GetPlayer();
    const CollisionChecker* checker = core.GetCollisionChecker();
    if (player == nullptr || checker == nullptr || GameCore::State != GameState::Playing ||
        player->PlayerState != PlayerState::Moving) {
        direction = 1;
        watch.Clear();
        evasion.Elapse(Evasion::kHorizon);
        return wanted;
    }
    // The pilot plays with the keyboard, as a player who chose it in the settings.
    GameCore::PersistantState.ControlMethod = ControlMethod::Keyboard;

    const engine::Vec3 p = player->Position();
    const engine::Vec3 heading = player->Direction;
    const float speed = player->GetSpeed();
    const engine::Vec3 velocity = heading * speed;
    ChooseDirection(p.x, core.ObjectManager);

    const float lookAhead = std::max(kMinLookAhead, speed * kLookAheadSeconds);
    float altitude = std::min(FloorAhead(*checker, p.x, direction, lookAhead) + kCruiseHeight, kMaxAltitude);
    const ObjectManager* objects = core.ObjectManager;
    // The crate ahead most worth having is flown through.
    if (objects != nullptr) {
        if (const std::optional<engine::Vec3> crate = CrateAhead(*objects, *checker, *player))
            altitude = crate->y;
    }
    if (objects != nullptr) {
        const float floor = FloorAhead(*checker, p.x, direction, std::max(speed, 60.0f) * kObstacleSeconds);
        altitude = ClearOfObstacles(*objects, p, speed, altitude, floor);
    }
    float course = CruiseHeading(p.y, altitude, direction);
    // What is coming at the aircraft, weighed every few steps: the dodge flown in between holds.
    if (objects != nullptr) {
        const std::vector<Threat>& threats = watch.Read(*objects, *player, steps);
        if (--replan <= 0 && Dodges) {
            replan = kReplanSteps;
            Cruise cruise{altitude, direction, kClimbGain, kMaxClimb, kMaxDive, {}};
            for (Pickup crate : watch.Pickups()) {
                crate.Value = Worth(crate.Type, *player);
                if (crate.Value > 0.0f && (crate.Position - p).Length() < kCrateRange)
                    cruise.Pickups.push_back(crate);
            }
            evasion.Choose(FlightModel::Of(*player), threats, *checker, cruise, player->hp);
        }
    }
    const Manoeuvre dodge = evasion.Current();
    // The planner weighs the ground too and foresees the cruise as flown here; without it, a
    // straight path too near the ground is met with a steep climb.
    if (!dodge.IsCruise())
        course = dodge.WantedFrom(player->zRot);
    else if (!Dodges && PathTooLow(*checker, p, velocity))
        course = direction > 0 ? kEmergencyClimb : kPi - kEmergencyClimb;
    const PilotInput steer = SteerToward(player->zRot, course);
    wanted.Vertical = steer.Vertical;
    wanted.Horizontal = steer.Horizontal;

    if (objects == nullptr)
        return wanted;
    const engine::Vec3 impact = BombImpact(*checker, p, velocity);
    const AceObject* below = objects->FindClosestEnemyAt(impact.x);
    const bool bombTarget = below != nullptr && std::fabs(below->Position().x - impact.x) < kBombTolerance;
    const bool gunTarget = TargetAhead(*objects, p, heading);
    const SideController* panel = core.ActiveSideController;
    wanted.Bomb = bombTarget && (panel == nullptr || panel->BombReloadController.MayFire());
    wanted.Gun = gunTarget;
    if (panel != nullptr) {
        const SpecialWeaponReloadController& specials = panel->SpecialReloadController;
        if (specials.GetAmmo() > 0) {
            // The cloak is a shield rather than a weapon: worn when a hit is coming that no dodge avoids.
            const bool use = specials._specialWeapon == SpecialWeapon::Cloak ? CloakWanted(*player)
                                                                             : bombTarget || gunTarget;
            if (use && specialPause <= 0.0f) {
                wanted.Special = true;
                specialPause = kSpecialPause;
            }
        } else if (specials.HasOtherWeapons() && switchPause <= 0.0f) {
            wanted.NextWeapon = true;
            switchPause = kSwitchPause;
        }
    }
    return wanted;
}

void TestPilot::Hold(Held key, bool down) {
    // Sends an event only when the key changes, so a key held over many steps gives one key-down.
    if (held[key] == down)
        return;
    held[key] = down;
    if (down)
        input.OnKeyDown(kKeys[key]);
    else
        input.OnKeyUp(kKeys[key]);
}

void TestPilot::Apply(const PilotInput& wanted) {
    // A key let go of behind the pilot's back (the window lost focus) is pressed again.
    for (int k = 0; k < kHeldCount; ++k) {
        // Without this, Hold would see no change and send nothing.
        if (held[k] && !input.GetKey(kKeys[k]))
            held[k] = false;
    }
    Hold(kUp, wanted.Vertical > 0);
    Hold(kDown, wanted.Vertical < 0);
    Hold(kRight, wanted.Horizontal > 0);
    Hold(kLeft, wanted.Horizontal < 0);
    // A tap is down for one step; the key must be up for a step before it can be pressed again.
    const auto tap = [this](Held key, bool press) {
        // While `press` stays true the key alternates between down and up, giving a new press
        // every second step.
        if (held[key])
            Hold(key, false);
        else if (press)
            Hold(key, true);
    };
    tap(kBomb, wanted.Bomb);
    tap(kSpace, wanted.Gun || wanted.AnyKey);
    tap(kShift, wanted.Special);
    tap(kAlt, wanted.NextWeapon);
}

// Puts the pilot on a scene object of its own. Its OnDestroy still sends key releases, so the
// engine's input must outlive it.
TestPilot& AttachTestPilot(engine::Engine& engine, GameCore& core) {
    return engine.GetScene().CreateObject("TestPilot").AddComponent<TestPilot>(core, engine.GetInput());
}

}  // namespace sortie
