#pragma once
// A flock of three to five birds that drifts every 5 s to a new point at its own height above
// the ground, each bird gliding to a spot near it.

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Template.h"
#include "game/objects/AceObject.h"

namespace sortie {

class Bird;

// Not collidable itself: only its birds can be struck. It is never put on the ground.
class BirdFlock : public AceObject {
public:
    static constexpr float dirChangeCycle = 5.0f;
    static constexpr float kCeiling = 490.0f;

    std::vector<Bird*> _birds;
    // The bird each member is copied from; shared by every copy of the template.
    std::shared_ptr<const engine::Template> BirdTemplate;
    float _dirTimer = dirChangeCycle;
    // Flight height above the ground.
    float _height = 0.0f;
    // The last horizontal step.
    std::optional<float> momentum;

    ObjectKind Kind() const override { return ObjectKind::BirdFlock; }
    void AdjustY() override {}
    void Init(int level) override;
    void Update() override;
    void OnDestroy() override;

    // A bird that goes away leaves the flock.
    void Forget(const Bird& bird);
    // The birds still flying with the flock.
    std::vector<Bird*> Members() const;
};

}  // namespace sortie
