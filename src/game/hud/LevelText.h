#pragma once
// The level's title and goal shown at level start: opaque for two seconds, then fading out.

#include <string>

#include "engine/scene/Component.h"
#include "game/hud/DoubleText.h"

namespace sortie {

struct Level;

// Runs also while the game is paused, so the start-of-level pause does not hold the title.
class LevelText : public engine::Component {
public:
    static constexpr float StaticTime = 2.0f;
    static constexpr float FadeoutTime = 1.0f;

    DoubleText LevelNumber;
    DoubleText LevelDescription;

    // The title key and number and the goal's key for a level, translated.
    static std::string TitleFor(const Level& level);
    static std::string DescriptionFor(const Level& level);

    void ShowAndFade(const Level& level);
    void Update() override;
    bool Finished() const { return finished; }

private:
    float _fadeoutTimer = 0.0f;
    bool finished = true;
};

}  // namespace sortie
