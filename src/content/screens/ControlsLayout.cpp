/*
 * Builds the key and pad binding screen as a grid: one row per game action, with its key slots,
 * pad slots and a reset. Each button is stored in the screen's row for that action and calls back
 * into ControlsScreen with the action and slot it stands for. The same buttons are gathered in a
 * grid of pointers, from which the links between rows, columns and the bottom buttons are made at
 * the end.
 */
#include "content/screens/ControlsLayout.h"

#include <string>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gui/ControlsScreen.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

using engine::Vec2;

constexpr float kRowHeight = 74.0f;
// Row i lies at 300 - 74 * i, so the first action is at 300 and the second at 226.
constexpr float kFirstRowY = 300.0f;
constexpr float kNameX = -660.0f;
// One x for each slot. The loops below index these tables up to kKeySlots and kPadSlots, so
// another slot needs another entry here.
constexpr float kKeyX[] = {-380.0f, -150.0f};
constexpr float kPadX[] = {80.0f, 270.0f, 460.0f};
constexpr float kResetX = 680.0f;

// A slot button in the menus' skin whose label the screen rewrites.
engine::Button& SlotButton(const ScreenContext& ctx, engine::Widget& parent, const std::string& name, Vec2 at,
                           Vec2 size, int fontSize, DoubleText*& label) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = size;
    button.AnchoredPosition = at;
    kit::ButtonLook(button);
    // Writes the label's address into the caller's row, which lets the screen replace the "-"
    // later.
    label = &kit::Label(ctx, button, "Label", "-", fontSize, {}, size);
    return button;
}

}  // namespace

ControlsScreen& BuildControlsScreen(const ScreenContext& ctx, engine::Widget& layer,
                                    PreferencesStore* prefs) {
    ControlsScreen& screen = ctx.Scene.CreateObject("ControlsScreen").AddComponent<ControlsScreen>();
    screen.Preferences = prefs;
    screen.Input = &ctx.Input;
    screen.Events = ctx.Events;

    engine::Widget& root = kit::Layer(layer, "ControlsScreen");
    screen.Root = &root;
    kit::Dimmer(root, "Dimmer");
    engine::Image& panel = kit::Panel(ctx, root, "Panel", Vec2(1800.0f, 1040.0f));
    kit::Label(ctx, panel, "Title", Localizer::GetString("ControlsTitle"), kit::kHeadingSize,
               Vec2(0.0f, 455.0f), Vec2(1200.0f, 80.0f));
    // One row height above the first action, at 374. The key heading is centred between its two
    // columns at x = -265, the pad heading over the middle one of three.
    const float headerY = kFirstRowY + kRowHeight;
    kit::Label(ctx, panel, "KeysHeader", Localizer::GetString("ControlsKeys"), 32,
               Vec2((kKeyX[0] + kKeyX[1]) / 2.0f, headerY), Vec2(440.0f, 50.0f));
    kit::Label(ctx, panel, "PadHeader", Localizer::GetString("ControlsPad"), 32, Vec2(kPadX[1], headerY),
               Vec2(560.0f, 50.0f));

    std::vector<std::vector<engine::Selectable*>> grid;
    // The cast needs the actions to be numbered from 0 without gaps, and Rows to hold at least
    // kGameActionCount entries.
    for (int i = 0; i < kGameActionCount; ++i) {
        const auto action = static_cast<GameAction>(i);
        ControlsScreen::Row& row = screen.Rows[static_cast<size_t>(i)];
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
        // The action's name becomes part of the widget names, as in "Key0_" plus the name, which
        // tells the rows' buttons apart.
        const std::string id(ActionName(action));
        row.Name = &kit::Label(ctx, panel, "Name_" + id, ControlsScreen::ActionLabel(action), 34,
                               Vec2(kNameX, y), Vec2(380.0f, kRowHeight));
        std::vector<engine::Selectable*> line;
        for (int s = 0; s < ControlBindings::kKeySlots; ++s) {
            engine::Button& b =
                SlotButton(ctx, panel, "Key" + std::to_string(s) + "_" + id, Vec2(kKeyX[s], y),
                           Vec2(220.0f, kRowHeight - 8.0f), 30, row.KeyTexts[static_cast<size_t>(s)]);
            // Action and slot are copied because they belong to the loop; the screen is held by
            // reference and must outlive the button.
            b.OnClick = [&screen, action, s] {
                screen.BeginCapture(action, ControlsScreen::Capturing::Key, s);
            };
            row.Keys[static_cast<size_t>(s)] = &b;
            line.push_back(&b);
        }
        for (int s = 0; s < ControlBindings::kPadSlots; ++s) {
            engine::Button& b =
                SlotButton(ctx, panel, "Pad" + std::to_string(s) + "_" + id, Vec2(kPadX[s], y),
                           Vec2(180.0f, kRowHeight - 8.0f), 24, row.PadTexts[static_cast<size_t>(s)]);
            // Same as for the keys, but the capture is asked for a pad input, and the slot counts
            // from 0 again.
            b.OnClick = [&screen, action, s] {
                screen.BeginCapture(action, ControlsScreen::Capturing::Pad, s);
            };
            row.Pads[static_cast<size_t>(s)] = &b;
            line.push_back(&b);
        }
        engine::Button& reset = kit::MenuButton(ctx, panel, "Reset_" + id, "ControlsReset", Vec2(kResetX, y),
                                                Vec2(200.0f, kRowHeight - 8.0f));
        reset.OnClick = [&screen, action] { screen.ResetAction(action); };
        row.Reset = &reset;
        // The reset goes last, so a line reads keys, pads, reset from left to right. The column
        // links rely on each line having this same order and length.
        line.push_back(&reset);
        kit::LinkRow(line);
        // Moved only after the row is linked, as the line is empty afterwards.
        grid.push_back(std::move(line));
    }

    screen.Message = &kit::Label(ctx, panel, "Message", "", 32, Vec2(0.0f, -390.0f), Vec2(1600.0f, 60.0f));
    engine::Button& resetAll = kit::MenuButton(ctx, panel, "ResetAll", "ControlsResetAll",
                                               Vec2(-260.0f, -455.0f), Vec2(420.0f, 90.0f));
    resetAll.OnClick = [&screen] { screen.ResetAll(); };
    engine::Button& back =
        kit::MenuButton(ctx, panel, "Back", "Back", Vec2(260.0f, -455.0f), Vec2(420.0f, 90.0f));
    back.OnClick = [&screen] { screen.BackClicked(); };
    kit::LinkRow({&resetAll, &back});
    screen.ResetAllButton = &resetAll;
    screen.BackButton = &back;

    // Columns: each slot's column runs down the rows and then to the two buttons at the bottom.
    const size_t columns = grid.front().size();
    // Assumes at least one action, since the column count comes from the first line.
    for (size_t c = 0; c < columns; ++c) {
        std::vector<engine::Selectable*> column;
        for (auto& line : grid) column.push_back(line[c]);
        // The left half of the columns ends at "reset all", the right half at back. With two key
        // slots, three pad slots and the reset there are 6 columns: 0 to 2 lead to "reset all", 3
        // to 5 to back.
        column.push_back(c < columns / 2 ? &resetAll : &back);
        kit::LinkColumn(column);
    }
    // The bottom buttons go back up to the first row's first slot and its reset.
    resetAll.Up = grid.back().front();
    // Up leads to the last row and down wraps round to the first, at the first slot for "reset
    // all" and at the reset for back. Several columns end in the same button, so its own links are
    // settled here, after the loop.
    resetAll.Down = grid.front().front();
    back.Up = grid.back().back();
    back.Down = grid.front().back();
    root.SetActive(false);
    return screen;
}

}  // namespace sortie
