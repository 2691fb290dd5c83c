#pragma once
// The question every shop asks before a dear purchase: what, for how many stars, and what is left.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/gui/OkCancelDialog.h"
#include "game/hud/DoubleText.h"

namespace sortie {

namespace engine {
class EventSystem;
class Scene;
class Selectable;
class Widget;
}  // namespace engine

struct ProgressLinks;

// Purchases up to kAskAbove stars go through at once; dearer ones wait for the player's yes in a
// modal dialog. The purchase itself checks the stars again when it runs.
class PurchaseConfirm : public engine::Component, public OkCancelHandler {
public:
    static constexpr int32_t kAskAbove = 100;

    OkCancelDialog* Dialog = nullptr;
    engine::EventSystem* Events = nullptr;
    // The question's text, which the dialog fills.
    DoubleText Details;

    static bool NeedsAnswer(int32_t price) { return price > kAskAbove; }
    // The question for `item` at `price` with `stars` held, in the current language.
    static std::string Question(const std::string& item, int32_t price, int32_t stars);

    // Runs `buy` now, or once the player says yes when the price needs an answer.
    void Ask(const std::string& item, int32_t price, std::function<void()> buy);
    bool Asking() const { return static_cast<bool>(pending); }

    void HandleOk() override;
    void HandleCancel() override;

private:
    void Close();

    std::function<void()> pending;
    engine::Selectable* selectedBefore = nullptr;
};

// The dialog, hidden, over every screen under `parent`.
PurchaseConfirm& BuildPurchaseConfirm(engine::Scene& scene, engine::Widget& parent,
                                      const ProgressLinks& links);

}  // namespace sortie
