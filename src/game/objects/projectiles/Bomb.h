#pragma once
// The free-fall bomb: falls under drag and gravity, cuts a crater where it strikes the ground
// and blows up whatever is near.

#include "engine/math/Vec.h"
#include "game/objects/AceObject.h"

namespace sortie {

// Also the base of the heavy, guided and cluster bombs and the mine, and the cluster's bomblet.
class Bomb : public AceObject {
public:
    // Rotation speed at which a falling bomb levels out, degrees per second.
    static constexpr float kLevelOutRate = 70.0f;

    // Velocity, units per second.
    engine::Vec3 Direction;
    // The bomb upgrade level at launch; sets crater and blast sizes.
    int BombDamageLevel = 0;
    // Seconds since launch.
    float Life = 0.0f;

    ObjectKind Kind() const override { return ObjectKind::Bomb; }
    void Update() override;
    virtual void TickUpdate();

    // Rotation about the depth axis, degrees.
    float Tilt() const { return _tilt; }
    void SetTilt(float degrees);

    // Crater radius of a plain bomb's ground hit: trunc(1.5 × level + 10).
    static int CraterSize(int damageLevel);
    // The same for the guided bomb and the triggered mine: trunc(1.5 × level + 30).
    static int HeavyCraterSize(int damageLevel);

protected:
    // Drag, gravity and the tilt levelling out.
    void BallisticStep(float dt);
    // The impact tests at p (ground, objects, the floor, water); true when the bomb went off.
    // `size` is the crater radius; `craterOnAnyHit` cuts it on object hits too.
    bool Impact(engine::Vec3 p, int size, bool craterOnAnyHit);

    float _tilt = 0.0f;
};

}  // namespace sortie
