/*
 * Play wraps the card texts, shows the first card and restarts the clock; Advance then moves
 * through the cards by total run time. Time counts only while the root is shown and active in its
 * hierarchy, so hiding it holds the current card.
 */
#include "game/hud/Tutorial.h"

#include "engine/time/FrameClock.h"
#include "engine/ui/Widget.h"
#include "game/core/LinkCheck.h"
#include "game/hud/DoubleText.h"
#include "game/hud/TextWrap.h"

namespace sortie {

namespace {

// A null shown matches no widget in the list, so it hides them all.
void ShowOnly(engine::Widget* shown, std::initializer_list<engine::Widget*> all) {
    for (engine::Widget* w : all) {
        if (w != nullptr)
            w->SetActive(w == shown);
    }
}

}  // namespace

void Tutorial::NeedLinks(LinkCheck& need) const {
    need.For("Tutorial")
        .Need("Root", Root)
        .Need("Tutorial0", Tutorial0)
        .Need("Tutorial1", Tutorial1)
        .Need("Tutorial2", Tutorial2);
}

void Tutorial::Play() {
    for (DoubleText* text : Texts) {
        if (text != nullptr)
            WrapToBox(*text);
    }
    ShowOnly(Tutorial0, {Tutorial0, Tutorial1, Tutorial2});
    _runTime = 0.0f;
    step = 0;
}

void Tutorial::Update() {
    Advance(1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond));
}

void Tutorial::Advance(float dt) {
    if (!Shown() || !Root->ActiveInHierarchy())
        return;
    _runTime += dt;
    // The limits are totals since Play: past 5, 10 and 15 seconds. One call moves at most one
    // card, even with a large dt.
    if (step == 0 && _runTime > StepTime) {
        ShowOnly(Tutorial1, {Tutorial0, Tutorial1, Tutorial2});
        step = 1;
    } else if (step == 1 && _runTime > 2.0f * StepTime) {
        ShowOnly(Tutorial2, {Tutorial0, Tutorial1, Tutorial2});
        step = 2;
    } else if (step == 2 && _runTime > 3.0f * StepTime) {
        ShowOnly(nullptr, {Tutorial0, Tutorial1, Tutorial2});
        step = 3;
    }
}

}  // namespace sortie
