#pragma once
// The cluster bomb: falls like a plain bomb for a second, then splits into ten bomblets.

#include "engine/scene/Template.h"
#include "game/objects/IProjectile.h"
#include "game/objects/projectiles/Bomb.h"

namespace sortie {

// The bomblets are plain bombs copied from ClusterBombPartTemplate and spread by the object
// manager's AddCluster around the parent's velocity.
class ClusterBomb : public Bomb, public IProjectile {
public:
    static constexpr int kBomblets = 10;
    static constexpr float kSplitTime = 1.0f;

    engine::Template ClusterBombPartTemplate;

    ObjectKind Kind() const override { return ObjectKind::ClusterBomb; }
    void Update() override;
    // The split: the cluster bomb goes and its bomblets take over.
    void Split();
};

}  // namespace sortie
