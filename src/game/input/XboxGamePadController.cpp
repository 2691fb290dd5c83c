/*
 * Reads one vendor pad through the engine's input and turns its held buttons into single presses.
 * Every query looks the pad up again through PadIndex, so plugging or unplugging takes effect at
 * the next call, and with no pad the answers are false or zero. The Pop methods share the latches
 * array with Update: a Pop sets a latch when it reports a press, and Update must keep running to
 * free it after release, or that button would report nothing more.
 */
#include "game/input/XboxGamePadController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/input/Input.h"

namespace sortie {

namespace {

using engine::PadButton;

// Indexed by the Latch enum, so both must keep the same order.
constexpr std::array<PadButton, 5> kButtons = {PadButton::A, PadButton::B, PadButton::X, PadButton::Y,
                                               PadButton::Start};

// How the vendor's pads name themselves to the system's drivers.
constexpr std::string_view kVendorMarks[] = {"xbox", "x-box", "xinput"};

bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
    auto it =
        std::search(text.begin(), text.end(), lowerNeedle.begin(), lowerNeedle.end(), [](char a, char b) {
            // Only the text is lowered, so the needle must already be lower case. The casts matter
            // because tolower is undefined for negative char values.
            return std::tolower(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
        });
    return it != text.end();
}

}  // namespace

XboxGamePadController::XboxGamePadController(const engine::Input& input, engine::IAppServices& app,
                                             bool vendorInterface)
    : input(input), app(app), vendorInterface(vendorInterface) {}

bool XboxGamePadController::IsVendorPadName(std::string_view name) {
    for (std::string_view mark : kVendorMarks) {
        if (ContainsIgnoringCase(name, mark))
            return true;
    }
    return false;
}

std::optional<int> XboxGamePadController::PadIndex() const {
    if (!vendorInterface)
        return std::nullopt;
    // Both lists hold the connected pads in the order they were connected.
    std::vector<std::string> names = input.GetJoystickNames();
    std::vector<int> ids = input.PadIds();
    // Names and ids are paired by position, and stopping at the shorter list keeps both indexes in
    // range.
    for (size_t i = 0; i < names.size() && i < ids.size(); ++i) {
        if (IsVendorPadName(names[i]))
            return ids[i];
    }
    return std::nullopt;
}

bool XboxGamePadController::IsConnected() {
    return PadIndex().has_value();
}

bool XboxGamePadController::Pop(Latch latch) {
    std::optional<int> pad = PadIndex();
    if (!pad)
        return false;
    PadButton b = kButtons[latch];
    // A push and release between two steps still counts once.
    return PopLatch(latches[latch], input.GetPadButton(*pad, b) || input.GetPadButtonDown(*pad, b));
}

bool XboxGamePadController::PopA() {
    return Pop(kA);
}

bool XboxGamePadController::PopB() {
    return Pop(kB);
}

// Bypasses the latches, so it stays true while B is held and does not use up a press for PopB.
bool XboxGamePadController::BDown() {
    std::optional<int> pad = PadIndex();
    return pad && input.GetPadButton(*pad, PadButton::B);
}

bool XboxGamePadController::PopX() {
    return Pop(kX);
}

bool XboxGamePadController::PopY() {
    return Pop(kY);
}

bool XboxGamePadController::PopStart() {
    return Pop(kStart);
}

float XboxGamePadController::GetXStick() {
    std::optional<int> pad = PadIndex();
    return pad ? input.GetPadAxis(*pad, engine::PadAxis::LeftX) : 0.0f;
}

float XboxGamePadController::GetYStick() {
    // Pads report y down-positive.
    std::optional<int> pad = PadIndex();
    return pad ? -input.GetPadAxis(*pad, engine::PadAxis::LeftY) : 0.0f;
}

void XboxGamePadController::PlayVibration(VibrationType type) {
    std::optional<VibrationPattern> pattern = VibrationPatternFor(type);
    // Asking for no vibration returns here and sends nothing to the app, so it does not stop a
    // rumble already playing.
    if (!pattern || !IsConnected())
        return;
    app.Vibrate(pattern->Low, pattern->High, pattern->Milliseconds);
}

void XboxGamePadController::Update() {
    std::optional<int> pad = PadIndex();
    for (int i = 0; i < kLatches; ++i) {
        // Losing the pad frees every latch as well, so a button still held when the pad returns
        // counts as a new press.
        if (!pad || !input.GetPadButton(*pad, kButtons[static_cast<size_t>(i)]))
            latches[i] = false;
    }
}

}  // namespace sortie
