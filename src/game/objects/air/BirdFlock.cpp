/*
 * Creates its birds in Init, then periodically moves its own position and sends the birds to spots
 * around it. Flock and birds hold plain pointers to each other, and the OnDestroy on either side
 * clears the other's, so neither keeps a pointer to something gone. The height drawn in Init is
 * added to the terrain height at every new point.
 */
#include "game/objects/air/BirdFlock.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/core/GameCore.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/air/AirLinks.h"
#include "game/objects/air/Bird.h"
#include "game/objects/projectiles/ProjectileLinks.h"
#include "game/terrain/CollisionChecker.h"

namespace sortie {

namespace {

// The template's bird is drawn at a scale of 100; a flock's birds are 80 to 99 of it.
constexpr float kScaleUnit = 100.0f;

}  // namespace

void BirdFlock::Init(int level) {
    const int count = 3 + GameCore::Rand.Next(0, 3);
    _height = 100.0f + static_cast<float>(GameCore::Rand.Next(0, 200));
    engine::Vec3 p = Position();
    const float ground = CollisionChecker != nullptr
                             ? static_cast<float>(CollisionChecker->GetHeight(projectile::Trunc(p.x)))
                             : 0.0f;
    // Over ground at 300, a flight height of 250 would give 550 and is held at 490.
    p.y = std::min(kCeiling, _height + ground);
    SetPosition(p);
    float x = p.x;
    float y = p.y;
    for (int i = 0; i < count; ++i) {
        // Drawn before the template is checked, so each pass takes three numbers from the shared
        // generator whether or not a bird can be made.
        const auto scale = (80.0f + static_cast<float>(GameCore::Rand.Next(0, 20))) / kScaleUnit;
        if (ObjectManager != nullptr && BirdTemplate != nullptr) {
            engine::SceneObject* made =
                ObjectManager->CreateFromTemplate(*BirdTemplate, {x, y, 0.0f}, engine::Quat::Identity());
            if (Bird* bird = made != nullptr ? made->GetComponent<Bird>() : nullptr) {
                made->LocalScale = {scale, scale, scale};
                bird->Flock = this;
                ObjectManager->InitializeAceObject(*bird);
                ObjectManager->AddAceObject(*bird);
                _birds.push_back(bird);
            }
        }
        // Offsets add up from bird to bird, so the flock trails off to the right in steps of 2 to
        // 31 units.
        x += 2.0f + static_cast<float>(GameCore::Rand.Next(0, 30));
        y += static_cast<float>(GameCore::Rand.Next(0, 60) - 30);
    }
    AceObject::Init(level);
}

std::vector<Bird*> BirdFlock::Members() const {
    std::vector<Bird*> out;
    for (Bird* bird : _birds) {
        // A listed bird may already be out of play before its OnDestroy has run, so the list alone
        // is not enough.
        if (bird->Flock == this && air::InPlay(*bird))
            out.push_back(bird);
    }
    return out;
}

void BirdFlock::Forget(const Bird& bird) {
    std::erase(_birds, &bird);
}

void BirdFlock::OnDestroy() {
    for (Bird* bird : _birds) {
        if (bird->Flock == this)
            bird->Flock = nullptr;
    }
    _birds.clear();
    AceObject::OnDestroy();
}

void BirdFlock::Update() {
    if (GameCore::GamePaused)
        return;
    _dirTimer += kDeltaTime;
    // The timer starts at a full cycle, so the first unpaused update already picks a point.
    if (_dirTimer <= dirChangeCycle)
        return;
    _dirTimer -= dirChangeCycle;
    if (!momentum)
        momentum = static_cast<float>(GameCore::Rand.Next(0, 600) - 300);
    const float x = Position().x;
    const float newX = x + *momentum + static_cast<float>(GameCore::Rand.Next(0, 100) - 50);
    // The wobble becomes part of the next step: momentum 100 with a wobble of -20 moves the flock
    // 80, and the next step starts from 80.
    momentum = newX - x;
    const float ground = CollisionChecker != nullptr
                             ? static_cast<float>(CollisionChecker->GetHeight(projectile::Trunc(newX)))
                             : 0.0f;
    const float newY = std::min(kCeiling, _height + ground);
    for (Bird* bird : Members()) bird->SetTarget({newX, newY, 0.0f});
    // The flock itself jumps to the point at once, while its birds take the whole cycle to get
    // there.
    SetPosition({newX, newY, 0.0f});
}

}  // namespace sortie
