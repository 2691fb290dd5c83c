#pragma once
// How the test pilot dodges: it flies a handful of manoeuvres ahead in its head, against the
// threats it sees and the ground below, and takes the one that costs least: no hit, no crash, and
// as little straying from its cruise as will do.

#include <limits>
#include <vector>

#include "engine/math/Vec.h"
#include "game/pilot/Threats.h"

namespace sortie {

class AceObject;
class CollisionChecker;
class Player;

// The aircraft's flight as the game moves it, for flying ahead.
struct FlightModel {
    engine::Vec3 Position;
    // Radians.
    float Heading = 0.0f;
    // The air speed and what it recovers toward; the flight speed is AirSpeed × SpeedFactor.
    float AirSpeed = 0.0f;
    float NominalSpeed = 0.0f;
    float Throttle = 0.0f;
    float SpeedFactor = 1.0f;
    // Radians per second.
    float TurnRate = 0.0f;
    // A flak burst's shove, decaying.
    engine::Vec3 Push;

    static FlightModel Of(const Player& player);
    // An angle in radians wrapped into [−π, π].
    static float Wrap(float radians);
    // Which way the pilot turns from `heading` toward `wanted` (radians): +1 counter-clockwise,
    // −1 clockwise. The shorter way, but a turn of more than 150 degrees goes over the top.
    static int TurnSide(float heading, float wanted);
    engine::Vec3 Forward() const;
    float Speed() const { return AirSpeed * SpeedFactor; }
    // One step of `dt` seconds turning toward `wanted` (radians).
    void Fly(float wanted, float dt);
};

// The course the pilot keeps when nothing threatens: toward `Altitude` flying in `Direction`.
struct Cruise {
    float Altitude = 0.0f;
    int Direction = 1;
    // Climb angle per unit of height error and its limits, radians.
    float Gain = 0.012f;
    float MaxClimb = 0.95f;
    float MaxDive = 0.6f;
    // The crates worth flying through.
    std::vector<Pickup> Pickups;
    float HeadingAt(float y) const;
};

// `Heading` held for `Hold` seconds, then the cruise; a hold of 0 is the cruise itself. A turn
// (+1 counter-clockwise, −1 clockwise) keeps turning that way instead, through loops.
struct Manoeuvre {
    float Heading = 0.0f;
    float Hold = 0.0f;
    int Turn = 0;
    bool IsCruise() const { return Hold <= 0.0f; }
    // The heading to ask for when flying at `heading`.
    float WantedFrom(float heading) const;
};

// How a manoeuvre comes out.
struct Verdict {
    float Cost = 0.0f;
    // Hit points it is expected to lose to the threats, and what the crates it flies through are worth.
    float Damage = 0.0f;
    float Gain = 0.0f;
    bool Crash = false;
};

class Evasion {
public:
    // Seconds flown ahead, in steps of kStep.
    static constexpr float kHorizon = 2.6f;
    static constexpr float kStep = 0.01f;
    // The aircraft's outline: a line from kTail to kNose along its heading, kBody thick; a
    // projectile closer than kBody + its reach hits it.
    static constexpr float kNose = 23.0f;
    static constexpr float kTail = -22.0f;
    static constexpr float kBody = 19.0f;
    // A crate is collected this close to the airframe (its own reach, less a little).
    static constexpr float kPickupReach = 26.0f;
    // Near misses within this margin still cost a little: wider is safer.
    static constexpr float kComfort = 14.0f;
    // Height above the floor the airframe's lowest point keeps.
    static constexpr float kGroundClearance = 12.0f;
    // Something to ram is tested with its own hit test at this radius (the game's is 2).
    static constexpr int kRamRadius = 6;
    // Above this the game pulls the aircraft down.
    static constexpr float kCeiling = 525.0f;

    // The manoeuvre to fly now. `hp` is what the aircraft has left: a hit it cannot take is
    // avoided at any cost short of the ground.
    Manoeuvre Choose(const FlightModel& aircraft, const std::vector<Threat>& threats,
                     const CollisionChecker& checker, const Cruise& cruise, float hp);
    // Time goes by for the manoeuvre under way; once held long enough it gives way to the cruise.
    void Elapse(float seconds);
    // The manoeuvre under way, with the hold it has left.
    Manoeuvre Current() const;
    // The verdict on the manoeuvre last chosen.
    const Verdict& Chosen() const { return chosen; }
    // Whether any threat or crate was near enough to weigh last time.
    bool Threatened() const { return threatened; }

    // How one manoeuvre comes out against the threats and the ground.
    static Verdict Judge(const FlightModel& aircraft, const Manoeuvre& manoeuvre,
                         const std::vector<Threat>& threats, const CollisionChecker& checker,
                         const Cruise& cruise, float hp);

    // The floor under x: ground or water, the end walls as high as the sky.
    static float Floor(const CollisionChecker& checker, float x);
    // Whether the airframe at `centre` heading `forward` touches the ground's pixels.
    static bool TouchesGround(const CollisionChecker& checker, engine::Vec3 centre, engine::Vec3 forward);
    // Distance from `p` to the aircraft's outline at `centre` with unit heading `forward`.
    static float DistanceToAirframe(engine::Vec3 p, engine::Vec3 centre, engine::Vec3 forward);

    // How far outside `body`'s hit test the airframe passes, moved by `shift`: below 0 it rams,
    // kComfort when it is nowhere near.
    static float RamMargin(const AceObject& body, engine::Vec3 shift, engine::Vec3 centre,
                           engine::Vec3 forward);

private:
    // The floor of every column within kReach of where the weighing starts, read once.
    class Floors {
    public:
        static constexpr int kReach = 700;
        Floors(const CollisionChecker& checker, float x);
        float At(const CollisionChecker& checker, float x) const;

    private:
        int from;
        std::vector<float> values;
    };
    // Samples weighed together: a stretch whose boxes lie far apart is passed over whole.
    static constexpr int kChunk = 10;
    struct Box {
        engine::Vec3 Low;
        engine::Vec3 High;
    };
    // A threat's flight ahead, sample by sample, until the ground or its burst ends it, the box it
    // stays in and the box of every kChunk samples.
    struct Path {
        std::vector<engine::Vec3> Points;
        std::vector<Box> Chunks;
        engine::Vec3 Low;
        engine::Vec3 High;
        // The sample at which a fused shell bursts; none when below 0.
        int Burst = -1;
    };
    static Path Ahead(const Threat& threat, const Floors& floors, const CollisionChecker& checker,
                      int samples);
    // A manoeuvre whose cost cannot come below `bound` comes out at an infinite cost, unweighed.
    static Verdict JudgePaths(const FlightModel& aircraft, const Manoeuvre& manoeuvre,
                              const std::vector<Threat>& threats, const std::vector<Path>& paths,
                              const Floors& floors, const CollisionChecker& checker, const Cruise& cruise,
                              float hp, float bound = std::numeric_limits<float>::infinity());

    Manoeuvre last;
    float lastLeft = 0.0f;
    Verdict chosen;
    bool threatened = false;
    std::vector<Threat> near;
    std::vector<Path> paths;
};

}  // namespace sortie
