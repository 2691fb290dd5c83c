/*
 * ShowAndFade fills both labels and starts one countdown, which Update lowers by a fixed step and
 * uses as the opacity of both. Once zero has been drawn, finished stops further opacity changes
 * until the next ShowAndFade.
 */
#include "game/hud/LevelText.h"

#include <algorithm>
#include <string>

#include "game/hud/TextWrap.h"
#include "game/levels/Level.h"
#include "game/objects/AceObject.h"
#include "services/Localizer.h"

namespace sortie {

std::string LevelText::TitleFor(const Level& level) {
    // Escort levels have no title line, only their goal; elsewhere an index of 0 or below reads as
    // the demo.
    if (level.Mode == LevelMode::EscortJeep)
        return {};
    if (level.Index <= 0)
        return Localizer::GetString("Demo");
    return Localizer::GetString("Level") + " " + std::to_string(level.Index);
}

std::string LevelText::DescriptionFor(const Level& level) {
    switch (level.Mode) {
        case LevelMode::HitAndRun:
            return Localizer::GetString("HitAndRun");
        case LevelMode::EliminateEverything:
            return Localizer::GetString("EliminateAll");
        case LevelMode::Boss:
            return Localizer::GetString("KillTheBoss");
        case LevelMode::DestroyBases:
            return Localizer::GetString("DestroyBases");
        case LevelMode::EscortJeep:
            return Localizer::GetString("EscortTheJeep");
    }
    return {};
}

void LevelText::ShowAndFade(const Level& level) {
    LevelNumber.Text = TitleFor(level);
    LevelDescription.Text = DescriptionFor(level);
    _fadeoutTimer = StaticTime + FadeoutTime;
    LevelNumber.Opacity = 1.0f;
    LevelDescription.Opacity = 1.0f;
    LevelNumber.UpdateUI();
    // The goal may take more than one line in the title's narrow place.
    WrapToBox(LevelDescription);
    finished = false;
}

void LevelText::Update() {
    _fadeoutTimer = std::max(_fadeoutTimer - AceObject::kDeltaTime, 0.0f);
    if (finished)
        return;
    // The seconds left double as the opacity: 3.0 down to 1.0 is capped at 1, and 0.4 left draws
    // at 0.4. This matches FadeoutTime only while that is one second.
    const float opacity = std::min(_fadeoutTimer, 1.0f);
    LevelNumber.SetOpacity(opacity);
    LevelDescription.SetOpacity(opacity);
    if (_fadeoutTimer <= 0.0f)
        finished = true;
}

}  // namespace sortie
