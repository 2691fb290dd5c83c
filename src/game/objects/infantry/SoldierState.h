#pragma once
// The states of a soldier on foot, shared with the object manager that places soldiers at posts.

#include <cstdint>

namespace sortie {

// Dead is declared for completeness and never entered: bodies stay Dying or DyingFire.
enum class SoldierState : int32_t {
    Moving = 0,
    Firing = 1,
    Running = 2,
    Dying = 3,
    DyingFire = 4,
    Dead = 5,
    Standing = 6,
};

}  // namespace sortie
