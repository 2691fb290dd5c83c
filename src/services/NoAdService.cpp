/*
 * Answers advert requests without any advert: each request queues its fixed reply, which is
 * delivered when Pump runs the queue. Empty callbacks are skipped.
 */
#include "services/NoAdService.h"

namespace sortie {

void NoAdService::Initialize(InitCallback onDone) {
    queue.Post([onDone] {
        if (onDone) {
            onDone(true);
        }
    });
}

void NoAdService::Load(const std::string&, LoadCallback onDone) {
    queue.Post([onDone] {
        if (onDone) {
            onDone(false, kNoAdvert);
        }
    });
}

void NoAdService::Show(AdShowCallbacks callbacks) {
    queue.Post([onFailed = std::move(callbacks.OnFailed)] {
        if (onFailed) {
            onFailed(kNoAdvert);
        }
    });
}

}  // namespace sortie
