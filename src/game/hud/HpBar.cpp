/*
 * Draws the health of one tracked unit by scaling a bar widget horizontally. SetUnit picks the
 * unit and its label, and Update then polls the fraction until the unit leaves the live list or
 * Show(false) drops it.
 */
#include "game/hud/HpBar.h"

#include <algorithm>

#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/objects/AceObject.h"
#include "game/objects/ObjectManager.h"

namespace sortie {

void HpBar::NeedLinks(LinkCheck& need) const {
    need.For("HpBar")
        .Need("Root", Root)
        .Need("Bar", Bar)
        .Need("BossText", BossText)
        .Need("JeepText", JeepText)
        .Need("ObjectManager", ObjectManager);
}

void HpBar::SetUnit(AceObject* unit) {
    Unit = unit;
    // Lies outside the clamped 0 to 1 range, so the next Update draws the bar even if the new unit
    // has the same health as the last.
    _previousFraction = -1.0f;
    if (unit == nullptr || BossText == nullptr || JeepText == nullptr)
        return;
    const bool jeep = unit->IsKindOf(ObjectKind::Jeep);
    JeepText->SetActive(jeep);
    BossText->SetActive(!jeep);
}

void HpBar::SetHp(float fraction) {
    if (Bar != nullptr)
        Bar->Scale = engine::Vec2(fraction, 1.0f);
}

void HpBar::Show(bool shown) {
    if (Root != nullptr)
        Root->SetActive(shown);
    if (!shown)
        Unit = nullptr;
}

void HpBar::Update() {
    if (GameCore::GamePaused || Unit == nullptr)
        return;
    if (ObjectManager != nullptr) {
        const auto& live = ObjectManager->CollisionObjects();
        // Compares pointers without reading through Unit, which may already be gone; this must
        // stay ahead of GetHpFraction.
        if (std::find(live.begin(), live.end(), Unit) == live.end()) {
            Unit = nullptr;
            return;
        }
    }
    // Armour boosted above the aircraft's own (the tenfold and double boosts) keeps the bar
    // full rather than running it off its frame.
    const float f = std::clamp(Unit->GetHpFraction(), 0.0f, 1.0f);
    if (f != _previousFraction) {
        _previousFraction = f;
        SetHp(f);
    }
}

}  // namespace sortie
