/*
 * Passes a typed folder path to the service and shows what came of it. UseClicked and StopClicked
 * make the changes, record the outcome in answer and word it through Say; both do nothing while
 * the screen is hidden or has no service. They and Show then call ShowCurrent, which asks the
 * service for the folder again, so no copy of the path is held here that could go stale.
 */
#include "game/gui/CloudFolderScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/core/GameCore.h"
#include "game/gui/MenuInput.h"
#include "game/hud/DoubleText.h"
#include "game/hud/TextWrap.h"
#include "services/LocalGameService.h"
#include "services/Localizer.h"

namespace sortie {

namespace {

const engine::Color kGood{0.56f, 0.92f, 0.56f, 1.0f};
const engine::Color kBad{1.0f, 0.5f, 0.42f, 1.0f};
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A std::string must not be built from a null pointer, so an unset HOME becomes an empty string.
std::string EnvironmentHome() {
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits decide: 0xA9 masks to 0x80
// and passes, the lead byte 0xC3 masks to 0xC0 and the letter 0x41 to 0x40.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

const char* CloudFolderScreen::ProblemKey(SlotFolderProblem p) {
    switch (p) {
        case SlotFolderProblem::None:
            return "CloudFolderTaken";
        case SlotFolderProblem::Empty:
            return "CloudFolderEmpty";
        case SlotFolderProblem::NotAbsolute:
            return "CloudFolderNotAbsolute";
        case SlotFolderProblem::Missing:
            return "CloudFolderMissing";
        case SlotFolderProblem::NotAFolder:
            return "CloudFolderNotAFolder";
        case SlotFolderProblem::NotWritable:
            return "CloudFolderNotWritable";
        case SlotFolderProblem::DataFolder:
            return "CloudFolderDataFolder";
        case SlotFolderProblem::InsideDataFolder:
            return "CloudFolderInsideData";
    }
    return "CloudFolderMissing";
}

// Cuts one more character from the front on each pass and returns the first result that fits. With
// one unit per character and a width of 5, "/a/saves" is tried as "…a/saves", "…/saves" and
// "…saves" before "…aves" fits. When nothing fits, the ellipsis comes back alone, even if it is
// wider than the width or the width is negative.
std::string CloudFolderScreen::FitFromEnd(const std::string& text, float width,
                                          const std::function<float(std::string_view)>& measure) {
    if (measure(text) <= width)
        return text;
    for (size_t cut = 1; cut < text.size(); ++cut) {
        // Cutting here would split a character and leave invalid UTF-8 behind the ellipsis.
        if (Continuation(text[cut]))
            continue;
        std::string shorter = std::string(kEllipsis) + text.substr(cut);
        if (measure(shorter) <= width)
            return shorter;
    }
    return std::string(kEllipsis);
}

void CloudFolderScreen::Show() {
    Screen::Show();
    answer = Answer::None;
    problem = SlotFolderProblem::None;
    if (Message != nullptr)
        Message->SetText("");
    const std::optional<std::filesystem::path> folder =
        Service != nullptr ? Service->SlotFolderPath() : std::nullopt;
    if (Field != nullptr)
        Field->SetValue(folder ? folder->string() : std::string());
    ShowCurrent();
    // The keyboard types at once; the pad starts there too.
    if (Events != nullptr)
        Events->SetSelected(Field);
}

void CloudFolderScreen::Update() {
    if (Shown() && BackPressed(Input, Events, Root))
        BackClicked();
}

void CloudFolderScreen::UseClicked() {
    if (!Shown() || Service == nullptr || Field == nullptr)
        return;
    const std::filesystem::path folder =
        SlotFolder::FromTyped(Field->Value(), Home ? Home() : EnvironmentHome());
    // Keeps this value when the typed text yields no folder, because the service is then not
    // called; the empty case so lands in the refusal branch below.
    SlotFolderProblem refused = SlotFolderProblem::Empty;
    // An empty path would stop using the folder: that is the other button's business.
    const ServiceStatus status =
        folder.empty() ? ServiceStatus::InvalidName : Service->SetSlotFolder(folder, &refused);
    if (status == ServiceStatus::Success) {
        answer = Answer::Taken;
        problem = SlotFolderProblem::None;
        // Read back so that the field and the log show the path as the service holds it; the typed
        // one is only the fallback.
        const std::optional<std::filesystem::path> kept = Service->SlotFolderPath();
        GameCore::Log.Write("Cloud folder: " + (kept ? kept->string() : folder.string()));
        Field->SetValue(kept ? kept->string() : folder.string());
        Say("CloudFolderTaken", true);
    } else if (refused != SlotFolderProblem::None) {
        answer = Answer::Refused;
        problem = refused;
        GameCore::Log.Write("Cloud folder refused: " +
                            (folder.empty() ? std::string("no folder given") : Service->LastError()));
        Say(ProblemKey(refused), false);
    } else {
        // Reached when the change failed although no problem was reported with the folder itself.
        answer = Answer::NotSaved;
        GameCore::Log.Write("Cloud folder not saved: " + Service->LastError());
        Say("CloudFolderNotSaved", false);
    }
    ShowCurrent();
}

void CloudFolderScreen::StopClicked() {
    if (!Shown() || Service == nullptr)
        return;
    // An empty path is how the service is told to give the folder up, which is why UseClicked
    // holds one back.
    if (Service->SetSlotFolder({}) == ServiceStatus::Success) {
        answer = Answer::Stopped;
        GameCore::Log.Write("Cloud folder: none");
        if (Field != nullptr)
            Field->SetValue("");
        Say("CloudFolderStopped", true);
    } else {
        answer = Answer::NotSaved;
        GameCore::Log.Write("Cloud folder not saved: " + Service->LastError());
        Say("CloudFolderNotSaved", false);
    }
    ShowCurrent();
    // With the folder gone, ShowCurrent has just made this button non-interactable, so the
    // selection moves on to the field.
    if (Events != nullptr && Events->Selected() == StopButton)
        Events->SetSelected(Field);
}

// The selection is cleared so that a hidden field does not hold it. Closed runs last: its handler
// finds the screen already hidden, and a selection it makes is not undone here.
void CloudFolderScreen::BackClicked() {
    Hide();
    if (Events != nullptr && Events->Selected() == Field)
        Events->SetSelected(nullptr);
    if (Closed)
        Closed();
}

void CloudFolderScreen::Retext() {
    const std::pair<DoubleText*, const char*> wrapped[] = {
        {About, "CloudFolderAbout"}, {Hint, "CloudFolderHint"}, {SignInNote, "CloudFolderSignInNote"}};
    for (const auto& [label, key] : wrapped) {
        if (label == nullptr)
            continue;
        label->Text = Localizer::GetString(key);
        WrapToBox(*label);
    }
    // A hidden screen can wait, since Show rebuilds this line anyway.
    if (Shown())
        ShowCurrent();
}

// The button and the note are updated before the early returns, so they are right even without a
// Current label.
void CloudFolderScreen::ShowCurrent() {
    const std::optional<std::filesystem::path> folder =
        Service != nullptr ? Service->SlotFolderPath() : std::nullopt;
    if (StopButton != nullptr)
        StopButton->Interactable = folder.has_value();
    if (SignInNote != nullptr)
        SignInNote->SetActive(Service != nullptr && !Service->IsSignedIn());
    if (Current == nullptr)
        return;
    const std::string head = Localizer::GetString("CloudFolderInUse") + " ";
    if (!folder) {
        Current->SetText(head + Localizer::GetString("CloudFolderNone"));
        return;
    }
    // Without a canvas there is no rasteriser to measure with, so the path goes in uncut.
    const engine::Canvas* canvas = Current->Front != nullptr ? Current->Front->GetCanvas() : nullptr;
    if (canvas == nullptr) {
        Current->SetText(head + folder->string());
        return;
    }
    engine::ITextRasterizer& rasterizer = canvas->TextRasterizer();
    // As drawn: rasterised at the window's scale in whole pixels.
    const float scale = canvas->Scale() > 0.0f ? canvas->Scale() : 1.0f;
    const int drawnSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(Current->Size) * scale)));
    // Dividing by the scale brings pixels back to the units of the label's width: size 30 at scale
    // 1.5 is measured at 45, and a result of 90 pixels counts as 60.
    const auto measure = [&](std::string_view s) { return rasterizer.Measure(s, drawnSize).x / scale; };
    // May be negative when the heading alone overfills the label; FitFromEnd then gives just the
    // ellipsis.
    const float room = static_cast<float>(Current->Width) - measure(head);
    Current->SetText(head + FitFromEnd(folder->string(), room, measure));
}

void CloudFolderScreen::Say(const std::string& key, bool good) {
    if (Message == nullptr)
        return;
    Message->Color = good ? kGood : kBad;
    Message->Text = Localizer::GetString(key);
    WrapToBox(*Message);
}

}  // namespace sortie
