#pragma once
// The drawing backend seen from the engine, and the headless renderer that draws nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace sortie::engine {

// One frame: BeginFrame, any number of Submit (each list already sorted), EndFrame. Submit
// uploads the pending dirty rectangles of the textures it draws.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Output size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The last finished frame, rows from the top; false (and nothing changed) when unavailable.
    virtual bool ReadPixels(std::vector<uint32_t>& rgba8TopDown, int& w, int& h) = 0;
};

// Headless: keeps counts of what it was given and takes pending uploads like a real backend
// would, so texture edits are consumed the same way. It has no pixels to read back.
class NullRenderer : public IRenderer {
public:
    NullRenderer(int width = 1920, int height = 1080);

    void BeginFrame(Color clear) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    int Width() const override { return width; }
    int Height() const override { return height; }
    bool ReadPixels(std::vector<uint32_t>& rgba8TopDown, int& w, int& h) override;

    void Resize(int newWidth, int newHeight);

    int64_t FramesEnded() const { return framesEnded; }
    // Items of every Submit so far.
    uint64_t SubmittedItems() const { return submittedItems; }
    // Items of the last Submit.
    size_t LastListSize() const { return lastListSize; }
    // Pixels of the dirty rectangles taken from textures so far.
    uint64_t UploadedPixels() const { return uploadedPixels; }
    Color LastClear() const { return lastClear; }

private:
    int width;
    int height;
    int64_t framesEnded = 0;
    uint64_t submittedItems = 0;
    size_t lastListSize = 0;
    uint64_t uploadedPixels = 0;
    Color lastClear = Color::Black();
};

}  // namespace sortie::engine
