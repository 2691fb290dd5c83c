#pragma once
// The line that tells the player a save failed and why, over every screen for a few seconds.

#include <string>

#include "engine/scene/Component.h"
#include "engine/time/FrameClock.h"
#include "game/hud/DoubleText.h"
#include "services/AtomicFile.h"

namespace sortie {

namespace engine {
class Scene;
class Widget;
}  // namespace engine

class GamePersister;

// Shown by Show, hidden again once its time is up; the countdown runs in steps, so it goes on
// while the game is paused. Watches the game core's live persister for failed saves, so one
// that fails before the notice's first step is still shown.
class SaveNotice : public engine::Component {
public:
    static constexpr int kShowSteps = 5 * engine::FrameClock::kStepsPerSecond;

    DoubleText Line;

    // "Could not save: <reason>" in the player's language.
    void Show(const FileWriteError& error);
    void Update() override;
    bool Showing() const { return remaining > 0; }

private:
    void Watch();

    int remaining = 0;
    const GamePersister* persister = nullptr;
    int seenFailures = 0;
};

// The translated reason for a failed write: a full disk, a folder that cannot be written, or
// any other write error.
std::string SaveFailureReason(const FileWriteError& error);
// The whole line the notice shows.
std::string SaveFailureText(const FileWriteError& error);

// Builds the notice under `parent`; the live persister's failed saves show it.
SaveNotice& AttachSaveNotice(engine::Scene& scene, engine::Widget& parent);

}  // namespace sortie
