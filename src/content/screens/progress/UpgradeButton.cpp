/*
 * Bounces a picture while lit. Bind must run before SetMode, since it records the height that
 * Normal mode restores and Advance bounces on.
 */
#include "content/screens/progress/UpgradeButton.h"

#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"

namespace sortie {

void UpgradeButton::Bind() {
    if (Button != nullptr) {
        StartPos = Button->AnchoredPosition;
        Button->Tint = NormalSprite;
    }
}

void UpgradeButton::SetMode(UpgradeButtonMode mode) {
    _mode = mode;
    if (Button == nullptr)
        return;
    Button->Tint = mode == UpgradeButtonMode::Lit ? LitSprite : NormalSprite;
    if (mode == UpgradeButtonMode::Normal) {
        Button->AnchoredPosition = StartPos;
        Direction = engine::Vec2();
    }
}

void UpgradeButton::Update() {
    Advance(1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond));
}

void UpgradeButton::Advance(float dt) {
    if (_mode != UpgradeButtonMode::Lit || Button == nullptr)
        return;
    Direction.y -= kPull * dt;
    Button->AnchoredPosition.y += Direction.y * dt;
    // The speed is set, not reversed, so hops don't die down: each rises about 200 * 200 / (2 *
    // 300) = 67 units.
    if (Button->AnchoredPosition.y < StartPos.y)
        Direction.y = kHop;
}

}  // namespace sortie
