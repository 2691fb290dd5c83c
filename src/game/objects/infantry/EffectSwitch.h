#pragma once
// Switching the particle effects under a child object on and off, for the infantry's flames,
// muzzle smoke, ejected shells and rocket trails.

namespace sortie {

namespace engine {
class SceneObject;
}

namespace infantry {

// On: the object is shown and every effect under it that is not playing starts. Off: they stop
// (their last particles fade out). Nothing without an object.
void SwitchEffect(engine::SceneObject* effect, bool on);
// Some effect under the object is playing.
bool EffectPlaying(const engine::SceneObject* effect);

}  // namespace infantry
}  // namespace sortie
