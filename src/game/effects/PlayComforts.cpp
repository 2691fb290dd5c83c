/*
 * Ties the preference link and the outline's draw collector to this object's lifetime.
 */
#include "game/effects/PlayComforts.h"

#include "game/input/PlayPreferences.h"
#include "services/PreferencesStore.h"

namespace sortie {

PlayComforts::PlayComforts(engine::Engine& eng, PreferencesStore* prefs, const ObjectManager* objects)
    : eng(eng), prefs(prefs) {
    if (prefs != nullptr)
        listener = LinkPlayPreferences(*prefs);
    if (objects != nullptr) {
        // The callback keeps raw pointers to this object and the manager, so both must outlive the
        // registration.
        collector = eng.AddDrawCollector([this, objects](const engine::DrawContext& ctx, engine::DrawList& out) {
            outline.Collect(*objects, ctx, out);
        });
    }
}

PlayComforts::~PlayComforts() {
    // Zero means that no collector was added.
    if (collector != 0)
        eng.RemoveDrawCollector(collector);
    if (prefs != nullptr)
        prefs->RemoveListener(listener);
}

}  // namespace sortie
