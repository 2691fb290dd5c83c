#pragma once
// The rewarded-video advert service: initialise, load an advert for a unit, show it and hear
// back about the reward, the close or the failure. Completions run during a later Pump().

#include <functional>
#include <string>

namespace sortie {

// What happens to a shown advert; any member may be empty.
struct AdShowCallbacks {
    std::function<void()> OnRewarded;                        // the viewer earned the reward
    std::function<void()> OnClosed;                          // the advert was dismissed
    std::function<void(const std::string& error)> OnFailed;  // it could not be shown
};

// The platform's rewarded-video adverts as the game uses them.
class IAdService {
public:
    using InitCallback = std::function<void(bool ok)>;
    // loaded: an advert is ready; detail: the response description, or the error when not loaded.
    using LoadCallback = std::function<void(bool loaded, const std::string& detail)>;

    virtual ~IAdService() = default;

    virtual void Initialize(InitCallback onDone) = 0;
    // Forgets any loaded advert and asks for a new one for the unit.
    virtual void Load(const std::string& unitId, LoadCallback onDone) = 0;
    virtual bool CanShow() const = 0;
    virtual void Show(AdShowCallbacks callbacks) = 0;
    // Delivers the completions queued before this call.
    virtual void Pump() = 0;
};

}  // namespace sortie
