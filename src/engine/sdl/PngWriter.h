#pragma once
// Writes RGBA8 pixels to a PNG file (screenshots).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sortie::sdl {

// `rgba8TopDown` holds w × h pixels, bytes R, G, B, A, first row at the top. Returns false with a
// message in `error` when the size is wrong or the file cannot be written whole (a full disk, a
// file-size limit); the file is then as it was. A folder, FIFO or device under the name is
// never written to nor replaced.
bool WritePng(const std::filesystem::path& file, const std::vector<uint32_t>& rgba8TopDown, int w, int h,
              std::string& error);

}  // namespace sortie::sdl
