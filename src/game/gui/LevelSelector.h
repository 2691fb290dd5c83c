#pragma once
// The level selector: a campaign's levels nine to a page with their stars, the endless button,
// the best score and the loading screen that covers the six frames before the run starts.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"
#include "game/gui/LevelButton.h"
#include "game/gui/Screen.h"

namespace sortie {

class LinkCheck;

namespace engine {
class Button;
class EventSystem;
class Image;
class Input;
class Text;
class Widget;
}  // namespace engine

class DoubleText;
class GuiHandler;

// A level chosen and waiting for its start frame.
struct LevelSelection {
    sortie::GameMode GameMode = sortie::GameMode::Levels;
    int Level = 1;
    bool operator==(const LevelSelection&) const = default;
};

// Pages through a campaign's levels and starts the chosen one a few frames after the click.
class LevelSelector : public engine::Component, public Screen {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;
    static constexpr int kPageSize = 9;
    // Builds a fresh button under `parent`; `unlocked` picks the unlocked or the disabled look.
    using ButtonTemplate = std::function<std::unique_ptr<LevelButton>(engine::Widget& parent, bool unlocked)>;

    ButtonTemplate LevelButtonTemplate;
    // The page in order; the layout supplies nine placeholders whose places the buttons take.
    std::array<std::unique_ptr<LevelButton>, kPageSize> LevelButtons;
    // Where the layout's placeholders were and how large.
    std::array<engine::Widget*, kPageSize> Placeholders{};
    sortie::GuiHandler* GuiHandler = nullptr;
    DoubleText* HighScoreText = nullptr;
    engine::Widget* LevelButtonStart = nullptr;
    engine::Button* EndlessButton = nullptr;
    std::optional<engine::Sprite> EndlessButtonEasy;
    std::optional<engine::Sprite> EndlessButtonNormal;
    std::optional<engine::Sprite> EndlessButtonDesertStrike;
    engine::Button* UpButton = nullptr;
    engine::Button* DownButton = nullptr;
    engine::Widget* LoadingScreen = nullptr;
    // The loading screen's tip, may be absent.
    DoubleText* TipText = nullptr;
    std::optional<sortie::LevelSelection> LevelSelection;
    int LevelSelectionTicks = 0;
    LevelButton* FirstLevelButton = nullptr;
    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;

    int CurrentLevel() const { return _currentLevel; }
    int MaxLevel() const { return _maxLevel; }
    // The first level of the page holding `level`: 1, 10, 19, ...
    static int PageStart(int level);

    void SetLevelFromPersistantState();
    void RefreshView();
    void SelectButton();
    void ShowLoadingScreen();
    void HideLoadingScreen();
    void SetHighScore();
    void Update() override;

    void LevelButtonClicked(LevelButton& button);
    void EndlessButtonClicked();
    void UpButtonClicked();
    void DownButtonClicked();
    void BackButtonClicked();
    void AdNotifyClick();

private:
    bool InLevelSelect() const;

    int _currentLevel = 1;
    int _maxLevel = 1;
};

}  // namespace sortie
