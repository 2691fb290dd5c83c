#pragma once
// Base of every behaviour attached to a scene object.

#include <cstdint>

namespace sortie::engine {

class SceneObject;
class Scene;

// Awake runs when added, Start once before the first Update, Update once per step while the
// component is enabled and its object active in the hierarchy, OnDestroy when its object goes.
class Component {
public:
    virtual ~Component();

    virtual void Awake() {}
    virtual void Start() {}
    // One that keeps this marks itself, so the scene stops calling it.
    virtual void Update() { updateless = true; }
    virtual void OnDestroy() {}

    SceneObject& Object() const { return *object; }
    Scene& GetScene() const;

    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    bool Enabled = true;

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object = nullptr;
    // Creation order within the scene.
    uint64_t order = 0;
    bool started = false;
    bool destroyNotified = false;
    // Its Update does nothing: most components only draw or mark a point.
    bool updateless = false;
};

}  // namespace sortie::engine
