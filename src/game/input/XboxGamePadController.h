#pragma once
// The vendor game-pad reader: the first connected pad whose name shows it is the vendor's, read
// button by button, with rumble. The vendor interface is off by default, and then the reader
// reports no pad at all and the generic reader serves every pad.

#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/input/IGamePadController.h"

namespace sortie {

namespace engine {
class Input;
class IAppServices;
}  // namespace engine

// Without such a pad it is not connected: no presses, a centred stick, no rumble. Its per-step
// update frees the press latch of every button no longer held, whatever the control method.
class XboxGamePadController : public engine::Component, public IGamePadController {
public:
    XboxGamePadController(const engine::Input& input, engine::IAppServices& app, bool vendorInterface = false);

    // Whether a pad of this name is the vendor's (case does not matter).
    static bool IsVendorPadName(std::string_view name);

    // The input's id of the pad being read, if one is connected.
    std::optional<int> PadIndex() const;

    void PlayVibration(VibrationType type) override;
    bool PopA() override;
    bool PopB() override;
    bool BDown() override;
    bool PopX() override;
    bool PopY() override;
    bool PopStart() override;
    bool IsConnected() override;
    // The left stick, after the input's dead zone.
    float GetXStick() override;
    float GetYStick() override;

    void Update() override;

private:
    enum Latch { kA, kB, kX, kY, kStart, kLatches };

    bool Pop(Latch latch);

    const engine::Input& input;
    engine::IAppServices& app;
    bool vendorInterface;
    bool latches[kLatches] = {};
};

}  // namespace sortie
