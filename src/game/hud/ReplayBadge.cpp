/*
 * Derives the badge's visibility on each update from the static game state and the input's step
 * feed, and calls SetActive only when the answer differs from the root's own active flag.
 */
#include "game/hud/ReplayBadge.h"

#include "engine/input/Input.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"

namespace sortie {

void ReplayBadge::NeedLinks(LinkCheck& need) const {
    need.For("ReplayBadge").Need("Root", Root).Need("Input", Input);
}

void ReplayBadge::Update() {
    if (Root == nullptr || Input == nullptr)
        return;
    const bool flying = GameCore::State == GameState::Playing || GameCore::State == GameState::LevelComplete;
    const bool replaying = flying && Input->HasStepFeed();
    if (Root->ActiveSelf() != replaying)
        Root->SetActive(replaying);
}

}  // namespace sortie
