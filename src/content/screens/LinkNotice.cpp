/*
 * Shows a web address in a modal dialog, with a message saying whether it was opened, and gives
 * the pad its earlier selection back afterwards. Present, Close and the builder share the stored
 * selection and the OK button; Update closes the notice on the back input.
 */
#include "content/screens/LinkNotice.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/gui/MenuInput.h"
#include "services/Localizer.h"

namespace sortie {

void LinkNotice::Present(const std::string& url, bool opened) {
    Message.SetText(Localizer::GetString(opened ? "LinkOpened" : "LinkNotOpened"));
    Address.SetText(url);
    // Read before OK is selected below, or the earlier selection would be lost.
    if (Events != nullptr)
        selectedBefore = Events->Selected();
    Screen::Show();
    SelectForPad(Events, OkButton);
}

void LinkNotice::Close() {
    Hide();
    // The earlier control may have been disabled meanwhile; then, or if there was none,
    // SelectForPad is called without a target.
    if (Events != nullptr && selectedBefore != nullptr && selectedBefore->IsInteractable())
        Events->SetSelected(selectedBefore);
    else
        SelectForPad(Events, nullptr);
    // Dropped so that no pointer to a widget is kept between two showings.
    selectedBefore = nullptr;
}

void LinkNotice::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        Close();
}

LinkNotice& BuildLinkNotice(const ScreenContext& ctx, engine::Widget& layer) {
    using engine::Vec2;
    LinkNotice& notice = ctx.Scene.CreateObject("LinkNotice").AddComponent<LinkNotice>();
    notice.Input = &ctx.Input;
    notice.Events = ctx.Events;
    engine::Widget& root = kit::Layer(layer, "LinkNotice");
    root.Modal = true;
    // Over every dialog it may be opened from, under a sponsor break.
    root.Order = 900;
    notice.Root = &root;
    kit::Dimmer(root, "Dim");
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1200.0f, 520.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("LinkTitle"), kit::kHeadingSize, Vec2(0.0f, 193.0f),
               Vec2(1100.0f, 90.0f));
    notice.Message = kit::Label(ctx, panel, "Message", "", 38, Vec2(0.0f, 80.0f), Vec2(1100.0f, 110.0f));
    notice.Address = kit::Label(ctx, panel, "Address", "", 40, Vec2(0.0f, -30.0f), Vec2(1100.0f, 80.0f));
    // Address is a copy of the label made above, so colour and refresh go to the copy that Present
    // writes to.
    notice.Address.Color = kit::kGold;
    notice.Address.UpdateUI();
    engine::Button& ok = kit::MenuButton(ctx, panel, "Ok", "Ok", Vec2(0.0f, -170.0f), Vec2(360.0f, 100.0f));
    ok.OnClick = [&notice] { notice.Close(); };
    notice.OkButton = &ok;
    root.SetActive(false);
    return notice;
}

}  // namespace sortie
