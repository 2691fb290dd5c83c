/*
 * Runs a timed break card that stands in for a rewarded advert. Load and Show drive three states:
 * loaded, showing and neither. Load and refusal answers wait in the queue until Pump, which then
 * also moves the running break forward by the clock. Countdown end, the skip button, the pad and
 * Escape all meet in Finish, which clears the state before it calls back. A static pointer to the
 * running break lets TakeBack work without an instance, and the card itself is optional, since the
 * timing runs without an overlay.
 */
#include "services/LocalAdService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "engine/ui/Widget.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

// Clock differences are divided by this to get seconds: 25,000,000 ticks are 2.5 seconds.
constexpr double kTicksPerSecond = 10'000'000.0;
const engine::Color kCard{0.1f, 0.13f, 0.17f, 0.96f};
const engine::Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
// The skip button is the quiet grey of back and cancel.
const engine::Color kSkipTint{0.46f, 0.48f, 0.53f, 1.0f};
const engine::Vec2 kStripSize{700.0f, 14.0f};

// The box is 1.4 times the font size high, so size 30 gives 42 units. The reference stays usable
// because the parent widget holds the child.
engine::Text& Line(engine::Widget& parent, const char* name, int size, float y) {
    engine::Text& text = parent.AddChild<engine::Text>(name);
    text.SetFontSize(size);
    text.Size = engine::Vec2(1060.0f, static_cast<float>(size) * 1.4f);
    text.AnchoredPosition = engine::Vec2(0.0f, y);
    return text;
}

}  // namespace

LocalAdService* LocalAdService::running = nullptr;
LocalAdService::BackTaken LocalAdService::backTaken;

// The clock is kept by reference, so it must outlive the service.
LocalAdService::LocalAdService(const engine::ClockService& clock) : clock(clock) {}

LocalAdService::~LocalAdService() {
    // Both statics may point at this object. Left in place, running would let TakeBack call Skip
    // on a destroyed service.
    if (running == this)
        running = nullptr;
    if (backTaken.By == this)
        backTaken = {};
}

bool LocalAdService::TakeBack(const engine::Input* input) {
    if (running != nullptr) {
        if (input != nullptr && input->GetKeyUp(engine::Key::Escape)) {
            // Noted before Skip, because Finish sets running to null and the callbacks it runs may
            // already ask about this same press.
            backTaken = {running, input, input->StepCount()};
            running->Skip();
        }
        return true;
    }
    // No break runs now, but the step may still be the one whose Escape ended it. Once StepCount
    // moves on, the comparison fails and back belongs to the screens again.
    return input != nullptr && backTaken.On == input && backTaken.Step == input->StepCount();
}

void LocalAdService::AttachOverlay(engine::Widget& parent) {
    engine::Image& dim = parent.AddChild<engine::Image>("SponsorBreak");
    dim.Stretch();
    dim.Tint = engine::Color(0.0f, 0.0f, 0.0f, 0.7f);
    dim.RaycastTarget = true;  // the game under the card takes no clicks
    dim.Modal = true;
    dim.Order = 1000;
    overlay = &dim;

    engine::Image& box = dim.AddChild<engine::Image>("Card");
    box.Size = engine::Vec2(1100.0f, 500.0f);
    box.Tint = kCard;
    card = &box;
    engine::Text& title = Line(box, "Title", 64, 170.0f);
    title.TextColor = kAccent;
    title.SetText(Localizer::GetString("SponsorBreak"));
    Line(box, "Message", 30, 95.0f).SetText(Localizer::GetString("SponsorBreakMessage"));
    rewardLine = &Line(box, "Reward", 40, 25.0f);
    countdown = &Line(box, "Countdown", 96, -70.0f);

    engine::Image& track = box.AddChild<engine::Image>("Track");
    track.Size = kStripSize;
    track.AnchoredPosition = engine::Vec2(0.0f, -145.0f);
    track.Tint = engine::Color(1.0f, 1.0f, 1.0f, 0.15f);
    stripTrack = &track;
    engine::Image& fill = track.AddChild<engine::Image>("Fill");
    // Anchor and pivot both sit at the left edge, so when UpdateCard shortens the fill its right
    // end moves in and the left end stays put.
    fill.SetAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f));
    fill.Pivot = engine::Vec2(0.0f, 0.5f);
    fill.Size = kStripSize;
    fill.Tint = kAccent;
    strip = &fill;

    engine::Button& skip = box.AddChild<engine::Button>("Skip");
    skip.SetAnchors(engine::Vec2(1.0f, 0.0f), engine::Vec2(1.0f, 0.0f));
    skip.Pivot = engine::Vec2(1.0f, 0.0f);
    skip.AnchoredPosition = engine::Vec2(-20.0f, 20.0f);
    skip.Size = engine::Vec2(260.0f, 60.0f);
    skip.Tint = engine::Color(0.3f, 0.3f, 0.34f, 1.0f);
    skip.RaycastTarget = true;
    engine::Text& skipLabel = skip.AddChild<engine::Text>("Label");
    skipLabel.Stretch();
    skipLabel.SetFontSize(28);
    skipLabel.SetText(Localizer::GetString("SponsorBreakSkip"));
    skip.OnClick = [this] { Skip(); };
    skipButton = &skip;

    // Hidden until Show. The styling may do nothing yet if the parent is not on a canvas, which is
    // why Show calls it again.
    dim.SetActive(false);
    StyleCard();
}

void LocalAdService::StyleCard() {
    const engine::Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    // Returning without setting cardStyled keeps a later attempt possible. The flag also means a
    // later change of skin does not reach this card.
    if (cardStyled || canvas == nullptr)
        return;
    cardStyled = true;
    const engine::UiSkin& skin = canvas->Skin();
    skin.StylePanel(*card);
    skin.StyleButton(*skipButton, kSkipTint);
    // The countdown strip is a rounded bar in the button's bevel.
    for (engine::Image* bar : {stripTrack, strip}) {
        bar->SpriteRef = skin.Button;
        bar->Slice = skin.ButtonSlice;
    }
    // Replaces the faint white from AttachOverlay, which remains the look of a track that was
    // never styled.
    stripTrack->Tint = engine::Color(0.28f, 0.31f, 0.36f, 1.0f);
}

void LocalAdService::Initialize(InitCallback onDone) {
    queue.Post([onDone = std::move(onDone)] {
        if (onDone)
            onDone(true);
    });
}

void LocalAdService::Load(const std::string&, LoadCallback onDone) {
    // Dropped at once, so an earlier load cannot be shown while the new answer is still queued.
    // Loading during a break is allowed: CanShow stays false until that break has ended.
    loaded = false;
    queue.Post([this, onDone = std::move(onDone)] {
        const bool ok = Enabled();
        loaded = ok;
        if (onDone)
            onDone(ok, ok ? kResponse : kNoAdvert);
    });
}

bool LocalAdService::CanShow() const {
    // The preference is asked again here, so turning adverts off after a load blocks the show.
    return loaded && !showing && Enabled();
}

void LocalAdService::Show(AdShowCallbacks callbacks) {
    if (!CanShow()) {
        // With adverts on, a call during a running break also gets kNotLoaded.
        const char* error = Enabled() ? kNotLoaded : kNoAdvert;
        queue.Post([onFailed = std::move(callbacks.OnFailed), error] {
            if (onFailed)
                onFailed(error);
        });
        return;
    }
    // One load is good for one break, so the next needs a new Load.
    loaded = false;
    showing = true;
    running = this;
    startTicks = clock.UtcNowTicks();
    current = std::move(callbacks);
    if (rewardLine != nullptr) {
        const std::string reward =
            rewardText.empty() ? Localizer::GetString("SponsorBreakDefaultReward") : rewardText;
        rewardLine->SetText(Localizer::GetString("SponsorBreakReward") + " " + reward);
    }
    // A card built before its layer hung on a canvas takes the look now.
    StyleCard();
    if (overlay != nullptr)
        overlay->SetActive(true);
    // With nothing selected, as in play without a pad, the skip button is not selected either, and
    // Finish then has nothing to restore.
    selectedBefore = Events != nullptr ? Events->Selected() : nullptr;
    if (selectedBefore != nullptr)
        Events->SetSelected(skipButton);
    UpdateCard();
}

int LocalAdService::SecondsLeft() const {
    if (!showing)
        return 0;
    const double elapsed = static_cast<double>(clock.UtcNowTicks() - startTicks) / kTicksPerSecond;
    // With a break of 5 seconds, 0.1 elapsed leaves 4.9 and shows 5, and 4.2 elapsed shows 1. The
    // lower bound keeps a late Pump from showing a negative number.
    return std::max(0, static_cast<int>(std::ceil(static_cast<double>(BreakSeconds) - elapsed)));
}

void LocalAdService::Pump() {
    // Run first, so a load callback that calls Show gets its break updated in this same Pump.
    queue.Run();
    if (!showing)
        return;
    // Asked before the countdown is checked, so back pressed in the frame where the time runs out
    // still counts as a skip without reward.
    if (SwallowPad && SwallowPad()) {
        Skip();
        return;
    }
    // Something under the card took the selection (a screen giving the pad a default): back.
    if (Events != nullptr && Events->Selected() != nullptr && Events->Selected() != skipButton)
        Events->SetSelected(skipButton);
    const double elapsed = static_cast<double>(clock.UtcNowTicks() - startTicks) / kTicksPerSecond;
    if (elapsed >= static_cast<double>(BreakSeconds)) {
        Finish(true);
        return;
    }
    UpdateCard();
}

void LocalAdService::Skip() {
    if (showing)
        Finish(false);
}

void LocalAdService::Finish(bool rewarded) {
    showing = false;
    if (running == this)
        running = nullptr;
    // A description lasts for one break. Without a new one the next card names the default reward.
    rewardText.clear();
    if (overlay != nullptr)
        overlay->SetActive(false);
    // The selection is touched only if it is still on the skip button. An earlier widget that can
    // no longer be used is replaced by no selection.
    if (Events != nullptr && Events->Selected() == skipButton)
        Events->SetSelected(selectedBefore != nullptr && selectedBefore->IsInteractable() ? selectedBefore
                                                                                          : nullptr);
    selectedBefore = nullptr;
    // Moved out first: a callback may start the next load or even the next break.
    AdShowCallbacks done = std::move(current);
    current = {};
    // A paid break calls OnRewarded and then OnClosed; a skipped one calls OnClosed alone.
    if (rewarded && done.OnRewarded)
        done.OnRewarded();
    if (done.OnClosed)
        done.OnClosed();
}

void LocalAdService::UpdateCard() {
    const double elapsed = static_cast<double>(clock.UtcNowTicks() - startTicks) / kTicksPerSecond;
    // A break length of zero or less counts as complete, which avoids the division. Two seconds
    // into five give t = 0.4 and a strip 420 of 700 wide.
    const float t =
        BreakSeconds > 0.0f ? std::clamp(static_cast<float>(elapsed) / BreakSeconds, 0.0f, 1.0f) : 1.0f;
    if (countdown != nullptr)
        countdown->SetText(std::to_string(SecondsLeft()));
    if (strip != nullptr)
        // Shortened rather than scaled, so its rounded ends keep their shape.
        strip->Size = engine::Vec2(kStripSize.x * (1.0f - t), kStripSize.y);
    if (card != nullptr) {
        // The card springs in over the first third of a second and then breathes gently.
        const float in = std::min(static_cast<float>(elapsed) * 3.0f, 1.0f);
        const float breathe = 1.0f + 0.015f * std::sin(static_cast<float>(elapsed) * 4.0f);
        // Starts at 0.85 scale and fully transparent. After a third of a second it is opaque and
        // swings within 1.5 percent of full size.
        const float s = (0.85f + 0.15f * in) * breathe;
        card->Scale = engine::Vec2(s, s);
        card->Alpha = in;
    }
}

}  // namespace sortie
