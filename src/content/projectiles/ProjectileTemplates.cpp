/*
 * Loads the projectile drawings into one array indexed by piece, then turns them into templates:
 * functions that build an object tree in a scene when they are called. Making a template creates
 * no scene object; it captures what the later build needs and shares the art, effects and sound
 * through shared pointers, so a template may outlive the builder that made it. The bomblet and the
 * lock-on marker are also captured inside the templates that use them. Configure hands the set to
 * the object manager.
 */
#include "content/projectiles/ProjectileTemplates.h"

#include <string>

#include "content/effects/EffectTemplates.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/AnimationController.h"
#include "game/objects/ObjectManager.h"
#include "game/objects/projectiles/ABomb.h"
#include "game/objects/projectiles/AircraftBullet.h"
#include "game/objects/projectiles/ClusterBomb.h"
#include "game/objects/projectiles/GuidedBomb.h"
#include "game/objects/projectiles/MM30Bullet.h"
#include "game/objects/projectiles/Mine.h"
#include "game/objects/projectiles/Napalm.h"
#include "game/objects/projectiles/Rocket.h"
#include "game/weapons/TargetLock.h"

namespace sortie {

namespace {

// Textures are rasterised at scale 1, so a pixel is one SVG unit: a drawing 100 wide spans 10
// world units. The marker's 500 pixels span a single unit.
constexpr float kPixelsPerUnit = 10.0f;
constexpr float kMarkerPixelsPerUnit = 500.0f;
// Projectiles draw over the ground units and under the aircraft.
constexpr int kOrder = 8;

using Piece = ProjectileArt::Piece;

}  // namespace

// The position is the piece's enum value, so a new piece needs its file name at the same place in
// both lists. A name left out shifts those after it and leaves a null pointer at the end, from
// which the loader would build a std::string, which is undefined.
const std::array<const char*, ProjectileArt::Count> ProjectileArt::kFiles = {
    "bomb",        "abomb",  "parachute_1", "parachute_2", "parachute_3", "cluster_bomb", "bomblet",
    "guided_bomb", "mine",   "mine_light",  "rocket",      "mini_rocket", "sidewinder",   "sraam",
    "amraam",      "napalm", "bullet",      "bullet_30mm", "target_lock",
};

ProjectileArt LoadProjectileArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    ProjectileArt art;
    for (size_t i = 0; i < ProjectileArt::Count; ++i) {
        const std::filesystem::path file =
            assets / "sprites" / "projectiles" / (std::string(ProjectileArt::kFiles[i]) + ".svg");
        std::shared_ptr<engine::Texture> texture = loader.Load(file, 1.0f);
        // The slot keeps its empty optional and the loop goes on, so one missing drawing doesn't
        // cost the others. The builders test for this before adding a renderer.
        if (texture == nullptr)
            continue;
        const float ppu = i == ProjectileArt::TargetLock ? kMarkerPixelsPerUnit : kPixelsPerUnit;
        art.Sprites[i] = engine::Sprite::FromTexture(texture, ppu);
    }
    return art;
}

// Inside the parentheses each name means the parameter, not the member it hides, so the moves take
// from the arguments. Any of the three may be null; the builders check art and effects before use.
ProjectileTemplates::ProjectileTemplates(std::shared_ptr<const ProjectileArt> art,
                                         std::shared_ptr<const EffectTemplates> effects,
                                         std::shared_ptr<const engine::SoundClip> launchSound)
    : art(std::move(art)), effects(std::move(effects)), launchSound(std::move(launchSound)) {}

namespace {

// The root of a projectile: tagged for pooling, with its drawing as a child "Sprite".
engine::SceneObject& Root(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                          const std::shared_ptr<const ProjectileArt>& art, Piece piece, int order = kOrder) {
    // The name doubles as the pool tag, so two projectiles that share a drawing still need
    // different names to be pooled apart. The "Sprite" child is created even without art, which
    // keeps the tree the same in headless runs. The behaviour component is left to the caller.
    engine::SceneObject& root = scene.CreateObject(name, parent);
    root.Tag = name;
    engine::SceneObject& sprite = scene.CreateObject("Sprite", &root);
    if (art != nullptr && art->Sprites[piece].has_value())
        sprite.AddComponent<engine::SpriteRenderer>(*art->Sprites[piece], order);
    return root;
}

// A collision point at the object's centre, for the hit tests of rockets and canisters.
void AddCentrePoint(engine::Scene& scene, engine::SceneObject& root, AceObject& obj) {
    // Takes the behaviour component itself, so callers must add that to the root before they call
    // this.
    obj.CollisionPoints.push_back(&scene.CreateObject("CollisionPoint", &root));
}

}  // namespace

engine::Template ProjectileTemplates::Bomb() const {
    // Copies the shared pointer into the lambda instead of capturing this, so the template stays
    // valid after the ProjectileTemplates object is gone.
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "Bomb", art, Piece::Bomb);
        // The qualification is needed: inside this class the plain name finds the member function
        // Bomb, not the component type. The other builders qualify their components for the same
        // reason.
        root.AddComponent<sortie::Bomb>();
        return root;
    };
}

engine::Template ProjectileTemplates::Bomblet() const {
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "Bomblet", art, Piece::Bomblet);
        // The bomblets cut small craters.
        root.AddComponent<sortie::Bomb>().BombDamageLevel = 0;
        return root;
    };
}

engine::Template ProjectileTemplates::ABomb() const {
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "ABomb", art, Piece::ABomb);
        // The canopy opens above the tail of the nose-down drawing.
        engine::SceneObject& chute = scene.CreateObject("Parachute", &root);
        chute.LocalPosition = engine::Vec3{0.0f, 11.0f, 0.5f};
        std::vector<engine::Sprite> frames;
        if (art != nullptr) {
            for (Piece p : {Piece::Parachute1, Piece::Parachute2, Piece::Parachute3}) {
                // Missing frames are skipped, not left as gaps: without the second drawing the
                // list holds the first and the third.
                if (art->Sprites[p].has_value())
                    frames.push_back(*art->Sprites[p]);
            }
        }
        // Calling front on an empty vector is undefined, so without any frame there is no
        // renderer. Order 7 puts the canopy behind the bomb, which draws at 8.
        if (!frames.empty())
            chute.AddComponent<engine::SpriteRenderer>(frames.front(), kOrder - 1);
        chute.AddComponent<AnimationController>(AnimationType::Forward, 0.2f, frames);
        root.AddComponent<sortie::ABomb>();
        return root;
    };
}

engine::Template ProjectileTemplates::ClusterBomb() const {
    // The bomblet template is made once, here, and kept in the capture; each cluster bomb built
    // later receives its own copy of it.
    return [art = art, part = Bomblet()](engine::Scene& scene,
                                         engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "ClusterBomb", art, Piece::ClusterBomb);
        root.AddComponent<sortie::ClusterBomb>().ClusterBombPartTemplate = part;
        return root;
    };
}

engine::Template ProjectileTemplates::GuidedBomb() const {
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "GuidedBomb", art, Piece::GuidedBomb);
        root.AddComponent<sortie::GuidedBomb>();
        return root;
    };
}

engine::Template ProjectileTemplates::Mine() const {
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, "Mine", art, Piece::Mine);
        engine::SceneObject& light = scene.CreateObject("LightTrap", &root);
        light.LocalPosition = engine::Vec3{0.0f, 2.0f, -0.5f};
        // Order 9, one above the mine's body, so the light isn't hidden by it.
        if (art != nullptr && art->Sprites[Piece::MineLight].has_value())
            light.AddComponent<engine::SpriteRenderer>(*art->Sprites[Piece::MineLight], kOrder + 1);
        root.AddComponent<sortie::Mine>();
        return root;
    };
}

// Shared recipe of the five rockets and missiles. The name is captured as a bare pointer, so it
// must outlive the template; the callers pass string literals, which do. The header doesn't
// declare ExplosionType, so the kind arrives as an int and is cast back when the rocket is built.
engine::Template ProjectileTemplates::RocketOf(const char* name, Piece piece, bool missileSmoke, float speed,
                                               bool pureAA, int explosion) const {
    // The default capture covers the parameters. The members are copied by name, because using
    // them directly would capture this and leave the template dangling once the builder is
    // destroyed.
    return [=, art = art, effects = effects, sound = launchSound, marker = TargetLockMarker()](
               engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, name, art, piece);
        // Stands in for the half length when there is no drawing, so the trail still sits behind
        // the centre. With art it is measured: 120 pixels at ten per unit make 12 units, so the
        // trail goes 6 back.
        float halfLength = 5.0f;
        if (art != nullptr && art->Sprites[piece].has_value())
            halfLength = art->Sprites[piece]->SizeUnits().x / 2.0f;
        if (effects != nullptr) {
            const engine::Template smoke = missileSmoke ? effects->MissileSmoke() : effects->RocketSmoke();
            engine::SceneObject& trail = scene.Instantiate(smoke, &root);
            // Both kinds of smoke get the same name, so the child can be found without knowing
            // which one was used.
            trail.Name = "Smoke";
            // At the tail (the rocket flies along its own −x), blowing backwards.
            trail.LocalPosition = engine::Vec3{halfLength, 0.0f, 0.5f};
            trail.SetLocalEulerAngles(engine::Vec3{0.0f, 90.0f, 0.0f});
            // The trail starts switched off and this recipe doesn't turn it on, so a rocket that
            // is built but not yet flying leaves no smoke.
            trail.SetActive(false);
        }
        auto& emitter = root.AddComponent<engine::SoundEmitter>();
        // The clip is null when no launch sound was given; the emitter is there either way.
        emitter.Clip = sound;
        sortie::Rocket& rocket = root.AddComponent<sortie::Rocket>();
        AddCentrePoint(scene, root, rocket);
        rocket.RocketSpeed = speed;
        rocket.PureAA = pureAA;
        rocket.ExplosionType = static_cast<sortie::ExplosionType>(explosion);
        rocket.TargetLockTemplate = marker;
        return root;
    };
}

engine::Template ProjectileTemplates::Rocket() const {
    return RocketOf("Rocket", Piece::Rocket, false, 220.0f, false, static_cast<int>(ExplosionType::Rocket));
}

engine::Template ProjectileTemplates::MiniRocket() const {
    return RocketOf("MiniRocket", Piece::MiniRocket, false, 240.0f, false,
                    static_cast<int>(ExplosionType::MiniRocket));
}

// The three missiles differ from the two rockets above by the missile smoke and by PureAA being
// set, yet keep the plain rocket's explosion type.
engine::Template ProjectileTemplates::SideWinder() const {
    return RocketOf("SideWinder", Piece::SideWinder, true, 250.0f, true,
                    static_cast<int>(ExplosionType::Rocket));
}

engine::Template ProjectileTemplates::Sraam() const {
    return RocketOf("Sraam", Piece::Sraam, true, 250.0f, true, static_cast<int>(ExplosionType::Rocket));
}

engine::Template ProjectileTemplates::Amraam() const {
    return RocketOf("Amraam", Piece::Amraam, true, 300.0f, true, static_cast<int>(ExplosionType::Rocket));
}

// The three napalm variants have the same drawing, component and collision point; just the name,
// and with it the pool tag, tells them apart here.
engine::Template ProjectileTemplates::NapalmOf(const char* name) const {
    return [name, art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = Root(scene, parent, name, art, Piece::Napalm);
        sortie::Napalm& napalm = root.AddComponent<sortie::Napalm>();
        AddCentrePoint(scene, root, napalm);
        return root;
    };
}

engine::Template ProjectileTemplates::Napalm() const {
    return NapalmOf("Napalm");
}

engine::Template ProjectileTemplates::MiniNapalm() const {
    return NapalmOf("MiniNapalm");
}

engine::Template ProjectileTemplates::MultiNapalm() const {
    return NapalmOf("MultiNapalm");
}

namespace {

// The streak lies along the model's depth axis, so the launch's model rotation turns it onto the
// flight line.
template <class T>
engine::Template BulletOf(const char* name, std::shared_ptr<const ProjectileArt> art, Piece piece) {
    // Doesn't use Root, because a "Model" object has to sit between the root and the drawing.
    // Turning the model then leaves the streak's own rotation untouched.
    return [=](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject(name, parent);
        root.Tag = name;
        engine::SceneObject& model = scene.CreateObject("Model", &root);
        engine::SceneObject& streak = scene.CreateObject("Sprite", &model);
        // A quarter turn about y lays the drawing's length, which runs along x, onto the model's z
        // axis.
        streak.SetLocalEulerAngles(engine::Vec3{0.0f, -90.0f, 0.0f});
        if (art != nullptr && art->Sprites[piece].has_value())
            streak.AddComponent<engine::SpriteRenderer>(*art->Sprites[piece], kOrder);
        root.AddComponent<T>();
        return root;
    };
}

}  // namespace

engine::Template ProjectileTemplates::Bullet() const {
    return BulletOf<AircraftBullet>("Bullet", art, Piece::Bullet);
}

engine::Template ProjectileTemplates::Bullet30mm() const {
    return BulletOf<MM30Bullet>("Bullet30mm", art, Piece::Bullet30mm);
}

engine::Template ProjectileTemplates::TargetLockMarker() const {
    return [art = art](engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        // The marker gets no tag, unlike the projectiles. Its renderer sits on the root itself, so
        // scaling that object scales the drawing, and order 13 puts it over the projectiles at 8.
        engine::SceneObject& root = scene.CreateObject("TargetLock", parent);
        if (art != nullptr && art->Sprites[Piece::TargetLock].has_value())
            root.AddComponent<engine::SpriteRenderer>(*art->Sprites[Piece::TargetLock], kOrder + 5);
        root.AddComponent<TargetLock>();
        return root;
    };
}

// Bomblet and TargetLockMarker have no slot here, since they reach the scene through the cluster
// bomb and the rockets. A new projectile needs its own line, or the manager's slot keeps whatever
// it held before.
void ProjectileTemplates::Configure(ObjectManager& manager) const {
    manager.BombTemplate = Bomb();
    manager.ABombTemplate = ABomb();
    manager.RocketTemplate = Rocket();
    manager.MiniRocketTemplate = MiniRocket();
    manager.ClusterBombTemplate = ClusterBomb();
    manager.SideWinderTemplate = SideWinder();
    manager.GuidedBombTemplate = GuidedBomb();
    manager.MineTemplate = Mine();
    manager.AmraamTemplate = Amraam();
    manager.MultiNapalmTemplate = MultiNapalm();
    manager.SraamTemplate = Sraam();
    manager.NapalmTemplate = Napalm();
    manager.MiniNapalmTemplate = MiniNapalm();
    manager.AircraftBulletTemplate = Bullet();
    manager.Bullet30mmTemplate = Bullet30mm();
}

}  // namespace sortie
