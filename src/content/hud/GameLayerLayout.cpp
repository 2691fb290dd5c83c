/*
 * Builds the pause button and a tutorial of three text cards under the game layer widget. Pointers
 * to both go into the returned parts and into the context's interface handler, so the two sets
 * refer to the same objects. The button and the tutorial's root start inactive, and other code has
 * to activate them.
 */
#include "content/hud/GameLayerLayout.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/Tutorial.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

engine::Widget& Card(const ScreenContext& ctx, engine::Widget& parent, const char* name, const char* titleKey,
                     const char* textKey) {
    engine::Image& card = kit::Panel(ctx, parent, name, Vec2(1100.0f, 300.0f), Vec2(0.0f, 250.0f));
    // The card takes no pointer hits, so clicks on it reach whatever lies beneath.
    card.RaycastTarget = false;
    card.Alpha = 0.9f;
    DoubleText& title = kit::Label(ctx, card, "Title", Localizer::GetString(titleKey), 50, Vec2(0.0f, 103.0f),
                                   Vec2(1000.0f, 80.0f));
    title.Color = kit::kGold;
    // The label already has its text when the colour is assigned, so it is refreshed to pick the
    // colour up.
    title.UpdateUI();
    kit::Label(ctx, card, "Text", Localizer::GetString(textKey), 36, Vec2(0.0f, -30.0f),
               Vec2(1000.0f, 160.0f));
    return card;
}

}  // namespace

GameLayerParts BuildGameLayerParts(const ScreenContext& ctx, engine::Widget& gameLayer) {
    GameLayerParts parts;
    GuiHandler& gui = ctx.Gui;

    engine::Button& pause = gameLayer.AddChild<engine::Button>("PauseButton");
    pause.Size = Vec2(110.0f, 110.0f);
    pause.SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    pause.AnchoredPosition = Vec2(0.0f, -75.0f);
    kit::SelectableLook(pause);
    if (ctx.Art.Pause)
        pause.SpriteRef = ctx.Art.Pause;
    else
        pause.Tint = kit::kPanel;
    pause.Navigation = engine::NavigationMode::None;
    // The handler is captured by reference and must outlive the button.
    pause.OnClick = [&gui] { gui.OnPauseClicked(); };
    pause.SetActive(false);
    parts.PauseButton = &pause;
    gui.PauseButton = &pause;

    engine::Widget& root = kit::Layer(gameLayer, "Tutorial");
    // The component sits on a scene object of its own, not on the widget root, so deactivating the
    // root below does not deactivate the component's object.
    Tutorial& tutorial = ctx.Scene.CreateObject("Tutorial").AddComponent<Tutorial>();
    tutorial.Root = &root;
    tutorial.Tutorial0 = &Card(ctx, root, "Tutorial0", "Tutorial0Title", "Tutorial0Text");
    tutorial.Tutorial1 = &Card(ctx, root, "Tutorial1", "Tutorial1Title", "Tutorial1Text");
    tutorial.Tutorial2 = &Card(ctx, root, "Tutorial2", "Tutorial2Title", "Tutorial2Text");
    root.SetActive(false);
    parts.Tutorial = &tutorial;
    gui.Tutorial = &tutorial;
    return parts;
}

}  // namespace sortie
