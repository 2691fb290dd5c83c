/*
 * Hands the address to the callback, unless either is empty.
 */
#include "game/hud/LinkOpener.h"

namespace sortie {

void LinkOpener::OnClick() const {
    if (OpenUrl && !Url.empty())
        OpenUrl(Url);
}

}  // namespace sortie
