#pragma once
// Rewarded videos of our own: instead of a third-party advert the game shows a short, honest
// "sponsor break" card with a countdown that says what the reward is, then pays it.

#include <cstdint>
#include <functional>
#include <string>

#include "services/CompletionQueue.h"
#include "services/IAdService.h"

namespace sortie {

namespace engine {
class Button;
class ClockService;
class EventSystem;
class Image;
class Input;
class Selectable;
class Text;
class Widget;
}  // namespace engine

// Loads are answered at the next Pump; a shown break runs on the clock service's time, is
// advanced by Pump (the game pumps once per frame) and pays the reward when its countdown ends.
// Skipping closes it without the reward. With the adverts preference off no advert is ever ready.
class LocalAdService : public IAdService {
public:
    static constexpr const char* kNoAdvert = "no advert available";
    static constexpr const char* kNotLoaded = "no advert loaded";
    static constexpr const char* kResponse = "local sponsor break";
    static constexpr float kDefaultBreakSeconds = 5.0f;

    explicit LocalAdService(const engine::ClockService& clock);
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // The player's adverts preference, asked at every load and show; empty means on.
    std::function<bool()> AdvertsEnabled;
    // The card is modal for the pad too: while a break runs the interface's selection is kept on
    // its skip button (from a selection the player had; back afterwards), and at every Pump this
    // takes the pad's presses so that nothing under the card sees them; true when back was among
    // them, which skips the break.
    engine::EventSystem* Events = nullptr;
    std::function<bool()> SwallowPad;
    float BreakSeconds = kDefaultBreakSeconds;

    // Builds the card (hidden) under `parent`, which should draw above everything else.
    void AttachOverlay(engine::Widget& parent);
    // What the next break tells the player it pays, e.g. "50 stars".
    void SetRewardDescription(std::string text) { rewardText = std::move(text); }

    void Initialize(InitCallback onDone) override;
    void Load(const std::string& unitId, LoadCallback onDone) override;
    bool CanShow() const override;
    void Show(AdShowCallbacks callbacks) override;
    void Pump() override;

    bool Showing() const { return showing; }
    // Whole seconds left on the countdown (rounded up); 0 when no break runs.
    int SecondsLeft() const;
    // Ends a running break without the reward.
    void Skip();

    // The back action belongs to the break on screen (there is one card at a time): Escape
    // released during it skips it, as the pad's B does. True while a break runs and for the rest
    // of the step whose Escape ended it, so no screen beneath sees that back press.
    static bool TakeBack(const engine::Input* input);

    engine::Widget* Overlay() const { return overlay; }
    engine::Button* SkipButton() const { return skipButton; }

private:
    bool Enabled() const { return !AdvertsEnabled || AdvertsEnabled(); }
    void Finish(bool rewarded);
    void UpdateCard();
    // The interface's panel frame for the card and its button look for skip, once on a canvas.
    void StyleCard();

    const engine::ClockService& clock;
    CompletionQueue queue;
    bool loaded = false;
    bool showing = false;
    int64_t startTicks = 0;
    AdShowCallbacks current;
    std::string rewardText;

    engine::Widget* overlay = nullptr;
    engine::Image* card = nullptr;
    engine::Text* rewardLine = nullptr;
    engine::Text* countdown = nullptr;
    engine::Image* stripTrack = nullptr;
    engine::Image* strip = nullptr;
    engine::Button* skipButton = nullptr;
    bool cardStyled = false;
    // What was selected when the break began.
    engine::Selectable* selectedBefore = nullptr;

    static LocalAdService* running;
    // The break that Escape ended, on which input and in which of its steps.
    struct BackTaken {
        const LocalAdService* By = nullptr;
        const engine::Input* On = nullptr;
        int64_t Step = 0;
    };
    static BackTaken backTaken;
};

}  // namespace sortie
