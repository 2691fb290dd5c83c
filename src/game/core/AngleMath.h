#pragma once
// Angle helpers in degrees, single precision.

namespace sortie {

// t wrapped into [0, length]: t - floor(t / length) * length, clamped against rounding.
float Repeat(float t, float length);

// The signed turn from `current` to `target`, in degrees within [-180, 180]; a half turn is +180.
float DeltaAngle(float current, float target);

}  // namespace sortie
