#include "game/pilot/Evasion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/input/SteeringRules.h"
#include "game/objects/AceObject.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = kPi / 180.0f;
constexpr int kSamples = static_cast<int>(Evasion::kHorizon / Evasion::kStep + 0.5f);
// The ground's pixels are probed at every fourth sample of the first second and a half.
constexpr int kProbeEvery = 4;
constexpr int kProbeSamples = static_cast<int>(1.5f / Evasion::kStep);
// Where the ground is probed on the airframe (along, across its heading): a little outside the
// nose, the canopy, the belly, the wing root, the tail and the fin top the game tests.
constexpr std::array<std::pair<float, float>, 6> kProbes = {
    {{27.0f, 0.0f}, {14.0f, 8.0f}, {2.0f, -7.0f}, {-10.0f, -5.0f}, {-26.0f, 0.0f}, {-18.0f, 10.0f}}};

// What the pilot tries, as climb angles (radians, up positive) and seconds held.
constexpr std::array<float, 8> kClimbs = {1.25f, 0.85f, 0.5f, 0.22f, -0.22f, -0.45f, -0.75f, 0.0f};
constexpr std::array<float, 4> kHolds = {0.25f, 0.5f, 0.9f, 1.4f};
constexpr std::array<float, 3> kTurnHolds = {0.6f, 1.0f, 1.6f};

// Costs, in hit points: a crash outweighs everything, a hit the aircraft cannot take nearly so.
constexpr float kCrashCost = 100000.0f;
constexpr float kFatalCost = 5000.0f;
// Straying from the cruise: this much for a full second at 45 degrees off.
constexpr float kStrayCost = 1.5f;
// Flying low costs this much per unit below the comfortable height over the floor.
constexpr float kLowCost = 0.4f;
constexpr float kComfortHeight = 30.0f;
// Ending the look ahead below the cruise costs this much per unit.
constexpr float kBelowCruiseCost = 0.05f;
// More than the rounding of any one sample's distance test: a stretch passed over whole could
// not have come nearer.
constexpr float kCullSlack = 1.0f;

void Grow(engine::Vec3& low, engine::Vec3& high, engine::Vec3 p) {
    low = engine::Vec3(std::min(low.x, p.x), std::min(low.y, p.y), 0.0f);
    high = engine::Vec3(std::max(high.x, p.x), std::max(high.y, p.y), 0.0f);
}

// How far apart two boxes lie on the farther of the two axes (below 0 when they overlap on both).
float Apart(engine::Vec3 lowA, engine::Vec3 highA, engine::Vec3 lowB, engine::Vec3 highB) {
    const float x = std::max(lowA.x - highB.x, lowB.x - highA.x);
    const float y = std::max(lowA.y - highB.y, lowB.y - highA.y);
    return std::max(x, y);
}

float Wrap(float a) {
    return FlightModel::Wrap(a);
}

float TurnToward(float heading, float wanted, float step) {
    const float delta = Wrap(wanted - heading);
    if (std::fabs(delta) <= step)
        return wanted;
    return Wrap(heading + (delta > 0.0f ? step : -step));
}

// The heading of a climb angle flown in a direction.
float HeadingOf(float climb, int direction) {
    return direction > 0 ? climb : Wrap(kPi - climb);
}

}  // namespace

FlightModel FlightModel::Of(const Player& player) {
    FlightModel m;
    m.Position = player.Position();
    m.Heading = player.zRot;
    m.AirSpeed = player.AirSpeed;
    m.NominalSpeed = player.Speed;
    m.Throttle = player.Throttle;
    m.SpeedFactor = player.AirCraft.Speed * GameCore::GlobalSpeed;
    // The keys move the asked-for heading at most this fast, and the aircraft follows at its own rate.
    m.TurnRate = std::min(kKeyboardTurnRate, player.GetTurnRate() * kDegrees);
    m.Push = player._tempForce;
    return m;
}

float FlightModel::Wrap(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

int FlightModel::TurnSide(float heading, float wanted) {
    const float delta = Wrap(wanted - heading);
    if (std::fabs(delta) > 150.0f * kDegrees)
        return std::cos(heading) >= 0.0f ? 1 : -1;
    return delta >= 0.0f ? 1 : -1;
}

engine::Vec3 FlightModel::Forward() const {
    return engine::Vec3(std::cos(Heading), std::sin(Heading), 0.0f);
}

void FlightModel::Fly(float wanted, float dt) {
    const engine::Vec3 forward = Forward();
    AirSpeed += forward.y * -30.0f * dt;
    AirSpeed = std::max(AirSpeed, 0.4f * NominalSpeed);
    if (AirSpeed > NominalSpeed)
        AirSpeed -= 2.5f * dt + 0.1f * (AirSpeed - NominalSpeed) * dt;
    if (AirSpeed < NominalSpeed)
        AirSpeed += Throttle * 6.0f * dt;
    // As the pilot's keys turn it: see TurnSide.
    const float step = TurnRate * dt;
    if (std::fabs(Wrap(wanted - Heading)) <= step)
        Heading = wanted;
    else
        Heading = Wrap(Heading + static_cast<float>(TurnSide(Heading, wanted)) * step);
    if (Push.SqrLength() >= 1e-10f)
        Push = Push * std::pow(0.3f, dt);
    Position = Position + Forward() * (Speed() * dt) + Push * dt;
}

float Manoeuvre::WantedFrom(float heading) const {
    // A quarter turn ahead keeps the keys turning at their full rate.
    return Turn != 0 ? Wrap(heading + static_cast<float>(Turn) * kPi / 2.0f) : Heading;
}

float Cruise::HeadingAt(float y) const {
    return HeadingOf(std::clamp((Altitude - y) * Gain, -MaxDive, MaxClimb), Direction);
}

float Evasion::Floor(const CollisionChecker& checker, float x) {
    const int32_t h = checker.GetHeight(static_cast<int>(std::floor(x)));
    if (h > CollisionChecker::kSolidColumnHeight)
        return 1000.0f;
    return static_cast<float>(std::max(h, static_cast<int32_t>(checker.WaterLevel())));
}

Evasion::Floors::Floors(const CollisionChecker& checker, float x)
    : from(static_cast<int>(std::floor(x)) - kReach) {
    values.reserve(2 * kReach);
    for (int column = from; column < from + 2 * kReach; ++column)
        values.push_back(Floor(checker, static_cast<float>(column)));
}

float Evasion::Floors::At(const CollisionChecker& checker, float x) const {
    const int column = static_cast<int>(std::floor(x)) - from;
    if (column >= 0 && column < static_cast<int>(values.size()))
        return values[static_cast<size_t>(column)];
    return Floor(checker, x);
}

bool Evasion::TouchesGround(const CollisionChecker& checker, engine::Vec3 centre, engine::Vec3 forward) {
    // A crater can undercut a hill and leave ground hanging above the height curve: the
    // ground's own pixels say.
    const engine::Vec3 up(-forward.y, forward.x, 0.0f);
    for (const auto& [along, across] : kProbes) {
        if (checker.IsCollisionWithGround(centre + forward * along + up * across))
            return true;
    }
    return false;
}

float Evasion::DistanceToAirframe(engine::Vec3 p, engine::Vec3 centre, engine::Vec3 forward) {
    const engine::Vec3 d = p - centre;
    const float along = std::clamp(d.x * forward.x + d.y * forward.y, kTail, kNose);
    const engine::Vec3 nearest = centre + forward * along;
    const float dx = p.x - nearest.x;
    const float dy = p.y - nearest.y;
    return std::sqrt(dx * dx + dy * dy);
}

float Evasion::RamMargin(const AceObject& body, engine::Vec3 shift, engine::Vec3 centre,
                         engine::Vec3 forward) {
    // The object's own hit test, moved back by how far it will have gone, at points along the airframe.
    float margin = kComfort;
    for (float along : {kNose, kNose / 2.0f, 0.0f, kTail / 2.0f, kTail}) {
        const engine::Vec3 point = centre + forward * along - shift;
        if (body.IsWithinRadius(point, kRamRadius, ObjectKind::Player))
            return -1.0f;
        if (body.IsWithinRadius(point, kRamRadius + static_cast<int>(kComfort), ObjectKind::Player))
            margin = kComfort / 2.0f;
    }
    return margin;
}

Evasion::Path Evasion::Ahead(const Threat& t, const Floors& floors, const CollisionChecker& checker,
                             int samples) {
    Path path;
    path.Points.reserve(static_cast<size_t>(samples));
    engine::Vec3 p = t.Position;
    path.Low = path.High = p;
    // Something to ram drifts on in a straight line: only the box it stays in is kept.
    if (t.Body != nullptr) {
        const engine::Vec3 end = p + t.Velocity * (static_cast<float>(samples) * kStep);
        path.Low = engine::Vec3(std::min(p.x, end.x), std::min(p.y, end.y), 0.0f);
        path.High = engine::Vec3(std::max(p.x, end.x), std::max(p.y, end.y), 0.0f);
        return path;
    }
    engine::Vec3 v = t.Velocity;
    for (int i = 1; i <= samples; ++i) {
        const float time = static_cast<float>(i) * kStep;
        v = v + t.Acceleration * kStep;
        p = p + v * kStep;
        path.Points.push_back(p);
        path.Low = engine::Vec3(std::min(path.Low.x, p.x), std::min(path.Low.y, p.y), 0.0f);
        path.High = engine::Vec3(std::max(path.High.x, p.x), std::max(path.High.y, p.y), 0.0f);
        if (t.Fuse >= 0.0f && time >= t.Fuse) {
            path.Burst = i - 1;
            break;
        }
        if (time >= t.GroundFrom && p.y < floors.At(checker, p.x))
            break;
    }
    for (size_t from = 0; from < path.Points.size(); from += kChunk) {
        Box box{path.Points[from], path.Points[from]};
        const size_t to = std::min(path.Points.size(), from + kChunk);
        for (size_t i = from + 1; i < to; ++i) Grow(box.Low, box.High, path.Points[i]);
        path.Chunks.push_back(box);
    }
    return path;
}

Verdict Evasion::JudgePaths(const FlightModel& start, const Manoeuvre& m, const std::vector<Threat>& threats,
                            const std::vector<Path>& paths, const Floors& floors,
                            const CollisionChecker& checker, const Cruise& cruise, float hp, float bound) {
    Verdict verdict;
    // First the aircraft's own flight: the ground, the ceiling and the crates on the way.
    FlightModel aircraft = start;
    std::array<engine::Vec3, kSamples> centre;
    std::array<engine::Vec3, kSamples> forward;
    engine::Vec3 low = start.Position;
    engine::Vec3 high = start.Position;
    float lowest = 1e9f;
    int flown = 0;
    bool crashed = false;
    for (; flown < kSamples; ++flown) {
        const int i = flown;
        const float time = static_cast<float>(i + 1) * kStep;
        const float wanted =
            time <= m.Hold ? m.WantedFrom(aircraft.Heading) : cruise.HeadingAt(aircraft.Position.y);
        aircraft.Fly(wanted, kStep);
        const engine::Vec3 c = aircraft.Position;
        const engine::Vec3 f = aircraft.Forward();
        centre[static_cast<size_t>(i)] = c;
        forward[static_cast<size_t>(i)] = f;
        low = engine::Vec3(std::min(low.x, c.x), std::min(low.y, c.y), 0.0f);
        high = engine::Vec3(std::max(high.x, c.x), std::max(high.y, c.y), 0.0f);
        // The lowest point of the airframe, a tilted line, over the floor under its nose or its middle.
        const float sag = kNose * std::fabs(f.y) + 6.0f;
        const float clearance =
            c.y - sag - std::max(floors.At(checker, c.x), floors.At(checker, c.x + f.x * kNose));
        lowest = std::min(lowest, clearance);
        if (clearance < kGroundClearance ||
            (i % kProbeEvery == 0 && i < kProbeSamples && TouchesGround(checker, c, f))) {
            crashed = true;
            break;
        }
        if (c.y > kCeiling)
            verdict.Cost += (c.y - kCeiling) * 0.5f;
    }
    // The boxes the aircraft's centre stays in, chunk by chunk.
    constexpr int kChunks = (kSamples + kChunk - 1) / kChunk;
    std::array<Box, kChunks> flight;
    for (int i = 0; i < flown; ++i) {
        Box& box = flight[static_cast<size_t>(i / kChunk)];
        if (i % kChunk == 0)
            box = Box{centre[static_cast<size_t>(i)], centre[static_cast<size_t>(i)]};
        else
            Grow(box.Low, box.High, centre[static_cast<size_t>(i)]);
    }
    // The crates flown through before any crash: each at the first sample it comes within reach,
    // their worth added in the order of those samples (and of the crates at one sample).
    std::vector<std::pair<int, size_t>> collected;
    for (size_t k = 0; k < cruise.Pickups.size(); ++k) {
        const Pickup& crate = cruise.Pickups[k];
        for (int i = 0; i < flown; ++i) {
            if (i % kChunk == 0) {
                const int last = std::min(flown, i + kChunk) - 1;
                const engine::Vec3 first =
                    crate.Position + crate.Velocity * (static_cast<float>(i + 1) * kStep);
                Box theirs{first, first};
                Grow(theirs.Low, theirs.High,
                     crate.Position + crate.Velocity * (static_cast<float>(last + 1) * kStep));
                const Box& own = flight[static_cast<size_t>(i / kChunk)];
                if (Apart(own.Low, own.High, theirs.Low, theirs.High) >
                    kPickupReach + std::max(kNose, -kTail) + kCullSlack) {
                    i = last;
                    continue;
                }
            }
            const float time = static_cast<float>(i + 1) * kStep;
            if (DistanceToAirframe(crate.Position + crate.Velocity * time, centre[static_cast<size_t>(i)],
                                   forward[static_cast<size_t>(i)]) < kPickupReach) {
                collected.emplace_back(i, k);
                break;
            }
        }
    }
    std::sort(collected.begin(), collected.end());
    for (const auto& [sample, k] : collected) verdict.Gain += cruise.Pickups[k].Value;
    if (crashed) {
        verdict.Crash = true;
        verdict.Cost += kCrashCost;
        return verdict;
    }
    // What the verdict adds after the threats, none of it below 0 but the crates' worth.
    const float lowFlight = lowest < kComfortHeight ? (kComfortHeight - lowest) * kLowCost : 0.0f;
    float stray = 0.0f;
    if (!m.IsCruise()) {
        // A loop strays as much as anything can; down toward the guns more than up.
        const float off =
            Wrap(m.Heading - cruise.HeadingAt(start.Position.y)) * static_cast<float>(cruise.Direction);
        const float angle = m.Turn != 0 ? kPi : (off < 0.0f ? -2.0f * off : off);
        stray = kStrayCost * (angle / (45.0f * kDegrees)) * m.Hold;
    }
    // Left below the cruise, the aircraft is nearer the guns and has less time to see their fire.
    const float below = std::max(0.0f, cruise.Altitude - aircraft.Position.y) * kBelowCruiseCost;
    // Costs only grow with each threat weighed: once they pass what is to beat (with room for
    // the rounding of a different order of sums), the rest need not be weighed.
    const float room = 0.01f + 1e-4f * std::fabs(bound);
    const auto outweighed = [&] {
        const float least = verdict.Cost + verdict.Damage - verdict.Gain +
                            (verdict.Damage >= hp ? kFatalCost : 0.0f) + lowFlight + stray + below;
        return least > bound + room;
    };
    if (outweighed())
        return Verdict{std::numeric_limits<float>::infinity(), verdict.Damage, verdict.Gain, false};
    // Then each threat along it: its closest pass, as the margin left outside its reach.
    for (size_t k = 0; k < threats.size(); ++k) {
        const Threat& t = threats[k];
        const Path& path = paths[k];
        const float reachAtEnd = kBody + t.Reach + t.Spread * kHorizon + kComfort - kTail + t.BurstRadius;
        // Nowhere near the box the aircraft flies in: nothing to weigh.
        if (t.HomingRate <= 0.0f && (path.Low.x > high.x + reachAtEnd || path.High.x < low.x - reachAtEnd ||
                                     path.Low.y > high.y + reachAtEnd || path.High.y < low.y - reachAtEnd)) {
            continue;
        }
        float margin = 1e9f;
        // A homing missile is flown along with the aircraft.
        engine::Vec3 homing = t.Position;
        engine::Vec3 homingVelocity = t.Velocity;
        for (int i = 0; i < flown; ++i) {
            // A stretch of samples whose boxes lie farther apart than the reach is passed over
            // whole: none of its samples could come near. A homing missile is flown on sample by
            // sample; a burst is always weighed.
            if (i % kChunk == 0 && t.HomingRate <= 0.0f) {
                const int chunk = i / kChunk;
                const int last = std::min(flown, i + kChunk) - 1;
                const Box& own = flight[static_cast<size_t>(chunk)];
                float far = 0.0f;
                Box theirs;
                bool known = false;
                if (t.Body != nullptr) {
                    const engine::Vec3 first = t.Position + t.Velocity * (static_cast<float>(i + 1) * kStep);
                    const engine::Vec3 end = t.Position + t.Velocity * (static_cast<float>(last + 1) * kStep);
                    theirs = Box{first, first};
                    Grow(theirs.Low, theirs.High, end);
                    far = t.Reach + kComfort + std::max(kNose, -kTail) + kCullSlack;
                    known = true;
                } else if (static_cast<size_t>(chunk) < path.Chunks.size() &&
                           !(path.Burst >= i && path.Burst <= last)) {
                    theirs = path.Chunks[static_cast<size_t>(chunk)];
                    const float latest = static_cast<float>(last + 1) * kStep;
                    const float earliest = static_cast<float>(i + 1) * kStep;
                    far = kBody + t.Reach + std::max(t.Spread * latest, t.Spread * earliest) + kComfort -
                          kTail + kCullSlack;
                    known = true;
                }
                if (known && Apart(own.Low, own.High, theirs.Low, theirs.High) > far) {
                    i = last;
                    continue;
                }
            }
            const float time = static_cast<float>(i + 1) * kStep;
            const engine::Vec3 c = centre[static_cast<size_t>(i)];
            const engine::Vec3 f = forward[static_cast<size_t>(i)];
            engine::Vec3 q;
            if (t.HomingRate > 0.0f) {
                const engine::Vec3 to = c - homing;
                const float angle = TurnToward(std::atan2(homingVelocity.y, homingVelocity.x),
                                               std::atan2(to.y, to.x), t.HomingRate * kStep);
                homingVelocity = engine::Vec3(std::cos(angle), std::sin(angle), 0.0f) * t.Speed;
                homing = homing + homingVelocity * kStep;
                q = homing;
                if (time >= t.GroundFrom && q.y < floors.At(checker, q.x))
                    break;
            } else if (t.Body != nullptr) {
                q = t.Position + t.Velocity * time;
            } else {
                if (i >= static_cast<int>(path.Points.size()))
                    break;
                q = path.Points[static_cast<size_t>(i)];
                if (i == path.Burst) {
                    const engine::Vec3 d = q - c;
                    margin = std::min(margin, std::sqrt(d.x * d.x + d.y * d.y) - t.BurstRadius);
                    break;
                }
            }
            if (time < t.HarmFrom)
                continue;
            if (t.Body != nullptr) {
                // Its own hit test only once its reach comes near the airframe.
                if (DistanceToAirframe(q, c, f) - t.Reach < kComfort)
                    margin = std::min(margin, RamMargin(*t.Body, q - t.Position, c, f));
                if (margin < 0.0f)
                    break;
                continue;
            }
            const float reach = kBody + t.Reach + t.Spread * time;
            // Far off on either axis: nothing to measure.
            if (std::fabs(q.x - c.x) > reach + kComfort - kTail ||
                std::fabs(q.y - c.y) > reach + kComfort - kTail)
                continue;
            margin = std::min(margin, DistanceToAirframe(q, c, f) - reach);
            // A hit is a hit: nearer passes later change nothing.
            if (margin < 0.0f)
                break;
        }
        if (margin < 0.0f)
            verdict.Damage += t.Damage;
        else if (margin < kComfort)
            verdict.Cost += t.Damage * 0.3f * (1.0f - margin / kComfort);
        if (outweighed())
            return Verdict{std::numeric_limits<float>::infinity(), verdict.Damage, verdict.Gain, false};
    }
    verdict.Cost += verdict.Damage - verdict.Gain;
    if (verdict.Damage >= hp)
        verdict.Cost += kFatalCost;
    verdict.Cost += lowFlight;
    verdict.Cost += stray;
    verdict.Cost += below;
    return verdict;
}

Verdict Evasion::Judge(const FlightModel& aircraft, const Manoeuvre& manoeuvre,
                       const std::vector<Threat>& threats, const CollisionChecker& checker,
                       const Cruise& cruise, float hp) {
    const Floors floors(checker, aircraft.Position.x);
    std::vector<Path> ahead;
    ahead.reserve(threats.size());
    for (const Threat& t : threats) ahead.push_back(Ahead(t, floors, checker, kSamples));
    return JudgePaths(aircraft, manoeuvre, threats, ahead, floors, checker, cruise, hp);
}

void Evasion::Elapse(float seconds) {
    lastLeft = std::max(0.0f, lastLeft - seconds);
    if (lastLeft <= 0.0f)
        last = Manoeuvre{};
}

Manoeuvre Evasion::Current() const {
    return last.IsCruise() ? Manoeuvre{} : Manoeuvre{last.Heading, lastLeft, last.Turn};
}

Manoeuvre Evasion::Choose(const FlightModel& aircraft, const std::vector<Threat>& threats,
                          const CollisionChecker& checker, const Cruise& cruise, float hp) {
    // Only what can reach the aircraft within the horizon is weighed, and the crates the cruise
    // offers.
    near.clear();
    const engine::Vec3 p = aircraft.Position;
    for (const Threat& t : threats) {
        const engine::Vec3 d = t.Position - p;
        const float reach =
            (t.Velocity.Length() + aircraft.Speed() + 40.0f) * kHorizon + t.BurstRadius + 60.0f;
        if (d.x * d.x + d.y * d.y < reach * reach)
            near.push_back(t);
    }
    float worth = 0.0f;
    for (const Pickup& crate : cruise.Pickups) worth += crate.Value;
    const Floors floors(checker, p.x);
    paths.clear();
    for (const Threat& t : near) paths.push_back(Ahead(t, floors, checker, kSamples));
    // The cruise, then every climb held for every time; the manoeuvre under way may go on. A
    // cruise that passes everything wide, and misses the ground, is flown without weighing the
    // rest.
    Manoeuvre best{};
    Verdict bestVerdict = JudgePaths(aircraft, best, near, paths, floors, checker, cruise, hp);
    threatened = !near.empty() || worth > 0.0f || bestVerdict.Crash;
    const bool clear = !threatened || (bestVerdict.Cost < 1.0f && bestVerdict.Gain >= worth);
    if (clear) {
        last = best;
        lastLeft = 0.0f;
        chosen = bestVerdict;
        return best;
    }
    const auto consider = [&](const Manoeuvre& m, float bonus) {
        Verdict v =
            JudgePaths(aircraft, m, near, paths, floors, checker, cruise, hp, bestVerdict.Cost + bonus);
        v.Cost -= bonus;
        if (v.Cost < bestVerdict.Cost) {
            best = m;
            bestVerdict = v;
        }
    };
    if (!last.IsCruise() && lastLeft > 0.0f)
        consider(Manoeuvre{last.Heading, lastLeft, last.Turn}, 1.0f);
    for (float climb : kClimbs) {
        for (float hold : kHolds) consider(Manoeuvre{HeadingOf(climb, cruise.Direction), hold, 0}, 0.0f);
    }
    for (int turn : {1, -1}) {
        for (float hold : kTurnHolds) consider(Manoeuvre{0.0f, hold, turn}, 0.0f);
    }
    last = best;
    lastLeft = best.Hold;
    chosen = bestVerdict;
    return best;
}

}  // namespace sortie
