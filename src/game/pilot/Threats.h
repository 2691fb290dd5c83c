#pragma once
// What the test pilot sees coming at its aircraft: the enemy projectiles in flight and the enemy
// aircraft that could ram it, each with how it moves and what it would cost.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "game/core/Enums.h"
#include "game/objects/ObjectKind.h"

namespace sortie {

class AceObject;
class ObjectManager;
class Player;

// One thing that can take the aircraft's hit points, as it moves now.
struct Threat {
    ObjectKind Kind = ObjectKind::None;
    engine::Vec3 Position;
    // Units per second, and per second squared (a flak shell's drag and fall).
    engine::Vec3 Velocity;
    engine::Vec3 Acceleration;
    // A homing missile turns toward the aircraft this fast (radians per second) at this speed.
    float HomingRate = 0.0f;
    float Speed = 0.0f;
    // A fused shell bursts after this many seconds, hurting the aircraft within BurstRadius of
    // it; none when below 0.
    float Fuse = -1.0f;
    float BurstRadius = 0.0f;
    // How close to the aircraft's outline it hits (for something to ram, how far its own hit
    // test reaches at most), and how much its course may stray per second of flight (a wobbling
    // rocket).
    float Reach = 0.0f;
    float Spread = 0.0f;
    // The ground stops it only after this many seconds (a missile is not armed before), and it
    // can hit the aircraft only after this many (the aircraft's own bomb).
    float GroundFrom = 0.0f;
    float HarmFrom = 0.0f;
    float Damage = 0.0f;
    // Something the aircraft would ram: its own hit test says whether the airframe touches it.
    const AceObject* Body = nullptr;
};

// A crate floating up, to be flown through.
struct Pickup {
    engine::Vec3 Position;
    engine::Vec3 Velocity;
    PowerupType Type = PowerupType::Star;
    // What flying through it is worth to the pilot, in hit points.
    float Value = 0.0f;
};

// Reads the threats of the level each step, and the crates. What can be rammed has no velocity of its own to
// read, so it keeps where each stood at the last reading; everything is read in the object
// manager's list order, so the same run gives the same threats.
class ThreatWatch {
public:
    // Beyond this distance nothing is a threat yet, and nothing to ram beyond kRamRange; of these
    // only the kMostRams nearest are kept.
    static constexpr float kRange = 900.0f;
    static constexpr float kRamRange = 520.0f;
    static constexpr size_t kMostRams = 40;

    // `step` counts the game's steps: a reading of the same step again changes nothing.
    const std::vector<Threat>& Read(const ObjectManager& objects, const Player& player, int64_t step);
    const std::vector<Threat>& Threats() const { return threats; }
    // The crates within range, each worth nothing until the pilot weighs it.
    const std::vector<Pickup>& Pickups() const { return pickups; }
    // Forgets the enemies' last places (a new level).
    void Clear();

    // The threat a projectile or something to ram makes, or none (Kind None) for anything else.
    // Only what the collidable list holds can be rammed; `previous` is where it stood `elapsed`
    // seconds ago, if known.
    static Threat Of(const AceObject& object, const Player& player, bool collidable,
                     const engine::Vec3* previous, float elapsed);

private:
    // Whether Of weighs an object of this kind as something to ram (when it is collidable).
    static bool Ramming(ObjectKind kind);
    // Where a collidable object stood at the last reading, if it was seen.
    const engine::Vec3* Seen(const AceObject* object) const;

    struct Ram {
        float Distance = 0.0f;
        const AceObject* Object = nullptr;
        const engine::Vec3* Previous = nullptr;
    };
    struct Place {
        const AceObject* Object = nullptr;
        engine::Vec3 Where;
    };
    std::vector<Threat> threats;
    std::vector<Ram> rams;
    std::vector<Pickup> pickups;
    // Where each collidable object stood at the last reading, by address (looked up only, never
    // walked), and this reading's.
    std::vector<Place> seen;
    std::vector<Place> seenNow;
    int64_t lastStep = -1;
};

}  // namespace sortie
