#pragma once
// Quads that are a plain copy of a texture rectangle: upright on screen and in the texture.

#include <array>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCoverage.h"

namespace sortie::engine {

// Screen rectangle (x, y top-left, y down) and the texture coordinates at its left, top, right
// and bottom edges (Uv space: v down from the top row). U0 > U1 or V0 > V1 is a mirrored copy.
// One colour for the whole quad.
struct UprightQuad {
    RectF Screen;
    float U0 = 0.0f;
    float V0 = 0.0f;
    float U1 = 1.0f;
    float V1 = 1.0f;
    Color Col = Color::White();

    bool MirroredX() const { return U0 > U1; }
    bool MirroredY() const { return V0 > V1; }
};

// The quad when its corners (tl, tr, br, bl of the image) make an axis-aligned rectangle of some
// area, its texture coordinates vary along the same axes and all four share one colour; none for
// turned, sheared or multicoloured quads.
std::optional<UprightQuad> AsUpright(const std::array<Vertex, 4>& corners);

// The part inside `clip`, texture coordinates cut in proportion; none when nothing is left.
std::optional<UprightQuad> ClipUpright(const UprightQuad& quad, const RectF& clip);

// The whole texels a quad copies on a texture of w × h (x, y top-left with rows counted down from
// the top): the edges cut down to whole texels, as the software renderer has always taken them.
RectI TexelsOf(const UprightQuad& quad, int w, int h);

struct CoveredPiece {
    UprightQuad Quad;
    RectI Texels;  // as TexelsOf, for a renderer that copies whole texels
    TextureCoverage::Kind Kind = TextureCoverage::Kind::Mixed;
};

// The part of a piece of a w × h texture that copies the texels `part` (within its own), its
// screen rectangle in proportion; edges it shares with the piece keep the piece's coordinates.
// `wholeTexels`: the proportion is that of the piece's whole texels spread over its rectangle,
// as a renderer that copies whole texels shows them; otherwise that of its exact coordinates.
CoveredPiece SubPiece(const CoveredPiece& piece, RectI part, int w, int h, bool wholeTexels);

// The piece cut down to the whole texels that show within `keep` (so it may reach a little past
// it); a solid piece (no texture, w or h 0) is cut exactly. None when nothing of it is in `keep`.
std::optional<CoveredPiece> TrimPiece(const CoveredPiece& piece, const RectF& keep, int w, int h,
                                      bool wholeTexels);

// Cuts a quad of a texture into pieces along its coverage cells: runs of cells of one kind in a
// row, rows of the same runs merged. Clear pieces are left out. The pieces share out the quad's
// texels (TexelsOf) and its screen rectangle in proportion (see SubPiece); the quad's own edges
// keep its texture coordinates. No coverage (0 × 0) yields the whole quad, mixed.
void SplitByCoverage(const UprightQuad& quad, const TextureCoverage& coverage, bool wholeTexels,
                     std::vector<CoveredPiece>& out);

}  // namespace sortie::engine
