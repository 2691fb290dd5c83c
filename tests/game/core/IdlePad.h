#pragma once
// A connected pad on which nothing is pressed; tests override what they script or record.

#include "game/input/IGamePadController.h"

namespace sortie::core_test {

class IdlePad : public IGamePadController {
public:
    void PlayVibration(VibrationType) override {}
    bool PopA() override { return false; }
    bool PopB() override { return false; }
    bool BDown() override { return false; }
    bool PopX() override { return false; }
    bool PopY() override { return false; }
    bool PopStart() override { return false; }
    bool IsConnected() override { return true; }
    float GetXStick() override { return 0.0f; }
    float GetYStick() override { return 0.0f; }
};

}  // namespace sortie::core_test
