#pragma once
// The cloud folder: the folder the saved-game slot is copied to (one a sync tool shares between
// machines, say), chosen by typing or pasting its path, and given up again.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"
#include "services/SlotFolder.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
class TextField;
}  // namespace engine

class DoubleText;
class LocalGameService;

// Every change goes straight to the profile's setting through the service, and what is shown is
// read back from it on each Show and after each change, so a change made to the setting outside
// the game shows too. A path is checked before it is kept; what is wrong with it shows in the
// player's language.
class CloudFolderScreen : public engine::Component, public Screen {
public:
    enum class Answer { None, Taken, Stopped, Refused, NotSaved };

    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    LocalGameService* Service = nullptr;
    engine::TextField* Field = nullptr;
    engine::Button* UseButton = nullptr;
    engine::Button* StopButton = nullptr;
    engine::Button* BackButton = nullptr;
    // The folder in use (or "none"), the answer to the last change, and the note that saves
    // reach the folder only while signed in.
    DoubleText* Current = nullptr;
    DoubleText* Message = nullptr;
    DoubleText* SignInNote = nullptr;
    // The wrapped texts of the screen, each read again from its key by Retext.
    DoubleText* About = nullptr;
    DoubleText* Hint = nullptr;
    // The home folder a leading "~" stands for; the environment's HOME when unset.
    std::function<std::string()> Home;
    std::function<void()> Closed;

    // The string key of the message for a refused folder.
    static const char* ProblemKey(SlotFolderProblem problem);
    // `text` shortened from the start ("…" in front) until `measure` finds it no wider than
    // `width`; the end of a path says most about it.
    static std::string FitFromEnd(const std::string& text, float width,
                                  const std::function<float(std::string_view)>& measure);

    void Show() override;
    void Update() override;
    // Checks the typed path and keeps it when it will do.
    void UseClicked();
    void StopClicked();
    void BackClicked();
    // After a change of language: the wrapped texts (which the canvas cannot trace back to their
    // keys) are read and wrapped anew.
    void Retext();

    Answer LastAnswer() const { return answer; }
    SlotFolderProblem LastProblem() const { return problem; }

private:
    void ShowCurrent();
    void Say(const std::string& key, bool good);

    Answer answer = Answer::None;
    SlotFolderProblem problem = SlotFolderProblem::None;
};

}  // namespace sortie
