/*
 * Loads the two aircraft drawings and produces the templates that build an aircraft in a scene.
 * Loading fills one slot per file, and a template reads the slot of its index each time it runs.
 * The resulting object is a root with model, collision markers and optional trail as children, and
 * an AutoPlayer on the root that gets its starting heading.
 */
#include "content/demopilot/DemoPilotTemplates.h"

#include <numbers>
#include <string>

#include "content/effects/EffectTemplates.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/aircraft/AutoPlayer.h"

namespace sortie {

namespace {

// The SVGs are 100 x 32, rasterised at twice that and drawn 50 units wide.
constexpr float kRasterScale = 2.0f;
// A drawing 100 wide at scale 2 gives 200 pixels; 200 / 50 is 4 pixels per world unit.
constexpr float kPixelsPerUnit = 200.0f / DemoPilotArt::kWidth;

// Nose, canopy, centre, belly and tail of a 50 x 16 aircraft.
constexpr std::array<engine::Vec3, 5> kMarkers{{
    {23.0f, 0.0f, 0.0f},
    {12.0f, 4.0f, 0.0f},
    {0.0f, 0.0f, 0.0f},
    {0.0f, -3.0f, 0.0f},
    {-21.0f, 2.0f, 0.0f},
}};

}  // namespace

// The order must match Models: index 0 is what First() shows, index 1 what Second() shows.
const std::array<const char*, 2> DemoPilotArt::kFiles{"demo_jet.svg", "demo_prop.svg"};

std::filesystem::path DemoPilotSpritePath(const std::filesystem::path& assets, const char* file) {
    return assets / "sprites" / "demopilot" / file;
}

DemoPilotArt LoadDemoPilotArt(engine::IImageLoader& loader, const std::filesystem::path& assets) {
    DemoPilotArt art;
    for (size_t i = 0; i < art.Models.size(); ++i) {
        std::shared_ptr<engine::Texture> texture =
            loader.Load(DemoPilotSpritePath(assets, DemoPilotArt::kFiles[i]), kRasterScale);
        // A failed load leaves its own slot empty and the loop goes on to the other drawing.
        if (texture != nullptr)
            art.Models[i] = engine::Sprite::FromTexture(texture, kPixelsPerUnit);
    }
    return art;
}

engine::Template DemoPilotTemplates::First() const {
    return Model(0, 0.0f);
}

engine::Template DemoPilotTemplates::Second() const {
    // Headings are in radians, so pi turns this one to face left.
    return Model(1, std::numbers::pi_v<float>);
}

engine::Template DemoPilotTemplates::Model(size_t index, float heading) const {
    // Captures the shared pointers by value, so a template still works after the
    // DemoPilotTemplates that made it is gone.
    return [art = Art, effects = Effects, index, heading](
               engine::Scene& scene, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& root = scene.CreateObject("AutoPlayer", parent);
        engine::SceneObject& model = scene.CreateObject("Model", &root);
        if (art != nullptr && art->Models[index].has_value())
            model.AddComponent<engine::SpriteRenderer>(*art->Models[index]).Order = 10;
        engine::SceneObject& markers = scene.CreateObject("CollisionPoints", &root);
        int n = 0;
        for (const engine::Vec3& p : kMarkers)
            scene.CreateObject("Point" + std::to_string(n++), &markers).LocalPosition = p;
        if (effects != nullptr) {
            // Behind the tail, blowing backwards, drawn behind the model.
            engine::SceneObject& trails = scene.CreateObject("Chemtrails", &root);
            trails.LocalPosition = engine::Vec3(-24.0f, 0.0f, 1.0f);
            // Turned about y, unlike the aircraft's heading, which is a z rotation.
            trails.SetLocalEulerAngles(engine::Vec3(0.0f, -90.0f, 0.0f));
            effects->AddTrails(scene, trails);
        }
        AutoPlayer& pilot = root.AddComponent<AutoPlayer>();
        pilot.zRot = heading;
        return root;
    };
}

}  // namespace sortie
