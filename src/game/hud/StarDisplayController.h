#pragma once
// A star counter: the number of stars as a shadowed label.

#include "game/hud/DoubleText.h"

namespace sortie {

class StarDisplayController {
public:
    DoubleText StarText;

    void SetStars(int stars);
};

}  // namespace sortie
