#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sortie {

class ByteReader;
class ByteWriter;

// The display mode last confirmed by the player, kept in the settings file.
struct Resolution {
    bool Windowed = false;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t RefreshRate = 0;

    static constexpr int32_t kFormat = 1;
    static constexpr size_t kEncodedSize = 17;
    // No window side is stored larger: past it a window costs gigabytes, and some drivers crash.
    static constexpr int32_t kMaxSide = 16384;

    // The whole settings file: format number 1, Width, Height, Windowed, RefreshRate.
    void Serialize(ByteWriter& writer) const;
    // A settings file written by Serialize (trailing bytes ignored); nullopt when it is short or of
    // another format.
    static std::optional<Resolution> Read(ByteReader& reader);

    // The mode kept in a settings file, each side at most kMaxSide (the window's display bounds it
    // further where the window opens); nullopt when the file is missing, damaged or holds no size.
    static std::optional<Resolution> LoadFile(const std::filesystem::path& file);
    // Replaces the settings file atomically; false with `error` set when that fails.
    bool SaveFile(const std::filesystem::path& file, std::string& error) const;

    bool operator==(const Resolution&) const = default;
};

}  // namespace sortie
