/*
 * Colours a row of ten slots to show a level, and reads the lit count back from those colours. The
 * tints are the only record of the level, so changing LitProgress afterwards makes LitCount miss
 * slots until SetLevel runs again.
 */
#include "content/screens/progress/ProgressBar.h"

#include "engine/ui/Image.h"

namespace sortie {

// Level 3 lights slots 0 to 2. Zero or less lights none, and 10 or more lights the full bar, so
// the level needs no clamping first.
void ProgressBar::SetLevel(int level) {
    for (int i = 0; i < kSlots; ++i) {
        if (ProgressSlots[static_cast<size_t>(i)] != nullptr)
            ProgressSlots[static_cast<size_t>(i)]->Tint = i < level ? LitProgress : UnlitProgress;
    }
}

// The argument is a zero-based slot index: passing the current level, say 3, gives the first unlit
// slot, and passing 10 gives nullptr.
engine::Image* ProgressBar::GetProgressSlot(int level) const {
    if (level < 0 || level >= kSlots)
        return nullptr;
    return ProgressSlots[static_cast<size_t>(level)];
}

int ProgressBar::LitCount() const {
    int lit = 0;
    for (const engine::Image* slot : ProgressSlots) {
        if (slot != nullptr && slot->Tint == LitProgress)
            ++lit;
    }
    return lit;
}

}  // namespace sortie
