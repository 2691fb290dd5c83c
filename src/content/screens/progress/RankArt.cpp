/*
 * Draws the pilot rank insignia from outlined rectangles, star images and one painted chevron
 * sprite. BuildRanks walks the levels, turns each level's insignia description into widgets
 * through DrawInsignia, adds the title and stores both in the rank handler. The order of that list
 * matters, since the handler finds a rank by its position. The handler is told to hide the ranks
 * at the end, so nothing shows until one is requested.
 */
#include "content/screens/progress/RankArt.h"

#include <memory>
#include <string>
#include <vector>

#include "content/screens/progress/ProgressLayout.h"
#include "content/screens/progress/RankHandler.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeRaster.h"
#include "engine/ui/Widget.h"
#include "game/progression/RankTable.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

const engine::Color kSilver{0.82f, 0.84f, 0.88f, 1.0f};
const engine::Color kOutline{0.1f, 0.1f, 0.12f, 1.0f};

// A shape with its dark outline behind it.
void Shape(engine::Widget& parent, engine::Vec2 size, engine::Vec2 at, engine::Color fill) {
    // The outline is added first so that it is drawn beneath the shape. Being 4 units larger in
    // both directions and centred on the same point, it leaves a 2-unit border.
    engine::Image& outline = parent.AddChild<engine::Image>("Outline");
    outline.Size = size + engine::Vec2(4.0f, 4.0f);
    outline.AnchoredPosition = at;
    outline.Tint = kOutline;
    engine::Image& shape = parent.AddChild<engine::Image>("Shape");
    shape.Size = size;
    shape.AnchoredPosition = at;
    shape.Tint = fill;
}

// The chevron itself spans 160 by 54 units; the rest of this size is margin for its 3-unit
// outline. At 2 texels per unit the texture is 344 by 128.
constexpr engine::Vec2 kChevronSize{172.0f, 64.0f};
constexpr float kChevronPx = 2.0f;

// A gold chevron pointing up, outlined and shaded like the stars.
engine::Sprite PaintChevron() {
    auto tex = std::make_shared<engine::Texture>(static_cast<int>(kChevronSize.x * kChevronPx),
                                                 static_cast<int>(kChevronSize.y * kChevronPx));
    const engine::Vec2 c{kChevronSize.x * kChevronPx * 0.5f, kChevronSize.y * kChevronPx * 0.5f};
    const float u = kChevronPx;
    // Six corners around the texture's centre: the lower edge of the left arm, the inner and outer
    // peaks and the right arm. Coordinates are in units multiplied by u, so the shape follows a
    // change of kChevronPx.
    const std::vector<engine::Vec2> points = {{c.x - 80 * u, c.y - 13 * u}, {c.x, c.y + 27 * u},
                                              {c.x + 80 * u, c.y - 13 * u}, {c.x + 80 * u, c.y - 27 * u},
                                              {c.x, c.y + 13 * u},          {c.x - 80 * u, c.y - 27 * u}};
    engine::ShapeStyle style;
    // The points are captured by value, so the distance function owns its copy.
    style.Distance = [points](engine::Vec2 p) { return engine::PolygonDistance(p, points); };
    style.Fill = [c](engine::Vec2 p) {
        // The left half is lighter than the right, which makes the two arms look like facets.
        return p.x > c.x ? engine::Color{0.93f, 0.66f, 0.1f, 1.0f} : engine::Color{1.0f, 0.84f, 0.24f, 1.0f};
    };
    style.Outline = kOutline;
    style.OutlineWidth = 3.0f * u;
    engine::PaintShape(*tex, style);
    return engine::Sprite::FromTexture(tex, kChevronPx);
}

void Chevron(engine::Widget& parent, float y, const engine::Sprite& art) {
    engine::Image& chevron = parent.AddChild<engine::Image>("Chevron");
    chevron.Size = kChevronSize;
    chevron.AnchoredPosition = engine::Vec2(0.0f, y - 6.0f);
    chevron.SpriteRef = art;
    chevron.RaycastTarget = false;
}

// The rank's stars are the game's one star, a little larger than the square they replace.
void Star(engine::Widget& parent, engine::Vec2 size, engine::Vec2 at) {
    engine::Image& star = parent.AddChild<engine::Image>("Star");
    star.Size = size * 1.5f;
    star.AnchoredPosition = at;
    star.RaycastTarget = false;
    kit::StarLook(star);
}

// Lays out a centred row. Three bars 16 wide with a gap of 12 take 72 units, with centres at -28,
// 0 and 28. With `stars` set, the fill colour is not used, and each star is drawn at 1.5 times
// `size` while the spacing still follows `size`.
void Row(engine::Widget& parent, int count, engine::Vec2 size, float gap, float y, engine::Color fill,
         bool stars = false) {
    const float width = static_cast<float>(count) * size.x + static_cast<float>(count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        const float x = -width * 0.5f + size.x * 0.5f + static_cast<float>(i) * (size.x + gap);
        if (stars)
            Star(parent, size, engine::Vec2(x, y));
        else
            Shape(parent, size, engine::Vec2(x, y), fill);
    }
}

}  // namespace

void DrawInsignia(engine::Widget& parent, const RankInsignia& r, const engine::Sprite& chevron) {
    const engine::Color gold = progress_look::kGold;
    // Chevrons stack downwards from 40 in steps of 24, so three sit at 40, 16 and -8 before the
    // small offset in Chevron.
    for (int i = 0; i < r.Chevrons; ++i) Chevron(parent, 40.0f - 24.0f * static_cast<float>(i), chevron);
    // Rockers continue below the chevrons, each 8 units narrower and 11 lower than the last: 110
    // wide at -50, then 102 wide at -61.
    for (int i = 0; i < r.Rockers; ++i)
        Shape(parent, engine::Vec2(110.0f - 8.0f * static_cast<float>(i), 8.0f),
              engine::Vec2(0.0f, -50.0f - 11.0f * static_cast<float>(i)), kSilver);
    if (r.CentreStar)
        Star(parent, engine::Vec2(18.0f, 18.0f), engine::Vec2(0.0f, 62.0f));
    if (r.Bars > 0)
        Row(parent, r.Bars, engine::Vec2(16.0f, 70.0f), 12.0f, 0.0f, r.GoldBars ? gold : kSilver);
    // With wings present the diamonds move up by 10 to leave room beneath them.
    if (r.Diamonds > 0)
        Row(parent, r.Diamonds, engine::Vec2(26.0f, 26.0f), 10.0f, r.Wings ? 10.0f : 0.0f, gold);
    if (r.Wings) {
        // Wings under a row of stars sit 6 units lower than wings without one.
        const float y = r.Stars > 0 ? -30.0f : -24.0f;
        Shape(parent, engine::Vec2(60.0f, 10.0f), engine::Vec2(-46.0f, y), kSilver);
        Shape(parent, engine::Vec2(60.0f, 10.0f), engine::Vec2(46.0f, y), kSilver);
        Shape(parent, engine::Vec2(22.0f, 22.0f), engine::Vec2(0.0f, y), gold);
    }
    if (r.Stars > 0)
        Row(parent, r.Stars, engine::Vec2(20.0f, 20.0f), 8.0f, 14.0f, kSilver, true);
    if (r.Wreath) {
        Shape(parent, engine::Vec2(10.0f, 50.0f), engine::Vec2(-82.0f, 10.0f), gold);
        Shape(parent, engine::Vec2(10.0f, 50.0f), engine::Vec2(82.0f, 10.0f), gold);
        Shape(parent, engine::Vec2(150.0f, 8.0f), engine::Vec2(0.0f, -12.0f), gold);
    }
}

void BuildRanks(RankHandler& ranks, engine::Widget& parent, engine::Vec2 at) {
    // The list is emptied first because level N must end up at index N - 1, where ShowRank looks
    // for it.
    ranks.Ranks.clear();
    const engine::Sprite chevron = PaintChevron();
    for (int level = 1; level <= RankTable::kRanks; ++level) {
        Rank rank;
        engine::Widget& picture = parent.AddChild<engine::Widget>("Rank" + std::to_string(level));
        picture.Size = engine::Vec2(180.0f, 130.0f);
        picture.AnchoredPosition = at;
        DrawInsignia(picture, RankTable::Insignia(level), chevron);
        rank.Image = &picture;
        // The title's centre is 95 below the picture's. The picture reaches down 65 and the title
        // box up 25, which leaves a gap of 5. The text is looked up here, once, when the ranks are
        // built.
        rank.Title = Label(parent, "RankTitle" + std::to_string(level),
                           Localizer::GetString(RankTable::TitleKey(level)), 34, engine::Vec2(520.0f, 50.0f),
                           at + engine::Vec2(0.0f, -95.0f), progress_look::kGold);
        ranks.Ranks.push_back(rank);
    }
    ranks.Hide();
}

}  // namespace sortie
