/*
 * Builds the fixed figures of the twelve aircraft and picks one by type. A factory passes its nine
 * base figures through Make and then switches on its extras, while fields it leaves alone keep the
 * defaults of Aircraft. GetAircraft(type) maps the type to its factory and returns the record by
 * value, so callers share no state and may ask in any order.
 */
#include "game/aircraft/AircraftCatalogue.h"

#include "game/aircraft/B2.h"

namespace sortie {

namespace {

// The figures every aircraft states; weapons and extras are set by the factories themselves.
Aircraft Make(AircraftType type, float rotateRate, float speed, float turnRate, int32_t bombsPerDrop,
              int32_t mgShotsPerShot, float hpFactor, float throttle, float pitch) {
    // Position alone tells the figures apart: rotateRate, speed and turnRate are neighbouring
    // floats, so swapped arguments still compile and only show in how the aircraft flies.
    Aircraft a;
    a.RotateRate = rotateRate;
    a.Type = type;
    a.Speed = speed;
    a.TurnRate = turnRate;
    a.BombsPerDrop = bombsPerDrop;
    a.MgShotsPerShot = mgShotsPerShot;
    a.HpFactor = hpFactor;
    a.Throttle = throttle;
    a.Pitch = pitch;
    return a;
}

}  // namespace

Aircraft F35::GetAircraft() {
    return Make(AircraftType::F35, 1.0f, 1.5f, 1.2f, 1, 1, 1.0f, 1.7f, 1.0f);
}

Aircraft F16::GetAircraft() {
    return Make(AircraftType::F16, 1.1f, 1.6f, 1.4f, 1, 2, 1.0f, 2.0f, 0.97f);
}

Aircraft B52::GetAircraft() {
    // An HpFactor of 2.0 gives truncate(2.0 x 100) = 200 starting hit points before the shield
    // share.
    return Make(AircraftType::B52, 0.35f, 1.3f, 0.9f, 2, 1, 2.0f, 1.3f, 0.5f);
}

Aircraft T50::GetAircraft() {
    Aircraft a = Make(AircraftType::T50, 1.0f, 1.5f, 1.3f, 1, 1, 1.1f, 1.7f, 1.05f);
    // Homing and the rocket load are independent fields: without the next line the default of 0
    // would stand.
    a.HomingMissiles = true;
    a.StartMissiles = 3;
    return a;
}

Aircraft A10::GetAircraft() {
    Aircraft a = Make(AircraftType::A10, 0.9f, 1.44f, 1.15f, 1, 1, 1.3f, 1.7f, 0.9f);
    a.Has30mm = true;
    return a;
}

Aircraft F22::GetAircraft() {
    Aircraft a = Make(AircraftType::F22, 1.0f, 1.55f, 1.1f, 1, 1, 1.0f, 1.6f, 0.95f);
    a.HasStingers = true;
    return a;
}

// The B2 class is also the cloak component on its model.
Aircraft B2::GetAircraft() {
    Aircraft a = Make(AircraftType::B2, 0.6f, 1.35f, 1.1f, 1, 1, 1.5f, 1.5f, 0.8f);
    a.HasCloak = true;
    a.StartABomb = 1;
    return a;
}

Aircraft Harrier::GetAircraft() {
    Aircraft a = Make(AircraftType::Harrier, 1.0f, 1.45f, 1.1f, 1, 1, 1.4f, 1.7f, 0.9f);
    a.HasMine = true;
    return a;
}

Aircraft F18::GetAircraft() {
    Aircraft a = Make(AircraftType::F18, 1.0f, 1.65f, 1.2f, 1, 1, 1.2f, 1.7f, 0.95f);
    a.HasGuidedBomb = true;
    return a;
}

Aircraft F4::GetAircraft() {
    // The highest Speed of the twelve: an air speed of 70 becomes 70 x 1.9 = 133 units per second
    // at global speed 1.
    Aircraft a = Make(AircraftType::F4, 1.1f, 1.9f, 1.2f, 1, 1, 1.1f, 1.7f, 0.94f);
    a.HasMultiNapalm = true;
    return a;
}

Aircraft SU35::GetAircraft() {
    Aircraft a = Make(AircraftType::SU35, 1.1f, 1.55f, 1.3f, 1, 1, 1.3f, 1.5f, 0.98f);
    a.HasSraam = true;
    return a;
}

Aircraft Euro::GetAircraft() {
    Aircraft a = Make(AircraftType::EURO, 1.28f, 1.58f, 1.4f, 1, 1, 1.0f, 1.75f, 1.01f);
    a.HasAmraam = true;
    return a;
}

std::optional<Aircraft> GetAircraft(AircraftType type) {
    switch (type) {
        case AircraftType::F35:
            return F35::GetAircraft();
        case AircraftType::F16:
            return F16::GetAircraft();
        case AircraftType::B52:
            return B52::GetAircraft();
        case AircraftType::T50:
            return T50::GetAircraft();
        case AircraftType::A10:
            return A10::GetAircraft();
        case AircraftType::F22:
            return F22::GetAircraft();
        case AircraftType::B2:
            return B2::GetAircraft();
        case AircraftType::Harrier:
            return Harrier::GetAircraft();
        case AircraftType::F18:
            return F18::GetAircraft();
        case AircraftType::F4:
            return F4::GetAircraft();
        case AircraftType::SU35:
            return SU35::GetAircraft();
        case AircraftType::EURO:
            return Euro::GetAircraft();
    }
    // Reached only by a value with no case above. The switch has no default, so a compiler that
    // checks enum switches can report a type added without its factory.
    return std::nullopt;
}

}  // namespace sortie
