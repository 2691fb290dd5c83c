#include "content/screens/ComfortLayout.h"

#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gui/ComfortScreen.h"
#include "game/gui/StatisticsScreen.h"
#include "game/persistence/PersistantState.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr float kRowHeight = 100.0f;
constexpr float kLabelX = -330.0f;
constexpr float kValueX = 300.0f;

// A small button with the menus' look whose label the screen may rewrite.
engine::Button& PlainButton(const ScreenContext& ctx, engine::Widget& parent, const std::string& name, Vec2 at,
                            Vec2 size, const std::string& text, DoubleText** label = nullptr) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = size;
    button.AnchoredPosition = at;
    kit::SelectableLook(button);
    if (ctx.Art.SmallButton) {
        button.SpriteRef = ctx.Art.SmallButton;
        button.SelectedSprite = ctx.Art.SmallButtonSelected;
        button.PressedSprite = ctx.Art.ButtonPressed;
        button.SelectedColor = engine::Color::White();
    } else {
        button.Tint = engine::Color(0.31f, 0.48f, 0.33f, 1.0f);
    }
    DoubleText& made = kit::Label(ctx, button, "Label", text, 40, {}, size);
    if (label != nullptr)
        *label = &made;
    return button;
}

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
    kit::Label(ctx, panel, "Title", Localizer::GetString("ComfortTitle"), 56, Vec2(0.0f, 410.0f),
               Vec2(1100.0f, 80.0f));

    std::vector<engine::Selectable*> left;
    std::vector<engine::Selectable*> right;
    float y = 290.0f;
    auto label = [&](const char* key) {
        kit::Label(ctx, panel, std::string("Label_") + key, Localizer::GetString(key), 34, Vec2(kLabelX, y),
                   Vec2(640.0f, kRowHeight));
    };
    auto volume = [&](const char* key, DoubleText*& value, std::function<void(int)> change) {
        label(key);
        engine::Button& minus =
            PlainButton(ctx, panel, std::string("Less_") + key, Vec2(kValueX - 150.0f, y), Vec2(90.0f, 84.0f), "-");
        minus.OnClick = [change] { change(-ComfortScreen::kVolumeStep); };
        value = &kit::Label(ctx, panel, std::string("Value_") + key, "", 38, Vec2(kValueX, y), Vec2(200.0f, kRowHeight));
        engine::Button& plus =
            PlainButton(ctx, panel, std::string("More_") + key, Vec2(kValueX + 150.0f, y), Vec2(90.0f, 84.0f), "+");
        plus.OnClick = [change] { change(ComfortScreen::kVolumeStep); };
        kit::LinkRow({&minus, &plus});
        left.push_back(&minus);
        right.push_back(&plus);
        y -= kRowHeight;
    };
    auto toggle = [&](const char* key, DoubleText*& value, std::function<void()> click) {
        label(key);
        engine::Button& button =
            PlainButton(ctx, panel, std::string("Toggle_") + key, Vec2(kValueX, y), Vec2(360.0f, 84.0f), "", &value);
        button.OnClick = std::move(click);
        left.push_back(&button);
        right.push_back(&button);
        y -= kRowHeight;
    };
    ComfortScreen* s = &screen;
    volume("MusicVolume", screen.MusicValue, [s](int d) { s->ChangeMusic(d); });
    volume("EffectsVolume", screen.EffectsValue, [s](int d) { s->ChangeEffects(d); });
    toggle("ShakeStrength", screen.ShakeValue, [s] { s->CycleShake(); });
    toggle("ReducedFlash", screen.ReducedFlashValue, [s] { s->ToggleReducedFlash(); });
    toggle("OutlineMode", screen.OutlineValue, [s] { s->ToggleOutline(); });
    toggle("PauseOnFocusLoss", screen.FocusPauseValue, [s] { s->TogglePauseOnFocusLoss(); });

    engine::Button& back = kit::MenuButton(ctx, panel, "Back", "Back", Vec2(0.0f, -390.0f), Vec2(420.0f, 90.0f));
    back.OnClick = [s] { s->BackClicked(); };
    left.push_back(&back);
    right.push_back(&back);
    kit::LinkColumn(left);
    kit::LinkColumn(right);
    // Back goes up to the last row's left button either way.
    back.Up = left[left.size() - 2];
    back.Down = left.front();
    screen.FirstButton = static_cast<engine::Button*>(left.front());
    screen.BackButton = &back;
    root.SetActive(false);
    return screen;
}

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
    kit::Label(ctx, panel, "Title", Localizer::GetString("StatsTitle"), 56, Vec2(0.0f, 340.0f),
               Vec2(1000.0f, 80.0f));
    float y = 220.0f;
    for (const StatisticsScreen::Line& line : StatisticsScreen::Lines(PersistantState())) {
        kit::Label(ctx, panel, "Label_" + line.first, Localizer::GetString(line.first), 38, Vec2(-220.0f, y),
                   Vec2(520.0f, 90.0f));
        screen.Values.push_back(
            &kit::Label(ctx, panel, "Value_" + line.first, "", 38, Vec2(300.0f, y), Vec2(400.0f, 90.0f)));
        y -= 95.0f;
    }
    engine::Button& back = kit::MenuButton(ctx, panel, "Back", "Back", Vec2(0.0f, -320.0f), Vec2(420.0f, 90.0f));
    StatisticsScreen* s = &screen;
    back.OnClick = [s] { s->BackClicked(); };
    screen.BackButton = &back;
    root.SetActive(false);
    return screen;
}

}  // namespace sortie
