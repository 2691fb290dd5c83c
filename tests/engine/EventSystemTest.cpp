/*
 * Drives the UI event system the way the engine does, feeding raw key, pad, mouse and touch events
 * into Input and then running one step at a time. Rig owns the input, a canvas and the event
 * system, and collects the names of clicked buttons; DialogRig adds a modal box with two buttons
 * of its own. The tests follow the selection as directions, submits and pointer presses change it,
 * and check which widget gets the click when others are disabled, covered or blocked by a modal.
 * The later ones cover typing, widgets removed during or before use, and scrolling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TextField.h"

namespace sortie::engine {
namespace {

// A canvas at design size, so screen pixels are canvas units with y flipped.
struct Rig {
    // Must come before events, which is built with a reference to it; members are constructed in
    // the order they are declared. The canvas comes earlier too, so it outlives the event system
    // that knows it.
    Input input;
    Canvas canvas;
    EventSystem events{input};
    // Names of clicked buttons in order. The click handlers reach it through the Rig's address, so
    // a Rig must stay where it was built.
    std::vector<std::string> clicks;

    Rig() {
        input.SetScreenSize(1920, 1080);
        events.AddCanvas(canvas);
    }

    // A button centred at screen point (x, y).
    Button& AddButton(const std::string& name, float x, float y, Widget* parent = nullptr) {
        // Without a parent the button goes on the canvas root, where the bottom-left anchor makes
        // the position a canvas coordinate. Canvas y runs upwards, so screen (200, 500) becomes
        // (200, 580). Under any other parent the position counts from that parent's corner and has
        // to be set again.
        Widget& p = parent ? *parent : canvas.Root();
        auto& b = p.AddChild<Button>(name);
        b.AnchorMin = b.AnchorMax = {0, 0};
        b.AnchoredPosition = {x, 1080 - y};
        b.Size = {100, 50};
        b.OnClick = [this, name] { clicks.push_back(name); };
        return b;
    }

    // The order matters: BeginStep makes the waiting events current, Update reads them, and
    // EndStep closes the step. The default length is one step at 300 a second.
    void Step(float dt = 1.0f / 300.0f) {
        input.BeginStep(dt);
        events.Update(dt);
        input.EndStep();
    }
    // The type is written engine::Key because the member function of the same name hides it inside
    // this struct.
    void Key(engine::Key k, bool down) { down ? input.OnKeyDown(k) : input.OnKeyUp(k); }
    // Press and release fall in separate steps, so the key is up again before the next Tap and
    // each Tap counts as a new press.
    void Tap(engine::Key k) {
        Key(k, true);
        Step();
        Key(k, false);
        Step();
    }
};

TEST(EventSystemTest, PadNavigationFollowsNeighboursAndSkipsDisabled) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    Button& b = r.AddButton("b", 400, 500);
    Button& c = r.AddButton("c", 600, 500);
    Button& d = r.AddButton("d", 200, 700);
    a.Right = &b;
    b.Right = &c;
    b.Left = &a;
    c.Left = &b;
    a.Down = &d;
    d.Up = &a;
    // b keeps its links while disabled, which is what lets the search go through it: Right from a
    // reaches b, which cannot take the selection, and goes on along b.Right to c. Left from c
    // comes back the same way.
    b.Interactable = false;

    struct Move {
        engine::Key K;
        const char* Expected;
    };
    const std::vector<Move> moves = {
        {Key::Right, "c"}, {Key::Right, "c"} /* no neighbour: stays */,
        {Key::Left, "a"},  {Key::S, "d"},
        {Key::Up, "a"},    {Key::A, "a"},
    };
    r.events.SetSelected(&a);
    for (const Move& m : moves) {
        r.Tap(m.K);
        // Stops the test here if nothing is selected, since the next line reads the name through
        // the pointer.
        ASSERT_NE(r.events.Selected(), nullptr);
        EXPECT_EQ(r.events.Selected()->Name, m.Expected) << "after " << ToString(m.K);
    }
    EXPECT_TRUE(a.IsSelected());
    EXPECT_EQ(a.State(), SelectionState::Selected);
    EXPECT_FALSE(c.IsSelected());

    // A pad's d-pad and stick navigate too.
    r.input.OnPadAdded(1, "Pad");
    r.input.OnPadButton(1, PadButton::DPadRight, true);
    r.Step();
    EXPECT_EQ(r.events.Selected(), &c);
    // The d-pad is let go before the stick moves, so only one direction is held. A full -1 on the
    // x axis counts as Left and leads from c past b to a.
    r.input.OnPadButton(1, PadButton::DPadRight, false);
    r.input.OnPadAxis(1, PadAxis::LeftX, -1.0f);
    r.Step();
    EXPECT_EQ(r.events.Selected(), &a);
}

TEST(EventSystemTest, DisabledNeighboursInALoopDoNotHang) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    Button& b = r.AddButton("b", 400, 500);
    Button& c = r.AddButton("c", 600, 500);
    a.Right = &b;
    b.Right = &c;
    // From a the links run to b, then c, then b again, without ever meeting an enabled button. The
    // search has to notice this and give up, leaving the selection on a.
    c.Right = &b;
    b.Interactable = false;
    c.Interactable = false;
    r.events.SetSelected(&a);
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), &a);
}

TEST(EventSystemTest, AutomaticNavigationByPosition) {
    Rig r;
    Button& tl = r.AddButton("tl", 300, 300);
    Button& tr = r.AddButton("tr", 700, 300);
    Button& bl = r.AddButton("bl", 300, 600);
    Button& br = r.AddButton("br", 700, 600);
    Button& far = r.AddButton("far", 1500, 300);
    // No links are set, so each move depends on position alone. From tl, Right finds tr, 400 away,
    // ahead of far, 1200 away on the same row.
    for (Button* b : {&tl, &tr, &bl, &br, &far}) b->Navigation = NavigationMode::Automatic;
    struct Move {
        engine::Key K;
        Button* Expected;
    };
    const std::vector<Move> moves = {
        {Key::Right, &tr}, {Key::Right, &far}, {Key::Left, &tr},
        {Key::Down, &br},  {Key::Left, &bl},   {Key::Up, &tl},
    };
    r.events.SetSelected(&tl);
    for (const Move& m : moves) {
        r.Tap(m.K);
        EXPECT_EQ(r.events.Selected(), m.Expected) << "after " << ToString(m.K);
    }
    // An explicit neighbour overrides the position search; disabled ones are never found.
    tl.Right = &far;
    // The move list ended on tl, which is where this press starts.
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), &far);
    // With tr disabled and the link cleared, the choice is between far, 1200 across on the same
    // row, and br, 400 across and 300 down. The search picks br; bl lies straight below and is not
    // to the right at all.
    tr.Interactable = false;
    tl.Right = nullptr;
    r.events.SetSelected(&tl);
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), &br) << "the disabled one is passed over";
}

TEST(EventSystemTest, HeldDirectionRepeatsAfterADelay) {
    Rig r;
    std::vector<Button*> row;
    for (int i = 0; i < 10; ++i)
        row.push_back(&r.AddButton("b" + std::to_string(i), 100.0f + 150.0f * i, 500));
    // Stops one short, so the last button has no right neighbour.
    for (size_t i = 0; i + 1 < row.size(); ++i) row[i]->Right = row[i + 1];
    r.events.SetSelected(row[0]);
    r.events.RepeatDelay = 0.5f;
    r.events.RepeatInterval = 0.25f;
    r.Key(Key::Right, true);
    // Steps of 1/8 s: a move at once, the next after the delay, then one per interval.
    const std::vector<int> expected = {1, 1, 1, 1, 2, 2, 3, 3, 4};
    // The press moves to 1 in step 0. The delay of 0.5 s is four steps, so 2 comes in step 4, and
    // each 0.25 s interval is two steps, giving 3 in step 6 and 4 in step 8. Eighths of a second
    // are exact in binary, so no rounding can shift a move by a step.
    for (size_t i = 0; i < expected.size(); ++i) {
        r.Step(0.125f);
        EXPECT_EQ(r.events.Selected(), row[static_cast<size_t>(expected[i])]) << "step " << i;
    }
    // One step with the key up ends the repeat; the next press then moves from 4 to 5 without
    // waiting.
    r.Key(Key::Right, false);
    r.Step(0.125f);
    r.Key(Key::Right, true);
    r.Step(0.125f);
    EXPECT_EQ(r.events.Selected(), row[5]) << "a new press moves at once";
}

TEST(EventSystemTest, SubmitClicksTheSelectedInteractableButton) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    r.Tap(Key::Enter);
    EXPECT_TRUE(r.clicks.empty()) << "nothing selected";
    r.events.SetSelected(&a);
    r.Tap(Key::Enter);
    r.input.OnPadAdded(1, "Pad");
    r.input.OnPadButton(1, PadButton::A, true);
    // The pad button stays down through both steps and may add only one click. Together with the
    // Enter before it that makes two.
    r.Step();
    r.Step();
    EXPECT_EQ(r.clicks, (std::vector<std::string>{"a", "a"})) << "one click per press";
    // The button is still selected, but a disabled one ignores the submit.
    a.Interactable = false;
    r.Tap(Key::Enter);
    EXPECT_EQ(r.clicks.size(), 2u);
}

TEST(EventSystemTest, PointerClickNeedsPressAndReleaseOnTheSameButton) {
    struct Event {
        // 'm' and '|' matter because input can pile up between steps: events without a '|' between
        // them reach the system in the same step.
        char Kind;  // 'd' down, 'u' up, 'm' move, '|' step
        Vec2 At;
    };
    const Vec2 onA{200, 500}, onB{400, 500}, empty{1000, 900};
    struct Case {
        const char* Name;
        std::vector<Event> Events;
        std::vector<std::string> Clicks;
    };
    // A click needs both ends on the same button. What happens in between does not matter, so
    // sliding off and back still clicks, while a press on empty ground never turns into a click on
    // whatever it is released over.
    const std::vector<Case> cases = {
        {"click", {{'d', onA}, {'|', {}}, {'u', onA}}, {"a"}},
        {"press and release between two steps", {{'d', onA}, {'u', onA}}, {"a"}},
        {"released elsewhere", {{'d', onA}, {'|', {}}, {'m', onB}, {'u', onB}}, {}},
        {"pressed elsewhere", {{'d', empty}, {'|', {}}, {'m', onA}, {'u', onA}}, {}},
        {"slid off and back",
         {{'d', onA}, {'|', {}}, {'m', empty}, {'|', {}}, {'m', onA}, {'u', onA}},
         {"a"}},
        {"two clicks", {{'d', onA}, {'u', onA}, {'|', {}}, {'d', onB}, {'|', {}}, {'u', onB}}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        // The same script runs once as mouse and once as touch input, and both must give the same
        // clicks.
        for (bool touch : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (touch ? " (touch)" : " (mouse)"));
            Rig r;
            r.AddButton("a", onA.x, onA.y);
            r.AddButton("b", onB.x, onB.y);
            for (const Event& e : c.Events) {
                if (e.Kind == '|') {
                    r.Step();
                    continue;
                }
                if (touch) {
                    TouchPhase ph = e.Kind == 'd'   ? TouchPhase::Began
                                    : e.Kind == 'u' ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
                    r.input.OnTouch(5, static_cast<int>(ph), e.At);
                } else {
                    // The move goes first so that the button event happens at the new position; a
                    // mouse button event carries none of its own.
                    r.input.OnMouseMove(e.At);
                    if (e.Kind != 'm')
                        r.input.OnMouseButton(MouseButton::Left, e.Kind == 'd');
                }
            }
            // A few spare steps let the last release be handled, and would show a click that is
            // reported twice.
            for (int i = 0; i < 3; ++i) r.Step();
            EXPECT_EQ(r.clicks, c.Clicks);
        }
    }
}

// Both the press and the selection show in the step of the press, before any click. Once released,
// the button stays selected and only the pressed look goes away.
TEST(EventSystemTest, PressSelectsAndShowsPressedUntilRelease) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    r.input.OnMouseMove({200, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    EXPECT_EQ(a.State(), SelectionState::Pressed);
    EXPECT_EQ(r.events.Selected(), &a);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(a.State(), SelectionState::Selected);
}

TEST(EventSystemTest, DisabledOrCoveredButtonsTakeNoClicks) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    a.Interactable = false;
    // Press and release arrive in one step, which is enough for a click on an enabled button.
    auto click = [&](Vec2 at) {
        r.input.OnMouseMove(at);
        r.input.OnMouseButton(MouseButton::Left, true);
        r.input.OnMouseButton(MouseButton::Left, false);
        r.Step();
    };
    click({200, 500});
    EXPECT_TRUE(r.clicks.empty());
    // Pressing a disabled button does not select it either.
    EXPECT_EQ(r.events.Selected(), nullptr);
    a.Interactable = true;
    auto& overlay = r.canvas.Root().AddChild<Image>("dialog backdrop");
    // Added after the button under the same root, so it lies on top, and Stretch makes it fill the
    // canvas. The button below is still enabled; it just never sees the press.
    overlay.Stretch();
    click({200, 500});
    EXPECT_TRUE(r.clicks.empty()) << "the backdrop is on top";
    EXPECT_TRUE(r.events.IsPointerOverUi({200, 500}));
    // An inactive widget no longer takes the pointer, so the same click gets through to the button
    // again.
    overlay.SetActive(false);
    click({200, 500});
    EXPECT_EQ(r.clicks, std::vector<std::string>{"a"});
    EXPECT_FALSE(r.events.IsPointerOverUi({1500, 900}));
}

TEST(EventSystemTest, HigherCanvasTakesThePointerFirst) {
    Rig r;
    Canvas top;
    // The higher order puts this canvas in front, whatever the order in which the two were added.
    top.SortingOrder = 5;
    r.events.AddCanvas(top);
    r.AddButton("below", 200, 500);
    auto& above = top.Root().AddChild<Button>("above");
    above.AnchorMin = above.AnchorMax = {0, 0};
    // The canvas position of screen point (200, 500), exactly over the other button, since 1080 -
    // 500 = 580.
    above.AnchoredPosition = {200, 580};
    above.Size = {100, 50};
    above.OnClick = [&] { r.clicks.push_back("above"); };
    r.input.OnMouseMove({200, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(r.clicks, std::vector<std::string>{"above"});
    // top is declared after r and so is destroyed first. It has to be taken out by hand, or the
    // event system would be left holding a canvas that no longer exists.
    r.events.RemoveCanvas(top);
}

// A dialog box (without a backdrop of its own) over two buttons of the screen beneath.
struct DialogRig : Rig {
    // Both lie outside the box, which covers screen x 600..1200 and y 340..740. Any click they
    // miss is therefore down to the dialog being modal, not to being covered.
    Button& below = AddButton("below", 200, 500);
    Button& beside = AddButton("beside", 1500, 500);
    Image& dialog = canvas.Root().AddChild<Image>("dialog");
    Button* ok = nullptr;
    Button* cancel = nullptr;

    DialogRig() {
        dialog.AnchorMin = dialog.AnchorMax = {0, 0};
        dialog.AnchoredPosition = {900, 540};
        dialog.Size = {600, 400};
        dialog.RaycastTarget = true;
        dialog.Modal = true;
        ok = &AddButton("ok", 800, 600, &dialog);
        cancel = &AddButton("cancel", 1000, 600, &dialog);
        // Laid out in the dialog's own space: the box's bottom-left is at (600, 340).
        ok->AnchoredPosition = {200, 140};
        // The box's corner (600, 340) plus (400, 140) is canvas (1000, 480), which is screen
        // (1000, 600), the point named in AddButton. The OK button ends up at screen (800, 600) in
        // the same way.
        cancel->AnchoredPosition = {400, 140};
        ok->Right = cancel;
        cancel->Left = ok;
        // Automatic as well as linked, so that sides without a link do search by position. That
        // gives the test of the dialog's borders something to hold back.
        ok->Navigation = cancel->Navigation = NavigationMode::Automatic;
    }
    // Press and release take a step each, unlike the single-step clicks in other tests.
    void Click(Vec2 at) {
        input.OnMouseMove(at);
        input.OnMouseButton(MouseButton::Left, true);
        Step();
        input.OnMouseButton(MouseButton::Left, false);
        Step();
    }
};

TEST(EventSystemTest, AnOpenModalDialogTakesEveryClick) {
    const struct {
        const char* Name;
        Vec2 At;
        bool Open;
        std::vector<std::string> Clicks;
    } cases[] = {
        {"a button beside the dialog", {1500, 500}, true, {}},
        {"a button the dialog leaves uncovered", {200, 500}, true, {}},
        {"the dialog's own button", {800, 600}, true, {"ok"}},
        {"the world beside it", {1700, 100}, true, {}},
        {"a button beside the dialog once it closed", {1500, 500}, false, {"beside"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DialogRig r;
        r.dialog.SetActive(c.Open);
        r.Click(c.At);
        EXPECT_EQ(r.clicks, c.Clicks);
        // While a modal is open the whole screen counts as UI, even (1700, 100) where no widget
        // lies, so the game beneath does not react to the pointer. Once it is closed, only the
        // button under the pointer counts.
        EXPECT_EQ(r.events.IsPointerOverUi(c.At), c.Open || !c.Clicks.empty());
        EXPECT_EQ(r.events.Blocked(r.beside), c.Open);
        // Holds in the closed case too: with no modal open nothing is blocked, and with the dialog
        // open its own buttons are inside it.
        EXPECT_FALSE(r.events.Blocked(*r.ok));
    }
}

TEST(EventSystemTest, APressBeforeTheDialogOpenedIsNoClickAfterIt) {
    DialogRig r;
    r.dialog.SetActive(false);
    r.input.OnMouseMove({1500, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.Step();
    // The dialog opens between press and release. The release is over the button that was pressed,
    // which would normally be a click, but by then that button is blocked.
    r.dialog.SetActive(true);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_TRUE(r.clicks.empty());
}

TEST(EventSystemTest, ThePadsSelectionStaysInsideAnOpenModalDialog) {
    DialogRig r;
    r.below.Navigation = NavigationMode::Automatic;
    r.beside.Navigation = NavigationMode::Automatic;
    r.dialog.SetActive(false);
    r.events.SetSelected(&r.below);
    r.dialog.SetActive(true);
    // The selection was made before the dialog opened, so it takes an update for the event system
    // to find it blocked and move it inside.
    r.Step();
    EXPECT_EQ(r.events.Selected(), r.ok) << "moved into the dialog";
    r.events.SetSelected(&r.beside);
    // No step is needed here: SetSelected itself refuses a blocked widget and keeps the current
    // selection.
    EXPECT_EQ(r.events.Selected(), r.ok) << "nothing beneath takes it";
    // The OK button has no left link and searches by position. The button at x 200 lies that way
    // but is outside the dialog, so the selection stays.
    r.Tap(Key::Left);
    EXPECT_EQ(r.events.Selected(), r.ok) << "no way leads out, not even by position";
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), r.cancel);
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), r.cancel) << "the screen's button to the right stays out of reach";
    r.Tap(Key::Enter);
    EXPECT_EQ(r.clicks, std::vector<std::string>{"cancel"});
}

TEST(EventSystemTest, TheTopmostModalCountsAcrossLayersAndCanvases) {
    DialogRig r;
    // A modal inside a modal. The inner one counts as the topmost as long as it is active, so the
    // outer dialog's own buttons have to wait as well.
    auto& inner = r.dialog.AddChild<Image>("confirm");
    inner.Modal = true;
    inner.RaycastTarget = true;
    Canvas top;
    top.SortingOrder = 5;
    r.events.AddCanvas(top);
    auto& card = top.Root().AddChild<Image>("card");
    card.Modal = true;
    // The card wins through its canvas's sorting order alone. Hiding one modal after another then
    // uncovers the next: card, inner box, dialog.
    EXPECT_EQ(r.events.OpenModal(), &card);
    EXPECT_TRUE(r.events.Blocked(inner));
    card.SetActive(false);
    EXPECT_EQ(r.events.OpenModal(), &inner);
    EXPECT_TRUE(r.events.Blocked(*r.ok)) << "the dialog beneath the confirmation waits too";
    inner.SetActive(false);
    EXPECT_EQ(r.events.OpenModal(), &r.dialog);
    EXPECT_FALSE(r.events.Blocked(*r.ok));
    r.events.RemoveCanvas(top);
}

// A selected field takes the typed text and Backspace; letters (W, A, S, D among them) type
// rather than move the selection, the arrows move it, and Enter submits the field.
TEST(EventSystemTest, ASelectedTextFieldTakesTheTyping) {
    Rig r;
    auto& field = r.canvas.Root().AddChild<TextField>("name");
    field.AnchorMin = field.AnchorMax = {0, 0};
    field.AnchoredPosition = {400, 580};
    field.Size = {400, 80};
    field.MaxLength = 6;
    Button& ok = r.AddButton("ok", 400, 700);
    // Gives S somewhere to go: if letters still navigated, typing "s" would move the selection to
    // the button.
    field.Down = &ok;
    ok.Up = &field;
    std::vector<std::string> changes;
    int submitted = 0;
    field.OnChanged = [&](const std::string& v) { changes.push_back(v); };
    field.OnSubmitted = [&] { ++submitted; };

    // Sends the text and the key press together, as one real keystroke gives both, so the field
    // and the navigation each get a chance to react to it.
    const auto type = [&](const std::string& text, Key key) {
        r.input.OnTextInput(text);
        r.Tap(key);
    };
    type("w", Key::W);
    EXPECT_EQ(field.Value(), "") << "not selected: nothing typed";
    r.events.SetSelected(&field);
    type("s", Key::S);
    type("ä", Key::Apostrophe);
    type("\t", Key::Tab);
    type("d", Key::D);
    EXPECT_EQ(r.events.Selected(), &field) << "letters type, they do not navigate";
    // The tab left no trace in the value, and no entry in changes either, so control characters
    // are dropped.
    EXPECT_EQ(field.Value(), "säd");
    r.Tap(Key::Backspace);
    // Backspace takes away a whole character. The next press shows it too: "ä" is two bytes in
    // UTF-8, and removing only one would leave a broken string and not "s".
    EXPECT_EQ(field.Value(), "sä");
    r.Tap(Key::Backspace);
    EXPECT_EQ(field.Value(), "s");
    // Eight characters arrive at once but only five fit after the "s". The text is cut to fit and
    // not refused, and the whole insertion is reported as one change.
    type("abcdefgh", Key::A);
    EXPECT_EQ(field.Value(), "sabcde") << "no more than MaxLength";
    EXPECT_EQ(changes, (std::vector<std::string>{"s", "sä", "säd", "sä", "s", "sabcde"}));
    r.Tap(Key::Enter);
    EXPECT_EQ(submitted, 1);
    // Enter went to the field alone; the linked button must not be clicked by it.
    EXPECT_TRUE(r.clicks.empty());
    r.Tap(Key::Down);
    EXPECT_EQ(r.events.Selected(), &ok) << "the arrows lead out";
    field.SetValue("quiet");
    EXPECT_EQ(changes.size(), 6u) << "setting the value is no change of the player's";
}

TEST(EventSystemTest, ClickThatDestroysItsButtonIsSafe) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    // The handler destroys the button it is running for, so a may not be used after this step, and
    // the event system must not touch the button once the handler returns.
    a.OnClick = [&] { r.canvas.Root().ClearChildren(); };
    r.events.SetSelected(&a);
    r.input.OnMouseMove({200, 500});
    r.input.OnMouseButton(MouseButton::Left, true);
    r.input.OnMouseButton(MouseButton::Left, false);
    r.Step();
    EXPECT_EQ(r.events.Selected(), nullptr);
    EXPECT_TRUE(r.canvas.Root().Children().empty());
    // The selection was cleared along with the button, so Enter finds nothing to submit and must
    // pass without effect.
    r.Tap(Key::Enter);
}

TEST(EventSystemTest, NeighbourLinksAreClearedWhenTheNeighbourGoes) {
    Rig r;
    Button& a = r.AddButton("a", 200, 500);
    Button& b = r.AddButton("b", 400, 500);
    a.Right = &b;
    // Taking b out of the tree has to reset the links that point to it, or the next press of Right
    // would follow a pointer to a removed button.
    r.canvas.Root().RemoveChild(b);
    EXPECT_EQ(a.Right, nullptr);
    r.events.SetSelected(&a);
    r.Tap(Key::Right);
    EXPECT_EQ(r.events.Selected(), &a);
}

TEST(EventSystemTest, DraggingAScrollAreaScrollsAndCancelsTheClick) {
    Rig r;
    auto& area = r.canvas.Root().AddChild<ScrollArea>("list");
    area.AnchorMin = area.AnchorMax = {0, 0};
    area.Pivot = {0, 0};
    area.Size = {400, 400};  // screen y 680..1080
    // The content is 1000 high in a view of 400, which leaves 600 to scroll, more than the swipe
    // below uses.
    area.Content().Size = {400, 1000};
    auto& item = area.Content().AddChild<Button>("item");
    item.AnchorMin = item.AnchorMax = {0, 1};
    item.Pivot = {0, 1};
    item.Size = {400, 100};  // the top row of the list: screen y 680..780
    item.OnClick = [&] { r.clicks.push_back("item"); };

    r.input.OnTouch(1, static_cast<int>(TouchPhase::Began), {200, 750});
    r.Step();
    // The finger moves up by 50 pixels, enough to count as a drag. The canvas is at design size,
    // so the content follows by 50 units, and the press on the item is given up.
    r.input.OnTouch(1, static_cast<int>(TouchPhase::Moved), {200, 700});
    r.Step();
    EXPECT_FLOAT_EQ(area.Offset().y, 50.0f) << "an upward swipe shows what is below";
    r.input.OnTouch(1, static_cast<int>(TouchPhase::Ended), {200, 700});
    r.Step();
    EXPECT_TRUE(r.clicks.empty());
    EXPECT_NE(item.State(), SelectionState::Pressed);

    // A small wobble is still a tap.
    r.input.OnTouch(2, static_cast<int>(TouchPhase::Began), {200, 720});
    r.Step();
    // A move of (3, 4) is 5 pixels long and stays below the drag threshold. The press survives,
    // and the offset is left at 50, as the wheel check at the end confirms.
    r.input.OnTouch(2, static_cast<int>(TouchPhase::Moved), {203, 724});
    r.input.OnTouch(2, static_cast<int>(TouchPhase::Ended), {203, 724});
    r.Step();
    r.Step();
    EXPECT_EQ(r.clicks, std::vector<std::string>{"item"});

    // The wheel scrolls the area under the mouse.
    r.input.OnMouseMove({200, 900});
    // A negative amount scrolls down and adds to the offset, one WheelStep per notch. The pointer
    // is at y 900, inside the area's 680..1080 but not over the item.
    r.input.OnMouseWheel(-2);
    r.Step();
    EXPECT_FLOAT_EQ(area.Offset().y, 50.0f + 2 * area.WheelStep);
}

}  // namespace
}  // namespace sortie::engine
