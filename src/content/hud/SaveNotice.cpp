/*
 * Compares the live persister's failure count with the last one seen and turns a rise into a
 * translated line that hides after a countdown. Update drives it: Watch may call Show, which
 * starts the countdown, and the same Update already takes the first step off it.
 */
#include "content/hud/SaveNotice.h"

#include <cerrno>

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"
#include "game/hud/TextWrap.h"
#include "game/persistence/GamePersister.h"
#include "services/Localizer.h"

namespace sortie {

std::string SaveFailureReason(const FileWriteError& error) {
    switch (error.Code) {
        // A used-up quota and a file over the size limit share the full-disk message.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Localizer::GetString("SaveFailedDiskFull");
        case EROFS:
        case EACCES:
        case EPERM:
            return Localizer::GetString("SaveFailedReadOnly");
        default:
            return Localizer::GetString("SaveFailedOther");
    }
}

std::string SaveFailureText(const FileWriteError& error) {
    return Localizer::GetString("SaveFailed") + " " + SaveFailureReason(error);
}

void SaveNotice::Show(const FileWriteError& error) {
    Line.Text = SaveFailureText(error);
    WrapToBox(Line);
    Line.SetActive(true);
    // A new failure while the line is up replaces its text and starts the full time again.
    remaining = kShowSteps;
}

void SaveNotice::Update() {
    Watch();
    if (remaining <= 0)
        return;
    if (--remaining == 0)
        Line.SetActive(false);
}

void SaveNotice::Watch() {
    const GamePersister* live = GameCore::GamePersister.get();
    if (live != persister) {
        // Another persister has its own count: keeping an old 3 would hide its first three
        // failures.
        persister = live;
        seenFailures = 0;
    }
    if (persister == nullptr)
        return;
    // Several failures between two steps show one line, with the latest error.
    const int failures = persister->FailedSaves();
    if (failures > seenFailures)
        Show(persister->LastSaveFailure());
    seenFailures = failures;
}

SaveNotice& AttachSaveNotice(engine::Scene& scene, engine::Widget& parent) {
    SaveNotice& notice = scene.CreateObject("SaveNotice").AddComponent<SaveNotice>();
    // Low in the middle, between the left stick and the weapon buttons of a flight; a long
    // reason takes two lines.
    notice.Line = DoubleText::Build(parent, "SaveNotice", 36, 830, 110);
    notice.Line.Root->SetAnchors(engine::Vec2(0.5f, 0.0f), engine::Vec2(0.5f, 0.0f));
    notice.Line.Root->AnchoredPosition = engine::Vec2(0.0f, 75.0f);
    notice.Line.Color = engine::Color(1.0f, 0.45f, 0.35f, 1.0f);
    notice.Line.SetActive(false);
    return notice;
}

}  // namespace sortie
