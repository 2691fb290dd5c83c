/*
 * Discards the drawing but keeps running tallies per Submit and per frame, and empties the dirty
 * rectangles of the textures it is handed.
 */
#include "engine/render/IRenderer.h"

#include <algorithm>

namespace sortie::engine {

NullRenderer::NullRenderer(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)) {}

void NullRenderer::BeginFrame(Color clear) {
    lastClear = clear;
}

void NullRenderer::Submit(const DrawList& list) {
    lastListSize = list.Size();
    submittedItems += list.Size();
    for (const DrawItem& item : list.Items()) {
        if (item.Tex == nullptr)
            continue;
        // Taking the rectangle clears it, so a texture shared by several items counts its pixels
        // once per pending upload.
        if (auto rect = item.Tex->TakeDirty())
            uploadedPixels += static_cast<uint64_t>(rect->Area());
    }
}

void NullRenderer::EndFrame() {
    ++framesEnded;
}

bool NullRenderer::ReadPixels(std::vector<uint32_t>&, int&, int&) {
    return false;
}

void NullRenderer::Resize(int newWidth, int newHeight) {
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
}

}  // namespace sortie::engine
