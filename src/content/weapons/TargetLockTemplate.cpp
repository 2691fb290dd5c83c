/*
 * Makes a recipe that creates a tagged object with the TargetLock component and, if the picture
 * loaded, a renderer in front. The lambda keeps its own share of the art, so the recipe can
 * outlive the caller's pointer.
 */
#include "content/weapons/TargetLockTemplate.h"

#include "content/weapons/SidePanelArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/weapons/TargetLock.h"

namespace sortie {

engine::Template MakeTargetLockTemplate(std::shared_ptr<const SidePanelArt> art) {
    return [art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("TargetLock", parent);
        root.Tag = "TargetLock";
        // Without a picture no renderer is added at all.
        if (art != nullptr && art->TargetLock) {
            // Drawn in front of the world objects it marks.
            root.AddComponent<engine::SpriteRenderer>(*art->TargetLock, 50);
        }
        root.AddComponent<TargetLock>();
        return root;
    };
}

}  // namespace sortie
