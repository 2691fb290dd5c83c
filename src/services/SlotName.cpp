/*
 * Tests a slot name against one rule after another and returns the first problem as text, or an
 * empty string when the name passes. The empty check must stay first, because front() and back()
 * further down need at least one character.
 */
#include "services/SlotName.h"

namespace sortie {

namespace {

// The ASCII ranges are written out, so the locale plays no part and the bytes of a multi-byte
// UTF-8 character are refused.
bool IsAllowed(char c) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool digit = c >= '0' && c <= '9';
    return letter || digit || c == ' ' || c == '.' || c == '_' || c == '-' || c == '+' || c == '(' ||
           c == ')';
}

}  // namespace

std::string SlotNameProblem(std::string_view name) {
    if (name.empty()) {
        return "the slot name is empty";
    }
    if (name.size() > kMaxSlotNameLength) {
        return "the slot name is longer than " + std::to_string(kMaxSlotNameLength) + " characters";
    }
    for (char c : name) {
        // IsAllowed would refuse these two as well; testing them first gives a clearer message.
        if (c == '/' || c == '\\') {
            return "the slot name contains a path separator";
        }
        if (!IsAllowed(c)) {
            return "the slot name contains a character other than letters, digits, space and . _ - + ( )";
        }
    }
    if (name.find("..") != std::string_view::npos) {
        return "the slot name contains \"..\"";
    }
    if (name.front() == '.' || name.front() == ' ' || name.back() == '.' || name.back() == ' ') {
        return "the slot name starts or ends with a dot or a space";
    }
    if (name.ends_with(".meta")) {
        return "the slot name ends in \".meta\"";
    }
    return {};
}

}  // namespace sortie
