/*
 * Guards shared by the buying screens: a null sound or widget, or an empty burst, is skipped, so
 * those links may stay unset, while a null handler counts as permission.
 */
#include "content/screens/progress/ShopRules.h"

#include "engine/audio/SoundEmitter.h"
#include "game/core/GameCore.h"
#include "game/hud/GuiHandler.h"

namespace sortie {

bool SpendingAllowed(const GuiHandler* gui) {
    return gui == nullptr || gui->State == GuiState::Upgrade || gui->State == GuiState::LevelSelect;
}

void PlayEffectSound(engine::SoundEmitter* sound) {
    if (sound != nullptr && GameCore::PersistantState.SoundFxEnabled)
        sound->Play();
}

void Burst(const BurstEffect& effect, engine::Widget* at) {
    if (effect && at != nullptr)
        effect(*at);
}

}  // namespace sortie
