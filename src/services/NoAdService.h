#pragma once
// Adverts switched off: initialising succeeds, but there is never an advert to load or show.

#include "services/CompletionQueue.h"
#include "services/IAdService.h"

namespace sortie {

// The advert service when the player has turned adverts off.
class NoAdService : public IAdService {
public:
    static constexpr const char* kNoAdvert = "no advert available";

    void Initialize(InitCallback onDone) override;
    void Load(const std::string& unitId, LoadCallback onDone) override;
    bool CanShow() const override { return false; }
    void Show(AdShowCallbacks callbacks) override;
    void Pump() override { queue.Run(); }

private:
    CompletionQueue queue;
};

}  // namespace sortie
