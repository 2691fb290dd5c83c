/*
 * Assembles the flight interface as a widget tree under the canvas root and adds scene components
 * that hold raw pointers into it. BuildHud runs first and returns a Hud of pointers and text
 * handles; ConnectHud then gives the components the core and the camera, and combat its layer. The
 * small helpers create and place widgets, while the larger builders also tie them to a component
 * and switch off what starts hidden. Button handlers only call the level-complete sequence or
 * raise a flag in the end panel. RetextHud later refills the wrapped texts through the handles
 * kept in Hud.
 */
#include "content/hud/HudLayout.h"

#include <optional>
#include <string>

#include "content/audio/GameSounds.h"
#include "content/hud/HudZones.h"
#include "content/screens/ScreenKit.h"
#include "content/weapons/SidePanelArt.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/Combat.h"
#include "game/core/GameCore.h"
#include "game/core/LinkCheck.h"
#include "game/hud/CeilingMarker.h"
#include "game/hud/GuiHandler.h"
#include "game/hud/HpBar.h"
#include "game/hud/LevelCompleteController.h"
#include "game/hud/LevelProgress.h"
#include "game/hud/LevelText.h"
#include "game/hud/MovingStar.h"
#include "game/hud/ReplayBadge.h"
#include "game/hud/TextWrap.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

// Shared by the stars, the tripled count and the end-of-game text, so that they match.
const engine::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color kPanel{0.08f, 0.1f, 0.12f, 0.85f};

// A stretched widget with no look of its own: it groups its children, so one SetActive on it
// switches the whole group.
engine::Widget& Layer(engine::Widget& parent, const char* name) {
    engine::Widget& layer = parent.AddChild<engine::Widget>(name);
    layer.Stretch();
    return layer;
}

// Sets size and tint only. Anchors, pivot and position keep the widget's defaults until the caller
// changes them.
engine::Image& Box(engine::Widget& parent, const char* name, engine::Vec2 size, engine::Color tint) {
    engine::Image& box = parent.AddChild<engine::Image>(name);
    box.Size = size;
    box.Tint = tint;
    return box;
}

// The sequence scales its stars from 30 times down to 4 times, then to the counter's scale: at
// this base size they rest large enough to read and land about the counter's size.
engine::Image& StarTile(engine::Widget& parent, const char* name, engine::Vec2 at) {
    // With those scales a tile of 22 units starts 660 units wide and rests at 88.
    engine::Image& star = Box(parent, name, engine::Vec2(22.0f, 22.0f), kGold);
    star.AnchoredPosition = at;
    star.RaycastTarget = false;
    kit::StarLook(star);
    return star;
}

engine::Image& Frame(engine::Widget& parent, const char* name, engine::Vec2 size) {
    engine::Image& box = Box(parent, name, size, kPanel);
    kit::PanelLook(box, kPanel);
    return box;
}

// A picture from the interface's art, or a plain tint when there is none.
engine::Image& Icon(engine::Widget& parent, const char* name, engine::Vec2 size,
                    const std::optional<engine::Sprite>& look, engine::Color fallback) {
    // White leaves a picture in its own colours; the fallback tint is used only when the optional
    // is empty.
    engine::Image& icon = Box(parent, name, size, look ? engine::Color::White() : fallback);
    icon.SpriteRef = look;
    icon.RaycastTarget = false;
    return icon;
}

// With both anchors on the parent's top-right corner, the offset counts from that corner: negative
// x goes left, negative y goes down. The row therefore stays in its corner when the view changes
// size. Returns the same image, so the call can wrap Box.
engine::Image& AtTopRight(engine::Image& w, engine::Vec2 centre) {
    w.SetAnchors(engine::Vec2(1.0f, 1.0f), engine::Vec2(1.0f, 1.0f));
    w.AnchoredPosition = centre;
    return w;
}

// The health bar of the boss or the escorted jeep in the top-right row, its label at the left
// inside its frame: the frame holds both, so neither covers the other.
HpBar& BuildUnitBar(engine::Scene& scene, engine::Widget& game) {
    // The frame is 600 x 36 units. Less 120 for the label and 16 for the margins, the bar gets a
    // width of 464.
    const engine::Vec2 size = hudzone::kUnitBarSize;
    engine::Image& frame = AtTopRight(Box(game, "HpBar", size, kPanel), hudzone::kUnitBarCentre);
    frame.RaycastTarget = false;
    constexpr float kLabelWidth = 120.0f;
    const float barWidth = size.x - kLabelWidth - 16.0f;
    engine::Image& bar =
        Box(frame, "Bar", engine::Vec2(barWidth, size.y - 12.0f), engine::Color(0.85f, 0.15f, 0.1f, 1.0f));
    // The pivot on the left edge makes the position below the bar's left end, and a change of
    // width moves only the right end.
    bar.Pivot = engine::Vec2(0.0f, 0.5f);
    // 300 - 8 - 464 puts the bar's left end at x = -172, and its right end at 292, 8 units inside
    // the frame.
    bar.AnchoredPosition = engine::Vec2(size.x / 2.0f - 8.0f - barWidth, 0.0f);
    bar.RaycastTarget = false;
    // The label's centre is -300 + 8 + 60 = -232, so it covers -292 to -172 and stops exactly
    // where the bar begins. Both labels use this place, so only one may be active at a time.
    const engine::Vec2 labelAt(-size.x / 2.0f + 8.0f + kLabelWidth / 2.0f, 0.0f);
    DoubleText bossText = DoubleText::Build(frame, "BossText", 28, static_cast<int>(kLabelWidth), 34);
    bossText.Root->AnchoredPosition = labelAt;
    bossText.SetText(Localizer::GetString("Boss"));
    DoubleText jeepText = DoubleText::Build(frame, "JeepText", 28, static_cast<int>(kLabelWidth), 34);
    jeepText.Root->AnchoredPosition = labelAt;
    jeepText.SetText(Localizer::GetString("Jeep"));
    // The unit given to the bar picks its label.
    jeepText.SetActive(false);
    // The component sits on a scene object of its own, apart from the frame, so hiding the frame
    // does not switch off the object that has to show it again.
    HpBar& hp = scene.CreateObject("HpBar").AddComponent<HpBar>();
    hp.Root = &frame;
    hp.Bar = &bar;
    hp.BossText = bossText.Root;
    hp.JeepText = jeepText.Root;
    frame.SetActive(false);
    return hp;
}

// The level's progress in the top-right row: the aircraft's marker rides the track from the
// level's start to the finish flag, the jeep's below it on escort levels.
LevelProgress& BuildProgress(engine::Scene& scene, engine::Widget& game, const SidePanelArt* art) {
    // Takes a pointer to a member, so one lambda serves every sprite of the track. Without art it
    // gives an empty optional, which makes Icon use its plain tint.
    const auto look =
        [art](std::optional<engine::Sprite> SidePanelArt::*which) -> std::optional<engine::Sprite> {
        return art != nullptr ? art->*which : std::nullopt;
    };
    engine::Image& track = AtTopRight(
        Box(game, "LevelProgress", hudzone::kProgressSize, engine::Color(0.08f, 0.1f, 0.12f, 0.7f)),
        hudzone::kProgressCentre);
    track.RaycastTarget = false;
    // Starts with no width. Anchor and pivot are both at the track's left end, so any width given
    // later extends to the right from the level's start.
    engine::Image& flown = Box(track, "Flown", engine::Vec2(0.0f, hudzone::kProgressSize.y - 4.0f),
                               engine::Color(0.85f, 0.9f, 0.95f, 0.85f));
    flown.SetAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f));
    flown.Pivot = engine::Vec2(0.0f, 0.5f);
    flown.RaycastTarget = false;
    engine::Image& flag = Icon(track, "Flag", engine::Vec2(30.0f, 34.0f), look(&SidePanelArt::ProgressFlag),
                               engine::Color::White());
    // Hangs from the track's right end, 2 units beyond it. The track ends 170 units from the
    // view's right edge and the flag is 30 wide, so it stops at 138, clear of the pause button,
    // which begins at 120.
    flag.SetAnchors(engine::Vec2(1.0f, 0.5f), engine::Vec2(1.0f, 0.5f));
    // A pivot a fifth of the way up leaves about 7 of the 34 units below the track's middle line
    // and 27 above it.
    flag.Pivot = engine::Vec2(0.0f, 0.2f);
    flag.AnchoredPosition = engine::Vec2(2.0f, 0.0f);
    // Markers are anchored to the track's left end, so an x of 0 is the start of the level and an
    // x of 550, the track's width, is its end. Only y differs between them, which staggers the
    // two.
    const auto marker = [&](const char* name, engine::Vec2 size, float y,
                            std::optional<engine::Sprite> SidePanelArt::*which, engine::Color fallback) {
        engine::Image& m = Icon(track, name, size, look(which), fallback);
        m.SetAnchors(engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, 0.5f));
        m.AnchoredPosition = engine::Vec2(0.0f, y);
        return &m;
    };
    LevelProgress& progress = scene.CreateObject("LevelProgress").AddComponent<LevelProgress>();
    progress.Track = &track;
    progress.Flown = &flown;
    progress.Jeep = marker("Jeep", engine::Vec2(26.0f, 16.0f), -10.0f, &SidePanelArt::ProgressJeep,
                           engine::Color(0.55f, 0.6f, 0.3f, 1.0f));
    progress.Jeep->SetActive(false);
    progress.Aircraft = marker("Aircraft", engine::Vec2(44.0f, 22.0f), 2.0f, &SidePanelArt::ProgressAircraft,
                               engine::Color(0.3f, 0.8f, 0.35f, 1.0f));
    return progress;
}

// The marker on the view's top edge while the aircraft is above the view.
CeilingMarker& BuildCeilingMarker(engine::Scene& scene, engine::Widget& game, const SidePanelArt* art) {
    engine::Widget& root = game.AddChild<engine::Widget>("CeilingMarker");
    root.Size = hudzone::kCeilingMarkerSize;
    // The pivot on the top edge, placed at half the design height (540 of 1080), lets the marker
    // hang down from the view's top.
    root.Pivot = engine::Vec2(0.5f, 1.0f);
    root.AnchoredPosition = engine::Vec2(0.0f, engine::Canvas::kDesignHeight / 2.0f);
    CeilingMarker& marker = scene.CreateObject("CeilingMarker").AddComponent<CeilingMarker>();
    marker.Root = &root;
    marker.Arrow = &Icon(root, "Arrow", engine::Vec2(56.0f, 40.0f),
                         art != nullptr ? art->CeilingArrow : std::nullopt, CeilingMarker::kArrowColor);
    // Icon tints a loaded picture white, so the arrow's colour is set again here to hold with or
    // without art.
    marker.Arrow->Tint = CeilingMarker::kArrowColor;
    marker.Arrow->SetAnchors(engine::Vec2(0.5f, 1.0f), engine::Vec2(0.5f, 1.0f));
    marker.Arrow->Pivot = engine::Vec2(0.5f, 1.0f);
    marker.Arrow->AnchoredPosition = engine::Vec2(0.0f, -2.0f);
    // The root is 84 units high: the arrow takes 2 to 42 from the top and this text the bottom 40,
    // which leaves 2 units between them.
    marker.Height = DoubleText::Build(root, "Height", 34, 100, 40);
    marker.Height.Root->SetAnchors(engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 0.0f));
    marker.Height.Root->Pivot = engine::Vec2(0.5f, 0.0f);
    marker.Height.Root->AnchoredPosition = engine::Vec2(0.0f, 0.0f);
    marker.Height.Color = CeilingMarker::kArrowColor;
    root.SetActive(false);
    return marker;
}

// "Replay" on a plate under the pause button while a recording plays back.
ReplayBadge& BuildReplayBadge(engine::Scene& scene, engine::Widget& game, const engine::Input& input) {
    engine::Image& plate =
        AtTopRight(Box(game, "ReplayBadge", hudzone::kReplaySize, kPanel), hudzone::kReplayCentre);
    kit::TagLook(plate, engine::Color(0.72f, 0.22f, 0.2f, 0.9f));
    plate.RaycastTarget = false;
    // 16 units less than the plate's 220, so the label keeps 8 free on each side.
    DoubleText label = DoubleText::Build(plate, "Label", 28, static_cast<int>(hudzone::kReplaySize.x) - 16,
                                         static_cast<int>(hudzone::kReplaySize.y));
    label.SetText(Localizer::GetString("ReplayBadge"));
    ReplayBadge& badge = scene.CreateObject("ReplayBadge").AddComponent<ReplayBadge>();
    badge.Root = &plate;
    badge.Input = &input;
    // The starting state is read from the input at once, so the plate is right before the
    // component has run. The badge also keeps a pointer to the input, which must outlive it.
    plate.SetActive(input.HasStepFeed());
    return badge;
}

// `key` is looked up in the localizer, not shown as it is. The button has no click handler yet;
// each caller that needs one sets it.
engine::Button& LabelledButton(engine::Widget& parent, const char* name, const char* key, engine::Vec2 at) {
    engine::Button& button = parent.AddChild<engine::Button>(name);
    button.Size = engine::Vec2(300.0f, 90.0f);
    button.AnchoredPosition = at;
    kit::ButtonLook(button);
    DoubleText label = DoubleText::Build(button, "Label", kit::kButtonSize, 300, 90);
    label.SetText(Localizer::GetString(key));
    return button;
}

// A dialog with the video's result, broken into lines that fit, and an OK button that closes it.
engine::Widget& ResultDialog(engine::Widget& parent, const char* name, const char* key,
                             LevelCompleteController& sequence, Hud& hud) {
    engine::Image& box = Frame(parent, name, engine::Vec2(1000.0f, 300.0f));
    box.AnchoredPosition = engine::Vec2(0.0f, -60.0f);
    box.RaycastTarget = true;
    box.Modal = true;
    // The text covers y from 0 to 120 and the button below from -125 to -35, so both fit in the
    // box's half height of 150 without touching.
    DoubleText text = DoubleText::Build(box, "Text", 40, 960, 120);
    text.Root->AnchoredPosition = engine::Vec2(0.0f, 60.0f);
    text.SetText(Localizer::GetString(key));
    // Wrapping works on the text already set, so it has to follow SetText.
    WrapToBox(text);
    // The wrapped text no longer equals the string behind its key, so the handle and the key are
    // stored together for RetextHud. The stored copy points at the same widgets.
    hud.ResultTexts.emplace_back(text, key);
    engine::Button& ok = LabelledButton(box, "Ok", "Ok", engine::Vec2(0.0f, -80.0f));
    // Both dialogs call this one handler, which is not told which of them was open. It holds a
    // reference, so the sequence must outlive the button.
    ok.OnClick = [&sequence] { sequence.VideoMessageOk(); };
    box.SetActive(false);
    return box;
}

// The offer to triple the level's stars with a sponsor break: the watch button, the bonus it
// pays, and the two result dialogs.
void BuildVideoOffer(engine::Widget& complete, LevelCompleteController& sequence, Hud& hud) {
    // BuildHud must have set hud.Parts before this call; it is used without a check.
    HudParts& parts = *hud.Parts;
    engine::Button& watch = complete.AddChild<engine::Button>("RewardedVideo");
    watch.Size = engine::Vec2(820.0f, 90.0f);
    watch.AnchoredPosition = engine::Vec2(0.0f, -440.0f);
    kit::ButtonLook(watch, kit::kButtonBlue);
    DoubleText watchLabel = DoubleText::Build(watch, "Label", kit::kSmallButtonSize, 800, 90);
    watchLabel.SetText(Localizer::GetString("TripleStars"));
    watch.OnClick = [&sequence] { sequence.RewardedVideoClicked(); };
    watch.SetActive(false);
    sequence.RewardedVideo = &watch;

    engine::Widget& bonus = complete.AddChild<engine::Widget>("BonusStars");
    bonus.Size = engine::Vec2(700.0f, 60.0f);
    bonus.AnchoredPosition = engine::Vec2(0.0f, -360.0f);
    // The row runs from left to right without overlap: caption -320 to 100, star 120 to 160,
    // number 160 to 320, inside a half width of 350.
    DoubleText caption = DoubleText::Build(bonus, "Caption", 40, 420, 60);
    caption.Root->AnchoredPosition = engine::Vec2(-110.0f, 0.0f);
    caption.SetText(Localizer::GetString("TripleStarsBonus"));
    engine::Image& star = StarTile(bonus, "Star", engine::Vec2(140.0f, 0.0f));
    // No MovingStar scales this tile, so it gets its final size directly instead of the small base
    // size.
    star.Size = engine::Vec2(40.0f, 40.0f);
    parts.LevelStarsTripled.StarText = DoubleText::Build(bonus, "Stars", 40, 160, 60);
    parts.LevelStarsTripled.StarText.Color = kGold;
    parts.LevelStarsTripled.StarText.Root->AnchoredPosition = engine::Vec2(240.0f, 0.0f);
    bonus.SetActive(false);
    sequence.BonusStars = &bonus;
    sequence.LevelStarsAdSucceeded_3x = &parts.LevelStarsTripled;

    sequence.AdSucceededDialog =
        &ResultDialog(complete, "AdSucceededDialog", "TripleStarsSucceeded", sequence, hud);
    sequence.AdFailedDialog = &ResultDialog(complete, "AdFailedDialog", "AdFailed", sequence, hud);
}

}  // namespace

Hud BuildHud(engine::Scene& scene, engine::Canvas& canvas, engine::Input& input, engine::Mixer* audio,
             const GameSounds* sounds, const SidePanelArt* art) {
    Hud hud;
    engine::Widget& root = canvas.Root();
    engine::SceneObject& object = scene.CreateObject("GuiHandler");
    hud.Gui = &object.AddComponent<GuiHandler>();
    // These parts live in a component rather than in the local Hud, so pointers to them stay good
    // after the Hud is returned by value.
    hud.Parts = &object.AddComponent<HudParts>();
    GuiHandler& gui = *hud.Gui;

    // Whatever hangs from this layer is switched with it. The pause dimmer and the end panel hang
    // from the root instead, so they do not depend on it.
    engine::Widget& game = Layer(root, "GameLayer");
    gui.GameLayer = &game;
    hud.Overlay = &Layer(game, "Overlay");

    // Level title, in the announcement place left of the aircraft.
    const engine::Vec2 card = hudzone::kCardSize;
    // The card covers x from -755 to -215, which leaves 15 units to the aircraft's column at -200.
    engine::Widget& titleView = game.AddChild<engine::Widget>("LevelText");
    titleView.Size = card;
    titleView.AnchoredPosition = hudzone::kCardCentre;
    engine::SceneObject& titleObject = scene.CreateObject("LevelText");
    hud.Title = &titleObject.AddComponent<LevelText>();
    const int textWidth = static_cast<int>(card.x);
    hud.Title->LevelNumber = DoubleText::Build(titleView, "LevelNumber", 80, textWidth, 100);
    // 155 - 55 puts the number's centre at y = 100, so it covers 50 to 150. The description's box
    // starts at 45, just under it.
    hud.Title->LevelNumber.Root->AnchoredPosition = engine::Vec2(0.0f, card.y / 2.0f - 55.0f);
    hud.Title->LevelDescription = DoubleText::Build(titleView, "LevelDescription", 44, textWidth, 190);
    hud.Title->LevelDescription.Root->AnchoredPosition = engine::Vec2(0.0f, -50.0f);
    // The goal's lines hang just under the title, however many there are.
    hud.Title->LevelDescription.Front->VerticalAlign = engine::TextVerticalAlign::Top;
    hud.Title->LevelDescription.Back->VerticalAlign = engine::TextVerticalAlign::Top;
    gui.LevelText = hud.Title;
    gui.LevelTextView = &titleView;

    // Go-back hint, under the title's place: it asks to fly back, the way this side points.
    const engine::Vec2 hint = hudzone::kHintSize;
    DoubleText goBack =
        DoubleText::Build(game, "GoBackText", 40, static_cast<int>(hint.x), static_cast<int>(hint.y));
    goBack.Root->AnchoredPosition = hudzone::kHintCentre;
    goBack.Text = Localizer::GetString("GoBack");
    WrapToBox(goBack);
    goBack.SetActive(false);
    // The handler gets only the root, enough to show or hide the hint. The full handle goes to the
    // Hud, because RetextHud has to set and wrap its text again.
    gui.GoBackText = goBack.Root;
    hud.GoBack = goBack;

    hud.Bar = &BuildUnitBar(scene, game);
    hud.Progress = &BuildProgress(scene, game, art);
    hud.Ceiling = &BuildCeilingMarker(scene, game, art);
    hud.Replay = &BuildReplayBadge(scene, game, input);

    // Level-complete sequence.
    engine::Widget& complete = Layer(game, "LevelComplete");
    gui.LevelComplete = &complete;
    engine::SceneObject& sequenceObject = scene.CreateObject("LevelCompleteController");
    LevelCompleteController& sequence = sequenceObject.AddComponent<LevelCompleteController>();
    hud.Sequence = &sequence;
    gui.LevelCompleteSequence = &sequence;
    sequence.Root = &complete;
    sequence.Input = &input;
    const float starY = 120.0f;
    sequence.MovingStarLeft =
        &scene.CreateObject("MovingStarLeft")
             .AddComponent<MovingStar>(StarTile(complete, "StarLeft", engine::Vec2(-340.0f, starY)));
    // The middle star rests 60 units higher than its neighbours, at y = 180 against 120. They
    // stand 340 apart, well over their resting width.
    sequence.MovingStarMid =
        &scene.CreateObject("MovingStarMid")
             .AddComponent<MovingStar>(StarTile(complete, "StarMid", engine::Vec2(0.0f, starY + 60.0f)));
    sequence.MovingStarRight =
        &scene.CreateObject("MovingStarRight")
             .AddComponent<MovingStar>(StarTile(complete, "StarRight", engine::Vec2(340.0f, starY)));
    sequence.EndGameText = DoubleText::Build(complete, "EndGameText", 80, 1200, 110);
    sequence.EndGameText.Color = kGold;
    sequence.EndGameText.Root->AnchoredPosition = engine::Vec2(0.0f, -120.0f);
    DoubleText daily = DoubleText::Build(complete, "DailyBonus", 44, 1000, 70);
    daily.Root->AnchoredPosition = engine::Vec2(0.0f, -220.0f);
    daily.SetText(Localizer::GetString("DailyBonus"));
    sequence.DailyBonus = daily.Root;
    engine::Image& banner = Frame(complete, "EndlessLevelEnd", engine::Vec2(1100.0f, 260.0f));
    sequence.EndlessLevelEnd = &banner;
    sequence.EndlessText = DoubleText::Build(banner, "Text", 80, 1100, 110);
    sequence.EndlessText.Root->AnchoredPosition = engine::Vec2(0.0f, 40.0f);
    DoubleText pressKey = DoubleText::Build(banner, "PressAnyKey", 40, 1100, 60);
    pressKey.Root->AnchoredPosition = engine::Vec2(0.0f, -70.0f);
    pressKey.SetText(Localizer::GetString("PressAnyKey"));
    banner.SetActive(false);
    // The address can be handed over before StarText is filled in below, as both lines reach the
    // same object.
    sequence.LevelStars = &hud.Parts->LevelStars;
    hud.Parts->LevelStars.StarText = DoubleText::Build(complete, "LevelStars", 60, 300, 80);
    hud.Parts->LevelStars.StarText.Root->AnchoredPosition = engine::Vec2(0.0f, -300.0f);
    // Needs the sequence and hud.Parts in place, and adds the two dialog messages to
    // hud.ResultTexts.
    BuildVideoOffer(complete, sequence, hud);
    // An emitter is made even without sounds or a mixer; it then simply has no clip or no output.
    // The sequence's three jingle pointers are therefore never null.
    const auto jingle = [&](const char* name, const GameSounds::Clip GameSounds::*clip) {
        auto& emitter = scene.CreateObject(name).AddComponent<engine::SoundEmitter>(audio);
        if (sounds != nullptr)
            emitter.Clip = sounds->*clip;
        return &emitter;
    };
    sequence.Stars1 = jingle("Stars1", &GameSounds::Stars1);
    sequence.Stars2 = jingle("Stars2", &GameSounds::Stars2);
    sequence.Stars3 = jingle("Stars3", &GameSounds::Stars3);
    // Hides the whole sequence at once, while its children keep their own active flags for when
    // the layer is shown.
    complete.SetActive(false);

    // Pause dimmer.
    engine::Image& pause =
        Box(root, "PauseScreen", engine::Vec2(0.0f, 0.0f), engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    // Stretch makes the dimmer fill the root, so the zero size given to Box does not matter.
    pause.Stretch();
    pause.SetActive(false);
    gui.PauseScreen = &pause;

    // End panel.
    engine::Image& end = Frame(root, "EndPanel", engine::Vec2(1000.0f, 620.0f));
    // A reference into HudParts, not into the local Hud, so the click handlers below can capture
    // it and still be valid after the return.
    EndPanel& panel = hud.Parts->End;
    panel.Root = &end;
    panel.Title = DoubleText::Build(end, "Title", 80, 1000, 110);
    panel.Title.Root->AnchoredPosition = engine::Vec2(0.0f, 210.0f);
    panel.ScoreText = DoubleText::Build(end, "Score", 44, 1000, 70);
    panel.ScoreText.Root->AnchoredPosition = engine::Vec2(0.0f, 80.0f);
    // Three buttons 300 wide at -320, 0 and 320 leave gaps of 20 and reach 470 to each side,
    // inside the panel's 500.
    hud.ReplayButton = &LabelledButton(end, "Replay", "Replay", engine::Vec2(-320.0f, -170.0f));
    hud.PlayButton = &LabelledButton(end, "Play", "Play", engine::Vec2(0.0f, -170.0f));
    hud.BackButton = &LabelledButton(end, "Back", "Back", engine::Vec2(320.0f, -170.0f));
    panel.PlayButton = hud.PlayButton;
    // A click only raises a flag on the panel; nothing in these handlers acts on it or clears it.
    hud.ReplayButton->OnClick = [&panel] { panel.Replay = true; };
    hud.PlayButton->OnClick = [&panel] { panel.Play = true; };
    hud.BackButton->OnClick = [&panel] { panel.GoBack = true; };
    end.SetActive(false);
    gui.GameEndController = &panel;
    return hud;
}

// Expects a Hud filled by BuildHud, since Progress and Ceiling are used without a check. Core,
// camera and combat are linked by pointer or address, so they must last as long as the parts that
// use them.
void ConnectHud(const Hud& hud, GameCore& core, Combat* combat, engine::Camera& camera) {
    core.GuiHandler = hud.Gui;
    core.HpBar = hud.Bar;
    hud.Progress->GameCore = &core;
    hud.Ceiling->GameCore = &core;
    hud.Ceiling->Camera = &camera;
    // Combat is optional: without it the praise layer stays empty of links and the rest is
    // connected as usual.
    if (combat != nullptr) {
        combat->OverlayLayer = hud.Overlay;
        combat->Camera = &camera;
    }
}

// Belongs after ConnectHud, because the progress track and the ceiling marker get their core
// there.
void NeedFlightHudLinks(const Hud& hud, LinkCheck& need) {
    hud.Progress->NeedLinks(need);
    hud.Ceiling->NeedLinks(need);
    hud.Replay->NeedLinks(need);
}

void RetextHud(Hud& hud) {
    // A Hud that BuildHud never filled has no hint widget and no result texts, so there is nothing
    // to renew.
    if (hud.GoBack.Front == nullptr)
        return;
    // Starts again from the plain translation, because the old text already holds line breaks that
    // suit the old language.
    hud.GoBack.Text = Localizer::GetString("GoBack");
    WrapToBox(hud.GoBack);
    // Bound by reference, so the stored handles themselves take the new text rather than copies of
    // them.
    for (auto& [text, key] : hud.ResultTexts) {
        text.Text = Localizer::GetString(key);
        WrapToBox(text);
    }
}

}  // namespace sortie
