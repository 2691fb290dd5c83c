/*
 * Ties the end screen's save button to the replay writer. Attach looks the button up, puts the
 * component on a scene object of its own and points the click at Save, which writes the file and
 * shows the outcome in the status line.
 */
#include "content/run/SaveReplayButton.h"

#include <optional>
#include <string>
#include <utility>

#include "content/screens/progress/ProgressLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/replay/RunCapture.h"
#include "services/Localizer.h"

namespace sortie {

SaveReplayButton* SaveReplayButton::Attach(engine::Scene& scene, engine::Widget& screen,
                                           std::filesystem::path folder) {
    auto* button = screen.FindChild<engine::Button>("SaveReplay");
    if (button == nullptr)
        return nullptr;
    auto& link = scene.CreateObject("SaveReplayButton").AddComponent<SaveReplayButton>();
    link.Screen = &screen;
    link.Button = button;
    link.Folder = std::move(folder);
    // A full path is long: the line spans the screen below the row of buttons.
    link.Status = Label(screen, "SaveReplayStatus", "", 26, engine::Vec2(1840.0f, 44.0f), engine::Vec2(0.0f, -440.0f),
                        progress_look::kDim);
    // The click holds a bare pointer to the component, so the component must live as long as the
    // button can be pressed.
    SaveReplayButton* self = &link;
    button->OnClick = [self] { self->Save(); };
    return self;
}

void SaveReplayButton::Save() {
    std::string error;
    const std::optional<std::filesystem::path> saved = SaveReplayInto(Folder, error);
    Status.SetText(saved ? Localizer::GetString("ReplaySaved") + " " + saved->string()
                         : Localizer::GetString("ReplayNotSaved") + " " + error);
}

void SaveReplayButton::Update() {
    const bool shown = Screen != nullptr && Screen->ActiveInHierarchy();
    // Only the step from hidden to shown clears the line; clearing on every shown frame would wipe
    // Save's message at the next update.
    if (shown && !wasShown)
        Status.SetText("");
    wasShown = shown;
}

}  // namespace sortie
