#pragma once
// The ten-slot level display of a buy panel.

#include <array>

#include "engine/math/Color.h"

namespace sortie {

namespace engine {
class Image;
}

// Slots below the level are lit, the rest unlit.
class ProgressBar {
public:
    static constexpr int kSlots = 10;
    std::array<engine::Image*, kSlots> ProgressSlots{};
    engine::Color LitProgress{1.0f, 0.8f, 0.2f, 1.0f};
    engine::Color UnlitProgress{0.25f, 0.27f, 0.3f, 1.0f};

    void SetLevel(int level);
    // The slot at that index, or nullptr outside the bar.
    engine::Image* GetProgressSlot(int level) const;
    int LitCount() const;
};

}  // namespace sortie
