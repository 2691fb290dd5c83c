/*
 * Drops and refills pixels inside the same Texture objects, using the path and scale stored with
 * each one to load them again.
 */
#include "engine/render/ArtShelf.h"

#include <utility>

#include "engine/render/ImageLoader.h"

namespace sortie::engine {

void ArtShelf::Add(std::shared_ptr<Texture> texture, std::filesystem::path path, float scale) {
    if (texture != nullptr)
        entries.push_back({std::move(texture), std::move(path), scale});
}

bool ArtShelf::Keep(bool shown, IImageLoader& loader) {
    if (shown == held)
        return true;
    held = shown;
    if (!shown) {
        for (Entry& e : entries) e.Tex->ReleasePixels();
        return true;
    }
    bool all = true;
    for (Entry& e : entries) {
        std::shared_ptr<Texture> fresh = loader.Load(e.Path, e.Scale);
        // The size is checked before the buffer is moved out of the freshly loaded texture, so a
        // mismatch leaves the shelved one untouched.
        if (fresh == nullptr || fresh->Width() != e.Tex->Width() || fresh->Height() != e.Tex->Height() ||
            !e.Tex->SetPixels(std::move(fresh->MutablePixels()))) {
            // One failure only marks the result; the remaining entries are still loaded.
            all = false;
            continue;
        }
        e.Tex->Apply();
    }
    return all;
}

}  // namespace sortie::engine
