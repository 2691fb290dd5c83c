/*
 * Plays explosions from per-type pools of reusable copies. Awake maps types to templates, Init
 * makes a first copy of each, and InitExplosion reuses or adds a copy, places it, empties its
 * particles and starts it. The object's active flag is the only busy mark, so switching a copy off
 * by any means returns it to its pool. Awake must come before Init and InitExplosion, because the
 * normal templates are found through its map.
 */
#include "game/effects/ExplosionController.h"

#include "engine/particles/ParticleEffect.h"
#include "game/effects/Accessibility.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sortie {

using engine::ParticleEffect;
using engine::SceneObject;

namespace {

// Checks both ends, since a cast can put any integer in the enum. Count itself is refused too, so
// InitExplosion never adds a pool entry for a bad value.
bool KnownType(ExplosionType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < ExplosionController::kTypeCount;
}

}  // namespace

void ExplosionController::Awake() {
    // The entries point at this object's own members, so a template assigned after Awake is still
    // found, and the map is valid only while this component stays where it is.
    Explosions = {
        {ExplosionType::Normal, &ExplosionTemplate},
        {ExplosionType::Dirt, &DirtExplosionTemplate},
        {ExplosionType::Big, &BigExplosionTemplate},
        {ExplosionType::Tank, &TankExplosionTemplate},
        {ExplosionType::SmallDirt, &SmallDirtExplosionTemplate},
        {ExplosionType::Small, &SmallExplosionTemplate},
        {ExplosionType::Water, &WaterExplosionTemplate},
        {ExplosionType::Rocket, &RocketExplosionTemplate},
        {ExplosionType::Debris, &ExplosionWithDebrisTemplate},
        {ExplosionType::Tree, &TreeExplosionTemplate},
        {ExplosionType::Napalm, &NapalmExplosionTemplate},
        {ExplosionType::DirtSand, &DirtExplosionSandTemplate},
        {ExplosionType::AA, &AAExplosionTemplate},
        {ExplosionType::MM30, &MM30Explosion},
        {ExplosionType::MiniRocket, &MiniRocketExplosion},
        {ExplosionType::Bird, &BirdExplosion},
        {ExplosionType::Nuke, &NukeExplosion},
        {ExplosionType::Fire, &FireExplosion},
        {ExplosionType::Mine, &MineExplosion},
    };
}

void ExplosionController::Init() {
    if (initialized)
        return;
    for (int i = 0; i < kTypeCount; ++i) {
        const auto type = static_cast<ExplosionType>(i);
        // The list is created even when the type has no template; it then just stays empty.
        std::vector<SceneObject*>& list = Pool[type];
        if (SceneObject* copy = CreateExplosion(type))
            list.push_back(copy);
    }
    initialized = true;
}

SceneObject* ExplosionController::CreateExplosion(ExplosionType type) {
    if (!KnownType(type))
        return nullptr;
    const auto found = Explosions.find(type);
    if (found == Explosions.end() || found->second == nullptr)
        return nullptr;
    return Instantiate(*found->second);
}

SceneObject* ExplosionController::Instantiate(const engine::Template& recipe) {
    if (!recipe)
        return nullptr;
    SceneObject& copy = GetScene().Instantiate(recipe);
    // Off from the start, so the new copy counts as free until InitExplosion has placed it.
    copy.SetActive(false);
    return &copy;
}

SceneObject* ExplosionController::InitExplosion(ExplosionType type, engine::Vec3 p, engine::Quat q) {
    if (!KnownType(type))
        return nullptr;
    // Stays null when the option is off or the type has no usable dimmed variant, and the normal
    // template and pool are used.
    const engine::Template* dimmed = nullptr;
    if (Accessibility::Current.ReducedFlash) {
        const auto found = ReducedFlashExplosions.find(type);
        if (found != ReducedFlashExplosions.end() && found->second)
            dimmed = &found->second;
    }
    std::vector<SceneObject*>& list = dimmed != nullptr ? ReducedFlashPool[type] : Pool[type];
    SceneObject* copy = nullptr;
    for (SceneObject* candidate : list) {
        if (!candidate->ActiveSelf()) {
            copy = candidate;
            break;
        }
    }
    if (copy == nullptr) {
        // With two copies of a type both active, a third call lands here and the list grows to
        // three.
        copy = dimmed != nullptr ? Instantiate(*dimmed) : CreateExplosion(type);
        if (copy == nullptr)
            return nullptr;
        list.push_back(copy);
    }
    copy->LocalPosition = p;
    copy->LocalRotation = q;
    const auto effects = copy->GetComponentsInChildren<ParticleEffect>(true);
    for (ParticleEffect* effect : effects) {
        if (effect->IsPlaying())
            effect->Stop();
        // A copy switched off mid-effect (Clear) still holds particles frozen where it was.
        effect->Clear();
    }
    // Switched on only after it is moved and emptied, so no old particles show at the new place.
    copy->SetActive(true);
    for (ParticleEffect* effect : effects) effect->Play();
    return copy;
}

void ExplosionController::Clear() {
    // Both sets are covered, because the option may have changed while copies of either were
    // showing.
    for (auto* pools : {&Pool, &ReducedFlashPool}) {
        for (auto& [type, list] : *pools) {
            for (SceneObject* copy : list) copy->SetActive(false);
        }
    }
}

}  // namespace sortie
