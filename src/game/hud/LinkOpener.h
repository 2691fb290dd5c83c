#pragma once
// A button that opens an address in the system browser and shows the address on screen.

#include <functional>
#include <string>

namespace sortie {

// Opens its address through the given browser call, then shows the address whether or not a
// browser took it: the player sees where it went, or can type it in themselves.
class LinkOpener {
public:
    std::string Url;
    // True when a browser took the address.
    std::function<bool(const std::string& url)> OpenUrl;
    // Shows the address, told whether a browser took it (may be absent).
    std::function<void(const std::string& url, bool opened)> ShowAddress;

    void OnClick() const;
};

}  // namespace sortie
