#include "engine/ui/TextField.h"

#include <cstdint>

#include "engine/ui/Text.h"

namespace sortie::engine {

namespace {

bool Continuation(char c) {
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += Continuation(c) ? 0 : 1;
    return n;
}

}  // namespace

TextField::TextField(std::string name) : Selectable(std::move(name)) {
    RaycastTarget = true;
    label = &AddChild<Text>("Value");
    label->Align = TextAlign::Left;
    label->ShrinkToFit = true;
}

void TextField::SetValue(std::string text) {
    value.clear();
    const auto keep = std::move(OnChanged);
    Type(text);
    OnChanged = keep;
}

void TextField::Type(std::string_view utf8) {
    const std::string before = value;
    size_t length = CodePoints(value);
    for (size_t at = 0; at < utf8.size();) {
        size_t n = 1;
        while (at + n < utf8.size() && Continuation(utf8[at + n])) ++n;
        const auto lead = static_cast<uint8_t>(utf8[at]);
        const bool control = lead < 0x20 || lead == 0x7F || Continuation(utf8[at]);
        if (!control) {
            if (length >= MaxLength)
                break;
            value.append(utf8.substr(at, n));
            ++length;
        }
        at += n;
    }
    if (value != before)
        Changed();
}

void TextField::DeleteLast() {
    if (value.empty())
        return;
    size_t end = value.size() - 1;
    while (end > 0 && Continuation(value[end])) --end;
    value.erase(end);
    Changed();
}

void TextField::OnSubmit() {
    if (OnSubmitted)
        OnSubmitted();
}

void TextField::BeforeLayout() {
    // The caret says where the typing goes.
    label->Size = Size - Vec2{32.0f, 0.0f};
    label->SetText(IsSelected() && IsInteractable() ? value + "|" : value);
}

void TextField::Changed() {
    if (OnChanged)
        OnChanged(value);
}

}  // namespace sortie::engine
