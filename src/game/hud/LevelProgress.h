#pragma once
// How far along the level the aircraft is: a marker riding a thin track from the level's start
// to its end, and on escort levels the jeep's marker beside it.

#include "engine/scene/Component.h"

namespace sortie {

namespace engine {
class Widget;
}

struct Level;
class GameCore;
class LinkCheck;

// Shows its track while a level is flown (also through the level-complete sequence) and then
// reads the aircraft's and the jeep's x each frame; the markers are the track's children,
// anchored at its left end.
class LevelProgress : public engine::Component {
public:
    // Declares the links this needs; the scene sets them all.
    void NeedLinks(LinkCheck& need) const;

    engine::Widget* Track = nullptr;
    // The part of the track flown, from its left end to the aircraft.
    engine::Widget* Flown = nullptr;
    engine::Widget* Aircraft = nullptr;
    engine::Widget* Jeep = nullptr;
    const sortie::GameCore* GameCore = nullptr;

    // Where every level starts and where it ends: past the end a hit-and-run level is won, and
    // an escort once the jeep is past it.
    static float StartX();
    static float EndX(const Level& level);
    // 0 at the start, 1 at the end, clamped to both.
    static float Fraction(const Level& level, float x);

    void Update() override;

private:
    void Place(engine::Widget& marker, float fraction) const;
};

}  // namespace sortie
