/*
 * Loads the sprites of the unit families and hands them, with the effects, the clock and the
 * missile clip, to each family's templates. LoadWorldArt builds one art set per family, possibly
 * in parallel. InstallWorld takes art loaded earlier or calls LoadWorldArt itself, then sets up
 * the families one after another on the same object manager. Art is shared by pointer, so a family
 * can also draw with another's sprites.
 */
#include "content/world/WorldContent.h"

#include "content/air/AirArt.h"
#include "content/air/AirTemplates.h"
#include "content/decor/DecorArt.h"
#include "content/decor/DecorTemplates.h"
#include "content/desert/DesertArt.h"
#include "content/desert/DesertTemplates.h"
#include "content/ground/GroundArt.h"
#include "content/ground/GroundTemplates.h"
#include "content/infantry/InfantryArt.h"
#include "content/infantry/InfantryTemplates.h"
#include "content/naval/NavalArt.h"
#include "content/naval/NavalTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/walls/WallArt.h"
#include "content/walls/WallTemplates.h"
#include "engine/app/RunTogether.h"
#include "engine/render/ImageLoader.h"

namespace sortie {

WorldArt LoadWorldArt(engine::IImageLoader* images, const std::filesystem::path& assets) {
    WorldArt art;
    // Without a loader every pointer stays null, and InstallWorld still passes them on to the
    // templates.
    if (images == nullptr)
        return art;
    engine::IImageLoader& loader = *images;
    // Each family fills its own member only.
    engine::RunTogether(
        {
            [&] { art.Projectiles = std::make_shared<ProjectileArt>(LoadProjectileArt(loader, assets)); },
            [&] { art.Ground = std::make_shared<GroundArt>(LoadGroundArt(loader, assets)); },
            [&] { art.Air = std::make_shared<AirArt>(LoadAirArt(loader, assets)); },
            [&] { art.Infantry = std::make_shared<InfantryArt>(LoadInfantryArt(loader, assets)); },
            [&] { art.Naval = std::make_shared<NavalArt>(LoadNavalArt(loader, assets)); },
            [&] { art.Decor = std::make_shared<DecorArt>(LoadDecorArt(loader, assets)); },
            [&] { art.Walls = std::make_shared<WallArt>(LoadWallArt(loader, assets)); },
            [&] { art.Desert = std::make_shared<DesertArt>(LoadDesertArt(loader, assets)); },
        },
        loader.LoadsInParallel());
    // The tasks write into this local through references, so each must have finished before it is
    // returned.
    return art;
}

WorldArt InstallWorld(ObjectManager& objects, Combat* combat, const WorldInputs& inputs) {
    // Given art is copied as eight shared pointers, so the sprites themselves are not duplicated;
    // Images and Assets are then not read.
    WorldArt art = inputs.Art != nullptr ? *inputs.Art : LoadWorldArt(inputs.Images, inputs.Assets);
    ProjectileTemplates(art.Projectiles, inputs.Effects, inputs.MissileClip).Configure(objects);
    GroundTemplates{art.Ground, inputs.Effects}.Install(objects, combat);
    // Aircraft also get the projectile and infantry art, so both must be loaded before this step.
    AirTemplates{.Art = art.Air,
                 .Effects = inputs.Effects,
                 .Projectiles = art.Projectiles,
                 .Infantry = art.Infantry,
                 .Clock = inputs.Clock}
        .Install(objects, combat);
    InfantryTemplates{art.Infantry, inputs.Effects, inputs.Clock}.Install(objects, combat);
    NavalTemplates{art.Naval, inputs.Effects}.Install(objects, combat);
    DecorTemplates{art.Decor}.Install(objects, combat);
    WallTemplates{art.Walls}.Install(objects, combat);
    // Takes the ground family's art beside its own.
    DesertTemplates{art.Desert, inputs.Effects, art.Ground}.Install(objects, combat);
    return art;
}

}  // namespace sortie
