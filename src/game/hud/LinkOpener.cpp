/*
 * Ignores an empty address; without a browser callback the address is shown as not opened.
 */
#include "game/hud/LinkOpener.h"

namespace sortie {

void LinkOpener::OnClick() const {
    if (Url.empty())
        return;
    const bool opened = OpenUrl && OpenUrl(Url);
    if (ShowAddress)
        ShowAddress(Url, opened);
}

}  // namespace sortie
