#pragma once
// The twelve aircraft: one factory per type, and the lookup by type.

#include <array>
#include <optional>

#include "game/aircraft/Aircraft.h"
#include "game/core/Enums.h"

namespace sortie {

// Factories of the standard aircraft; the B2's factory is on its cloak component (B2.h).
struct F35 {
    static Aircraft GetAircraft();
};
struct F16 {
    static Aircraft GetAircraft();
};
struct B52 {
    static Aircraft GetAircraft();
};
struct T50 {
    static Aircraft GetAircraft();
};
struct A10 {
    static Aircraft GetAircraft();
};
struct F22 {
    static Aircraft GetAircraft();
};
struct Harrier {
    static Aircraft GetAircraft();
};
struct F18 {
    static Aircraft GetAircraft();
};
struct F4 {
    static Aircraft GetAircraft();
};
struct SU35 {
    static Aircraft GetAircraft();
};
// Builds type EURO.
struct Euro {
    static Aircraft GetAircraft();
};

// Every aircraft type, in the order of their values.
inline constexpr std::array<AircraftType, 12> kAircraftTypes = {
    AircraftType::F35, AircraftType::F16, AircraftType::B52,  AircraftType::T50,
    AircraftType::A10, AircraftType::F22, AircraftType::B2,   AircraftType::Harrier,
    AircraftType::F18, AircraftType::F4,  AircraftType::SU35, AircraftType::EURO,
};

// A new record from the factory of `type`; none for a value that names no aircraft (a number
// read from a file, say).
std::optional<Aircraft> GetAircraft(AircraftType type);

}  // namespace sortie
