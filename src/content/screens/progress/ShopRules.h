#pragma once
// Rules every buying screen shares: when stars may be spent, the purchase sound and the burst.

#include <functional>

namespace sortie {

namespace engine {
class SoundEmitter;
class Widget;
}  // namespace engine

class GuiHandler;

// Plays a short burst over a widget (the bought slot, the unlock button, a gained star).
using BurstEffect = std::function<void(engine::Widget& at)>;

// Stars are spent only on the upgrade and level-select screens; without an interface handler
// (a screen on its own) nothing stops it.
bool SpendingAllowed(const GuiHandler* gui);
// Plays the sound when sound effects are on.
void PlayEffectSound(engine::SoundEmitter* sound);
void Burst(const BurstEffect& effect, engine::Widget* at);

}  // namespace sortie
