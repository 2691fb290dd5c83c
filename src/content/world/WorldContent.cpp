#include "content/world/WorldContent.h"

#include "content/ground/GroundArt.h"
#include "content/ground/GroundTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"

namespace sortie {

WorldArt LoadWorldArt(engine::IImageLoader* images, const std::filesystem::path& assets) {
    WorldArt art;
    if (images == nullptr)
        return art;
    art.Projectiles = std::make_shared<ProjectileArt>(LoadProjectileArt(*images, assets));
    art.Ground = std::make_shared<GroundArt>(LoadGroundArt(*images, assets));
    return art;
}

WorldArt InstallWorld(ObjectManager& objects, Combat* combat, const WorldInputs& inputs) {
    WorldArt art = LoadWorldArt(inputs.Images, inputs.Assets);
    ProjectileTemplates(art.Projectiles, inputs.Effects, inputs.MissileClip).Configure(objects);
    GroundTemplates{art.Ground, inputs.Effects}.Install(objects, combat);
    return art;
}

}  // namespace sortie
