#pragma once
// A button that opens an address in the system browser.

#include <functional>
#include <string>

namespace sortie {

// Opens its address through the given browser call.
class LinkOpener {
public:
    std::string Url;
    std::function<bool(const std::string& url)> OpenUrl;

    void OnClick() const;
};

}  // namespace sortie
