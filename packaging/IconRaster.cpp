// Draws an SVG icon into a square PNG of a given size, with the loader the game uses for its art.
// Called by the build: sortie-icon ICON.svg ICON.png SIZE

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlImageLoader.h"
#include "engine/sdl/SurfacePixels.h"

int main(int argc, char** argv) {
    using namespace sortie;
    if (argc != 4) {
        std::fprintf(stderr, "usage: sortie-icon ICON.svg ICON.png SIZE\n");
        return 2;
    }
    const std::string_view sizeText = argv[3];
    int size = 0;
    const auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc{} || end != sizeText.data() + sizeText.size() || size < 16 || size > 4096) {
        std::fprintf(stderr, "sortie-icon: SIZE must be a whole number from 16 to 4096, got '%s'\n", argv[3]);
        return 2;
    }
    sdl::SdlImageLoader loader(true);
    // The natural size first: the scale that makes it SIZE pixels wide follows from it.
    const auto natural = loader.Load(argv[1]);
    if (natural == nullptr)
        return 1;
    if (natural->Width() != natural->Height()) {
        std::fprintf(stderr, "sortie-icon: %s is %d x %d, an icon must be square\n", argv[1], natural->Width(),
                     natural->Height());
        return 1;
    }
    const auto icon = loader.Load(argv[1], float(size) / float(natural->Width()));
    if (icon == nullptr)
        return 1;
    if (icon->Width() != size || icon->Height() != size) {
        std::fprintf(stderr, "sortie-icon: drawn at %d x %d instead of %d x %d\n", icon->Width(), icon->Height(),
                     size, size);
        return 1;
    }
    std::vector<uint32_t> pixels = icon->Pixels();
    // Textures keep their bottom row first, PNG files their top row.
    sdl::FlipRows(pixels, size, size);
    std::string error;
    if (!sdl::WritePng(argv[2], pixels, size, size, error)) {
        std::fprintf(stderr, "sortie-icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
