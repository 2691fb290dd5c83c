#pragma once
// The health bar of the boss or the escorted jeep.

#include "engine/scene/Component.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Widget;
}

class AceObject;
class ObjectManager;

// Redraws only when the unit's health fraction changes; a unit the object manager no longer
// lists is let go, so the bar never reads an object that has left play.
class HpBar : public engine::Component {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    engine::Widget* Bar = nullptr;
    engine::Widget* BossText = nullptr;
    engine::Widget* JeepText = nullptr;
    AceObject* Unit = nullptr;
    const sortie::ObjectManager* ObjectManager = nullptr;
    // The widget shown and hidden with the bar.
    engine::Widget* Root = nullptr;

    void SetUnit(AceObject* unit);
    void SetHp(float fraction);
    void Show(bool shown);
    void Update() override;

private:
    float _previousFraction = -1.0f;
};

}  // namespace sortie
