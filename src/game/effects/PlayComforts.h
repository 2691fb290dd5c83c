#pragma once
// What a game scene holds to follow the player's comfort options: the running bindings and
// options kept in step with the preferences, and the enemy outline drawn while it is on.

#include "engine/app/Engine.h"
#include "game/effects/EnemyOutline.h"

namespace sortie {

class ObjectManager;
class PreferencesStore;

// Lives as long as the scene; undoes its links when it goes.
class PlayComforts {
public:
    // Without a store the game keeps the default bindings and options.
    PlayComforts(engine::Engine& eng, PreferencesStore* prefs, const ObjectManager* objects);
    ~PlayComforts();
    PlayComforts(const PlayComforts&) = delete;
    PlayComforts& operator=(const PlayComforts&) = delete;

private:
    engine::Engine& eng;
    PreferencesStore* prefs;
    EnemyOutline outline;
    int listener = 0;
    engine::Engine::CollectorId collector = 0;
};

}  // namespace sortie
