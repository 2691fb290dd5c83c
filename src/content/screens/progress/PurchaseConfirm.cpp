/*
 * Holds a purchase back until the player has answered for it. Ask either runs the callback at once
 * or stores it and opens the dialog, which reports back through HandleOk or HandleCancel. Both end
 * in Close, which drops the stored purchase, hides the dialog and restores the selection. Only one
 * purchase can wait at a time.
 */
#include "content/screens/progress/PurchaseConfirm.h"

#include <utility>

#include "content/screens/progress/ProgressLayout.h"
#include "content/screens/progress/ProgressLinks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/GameCore.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

// The search resumes behind the inserted value, so a value that contains the field itself is not
// expanded again and the loop ends. The field must not be empty.
void Replace(std::string& text, const std::string& field, const std::string& value) {
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}

}  // namespace

std::string PurchaseConfirm::Question(const std::string& item, int32_t price, int32_t stars) {
    std::string text = Localizer::GetString("BuyConfirmText") + "\n" + Localizer::GetString("BuyConfirmLeft");
    Replace(text, "{item}", item);
    Replace(text, "{price}", std::to_string(price));
    // Holding 400 stars at a price of 150 shows 250 left.
    Replace(text, "{left}", std::to_string(stars - price));
    return text;
}

void PurchaseConfirm::Ask(const std::string& item, int32_t price, std::function<void()> buy) {
    if (!buy)
        return;
    // A price of 100 goes through at once, 101 asks. Without a dialog nothing could deliver the
    // answer, so the purchase runs directly.
    if (!NeedsAnswer(price) || Dialog == nullptr) {
        buy();
        return;
    }
    pending = std::move(buy);
    selectedBefore = Events != nullptr ? Events->Selected() : nullptr;
    Dialog->SetText(Question(item, price, GameCore::PersistantState.NumStars));
    Dialog->Show();
}

void PurchaseConfirm::HandleOk() {
    // Taken out first because Close empties the stored purchase. Running it after Close lets the
    // purchase ask a new question without Close wiping that one.
    std::function<void()> buy = std::move(pending);
    Close();
    if (buy)
        buy();
}

void PurchaseConfirm::HandleCancel() {
    Close();
}

// The selection moves back only if something is selected now and the remembered button can still
// be used.
void PurchaseConfirm::Close() {
    pending = {};
    if (Dialog != nullptr)
        Dialog->Hide();
    // The pad goes back to the button that asked.
    if (Events != nullptr && Events->Selected() != nullptr && selectedBefore != nullptr &&
        selectedBefore->IsInteractable())
        Events->SetSelected(selectedBefore);
    selectedBefore = nullptr;
}

PurchaseConfirm& BuildPurchaseConfirm(engine::Scene& scene, engine::Widget& parent,
                                      const ProgressLinks& links) {
    engine::SceneObject& object = scene.CreateObject("PurchaseConfirm");
    PurchaseConfirm& confirm = object.AddComponent<PurchaseConfirm>();
    OkCancelDialog& dialog = object.AddComponent<OkCancelDialog>();
    confirm.Dialog = &dialog;
    confirm.Events = links.Events;
    dialog.Handler = &confirm;
    dialog.Input = links.Input;
    dialog.Events = links.Events;

    engine::Image& root = parent.AddChild<engine::Image>("PurchaseConfirm");
    root.Stretch();
    root.Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.55f);
    root.RaycastTarget = true;
    root.Modal = true;
    // Over every screen of the layer, under the purchase's sparks.
    root.Order = 25;
    engine::Image& box = Panel(root, "Panel", Vec2(1100.0f, 520.0f), Vec2(0.0f, 0.0f));
    box.RaycastTarget = true;
    Label(box, "Title", Localizer::GetString("BuyConfirmTitle"), kit::kHeadingSize, Vec2(1000.0f, 90.0f),
          Vec2(0.0f, 190.0f), progress_look::kGold);
    confirm.Details = Label(box, "Details", "", 40, Vec2(1000.0f, 200.0f), Vec2(0.0f, 40.0f));
    // The dialog keeps a pointer to this member, so later changes must assign to it in place.
    dialog.Details = &confirm.Details;
    engine::Button& buy = TextButton(box, "Buy", Localizer::GetString("BuyConfirm"), Vec2(400.0f, 100.0f),
                                     Vec2(-240.0f, -170.0f), progress_look::kBuy, kit::kButtonSize);
    engine::Button& cancel = TextButton(box, "Cancel", Localizer::GetString("Cancel"), Vec2(400.0f, 100.0f),
                                        Vec2(240.0f, -170.0f), progress_look::kBackButton, kit::kButtonSize);
    // The buttons capture the dialog by reference, so the component has to live as long as they
    // can be clicked.
    buy.OnClick = [&dialog] { dialog.OkClicked(); };
    cancel.OnClick = [&dialog] { dialog.CancelClicked(); };
    kit::LinkRow({&buy, &cancel});
    dialog.CancelButton = &cancel;
    dialog.Root = &root;
    root.SetActive(false);
    return confirm;
}

}  // namespace sortie
