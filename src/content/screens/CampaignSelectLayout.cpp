/*
 * Builds the campaign choice as a dimmed layer with a title, a row of tiles and a back button,
 * then hides it. The tiles come from one helper, and the CampaignSelect component receives the
 * pointers it works with and handles the clicks. Links for keys and pad are set by hand once the
 * buttons exist.
 */
#include "content/screens/CampaignSelectLayout.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gui/CampaignSelect.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

engine::Button& Tile(const ScreenContext& ctx, engine::Widget& parent, const char* name, const char* titleKey,
                     const char* textKey, const UiArt::Art& art, engine::Color flat, Vec2 at) {
    engine::Button& tile = parent.AddChild<engine::Button>(name);
    tile.Size = Vec2(420.0f, 300.0f);
    tile.AnchoredPosition = at;
    kit::SelectableLook(tile);
    // The flat colour is used only when the artwork is absent, so a tile stays visible and usable
    // without its picture.
    if (art)
        tile.SpriteRef = art;
    else
        tile.Tint = flat;
    kit::Label(ctx, tile, "Title", Localizer::GetString(titleKey), 54, Vec2(0.0f, 60.0f),
               Vec2(400.0f, 90.0f));
    kit::Label(ctx, tile, "Text", Localizer::GetString(textKey), 30, Vec2(0.0f, -50.0f),
               Vec2(380.0f, 120.0f));
    return tile;
}

}  // namespace

CampaignSelect& BuildCampaignSelect(const ScreenContext& ctx, engine::Widget& layer) {
    engine::SceneObject& object = ctx.Scene.CreateObject("CampaignSelect");
    CampaignSelect& select = object.AddComponent<CampaignSelect>();
    select.GuiHandler = &ctx.Gui;
    select.Input = &ctx.Input;
    select.Events = ctx.Events;

    engine::Widget& root = kit::Layer(layer, "CampaignSelect");
    select.Root = &root;
    kit::Dimmer(root, "Dim").Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.35f);
    kit::Label(ctx, root, "Title", Localizer::GetString("ChooseCampaign"), kit::kTitleSize, Vec2(0.0f, 400.0f),
               Vec2(1400.0f, 130.0f));

    // Tiles are 420 wide and their centres 460 apart (-690, -230, 230, 690), which leaves a gap of
    // 40 between neighbours.
    engine::Button& easy = Tile(ctx, root, "Easy", "CampaignEasy", "CampaignEasyText", ctx.Art.CampaignEasy,
                                engine::Color(0.44f, 0.68f, 0.42f, 1.0f), Vec2(-690.0f, 60.0f));
    engine::Button& normal =
        Tile(ctx, root, "Normal", "CampaignNormal", "CampaignNormalText", ctx.Art.CampaignNormal,
             engine::Color(0.44f, 0.56f, 0.7f, 1.0f), Vec2(-230.0f, 60.0f));
    engine::Button& desert =
        Tile(ctx, root, "DesertStrike", "CampaignDesertStrike", "CampaignDesertStrikeText",
             ctx.Art.CampaignDesert, engine::Color(0.79f, 0.64f, 0.35f, 1.0f), Vec2(230.0f, 60.0f));
    // Takes the same place as the open desert tile at (230, 60), so the two must not show
    // together; the component gets both pointers.
    engine::Button& locked =
        Tile(ctx, root, "DesertStrikeLocked", "CampaignDesertStrike", "CampaignLocked",
             ctx.Art.CampaignLocked, engine::Color(0.48f, 0.5f, 0.53f, 1.0f), Vec2(230.0f, 60.0f));
    // The locked tile takes no presses, and it is also left out of the links below.
    locked.Interactable = false;
    engine::Button& daily =
        Tile(ctx, root, "DailyMission", "CampaignDaily", "CampaignDailyText", ctx.Art.CampaignDaily,
             engine::Color(0.7f, 0.44f, 0.44f, 1.0f), Vec2(690.0f, 60.0f));
    engine::Button& back = kit::MenuButton(ctx, root, "Back", "Back", Vec2(0.0f, -330.0f));

    select.EasyButton = &easy;
    select.DesertStrikeEnabled = &desert;
    select.DesertStrikeDisabled = &locked;
    // The handlers hold a reference to the component, not a copy, so it must outlive the buttons.
    easy.OnClick = [&select] { select.EasyButtonPressed(); };
    normal.OnClick = [&select] { select.NormalButtonPressed(); };
    desert.OnClick = [&select] { select.DesertStrikeButtonPressed(); };
    daily.OnClick = [&select] { select.DailyMissionButtonPressed(); };
    back.OnClick = [&select] { select.BackButtonPressed(); };
    kit::LinkRow({&easy, &normal, &desert, &daily});
    // There is a single row, so up and down both lead to the back button from whichever tile is
    // selected.
    for (engine::Selectable* s : {&easy, &normal, &desert, &daily}) {
        s->Down = &back;
        s->Up = &back;
    }
    // Back can name just one neighbour in each direction; the normal tile serves for both.
    back.Up = back.Down = &normal;
    // Hidden last, so the screen appears only when something shows its root.
    root.SetActive(false);
    return select;
}

}  // namespace sortie
