/*
 * Builds the level selector: a grid of nine empty places, page arrows, the endless button, the
 * best score, Back and a loading cover. The tiles themselves are not made here; the selector
 * receives the places and a template function, which calls MakeLevelButton with a parent and
 * whether the level is unlocked. Buttons call back into the selector, and the labels it rewrites
 * are handed over as pointers. Wherever a picture is missing from the art, a plain tint or a
 * painted look takes its place, so the screen works without image files.
 */
#include "content/screens/LevelSelectorLayout.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gui/LevelButton.h"
#include "game/gui/LevelSelector.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

// With the spacing below, 176 leaves gaps of 54 across and 64 down between tiles.
constexpr float kTile = 176.0f;
// Left of the middle, to make room for the right-hand controls: the grid ends at x 158, the arrows
// span 200 to 320 and the endless button starts at 460.
constexpr Vec2 kGridCentre{-160.0f, 10.0f};
constexpr Vec2 kSpacing{230.0f, 240.0f};
// The number sits in the tile's upper part, its stars (or the lock) along the bottom, all inside
// the tile, so nothing of one tile reads as the next one's.
constexpr float kNumberY = 24.0f;
// Stars of 46 centred here reach down to -69, inside the tile's edge at -88. Three of them, 50
// apart, span -73 to 73, inside its sides at 88.
constexpr float kBadgeY = -46.0f;
constexpr float kStarSize = 46.0f;
constexpr float kStarStep = 50.0f;

engine::Image& Star(const UiArt& art, engine::Widget& parent, const char* name, float x, bool full) {
    engine::Image& star = parent.AddChild<engine::Image>(name);
    star.Size = Vec2(kStarSize, kStarSize);
    star.AnchoredPosition = Vec2(x, kBadgeY);
    // The painted star of every screen; the file's art only where no canvas paints one.
    const UiArt::Art& file = full ? art.StarOn : art.StarOff;
    // File art is used only when the parent has no skin and the picture exists; either condition
    // failing leads to the painted star.
    if (kit::SkinOf(parent) == nullptr && file)
        star.SpriteRef = file;
    else
        kit::StarLook(star, full);
    // A star lies over the tile's button and must not take the pointer from it.
    star.RaycastTarget = false;
    return star;
}

}  // namespace

// Makes the widgets under `parent` and returns a LevelButton that only points at them, so those
// pointers must not be used once the widgets are gone. The picture, number and stars of an
// unlocked tile are left for the caller to set.
std::unique_ptr<LevelButton> MakeLevelButton(const UiArt& art, engine::Widget& parent, bool unlocked) {
    auto made = std::make_unique<LevelButton>();
    engine::Widget& root =
        parent.AddChild<engine::Widget>(unlocked ? "LevelButtonUnlocked" : "LevelButtonDisabled");
    root.Size = Vec2(kTile, kTile);
    made->Root = &root;
    engine::Button& button = root.AddChild<engine::Button>("Button");
    button.Size = Vec2(kTile, kTile);
    kit::SelectableLook(button);
    button.Navigation = engine::NavigationMode::Automatic;
    made->Button = &button;
    engine::Text& number = button.AddChild<engine::Text>("Number");
    number.Size = Vec2(kTile, kTile * 0.55f);
    number.AnchoredPosition = Vec2(0.0f, kNumberY);
    number.SetFontSize(68);
    made->TextObject = &number;
    if (unlocked) {
        // All three campaign pictures are handed over, since the campaign is not known here. The
        // tint below stands in when the normal one is missing.
        made->EasyImage = art.LevelEasy;
        made->NormalImage = art.LevelNormal;
        made->DesertStrikeImage = art.LevelDesert;
        if (!art.LevelNormal)
            button.Tint = engine::Color(0.44f, 0.56f, 0.7f, 1.0f);
        // Three empty places first, so the stars earned read against those still to earn.
        for (int i = 0; i < 3; ++i)
            Star(art, button, ("Slot" + std::to_string(i)).c_str(), kStarStep * static_cast<float>(i - 1),
                 false);
        // From left to right the stars are Star2, Star1, Star3, on the same spots as the empty
        // places. Star1 is in the middle, so a single star shown through it sits centred.
        made->Star2 = &Star(art, button, "Star2", -kStarStep, true);
        made->Star1 = &Star(art, button, "Star1", 0.0f, true);
        made->Star3 = &Star(art, button, "Star3", kStarStep, true);
        // Hidden until earned; the empty places under them stay visible.
        for (engine::Widget* star : {made->Star1, made->Star2, made->Star3}) star->SetActive(false);
    } else {
        // A locked tile can't be pressed, and Star1 to Star3 are not set in this branch, so code
        // that shows stars must first know that the tile is unlocked.
        button.Interactable = false;
        if (art.LevelLocked)
            button.SpriteRef = art.LevelLocked;
        else
            button.Tint = engine::Color(0.48f, 0.5f, 0.53f, 1.0f);
        button.DisabledColor = engine::Color(0.85f, 0.85f, 0.85f, 1.0f);
        number.TextColor = engine::Color(0.8f, 0.82f, 0.85f, 1.0f);
        engine::Image& lock = button.AddChild<engine::Image>("Lock");
        lock.Size = Vec2(56.0f, 56.0f);
        lock.AnchoredPosition = Vec2(0.0f, kBadgeY);
        kit::LockLook(lock);
        lock.RaycastTarget = false;
    }
    return made;
}

// The returned selector is hidden, with its loading screen hidden separately inside it. Its
// callbacks hold a reference to the component, which must live as long as the buttons.
LevelSelector& BuildLevelSelector(const ScreenContext& ctx, engine::Widget& layer) {
    engine::SceneObject& object = ctx.Scene.CreateObject("LevelSelector");
    LevelSelector& selector = object.AddComponent<LevelSelector>();
    selector.GuiHandler = &ctx.Gui;
    selector.Input = &ctx.Input;
    selector.Events = ctx.Events;

    engine::Widget& root = kit::Layer(layer, "LevelSelector");
    selector.Root = &root;
    kit::Dimmer(root, "Dim").Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.35f);
    kit::Label(ctx, root, "Title", Localizer::GetString("ChooseLevel"), kit::kTitleSize, Vec2(0.0f, 430.0f),
               Vec2(1400.0f, 130.0f));

    engine::Widget& start = root.AddChild<engine::Widget>("LevelButtonStart");
    start.Size = Vec2(3.0f * kSpacing.x, 3.0f * kSpacing.y);
    start.AnchoredPosition = kGridCentre;
    selector.LevelButtonStart = &start;
    for (int i = 0; i < LevelSelector::kPageSize; ++i) {
        engine::Widget& place = start.AddChild<engine::Widget>("Place" + std::to_string(i));
        place.Size = Vec2(kTile, kTile);
        // Places fill row by row from the top left: 0 is at (-230, 240), 5 at (230, 0) and 7 at
        // (0, -240), relative to the grid's centre. The formula fixes three columns.
        place.AnchoredPosition =
            Vec2(static_cast<float>(i % 3 - 1) * kSpacing.x, static_cast<float>(1 - i / 3) * kSpacing.y);
        selector.Placeholders[static_cast<size_t>(i)] = &place;
    }
    // The template runs after this function has returned, so it captures the address of the art
    // and not `ctx` itself. The art must outlive the selector.
    const UiArt* art = &ctx.Art;
    selector.LevelButtonTemplate = [art](engine::Widget& parent, bool unlocked) {
        return MakeLevelButton(*art, parent, unlocked);
    };

    auto arrow = [&](const char* name, const UiArt::Art& sprite, float y) -> engine::Button& {
        engine::Button& b = root.AddChild<engine::Button>(name);
        b.Size = Vec2(120.0f, 120.0f);
        // Puts both arrows at x 260, just right of the third column, and takes `y` relative to the
        // grid's centre so they move with it.
        b.AnchoredPosition = Vec2(kGridCentre.x + 2.0f * kSpacing.x - 40.0f, kGridCentre.y + y);
        kit::SelectableLook(b);
        if (sprite)
            b.SpriteRef = sprite;
        else
            b.Tint = engine::Color(0.31f, 0.44f, 0.56f, 1.0f);
        return b;
    };
    selector.UpButton = &arrow("Up", ctx.Art.ArrowUp, 180.0f);
    selector.DownButton = &arrow("Down", ctx.Art.ArrowDown, -180.0f);
    selector.UpButton->OnClick = [&selector] { selector.UpButtonClicked(); };
    selector.DownButton->OnClick = [&selector] { selector.DownButtonClicked(); };
    selector.UpButton->Down = selector.DownButton;
    selector.DownButton->Up = selector.UpButton;
    // The tiles are rebuilt with every page; the pad finds them by position.
    selector.UpButton->Navigation = engine::NavigationMode::Automatic;
    selector.DownButton->Navigation = engine::NavigationMode::Automatic;

    engine::Button& endless = root.AddChild<engine::Button>("Endless");
    endless.Size = Vec2(360.0f, 150.0f);
    endless.AnchoredPosition = Vec2(640.0f, 120.0f);
    kit::SelectableLook(endless);
    endless.Navigation = engine::NavigationMode::Automatic;
    selector.EndlessButton = &endless;
    // The selector gets all three campaign pictures to choose from; the tint is needed only when
    // the normal one is missing.
    selector.EndlessButtonEasy = ctx.Art.EndlessEasy;
    selector.EndlessButtonNormal = ctx.Art.EndlessNormal;
    selector.EndlessButtonDesertStrike = ctx.Art.EndlessDesert;
    if (!ctx.Art.EndlessNormal)
        endless.Tint = engine::Color(0.3f, 0.44f, 0.59f, 1.0f);
    kit::Label(ctx, endless, "Label", Localizer::GetString("Endless"), 50, {}, Vec2(340.0f, 140.0f));
    endless.OnClick = [&selector] { selector.EndlessButtonClicked(); };

    DoubleText& best = kit::Label(ctx, root, "HighScore", "", 40, Vec2(640.0f, -20.0f), Vec2(520.0f, 70.0f));
    selector.HighScoreText = &best;

    engine::Button& back =
        kit::MenuButton(ctx, root, "Back", "Back", Vec2(640.0f, -300.0f), Vec2(360.0f, 110.0f));
    back.Navigation = engine::NavigationMode::Automatic;
    back.OnClick = [&selector] { selector.BackButtonClicked(); };

    // A child of the selector's root, so it can show only while the selector does. It comes after
    // the other widgets, to lie over them.
    engine::Widget& loading = kit::Layer(root, "LoadingScreen");
    engine::Image& cover = loading.AddChild<engine::Image>("Cover");
    cover.Stretch();
    cover.Tint = engine::Color(0.06f, 0.08f, 0.1f, 0.96f);
    // Takes the pointer over the whole screen, so nothing beneath can be clicked during loading.
    cover.RaycastTarget = true;
    kit::Label(ctx, loading, "Loading", Localizer::GetString("Loading"), 90, Vec2(0.0f, 120.0f),
               Vec2(1200.0f, 130.0f));
    DoubleText& tip = kit::Label(ctx, loading, "Tip", "", 44, Vec2(0.0f, -80.0f), Vec2(1500.0f, 200.0f));
    tip.Color = kit::kGold;
    selector.LoadingScreen = &loading;
    selector.TipText = &tip;
    // Switched off on its own, or showing the root would bring up the loading screen with it.
    loading.SetActive(false);
    root.SetActive(false);
    return selector;
}

}  // namespace sortie
