/*
 * Gives each ServiceStatus a fixed name for the log. The switch has no default, so compiler
 * warnings can point out a status added without a name; a value outside the enum gives "Unknown".
 */
#include "services/IGameService.h"

namespace sortie {

const char* ToString(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success:
            return "Success";
        case ServiceStatus::NotSignedIn:
            return "NotSignedIn";
        case ServiceStatus::InvalidName:
            return "InvalidName";
        case ServiceStatus::InvalidHandle:
            return "InvalidHandle";
        case ServiceStatus::StorageError:
            return "StorageError";
        case ServiceStatus::Busy:
            return "Busy";
        case ServiceStatus::Unavailable:
            return "Unavailable";
    }
    return "Unknown";
}

}  // namespace sortie
