#pragma once
// The 33 rank insignia drawn with flat shapes, each with its title.

#include "engine/math/Vec.h"

namespace sortie {

namespace engine {
struct Sprite;
class Widget;
}  // namespace engine

struct RankInsignia;
class RankHandler;

// The insignia's shapes under `parent`, about 160 x 120 units around its centre; its chevrons
// show `chevron`, painted once for all ranks.
void DrawInsignia(engine::Widget& parent, const RankInsignia& insignia, const engine::Sprite& chevron);
// One rank per pilot level under `parent`, centred at `at`, title below the picture; all hidden.
void BuildRanks(RankHandler& ranks, engine::Widget& parent, engine::Vec2 at);

}  // namespace sortie
