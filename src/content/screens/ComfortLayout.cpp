/*
 * Builds the sound and comfort screen and the statistics screen as widget trees under a layer and
 * returns their components, both hidden. Each builder creates the component first, then stores
 * pointers to the labels and buttons in it, so the screen can rewrite values without searching the
 * tree. Clicks go from a button's OnClick straight to a method of the screen. Volume moves take a
 * longer path: VolumeSliders tracks the input on each frame, the slider reports its new value, and
 * the change from the stored volume goes to the screen. The stored preferences stay the source
 * that the sliders are set from.
 */
#include "content/screens/ComfortLayout.h"

#include <functional>
#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/StatisticsScreen.h"
#include "game/persistence/PersistantState.h"
#include "services/Localizer.h"
#include "services/PreferencesStore.h"

namespace sortie {

namespace {

using engine::Vec2;

// Seven rows start at y 300 and step down by this, so the last is at -270 and its 84 high button
// ends at -312. Back begins at -345; an eighth row, at -365, would run into it.
constexpr float kRowHeight = 95.0f;
constexpr float kLabelX = -330.0f;
// Columns must not touch: labels end at x -10 (-330 plus half of 640), a slider spans 70 to 410,
// and its value box starts at 420.
constexpr float kValueX = 300.0f;
constexpr int kSliderStep = 5;

// A small button with the menus' look whose label the screen may rewrite.
engine::Button& PlainButton(const ScreenContext& ctx, engine::Widget& parent, const std::string& name,
                            Vec2 at, Vec2 size, const std::string& text, DoubleText** label = nullptr) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = size;
    button.AnchoredPosition = at;
    kit::ButtonLook(button);
    DoubleText& made = kit::Label(ctx, button, "Label", text, 40, {}, size);
    // Gives the caller the address of the label made here, so `label` is set only when the screen
    // needs to rewrite the text.
    if (label != nullptr)
        *label = &made;
    return button;
}

// Steps the volume sliders and keeps them on the stored volumes while the screen shows.
class VolumeSliders : public engine::Component {
public:
    // Pairs a slider with the getter of the volume it shows, as a member pointer, so one loop
    // serves all volumes.
    struct Entry {
        engine::Slider* Slider;
        int (Preferences::*Volume)() const;
    };
    std::vector<Entry> Sliders;
    ComfortScreen* Screen = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    void Update() override {
        // Without a store there is nothing to follow, so the sliders are neither set nor tracked.
        if (Screen == nullptr || !Screen->Shown() || Screen->Preferences == nullptr)
            return;
        for (const Entry& e : Sliders) {
            // Set before tracking, so that a move in this frame starts from the stored volume,
            // even if something other than the slider changed it.
            e.Slider->SetValue((Screen->Preferences->Get().*e.Volume)());
            if (Input != nullptr)
                e.Slider->Track(*Input, Events);
        }
    }
};

}  // namespace

ComfortScreen& BuildComfortScreen(const ScreenContext& ctx, engine::Widget& layer, PreferencesStore* prefs) {
    ComfortScreen& screen = ctx.Scene.CreateObject("ComfortScreen").AddComponent<ComfortScreen>();
    screen.Preferences = prefs;
    screen.Input = &ctx.Input;
    screen.Events = ctx.Events;
    engine::Widget& root = kit::Layer(layer, "ComfortScreen");
    screen.Root = &root;
    kit::Dimmer(root, "Dimmer");
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1440.0f, 960.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("ComfortTitle"), kit::kHeadingSize,
               Vec2(0.0f, 410.0f), Vec2(1100.0f, 80.0f));

    std::vector<engine::Selectable*> left;
    std::vector<engine::Selectable*> right;
    float y = 300.0f;
    // Reads the shared `y` at the time of the call. The row builders below must therefore make
    // their label and control first and lower `y` last.
    auto label = [&](const char* key) {
        kit::Label(ctx, panel, std::string("Label_") + key, Localizer::GetString(key), 34, Vec2(kLabelX, y),
                   Vec2(640.0f, kRowHeight));
    };
    VolumeSliders& sliders = ctx.Scene.CreateObject("VolumeSliders").AddComponent<VolumeSliders>();
    sliders.Screen = &screen;
    sliders.Input = &ctx.Input;
    sliders.Events = ctx.Events;
    // 0 to 100 % in steps of 5, the value beside it; every move reaches the mixer at once.
    auto volume = [&](const char* key, DoubleText*& value, int (Preferences::*read)() const,
                      std::function<void(int)> change) {
        label(key);
        engine::Slider& slider = panel.AddChild<engine::Slider>(std::string("Slider_") + key);
        slider.Size = Vec2(340.0f, 24.0f);
        slider.AnchoredPosition = Vec2(kValueX - 60.0f, y);
        slider.Min = 0;
        slider.Max = Preferences::kMaxVolume;
        slider.Step = kSliderStep;
        slider.Tint = engine::Color(0.08f, 0.1f, 0.12f, 1.0f);
        slider.SelectedColor = engine::Color(1.0f, 0.85f, 0.4f, 1.0f);
        slider.Fill().Tint = engine::Color(0.45f, 0.75f, 0.45f, 1.0f);
        slider.Handle().Tint = engine::Color(0.95f, 0.95f, 0.9f, 1.0f);
        slider.SetValue(prefs != nullptr ? (prefs->Get().*read)() : Preferences::kMaxVolume);
        // The screen takes a change, not a level, so the stored volume is read at the moment of
        // the move and subtracted: stored 40 and slider 55 gives +15. With no store the difference
        // is 0.
        slider.OnChanged = [change, prefs, read](int v) {
            change(v - (prefs != nullptr ? (prefs->Get().*read)() : v));
        };
        // `value` is a reference to the screen's own pointer, so this assignment fills the field,
        // such as MusicValue. The text stays empty until the screen writes it.
        value = &kit::Label(ctx, panel, std::string("Value_") + key, "", 38, Vec2(kValueX + 200.0f, y),
                            Vec2(160.0f, kRowHeight));
        sliders.Sliders.push_back({&slider, read});
        // A row has a single control, so it goes into both columns.
        left.push_back(&slider);
        right.push_back(&slider);
        y -= kRowHeight;
    };
    auto toggle = [&](const char* key, DoubleText*& value, std::function<void()> click) {
        label(key);
        engine::Button& button = PlainButton(ctx, panel, std::string("Toggle_") + key, Vec2(kValueX, y),
                                             Vec2(360.0f, 84.0f), "", &value);
        button.OnClick = std::move(click);
        left.push_back(&button);
        right.push_back(&button);
        y -= kRowHeight;
    };
    ComfortScreen* s = &screen;
    volume("MusicVolume", screen.MusicValue, &Preferences::MusicVolume, [s](int d) { s->ChangeMusic(d); });
    volume("EffectsVolume", screen.EffectsValue, &Preferences::EffectsVolume,
           [s](int d) { s->ChangeEffects(d); });
    toggle("ShakeStrength", screen.ShakeValue, [s] { s->CycleShake(); });
    toggle("ReducedFlash", screen.ReducedFlashValue, [s] { s->ToggleReducedFlash(); });
    toggle("OutlineMode", screen.OutlineValue, [s] { s->ToggleOutline(); });
    toggle("PauseOnFocusLoss", screen.FocusPauseValue, [s] { s->TogglePauseOnFocusLoss(); });
    toggle("MouseSteering", screen.MouseSteeringValue, [s] { s->ToggleMouseSteering(); });

    engine::Button& back =
        kit::MenuButton(ctx, panel, "Back", "Back", Vec2(0.0f, -390.0f), Vec2(420.0f, 90.0f));
    back.OnClick = [s] { s->BackClicked(); };
    left.push_back(&back);
    right.push_back(&back);
    kit::LinkColumn(left);
    kit::LinkColumn(right);
    // Back goes up to the last row's left button either way.
    back.Up = left[left.size() - 2];
    // Set after LinkColumn so that these links are the ones that stay: Down from Back wraps to the
    // music slider, the first entry, and Up goes to the mouse steering button.
    back.Down = left.front();
    screen.FirstButton = left.front();
    screen.BackButton = &back;
    root.SetActive(false);
    return screen;
}

// Keeps `state` without calling it, so the record may be absent while the screen is built. Only
// the row names are needed here.
StatisticsScreen& BuildStatisticsScreen(const ScreenContext& ctx, engine::Widget& layer,
                                        std::function<const PersistantState*()> state) {
    StatisticsScreen& screen = ctx.Scene.CreateObject("StatisticsScreen").AddComponent<StatisticsScreen>();
    screen.Input = &ctx.Input;
    screen.Events = ctx.Events;
    screen.State = std::move(state);
    engine::Widget& root = kit::Layer(layer, "StatisticsScreen");
    screen.Root = &root;
    kit::Dimmer(root, "Dimmer");
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1100.0f, 820.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("StatsTitle"), kit::kHeadingSize, Vec2(0.0f, 340.0f),
               Vec2(1000.0f, 80.0f));
    float y = 220.0f;
    // A default record serves just to list the statistics. Values gets one label per line in the
    // order of Lines, so the two must be matched by position.
    for (const StatisticsScreen::Line& line : StatisticsScreen::Lines(PersistantState())) {
        kit::Label(ctx, panel, "Label_" + line.first, Localizer::GetString(line.first), 38, Vec2(-220.0f, y),
                   Vec2(520.0f, 90.0f));
        screen.Values.push_back(
            &kit::Label(ctx, panel, "Value_" + line.first, "", 38, Vec2(300.0f, y), Vec2(400.0f, 90.0f)));
        // The sixth row would be at -255 with its box down to -300, below the top of Back at -275;
        // five rows stay clear of it.
        y -= 95.0f;
    }
    engine::Button& back =
        kit::MenuButton(ctx, panel, "Back", "Back", Vec2(0.0f, -320.0f), Vec2(420.0f, 90.0f));
    StatisticsScreen* s = &screen;
    back.OnClick = [s] { s->BackClicked(); };
    screen.BackButton = &back;
    root.SetActive(false);
    return screen;
}

}  // namespace sortie
