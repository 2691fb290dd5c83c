#pragma once
// Pictures of one screen, let go while the screen is hidden and loaded back before it shows.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace sortie::engine {

class IImageLoader;

// The sprites made from these textures stay valid throughout: only the pixels come and go, and
// a texture loaded back is uploaded again before it is drawn. Loading back reads the loader's
// cache, so it costs a few milliseconds on the frame the screen opens.
class ArtShelf {
public:
    // `texture` is what loader.Load(path, scale) gave.
    void Add(std::shared_ptr<Texture> texture, std::filesystem::path path, float scale);
    // Lets the pixels go when the screen is hidden, loads them back when it shows. False when a
    // picture could not be loaded back or came back another size: it stays clear, and is not
    // tried again until the screen has been hidden once more.
    bool Keep(bool shown, IImageLoader& loader);
    // Whether the pixels are in memory (they are after loading, until the first Keep(false)).
    bool Held() const { return held; }
    bool Empty() const { return entries.empty(); }

private:
    struct Entry {
        std::shared_ptr<Texture> Tex;
        std::filesystem::path Path;
        float Scale = 1.0f;
    };
    std::vector<Entry> entries;
    bool held = true;
};

}  // namespace sortie::engine
