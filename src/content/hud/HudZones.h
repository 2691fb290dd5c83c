#pragma once
// Where the flight view's interface sits, in design units of the 1920 x 1080 view. The camera
// keeps the aircraft at the view's centre column, at any height from the ground to above the
// top, so nothing but the ceiling marker sits in that column. Announcements (the level title, the
// tutorial, the go-back hint) go left of it, behind the aircraft; the status rows run along the
// top, which windows taller than 16:9 put in the bar above the world; the weapon buttons keep low
// in the bottom-right corner, so what comes from the right shows early.

#include "engine/math/Vec.h"

namespace sortie::hudzone {

// Half the width of the aircraft's column about the view's centre.
inline constexpr float kColumnHalfWidth = 200.0f;

// Offsets from the view's centre: the card that holds the level title or a tutorial step, and
// the hint below it.
inline constexpr engine::Vec2 kCardCentre{-485.0f, 235.0f};
inline constexpr engine::Vec2 kCardSize{540.0f, 310.0f};
inline constexpr engine::Vec2 kHintCentre{-485.0f, -20.0f};
inline constexpr engine::Vec2 kHintSize{540.0f, 150.0f};

// Offsets from the top-right corner: the pause button, the level's progress track (the finish
// flag after its right end), the boss's or jeep's health bar and the replay badge.
inline constexpr engine::Vec2 kPauseCentre{-70.0f, -70.0f};
inline constexpr float kPauseSize = 100.0f;
inline constexpr engine::Vec2 kProgressCentre{-445.0f, -40.0f};
inline constexpr engine::Vec2 kProgressSize{550.0f, 12.0f};
inline constexpr engine::Vec2 kUnitBarCentre{-440.0f, -95.0f};
inline constexpr engine::Vec2 kUnitBarSize{600.0f, 36.0f};
inline constexpr engine::Vec2 kReplayCentre{-130.0f, -162.0f};
inline constexpr engine::Vec2 kReplaySize{220.0f, 44.0f};

// The ceiling marker's size; it hangs from the view's top edge.
inline constexpr engine::Vec2 kCeilingMarkerSize{100.0f, 84.0f};

}  // namespace sortie::hudzone
