#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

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

    // The whole settings file: format number 1, Width, Height, Windowed, RefreshRate.
    void Serialize(ByteWriter& writer) const;
    // A settings file written by Serialize (trailing bytes ignored); nullopt when it is short or of
    // another format.
    static std::optional<Resolution> Read(ByteReader& reader);

    bool operator==(const Resolution&) const = default;
};

}  // namespace sortie
