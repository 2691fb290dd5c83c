#pragma once
// The pictures of the level's theme, made when the level needs them and let go when it changes.

#include <array>
#include <memory>

#include "content/terrain/BackdropArt.h"
#include "engine/app/CacheFolder.h"
#include "engine/app/MadeAhead.h"
#include "engine/app/WorkerThread.h"
#include "engine/render/Texture.h"
#include "game/core/Enums.h"

namespace sortie {

// Everything one theme shows: the ground and surface art the tiles are cut from, and the
// backdrop behind them.
struct ThemePictures {
    std::shared_ptr<engine::Texture> Ground;
    // Null for the themes without a surface layer.
    std::shared_ptr<engine::Texture> Top;
    // Empty in scenes of tiles only.
    Backdrop Back;
};

// Holds the pictures of one theme at a time: Use gives a theme's (made now, or waited for when
// Prepare had the worker start on them) and lets the others go. Each picture is read back from
// the cache folder when it was kept there by this build of the program, or painted and kept.
// Painting draws from no generator of the game, so it may run on the worker.
class ThemeArt {
public:
    static constexpr int kThemes = 6;

    explicit ThemeArt(engine::CacheFolder cache = {}, bool backdrop = true);
    ~ThemeArt();
    ThemeArt(const ThemeArt&) = delete;
    ThemeArt& operator=(const ThemeArt&) = delete;

    // Starts making the theme's pictures on the worker, unless they are held or on their way.
    void Prepare(LevelType type);
    std::shared_ptr<const ThemePictures> Use(LevelType type);
    bool Holds(LevelType type) const;
    // Whether the theme's pictures held were made by the worker.
    bool MadeAhead(LevelType type) const;

    // The pictures painted afresh, without the cache.
    static ThemePictures Paint(LevelType type, bool backdrop);

private:
    std::shared_ptr<const ThemePictures> Make(LevelType type) const;

    engine::CacheFolder cache;
    bool backdrop;
    std::array<std::unique_ptr<engine::MadeAhead<std::shared_ptr<const ThemePictures>>>, kThemes> themes;
    // Goes first, so no job outlives what it makes.
    engine::WorkerThread worker;
};

}  // namespace sortie
