#pragma once
// The automatic test pilot: flies the player's aircraft through the keyboard, as a player would,
// for `--bot`, the tests, the soaks and the benchmarks.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/pilot/Evasion.h"
#include "game/pilot/Threats.h"

namespace sortie {

namespace engine {
class Engine;
}

class AceObject;
class CollisionChecker;
class Player;
class GameCore;
class ObjectManager;

// What the pilot holds or taps during the next step. Steering keys are held; the weapon keys
// and the banner key are taps (down for one step, then up for one step).
struct PilotInput {
    // -1, 0 or +1: the arrow keys held (up positive, right positive).
    int Vertical = 0;
    int Horizontal = 0;
    bool Bomb = false;
    bool Gun = false;
    bool Special = false;
    bool NextWeapon = false;
    // Any key at all: the level-complete banner of an Endless run waits for one.
    bool AnyKey = false;
    bool operator==(const PilotInput&) const = default;
};

// Lives on its own scene object after the game's objects, so it sees each step's outcome and its
// keys reach the game core in the next step, like a player's. It flies with the keyboard control
// method: a run it is attached to switches to it.
class TestPilot : public engine::Component {
public:
    // Height kept above the highest ground (or water) ahead.
    static constexpr float kCruiseHeight = 110.0f;
    // Never asked for above this: the ceiling correction starts at 530.
    static constexpr float kMaxAltitude = 470.0f;
    // Seconds of flight the ground ahead is read for, and the least distance read.
    static constexpr float kLookAheadSeconds = 2.5f;
    static constexpr float kMinLookAhead = 320.0f;
    // Climb angle per unit of height error, radians, and the limits.
    static constexpr float kClimbGain = 0.012f;
    static constexpr float kMaxClimb = 0.95f;
    static constexpr float kMaxDive = 0.6f;
    // When the straight path of the next kWarnSeconds comes within kMinClearance of the ground.
    static constexpr float kWarnSeconds = 0.8f;
    static constexpr float kMinClearance = 35.0f;
    static constexpr float kEmergencyClimb = 1.2f;
    // Heading error the pilot lets stand, radians.
    static constexpr float kHeadingTolerance = 0.035f;
    // A bomb is dropped when its predicted impact is this close to a ground target.
    static constexpr float kBombTolerance = 22.0f;
    // The gun fires at targets up to this far ahead within a narrow cone.
    static constexpr float kGunRange = 750.0f;
    static constexpr float kGunConeHalfWidth = 14.0f;
    static constexpr float kGunConeSlope = 0.07f;
    // Crates this far ahead are flown through when they float at a safe height.
    static constexpr float kCrateRange = 500.0f;
    static constexpr float kCrateClearance = 50.0f;
    // What flying through a crate is worth, in hit points; a repair kit is worth what it would
    // give back.
    static constexpr float kCrateWorth = 3.0f;
    // Anything collidable this many seconds ahead and within kObstacleGap of the path is flown
    // over (or, high up, under) by kObstacleGap and a half.
    static constexpr float kObstacleSeconds = 1.5f;
    static constexpr float kObstacleGap = 60.0f;
    // The cloak goes on for a homing missile this close, or a hit no dodge avoids.
    static constexpr float kCloakMissileDistance = 300.0f;
    // Seconds between two uses of the special weapon, and between two weapon switches.
    static constexpr float kSpecialPause = 0.6f;
    static constexpr float kSwitchPause = 1.0f;
    // Levels whose goal is not reached by flying through are flown to and fro between these
    // distances from the two ends.
    static constexpr float kTurnFromStart = 1200.0f;
    static constexpr float kTurnFromEnd = 1400.0f;
    // Something left to destroy nearer an end is flown past by this much, but never nearer the
    // start than kStartWallDistance nor the end than kEndWallDistance: the ground rises into a
    // wall over the last thousand units.
    static constexpr float kTurnPastTarget = 300.0f;
    static constexpr float kStartWallDistance = 450.0f;
    static constexpr float kEndWallDistance = 1050.0f;

    TestPilot(GameCore& core, engine::Input& input);

    // Off, the pilot flies its cruise whatever comes at it: what a test compares the dodges with.
    bool Dodges = true;

    void Update() override;
    // Lets go of every key it holds.
    void OnDestroy() override;

    // What to press for the next step, from the world as this step left it.
    PilotInput Decide();
    // Presses and releases keys so that the next step sees `wanted`; a key the input no longer
    // shows held is pressed again.
    void Apply(const PilotInput& wanted);

    // ---- The pilot's rules, public for the tests.
    // The arrow keys that turn `heading` toward `wanted` (radians) at the keyboard's full rate;
    // none within kHeadingTolerance. A turn of more than 150 degrees goes over the top.
    static PilotInput SteerToward(float heading, float wanted);
    // The highest floor (ground, or water where the level has it) from 40 units behind x to
    // `distance` ahead in the flight direction (+1 right, −1 left).
    static float FloorAhead(const CollisionChecker& checker, float x, int direction, float distance);
    // Where a bomb released at `position` with `velocity` meets the floor.
    static engine::Vec3 BombImpact(const CollisionChecker& checker, engine::Vec3 position,
                                   engine::Vec3 velocity);
    // The heading (radians) that holds `altitude` flying in `direction`.
    static float CruiseHeading(float y, float altitude, int direction);

    // What a crate of `type` is worth to the aircraft as it is now.
    static float Worth(PowerupType type, const Player& player);

    // The direction the pilot flies: +1 right, −1 left.
    int Direction() const { return direction; }
    // What it weighed last: the threats it saw and the dodge it is flying.
    const ThreatWatch& Watch() const { return watch; }
    const Evasion& Dodging() const { return evasion; }

private:
    float Floor(const CollisionChecker& checker, float x) const;
    bool PathTooLow(const CollisionChecker& checker, engine::Vec3 position, engine::Vec3 velocity) const;
    bool BannerWaiting() const;
    // Whether to put the cloak on now (when the aircraft has one).
    bool CloakWanted(const Player& player) const;
    // Where to meet the crate ahead within kCrateRange most worth having (the nearest of equals),
    // at a height the ground leaves room for; none when there is none.
    std::optional<engine::Vec3> CrateAhead(const ObjectManager& objects, const CollisionChecker& checker,
                                           const Player& player) const;
    // The altitude that keeps clear of whatever stands in the way of flying at `altitude`.
    float ClearOfObstacles(const ObjectManager& objects, engine::Vec3 position, float speed, float altitude,
                           float floor) const;
    // A live enemy in front of the muzzle within gun range.
    bool TargetAhead(const ObjectManager& objects, engine::Vec3 position, engine::Vec3 heading) const;
    void ChooseDirection(float x, const ObjectManager* objects);

    enum Held { kUp, kDown, kLeft, kRight, kBomb, kSpace, kShift, kAlt, kHeldCount };
    static constexpr std::array<engine::Key, kHeldCount> kKeys{
        engine::Key::Up, engine::Key::Down,  engine::Key::Left,      engine::Key::Right,
        engine::Key::B,  engine::Key::Space, engine::Key::LeftShift, engine::Key::LeftAlt,
    };
    void Hold(Held key, bool down);

    GameCore& core;
    engine::Input& input;
    std::array<bool, kHeldCount> held{};
    int direction = 1;
    ThreatWatch watch;
    Evasion evasion;
    // Steps flown, and steps until the dodge is weighed again.
    int64_t steps = 0;
    int replan = 0;
    float specialPause = 0.0f;
    float switchPause = 0.0f;
};

// Puts a test pilot on a new scene object of the engine's scene, flying the core's runs.
TestPilot& AttachTestPilot(engine::Engine& engine, GameCore& core);

}  // namespace sortie
