/*
 * Builds the rating question as a modal dialog and connects its three answers to a RatingPopup.
 * The popup's logic lives inside a holder component on its own scene object, which also polls for
 * the back keys on each update. Each way out, by button or by key, first tells the popup the
 * answer and then clears the event system's selection. The dialog starts hidden, and the caller
 * gets a reference to the popup.
 */
#include "content/screens/RatingPopupLayout.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "game/gui/MenuInput.h"
#include "game/gui/RatingPopup.h"
#include "game/hud/GuiHandler.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

// Holds the prompt's logic on the scene; Escape or the pad's B answers "not now".
class RatingPopupHolder : public engine::Component {
public:
    // Held by value, so the reference that the builder returns and the buttons capture is valid as
    // long as this component lives.
    RatingPopup Popup;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void Update() override {
        // Shown is tested first, so a back press is not looked at while the prompt is hidden.
        if (Popup.Shown() && BackPressed(Input, Events, Popup.Root)) {
            Popup.NotNowButtonClicked();
            if (Events != nullptr)
                Events->SetSelected(nullptr);
        }
    }
};

}  // namespace

RatingPopup& BuildRatingPopup(const ScreenContext& ctx, engine::Widget& layer,
                              std::function<void(const std::string&)> openUrl) {
    RatingPopupHolder& holder = ctx.Scene.CreateObject("RatingPopup").AddComponent<RatingPopupHolder>();
    holder.Input = &ctx.Input;
    holder.Events = ctx.Events;
    RatingPopup& popup = holder.Popup;
    popup.GameCore = ctx.Gui.GameCore;
    popup.OpenUrl = std::move(openUrl);
    engine::Widget& root = kit::DialogLayer(layer, "RatingPopup");
    popup.Root = &root;
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1200.0f, 560.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("RateTitle"), kit::kHeadingSize, Vec2(0.0f, 213.0f),
               Vec2(1100.0f, 90.0f));
    kit::Label(ctx, panel, "Text", Localizer::GetString("RateText"), 38, Vec2(0.0f, 50.0f),
               Vec2(1100.0f, 200.0f));
    engine::Button& ok =
        kit::MenuButton(ctx, panel, "Ok", "RateOk", Vec2(-370.0f, -185.0f), Vec2(340.0f, 100.0f));
    engine::Button& later =
        kit::MenuButton(ctx, panel, "NotNow", "RateNotNow", Vec2(0.0f, -185.0f), Vec2(340.0f, 100.0f));
    engine::Button& no =
        kit::MenuButton(ctx, panel, "No", "RateNo", Vec2(370.0f, -185.0f), Vec2(340.0f, 100.0f));
    kit::LinkRow({&ok, &later, &no});
    // Copied out as a pointer, since the handlers can run after ctx is gone.
    engine::EventSystem* events = ctx.Events;
    // The end screen's default button takes the pad's focus back once the prompt is gone.
    auto after = [events] {
        if (events != nullptr)
            events->SetSelected(nullptr);
    };
    // The helper is captured by value and runs last, so the popup has handled the answer before
    // the selection is cleared.
    ok.OnClick = [&popup, after] {
        popup.OkButtonClicked();
        after();
    };
    later.OnClick = [&popup, after] {
        popup.NotNowButtonClicked();
        after();
    };
    no.OnClick = [&popup, after] {
        popup.NoButtonClicked();
        after();
    };
    root.SetActive(false);
    return popup;
}

}  // namespace sortie
