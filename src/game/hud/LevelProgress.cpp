/*
 * Update reads the static game state and level to decide whether the track is shown, then turns
 * the player's and the escort's x into fractions of the level. Place turns a fraction into an
 * offset along the track, and the same fraction sizes the flown bar. Nothing is kept between
 * updates, so a new level or a resized track shows on the next one.
 */
#include "game/hud/LevelProgress.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/levels/Level.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

void LevelProgress::NeedLinks(LinkCheck& need) const {
    need.For("LevelProgress")
        .Need("Track", Track)
        .Need("Flown", Flown)
        .Need("Aircraft", Aircraft)
        .Need("Jeep", Jeep)
        .Need("GameCore", GameCore);
}

float LevelProgress::StartX() {
    // Where the level's preparation puts the aircraft (and the jeep) at the start.
    return 800.0f;
}

// Length is widened to 64 bits before the multiplication, so a long level cannot overflow a 32-bit
// product.
float LevelProgress::EndX(const Level& level) {
    return static_cast<float>(int64_t{level.Length} * GameCore::BackgroundTextureWidth - 824);
}

float LevelProgress::Fraction(const Level& level, float x) {
    const float span = EndX(level) - StartX();
    // Covers a level too short to have a span: with Length 0 the end is -824 and the span -1624,
    // so the result is 0 instead of a quotient with the wrong sign.
    if (!(span > 0.0f))
        return 0.0f;
    return std::clamp((x - StartX()) / span, 0.0f, 1.0f);
}

void LevelProgress::Place(engine::Widget& marker, float fraction) const {
    marker.AnchoredPosition.x = fraction * Track->Size.x;
}

void LevelProgress::Update() {
    if (GameCore == nullptr || Track == nullptr || Aircraft == nullptr)
        return;
    // Shown while a level is flown; the end screen and the menus have no use for it.
    const bool flying = GameCore::State == GameState::Playing || GameCore::State == GameState::LevelComplete;
    if (Track->ActiveSelf() != flying)
        Track->SetActive(flying);
    if (!flying || !Track->ActiveInHierarchy())
        return;
    const Level& level = GameCore::_level;
    if (const Player* player = GameCore->GetPlayer(); player != nullptr) {
        const float flown = Fraction(level, player->Position().x);
        Place(*Aircraft, flown);
        if (Flown != nullptr)
            Flown->Size.x = flown * Track->Size.x;
    }
    if (Jeep == nullptr)
        return;
    const AceObject* jeep = nullptr;
    if (level.Mode == LevelMode::EscortJeep && GameCore->ObjectManager != nullptr) {
        // Only a jeep still in play: a destroyed one leaves the pointer behind.
        const AceObject* escort = GameCore->ObjectManager->EscortTarget;
        const auto& live = GameCore->ObjectManager->CollisionObjects();
        // The search compares addresses only, so a pointer to a destroyed escort is never read
        // through; the jeep's position is taken only after a match.
        if (escort != nullptr && std::find(live.begin(), live.end(), escort) != live.end())
            jeep = escort;
    }
    Jeep->SetActive(jeep != nullptr);
    if (jeep != nullptr)
        Place(*Jeep, Fraction(level, jeep->Position().x));
}

}  // namespace sortie
