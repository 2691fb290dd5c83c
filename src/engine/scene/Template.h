#pragma once
// A template is a recipe that builds a fresh object tree under `parent` and returns its root.

#include <functional>

namespace sortie::engine {

class Scene;
class SceneObject;

using Template = std::function<SceneObject&(Scene&, SceneObject* parent)>;

}  // namespace sortie::engine
