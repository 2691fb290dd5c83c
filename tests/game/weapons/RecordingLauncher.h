/*
 * Stands in for the real launcher in tests: each Add call turns its arguments into one Launch and
 * appends it to a list, which tests then read by index or count by kind.
 */
#pragma once
// A launcher that records every launch the player's weapons ask for.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/weapons/IWeaponLauncher.h"

namespace sortie {

// One launch as the launcher received it; fields a kind does not take stay 0.
struct Launch {
    std::string Kind;
    engine::Vec3 Position;
    engine::Vec3 Direction;
    float Angle = 0.0f;
    int32_t Level = 0;  // damage level or power
    // Kept for comparing addresses; the record does not own the object.
    const AceObject* Owner = nullptr;
};

class RecordingLauncher : public IWeaponLauncher {
public:
    // In call order, which tests rely on to check which weapon fires first. Nothing here clears
    // it.
    std::vector<Launch> Launches;

    // The braces fill Launch by position: kind, position, direction, angle, level, owner.
    // Reordering the fields of Launch means changing these calls too.
    void AddBomb(engine::Vec3 p, engine::Vec3 d, float a, int32_t l) override { Add({"Bomb", p, d, a, l}); }
    void AddABomb(engine::Vec3 p, engine::Vec3 d, float a, int32_t l) override { Add({"ABomb", p, d, a, l}); }
    void AddMine(engine::Vec3 p, engine::Vec3 d, float a, int32_t l) override { Add({"Mine", p, d, a, l}); }
    void AddGuidedBomb(engine::Vec3 p, engine::Vec3 d, float a, int32_t l, AceObject* o) override {
        Add({"GuidedBomb", p, d, a, l, o});
    }
    void AddClusterBomb(engine::Vec3 p, engine::Vec3 d, float a, int32_t l) override {
        Add({"ClusterBomb", p, d, a, l});
    }
    // Missiles come without a direction; the empty braces keep the later values in their places.
    void AddRocket(engine::Vec3 p, float a, int32_t power) override { Add({"Rocket", p, {}, a, power}); }
    void AddMiniRocket(engine::Vec3 p, float a, int32_t power) override {
        Add({"MiniRocket", p, {}, a, power});
    }
    void AddSideWinder(engine::Vec3 p, float a) override { Add({"SideWinder", p, {}, a, 0}); }
    void AddSraam(engine::Vec3 p, float a, int32_t power) override { Add({"Sraam", p, {}, a, power}); }
    void AddAmraam(engine::Vec3 p, float a, int32_t power) override { Add({"Amraam", p, {}, a, power}); }
    // Napalm has neither angle nor power, so both are recorded as 0.
    void AddNapalm(engine::Vec3 p, engine::Vec3 d) override { Add({"Napalm", p, d, 0.0f, 0}); }
    void AddMiniNapalm(engine::Vec3 p, engine::Vec3 d, int32_t power) override {
        Add({"MiniNapalm", p, d, 0.0f, power});
    }
    void AddBullet(engine::Vec3 p, float a, int32_t power, AceObject* o) override {
        Add({"Bullet", p, {}, a, power, o});
    }
    void Add30mmBullet(engine::Vec3 p, float a, int32_t power, AceObject* o) override {
        Add({"30mm", p, {}, a, power, o});
    }

    // Compares the whole string, case included, so a misspelt kind gives 0 rather than an error.
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Launch& l : Launches) n += l.Kind == kind ? 1 : 0;
        return n;
    }

private:
    void Add(Launch l) { Launches.push_back(l); }
};

}  // namespace sortie
