/*
 * Builds "Class.Link" names for declared links and joins the missing ones into one message, which
 * Enforce throws, so several empty links are reported together.
 */
#include "game/core/LinkCheck.h"

namespace sortie {

LinkCheck::Owner LinkCheck::For(std::string_view className, std::string_view instance) {
    // An instance that repeats the class name adds nothing; otherwise "Gun" with "Left" becomes
    // "Gun (Left)".
    if (instance.empty() || instance == className)
        return Owner(*this, className);
    std::string name(className);
    name.append(" (").append(instance).append(")");
    return Owner(*this, name);
}

void LinkCheck::Record(std::string_view owner, std::string_view link, bool present) {
    std::string name;
    name.reserve(owner.size() + 1 + link.size());
    name.append(owner).append(".").append(link);
    if (!present)
        missing.push_back(name);
    // Moved last, because the copy for missing needs the name intact.
    declared.push_back(std::move(name));
}

std::string LinkCheck::Message() const {
    if (missing.empty())
        return {};
    std::string message = what + " cannot start: ";
    message += missing.size() == 1 ? "this link is not set: " : "these links are not set: ";
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i > 0)
            message += ", ";
        message += missing[i];
    }
    return message;
}

void LinkCheck::Enforce() const {
    if (!missing.empty())
        throw MissingLinks(Message());
}

}  // namespace sortie
