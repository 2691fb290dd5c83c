/*
 * Anchors the interface's virtual destructor here, with the default behaviour.
 */
#include "game/gui/RankDisplay.h"

namespace sortie {

RankDisplay::~RankDisplay() = default;

}  // namespace sortie
