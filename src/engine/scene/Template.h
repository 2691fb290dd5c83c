#pragma once
// A template is a recipe that builds a fresh object tree under `parent` and returns its root.
// Components bind child references by name in Awake, which runs inside AddComponent: a recipe
// creates the children before the components that look them up.

#include <functional>

namespace sortie::engine {

class Scene;
class SceneObject;

using Template = std::function<SceneObject&(Scene&, SceneObject* parent)>;

}  // namespace sortie::engine
