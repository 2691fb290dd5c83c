/*
 * Turns touch, mouse, keyboard and pad input into headings and targets for the player's aircraft
 * and into weapon and pause calls. ReadInput is the way in: it first lets the device in use switch
 * the control method, then runs the handler for the method in force, then adds the weapon keys and
 * pad buttons that this handler did not read itself. PollGamePads sets ChosenGamePadController,
 * which the other methods read, so a pad counts for nothing until it has been polled. The
 * screen-point helpers keep presses that land on controls from steering or firing.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/time/ClockService.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "game/aircraft/Player.h"
#include "game/core/GameCore.h"
#include "game/input/ControlSwitch.h"
#include "game/input/GameControls.h"
#include "game/input/IGamePadController.h"
#include "game/input/IJoystick.h"
#include "game/input/Joystick.h"
#include "game/input/SteeringRules.h"
#include "game/weapons/SideController.h"

// The control-method handlers of the game core, the method switches and the pad poll.

namespace sortie {

namespace {

// A missing button counts as one that cannot be pressed, so callers may pass the panel's pointers
// unchecked.
bool IsInteractable(const engine::Button* button) {
    return button != nullptr && button->Interactable;
}

// Whether a widget is a control or lies on one (a button's label, say).
bool OnControl(const engine::Widget* widget) {
    // The walk starts at the widget itself and climbs through its parents. A null widget skips the
    // loop and counts as not being on a control.
    for (const engine::Widget* w = widget; w != nullptr; w = w->Parent()) {
        if (dynamic_cast<const engine::Selectable*>(w) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

// Does nothing without a player. The steps are ordered: the method may change first, and the
// handler that then runs already belongs to the new method.
void GameCore::ReadInput() {
    if (_player == nullptr)
        return;
    constexpr int64_t kInputGateTicks = engine::kTicksPerSecond / 5;
    // Input is dropped until strictly more than a fifth of a second has passed since
    // _gameStartTime; at exactly that distance it is still ignored.
    if (services.Clock.LocalNowTicks() - _gameStartTime <= kInputGateTicks)
        return;
    // Arrows that move through the pause menu switch nothing.
    if (State == GameState::Playing && !GamePaused) {
        const DeviceUse use =
            ReadDeviceUse(eng.GetInput(), GameControls::Bindings, ChosenGamePadController != nullptr);
        // An empty result means the devices in use give no reason to leave the present method.
        if (const std::optional<ControlMethod> method = MethodForUse(PersistantState.ControlMethod, use))
            SetControlMethod(*method);
    }
    // This copy is taken after the possible switch above and stays fixed for the rest of the call.
    // If InputGamePadControl falls back to another method, the two tests at the end still see
    // GamePad, and the new method gets its own handler on the next call.
    const ControlMethod method = PersistantState.ControlMethod;
    switch (method) {
        case ControlMethod::GamePad:
            InputGamePadControl();
            break;
        case ControlMethod::LeftJoystick:
            if (LeftJoystick != nullptr)
                InputJoystickControl(*LeftJoystick, false);
            break;
        case ControlMethod::MovingJoystick:
            if (MovingJoystick != nullptr)
                InputJoystickControl(*MovingJoystick, false);
            break;
        // This is the one stick that is read with the forbidden area in use; the left and moving
        // sticks pass false.
        case ControlMethod::Joystick:
            if (Joystick != nullptr)
                InputJoystickControl(*Joystick, true);
            break;
        case ControlMethod::Keyboard:
            InputKeyboardControl();
            break;
        case ControlMethod::TapToFly:
        case ControlMethod::InvisibleJoystick:
        case ControlMethod::TapAvoidCollision:
            InputClick();
            break;
    }
    // InputKeyboardControl reads the weapon keys itself, so running this as well would act twice
    // on one press.
    if (method != ControlMethod::Keyboard)
        InputWeaponKeys();
    // The keyboard and pad handlers call InputGamePadButtons themselves. For the touch methods it
    // is called here, so a connected pad can fire and pause while a finger steers.
    if (method != ControlMethod::Keyboard && method != ControlMethod::GamePad)
        InputGamePadButtons();
}

// Setting the method already in force neither saves nor notifies. Otherwise the new value is
// stored and saved before ControlMethodChanged runs, so a listener that reads PersistantState
// finds the new method there.
void GameCore::SetControlMethod(ControlMethod method) {
    if (PersistantState.ControlMethod == method)
        return;
    PersistantState.ControlMethod = method;
    Log.Write(std::string("Control method ") + ToString(method));
    SaveLocal();
    if (ControlMethodChanged)
        ControlMethodChanged(method);
}

void GameCore::PollGamePads() {
    IGamePadController* chosen = nullptr;
    // The Xbox controller wins when both are connected; the other one is looked at only if the
    // first is absent or disconnected.
    if (XboxGamePadController != nullptr && XboxGamePadController->IsConnected()) {
        chosen = XboxGamePadController;
    } else if (GamePadController != nullptr && GamePadController->IsConnected()) {
        chosen = GamePadController;
    }
    ChosenGamePadController = chosen;
    // The old value has to be read before HasGamePad is overwritten, because PadLossPauses
    // compares the two to notice that a pad has gone.
    const bool hadPad = HasGamePad;
    HasGamePad = chosen != nullptr;
    if (PadLossPauses(hadPad, HasGamePad, GamePaused, State) && PauseClicked)
        PauseClicked();
}

namespace {

// Where the shown controls of a list are now, canvas rectangles; a hidden one covers nothing.
std::vector<engine::RectF> ShownBoxes(const std::vector<const engine::Widget*>& widgets) {
    std::vector<engine::RectF> boxes;
    // The list must hold no null pointers, as each entry is dereferenced. Rectangles are read
    // afresh on each call, so a control that has moved or been hidden is judged as it is now.
    for (const engine::Widget* widget : widgets) {
        if (widget->ActiveInHierarchy())
            boxes.push_back(widget->Rect());
    }
    return boxes;
}

}  // namespace

bool GameCore::GuiElementAtPoint(engine::Vec2 screenPoint) const {
    const engine::Input& input = eng.GetInput();
    const engine::Vec2 design = input.ScreenToDesign(screenPoint);
    // Canvas y runs the other way from design y, so it is mirrored: a design y of 100 becomes
    // kDesignHeight - 100. Without this, a touch near the top would be tested against controls
    // near the bottom.
    const engine::Vec2 canvas(design.x, engine::Input::kDesignHeight - design.y);
    // The namespace is spelled out because the plain name would find this member function and hide
    // the free one that does the test.
    return sortie::GuiElementAtPoint(canvas, PersistantState.ControlMethod, ShownBoxes(LeftJoystickGuiBoxes),
                                     ShownBoxes(GuiBoxes));
}

// True when the point passes three tests: inside the camera's viewport, outside the shown control
// boxes, and not on a selectable widget. Without an EventSystem the last test counts as passed.
bool GameCore::MouseOnWorld(engine::Vec2 screenPoint) const {
    const engine::Input& input = eng.GetInput();
    if (!eng.GetCamera().ViewportFor(input.ScreenWidth(), input.ScreenHeight()).Contains(screenPoint))
        return false;
    if (GuiElementAtPoint(screenPoint))
        return false;
    return EventSystem == nullptr || !OnControl(EventSystem->WidgetUnder(screenPoint));
}

engine::Vec3 GameCore::ScreenToWorld(float screenX, float screenY) const {
    const engine::Input& input = eng.GetInput();
    const engine::Vec2 world = eng.GetCamera().ScreenToWorld(engine::Vec2(screenX, screenY),
                                                             input.ScreenWidth(), input.ScreenHeight());
    return engine::Vec3(world.x, world.y, 0.0f);
}

// TouchPosition is the point InputJoystickControl last accepted, so with several fingers down the
// stick keeps following the one nearest to it. The result is empty when no touch qualifies.
std::optional<engine::Vec2> GameCore::GetTouchClosestToLastTouch(const IJoystick& stick,
                                                                 bool useForbiddenArea) const {
    return ClosestTouchToLastTouch(eng.GetInput(), stick, useForbiddenArea, TouchPosition,
                                   [this](engine::Vec2 p) { return GuiElementAtPoint(p); });
}

// Where touch is supported the mouse is not read at all. Both branches feed the stick and pass its
// angle to the player; reaching the end of the method means the stick is let go.
void GameCore::InputJoystickControl(IJoystick& stick, bool useForbiddenArea) {
    if (_player == nullptr)
        return;
    const engine::Input& input = eng.GetInput();
    const float heading = _player->zRot;
    const bool releaseStopsTurn = PersistantState.ReleaseJoystickStopsTurn;
    if (input.TouchSupported()) {
        if (input.TouchCount() > 0) {
            const std::optional<engine::Vec2> p = GetTouchClosestToLastTouch(stick, useForbiddenArea);
            if (p.has_value()) {
                // MoveTo comes before MouseButtonDown and only while the stick is not pressed, so
                // the stick is placed when a touch begins and not moved again with each drag.
                if (PersistantState.ControlMethod == ControlMethod::MovingJoystick && !stick.IsPressed()) {
                    stick.MoveTo(*p);
                }
                stick.MouseButtonDown(*p);
                TouchPosition = *p;
            }
            _player->SetDirection(stick.GetAngle(heading));
            // Fingers that are down but give no usable point, such as one resting on a button, do
            // not hold the stick: control falls through to the release below.
            if (p.has_value())
                return;
        }
    } else if (input.GetMouseButton(engine::MouseButton::Left)) {
        const engine::Vec2 p = input.MousePosition();
        // A held mouse button that does not reach the stick leaves the stick as it was, but its
        // angle is still applied and it is not released.
        if (MouseReachesJoystick(input, p, useForbiddenArea,
                                 [this](engine::Vec2 q) { return GuiElementAtPoint(q); })) {
            stick.MouseButtonDown(p);
        }
        _player->SetDirection(stick.GetAngle(heading));
        return;
    }
    stick.MouseButtonUp();
    // Steering to the heading the aircraft already has ends the turn. With the setting off, the
    // last direction given stays in force.
    if (releaseStopsTurn)
        _player->SetDirection(heading);
}

void GameCore::InputClick() {
    if (_player == nullptr)
        return;
    const std::optional<engine::Vec2> p =
        TapToFlyPoint(eng.GetInput(), [this](engine::Vec2 q) { return GuiElementAtPoint(q); });
    // Without a usable point no new target is set, so the one given earlier stands.
    if (p.has_value())
        _player->SetTarget(ScreenToWorld(p->x, p->y));
}

// Steering sources are tried in the order mouse, pad stick, keys. The keys are applied last, so
// when they yield a direction it replaces the one set from the mouse or stick in the same call.
void GameCore::InputKeyboardControl() {
    if (_player == nullptr)
        return;
    const engine::Input& input = eng.GetInput();
    // The mouse acts on the world only where it shows the world, never over a control.
    const bool mouseOnWorld = MouseOnWorld(input.MousePosition());
    float ax = 0.0f;
    float ay = 0.0f;
    if (GameControls::MouseSteering && mouseOnWorld) {
        ax = input.GetAxis("Mouse X");
        ay = input.GetAxis("Mouse Y");
    }
    // The stick is read only when the mouse gave exactly zero on both axes, so mouse movement
    // takes precedence over a tilted stick.
    if (ax == 0.0f && ay == 0.0f && ChosenGamePadController != nullptr) {
        ax = ChosenGamePadController->GetXStick();
        ay = ChosenGamePadController->GetYStick();
    }
    const float heading = _player->zRot;
    if (const std::optional<float> steer =
            StickSteering(ax, ay, heading, PersistantState.ReleaseJoystickStopsTurn)) {
        _player->SetDirection(*steer);
    }
    InputGamePadButtons();
    const ControlBindings& controls = GameControls::Bindings;
    // Over a control, the mouse bindings are left out of the weapon actions, so a click on a
    // button does not also fire. Steering keys go on using the full bindings.
    const ControlBindings fire = mouseOnWorld ? controls : KeyboardOnly(controls);
    auto held = [&](GameAction a) { return controls.HeldOnKeys(input, a) ? 1 : 0; };
    SteeringKeys steering;
    // Opposite keys cancel out: up alone gives 1 - 0 = 1, down alone gives -1, and both together
    // give 0.
    steering.Vertical = held(GameAction::SteerUp) - held(GameAction::SteerDown);
    steering.Horizontal = held(GameAction::SteerRight) - held(GameAction::SteerLeft);
    const float dt = eng.GetFrameClock().DeltaTime();
    if (const std::optional<float> keys = KeyboardSteering(heading, steering, dt)) {
        _player->SetDirection(*keys);
    }

    // Pausing by key is the menus' business (on release, so the menu it opens never sees the
    // press); the pad's pause comes through InputGamePadButtons.
    if (fire.PressedOnKeys(input, GameAction::Bomb))
        DropBomb();
    if (fire.PressedOnKeys(input, GameAction::Gun))
        _player->FireBullet();
    if (fire.PressedOnKeys(input, GameAction::Special))
        FireSpecial();
    if (fire.PressedOnKeys(input, GameAction::NextWeapon)) {
        if (ActiveSideController != nullptr)
            ActiveSideController->OnNextWeaponButtonClicked();
    }
}

void GameCore::InputWeaponKeys() {
    if (_player == nullptr)
        return;
    // The mouse belongs to the stick or the taps here.
    const ControlBindings keys = KeyboardOnly(GameControls::Bindings);
    const engine::Input& input = eng.GetInput();
    if (keys.PressedOnKeys(input, GameAction::Bomb))
        DropBomb();
    if (keys.PressedOnKeys(input, GameAction::Gun))
        FireBullet();
    if (keys.PressedOnKeys(input, GameAction::Special))
        FireSpecial();
    if (keys.PressedOnKeys(input, GameAction::NextWeapon) && ActiveSideController != nullptr)
        ActiveSideController->OnNextWeaponButtonClicked();
}

// Pad buttons are read only after the state, player and pad checks have passed; on an early return
// their presses are not taken off the pad here.
void GameCore::InputGamePadControl() {
    if (State != GameState::Playing || _player == nullptr)
        return;
    if (ChosenGamePadController == nullptr) {
        // The pad has gone, so a method that suits the device takes over. SetControlMethod also
        // saves it, so the choice outlasts this session.
        SetControlMethod(PadFallbackMethod(services.App.HasTouchScreen()));
        return;
    }
    const float x = ChosenGamePadController->GetXStick();
    const float y = ChosenGamePadController->GetYStick();
    if (const std::optional<float> steer =
            StickSteering(x, y, _player->zRot, PersistantState.ReleaseJoystickStopsTurn)) {
        _player->SetDirection(*steer);
    }
    InputGamePadButtons();
}

void GameCore::InputGamePadButtons() {
    IGamePadController* pad = ChosenGamePadController;
    if (pad == nullptr)
        return;
    const ControlBindings& controls = GameControls::Bindings;
    // Every press is taken off the pad, whether or not its button is bound or can act.
    const std::pair<engine::PadButton, bool> pressed[] = {
        {engine::PadButton::A, pad->PopA()}, {engine::PadButton::B, pad->PopB()},
        {engine::PadButton::Y, pad->PopY()}, {engine::PadButton::X, pad->PopX()},
        {engine::PadButton::Start, pad->PopStart()},
    };
    // For bombs, the gun and the weapon change, a pad press counts like a press on the panel's
    // button: a missing panel or a disabled button blocks it.
    const SideController* panel = ActiveSideController;
    for (const auto& [button, down] : pressed) {
        if (!down)
            continue;
        const std::optional<GameAction> action = controls.ActionOfPad(button);
        if (!action)
            continue;
        switch (*action) {
            case GameAction::Bomb:
                if (panel != nullptr && IsInteractable(panel->BombButton))
                    DropBomb();
                break;
            case GameAction::Gun:
                if (panel != nullptr && IsInteractable(panel->BulletButton))
                    FireBullet();
                break;
            case GameAction::NextWeapon:
                if (panel != nullptr && IsInteractable(panel->NextWeaponButton))
                    ActiveSideController->OnNextWeaponButtonClicked();
                break;
            // FireSpecial looks for a usable button itself, so no check is needed here.
            case GameAction::Special:
                FireSpecial();
                break;
            case GameAction::Pause:
                if (!GamePaused) {
                    // The selection is cleared before PauseClicked, because doing it afterwards
                    // would wipe out anything the callback selects.
                    if (EventSystem != nullptr)
                        EventSystem->SetSelected(nullptr);
                    if (PauseClicked)
                        PauseClicked();
                }
                break;
            default:
                // Steering on the pad is the stick's; buttons bound to it steer nothing here.
                break;
        }
    }
}

// Needs the side panel, since its buttons decide which weapon fires. A new special weapon needs
// its own row in this table, or neither keys nor pad can fire it.
void GameCore::FireSpecial() {
    const SideController* panel = ActiveSideController;
    if (panel == nullptr)
        return;
    // The panel lets exactly one special button act: the current weapon's, while it has shots.
    const std::pair<engine::Button*, void (GameCore::*)()> buttons[] = {
        {panel->NapalmButton, &GameCore::DropNapalm},
        {panel->RocketButton, &GameCore::FireRocket},
        {panel->MiniRocketsButton, &GameCore::FireMiniRockets},
        {panel->MM30Button, &GameCore::Fire30mm},
        {panel->SideWindersButton, &GameCore::FireSideWinders},
        {panel->ClusterBombsButton, &GameCore::FireClusterBombs},
        {panel->ABombButton, &GameCore::DropABomb},
        {panel->MineButton, &GameCore::DropMine},
        {panel->GuidedBombButton, &GameCore::DropGuidedBomb},
        {panel->CloakButton, &GameCore::Cloak},
        {panel->MultiNapalmButton, &GameCore::FireMultiNapalm},
        {panel->SraamButton, &GameCore::FireSraam},
        {panel->AmraamButton, &GameCore::FireAmraam},
    };
    // The first usable button fires and ends the search, so one press gives at most one kind of
    // shot. If none is usable, nothing happens.
    for (const auto& [button, fire] : buttons) {
        if (IsInteractable(button)) {
            (this->*fire)();
            return;
        }
    }
}

}  // namespace sortie
