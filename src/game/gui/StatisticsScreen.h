#pragma once
// The statistics screen: time played, deaths, adverts watched, best scores and the pilot level.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/gui/Screen.h"

namespace sortie {

namespace engine {
class Button;
class EventSystem;
class Input;
}  // namespace engine

class DoubleText;
struct PersistantState;

// Shows the persistent record as it is; the interface hands it every change.
class StatisticsScreen : public engine::Component, public Screen {
public:
    // The string key of each line, in the order shown, with the value read from the record.
    using Line = std::pair<std::string, std::string>;
    static std::vector<Line> Lines(const PersistantState& state);
    // "0:00:00": hours, minutes and seconds; negative counts as zero.
    static std::string Duration(int64_t seconds);
    // The best score at the game's speed, then those kept for the other speeds when there are
    // any, each named: "3400 (slow 1200)".
    static std::string BestScores(const PersistantState& state);

    engine::Input* Input = nullptr;
    engine::EventSystem* Events = nullptr;
    std::vector<DoubleText*> Values;
    engine::Button* BackButton = nullptr;
    std::function<void()> Closed;
    // Read again on every Show.
    std::function<const PersistantState*()> State;

    void Show() override;
    void Update() override;
    void BackClicked();
    void OnPersistantStateChanged(const PersistantState& state) override;
};

}  // namespace sortie
