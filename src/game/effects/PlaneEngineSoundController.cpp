/*
 * Drives the pitch of one sound emitter in two modes. In flight SetPitch sets it from the speed;
 * after CrashEngine, Tick takes over and lowers it until the sound stops.
 */
#include "game/effects/PlaneEngineSoundController.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/effects/EffectClock.h"

namespace sortie {

void PlaneEngineSoundController::Awake() {
    FindEmitter();
}

void PlaneEngineSoundController::FindEmitter() {
    // An emitter once found is kept; StartEngine tries again if Awake found none.
    if (_engineSound == nullptr)
        _engineSound = Object().GetComponentInChildren<engine::SoundEmitter>(true);
}

void PlaneEngineSoundController::StartEngine() {
    // Cleared before the setting is checked, so a restart ends the crash mode even with the sound
    // off.
    _crashing = false;
    if (!GameCore::PersistantState.AircraftSoundEnabled)
        return;
    FindEmitter();
    if (_engineSound != nullptr)
        _engineSound->Play();
}

void PlaneEngineSoundController::StopEngine() {
    if (_engineSound != nullptr)
        _engineSound->Stop();
}

void PlaneEngineSoundController::CrashEngine() {
    _crashing = true;
}

void PlaneEngineSoundController::SetPitch(float airSpeed, float aircraftPitch) {
    if (_crashing || _engineSound == nullptr)
        return;
    _engineSound->SetPitch(PitchFor(airSpeed, aircraftPitch));
}

float PlaneEngineSoundController::Pitch() const {
    return _engineSound != nullptr ? _engineSound->Pitch : 0.0f;
}

void PlaneEngineSoundController::Update() {
    Tick(effects::kStepSeconds);
}

void PlaneEngineSoundController::Tick(float dt) {
    if (!_crashing || _engineSound == nullptr)
        return;
    // From a pitch of 1.2 the slide takes about 0.6 seconds; the stop comes on a later Tick that
    // finds the pitch at zero or below.
    if (_engineSound->Pitch > 0.0f) {
        _engineSound->SetPitch(_engineSound->Pitch - kCrashSlidePerSecond * dt);
    } else {
        _engineSound->Stop();
        _crashing = false;
    }
}

}  // namespace sortie
