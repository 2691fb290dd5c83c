/*
 * Adds the pause button and the three tutorial cards to the game layer. Both the button and the
 * tutorial component are handed to the GuiHandler as raw pointers as well as returned in the
 * parts. Everything starts hidden and has to be activated by other code.
 */
#include "content/hud/GameLayerLayout.h"

#include "content/hud/HudZones.h"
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

// One step's card in the announcement place left of the aircraft; its text is wrapped to the
// card whenever the tutorial plays, in whatever language it is then.
engine::Widget& Card(const ScreenContext& ctx, engine::Widget& parent, const char* name, const char* titleKey,
                     const char* textKey, DoubleText*& text) {
    const Vec2 size = hudzone::kCardSize;
    engine::Image& card = kit::Panel(ctx, parent, name, size, hudzone::kCardCentre);
    card.RaycastTarget = false;
    card.Alpha = 0.9f;
    // The title's box is centred 48 below the card's top edge and is 60 high, so it covers 18 to
    // 78 below that edge.
    DoubleText& title = kit::Label(ctx, card, "Title", Localizer::GetString(titleKey), 46,
                                   Vec2(0.0f, size.y / 2.0f - 48.0f), Vec2(size.x - 60.0f, 60.0f));
    title.Color = kit::kGold;
    title.UpdateUI();
    // Starts 92 below the top edge, 14 under the title's box, and ends 28 above the bottom. The
    // pointer goes out through the reference, filling the tutorial's Texts slot.
    text = &kit::Label(ctx, card, "Text", Localizer::GetString(textKey), 32, Vec2(0.0f, -32.0f),
                       Vec2(size.x - 60.0f, size.y - 120.0f));
    return card;
}

}  // namespace

GameLayerParts BuildGameLayerParts(const ScreenContext& ctx, engine::Widget& gameLayer) {
    GameLayerParts parts;
    GuiHandler& gui = ctx.Gui;

    engine::Button& pause = gameLayer.AddChild<engine::Button>("PauseButton");
    // In the top-right corner, clear of the aircraft's column and of the health bars.
    pause.Size = Vec2(hudzone::kPauseSize, hudzone::kPauseSize);
    pause.SetAnchors(Vec2(1.0f, 1.0f), Vec2(1.0f, 1.0f));
    pause.AnchoredPosition = hudzone::kPauseCentre;
    kit::SelectableLook(pause);
    if (ctx.Art.Pause)
        pause.SpriteRef = ctx.Art.Pause;
    else
        pause.Tint = kit::kPanel;
    pause.Navigation = engine::NavigationMode::None;
    // Holds the handler by reference, so it has to outlive the button.
    pause.OnClick = [&gui] { gui.OnPauseClicked(); };
    pause.SetActive(false);
    parts.PauseButton = &pause;
    gui.PauseButton = &pause;

    engine::Widget& root = kit::Layer(gameLayer, "Tutorial");
    // The component sits on its own scene object, not under the layer, so hiding the layer does
    // not deactivate that object.
    Tutorial& tutorial = ctx.Scene.CreateObject("Tutorial").AddComponent<Tutorial>();
    tutorial.Root = &root;
    tutorial.Tutorial0 = &Card(ctx, root, "Tutorial0", "Tutorial0Title", "Tutorial0Text", tutorial.Texts[0]);
    tutorial.Tutorial1 = &Card(ctx, root, "Tutorial1", "Tutorial1Title", "Tutorial1Text", tutorial.Texts[1]);
    tutorial.Tutorial2 = &Card(ctx, root, "Tutorial2", "Tutorial2Title", "Tutorial2Text", tutorial.Texts[2]);
    root.SetActive(false);
    parts.Tutorial = &tutorial;
    gui.Tutorial = &tutorial;
    return parts;
}

}  // namespace sortie
