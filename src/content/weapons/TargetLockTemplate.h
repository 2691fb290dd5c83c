#pragma once
// The lock-on marker a homing missile puts over its target, as a pooled template.

#include <memory>

#include "engine/scene/Template.h"

namespace sortie {

struct SidePanelArt;

// Tagged "TargetLock" so the object manager reuses the markers. Without art it draws nothing.
engine::Template MakeTargetLockTemplate(std::shared_ptr<const SidePanelArt> art);

}  // namespace sortie
