/*
 * Makes, keeps and releases the pictures of each theme. Every theme has a slot that calls Make,
 * either ahead of time on the worker after Prepare or when Use asks for the result. Make runs one
 * job per picture, and each job goes through Kept, which tries the cache folder before painting.
 * Use empties the other slots first, so at most one theme stays held here.
 */
#include "content/terrain/ThemeArt.h"

#include <functional>
#include <string>
#include <vector>

#include "content/terrain/TerrainArt.h"
#include "engine/app/RunTogether.h"

namespace sortie {

namespace {

size_t Index(LevelType type) {
    return static_cast<size_t>(type);
}

// Guards the indexing of `themes`: 0 to 5 pass, and a negative value turns into a huge size_t and
// fails too.
bool Known(LevelType type) {
    return Index(type) < static_cast<size_t>(ThemeArt::kThemes);
}

// The picture `what` of the theme: kept in the cache, or painted by `paint` and kept.
template <class Paint>
std::shared_ptr<engine::Texture> Kept(const engine::CacheFolder& cache, LevelType type, const char* what,
                                      Paint&& paint) {
    const std::string& program = engine::CacheFolder::ProgramStamp();
    if (program.empty() || !cache.Enabled())
        return paint(type);
    const std::string name = std::string("terrain-") + ToString(type) + "-" + what + ".px";
    // The key carries the program stamp but the file name does not, so a new build reuses the same
    // file name under a different key.
    const std::string key = program + " terrain " + ToString(type) + " " + what;
    if (std::shared_ptr<engine::Texture> kept = cache.ReadTexture(name, key))
        return kept;
    std::shared_ptr<engine::Texture> painted = paint(type);
    // A theme without the picture paints none, and nothing is kept.
    if (painted != nullptr)
        cache.WriteTexture(name, key, *painted);
    return painted;
}

}  // namespace

// The slots capture `this`, which is why the object cannot be copied. Nothing is made here; Make
// first runs on Prepare or Use.
ThemeArt::ThemeArt(engine::CacheFolder cache, bool backdrop) : cache(std::move(cache)), backdrop(backdrop) {
    for (int i = 0; i < kThemes; ++i) {
        const auto type = static_cast<LevelType>(i);
        themes[static_cast<size_t>(i)] =
            std::make_unique<engine::MadeAhead<std::shared_ptr<const ThemePictures>>>(
                [this, type](const std::atomic<bool>&) { return Make(type); });
    }
}

ThemeArt::~ThemeArt() = default;

void ThemeArt::Prepare(LevelType type) {
    if (Known(type))
        themes[Index(type)]->Prepare(worker);
}

std::shared_ptr<const ThemePictures> ThemeArt::Use(LevelType type) {
    if (!Known(type))
        return nullptr;
    // Released before Get, so old pictures need not stay in memory while new ones are made, unless
    // a caller still shares them. An unknown theme returned earlier and releases nothing.
    for (size_t i = 0; i < themes.size(); ++i) {
        if (i != Index(type))
            themes[i]->Release();
    }
    return themes[Index(type)]->Get();
}

bool ThemeArt::Holds(LevelType type) const {
    return Known(type) && themes[Index(type)]->Held();
}

bool ThemeArt::MadeAhead(LevelType type) const {
    return Known(type) && themes[Index(type)]->MadeByWorker();
}

ThemePictures ThemeArt::Paint(LevelType type, bool backdrop) {
    ThemePictures out;
    out.Ground = TerrainArt::Ground(type);
    out.Top = TerrainArt::Top(type);
    if (backdrop)
        out.Back = BackdropArt::For(type);
    return out;
}

std::shared_ptr<const ThemePictures> ThemeArt::Make(LevelType type) const {
    auto out = std::make_shared<ThemePictures>();
    // The jobs refer to `p` and `type` on this stack frame, so all must finish before Make
    // returns. Each writes its own member and uses its own cache name, so they need no lock
    // between them.
    ThemePictures& p = *out;
    // Each picture is its own, so they are read or painted at once.
    std::vector<std::function<void()>> pictures{
        [&] { p.Ground = Kept(cache, type, "ground", TerrainArt::Ground); },
        [&] { p.Top = Kept(cache, type, "top", TerrainArt::Top); },
    };
    // Two jobs for tiles only, seven with the backdrop; without it `Back` stays empty.
    if (backdrop) {
        pictures.insert(pictures.end(),
                        {
                            [&] { p.Back.Sky = Kept(cache, type, "sky", BackdropArt::Sky); },
                            [&] { p.Back.Water = Kept(cache, type, "water", BackdropArt::Water); },
                            [&] { p.Back.Near = Kept(cache, type, "near", BackdropArt::NearLayer); },
                            [&] { p.Back.Middle = Kept(cache, type, "middle", BackdropArt::MiddleLayer); },
                            [&] { p.Back.Far = Kept(cache, type, "far", BackdropArt::FarLayer); },
                        });
    }
    engine::RunTogether(pictures, true);
    return out;
}

}  // namespace sortie
