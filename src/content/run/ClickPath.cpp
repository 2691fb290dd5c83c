/*
 * Drives the mouse from a list of control names, one input event per update at most. Update looks
 * up the current name among the shown widgets with FindShown, then moves, presses and releases in
 * three separate updates. The members next, phase and wait carry the progress between updates. The
 * widget itself is looked up afresh each time, so no pointer to it is held while the screens
 * change.
 */
#include "content/run/ClickPath.h"

#include <functional>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/core/GameCore.h"

namespace sortie {

namespace {

std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    // The <= lets start equal the size after a trailing slash: "a/" gives "a", then an empty part
    // at 2 that is dropped.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            out.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

bool AncestorsMatch(const engine::Widget& w, const std::vector<std::string>& parts) {
    // parts[0 .. n-2] must appear among the ancestors, outermost first.
    int want = static_cast<int>(parts.size()) - 2;
    // Other widgets may lie between the named ones. For "a/b/c" want starts at 1, falls to 0 at
    // the nearest b and to -1 at an a above it; a single name starts at -1 and matches at once.
    for (const engine::Widget* p = w.Parent(); p != nullptr && want >= 0; p = p->Parent()) {
        if (p->Name == parts[static_cast<size_t>(want)])
            --want;
    }
    return want < 0;
}

}  // namespace

ClickPath::ClickPath(engine::Input& input, engine::Canvas& canvas, std::vector<std::string> names)
    : input(input), canvas(canvas), names(std::move(names)) {}

std::vector<std::string> ClickPath::Split(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = list.find(',', start);
        const std::string part =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            out.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

engine::Widget* ClickPath::FindShown(engine::Widget& root, const std::string& path) {
    const std::vector<std::string> parts = Segments(path);
    if (parts.empty() || !root.ActiveSelf())
        return nullptr;
    // Depth first, each child before its own descendants; root itself is never returned. A hidden
    // child is skipped with its whole subtree.
    std::function<engine::Widget*(engine::Widget&)> visit = [&](engine::Widget& w) -> engine::Widget* {
        for (const auto& child : w.Children()) {
            if (!child->ActiveSelf())
                continue;
            if (child->RaycastTarget && child->Name == parts.back() && AncestorsMatch(*child, parts))
                return child.get();
            if (engine::Widget* found = visit(*child))
                return found;
        }
        return nullptr;
    };
    return visit(root);
}

void ClickPath::Update() {
    if (Done())
        return;
    // Counts updates, not time. It starts full, so the first click waits 150 updates too.
    if (wait > 0) {
        --wait;
        return;
    }
    engine::Widget* target = FindShown(canvas.Root(), names[next]);
    // A control that is not showing is tried again on each update, without a time limit, and the
    // click starts over from the move.
    if (target == nullptr) {
        phase = 0;
        return;
    }
    const engine::RectF r = target->ScreenRect();
    const engine::Vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    switch (phase) {
        case 0:
            input.OnMouseMove(centre);
            phase = 1;
            break;
        case 1:
            input.OnMouseButton(engine::MouseButton::Left, true);
            phase = 2;
            break;
        default:
            input.OnMouseButton(engine::MouseButton::Left, false);
            // The log reads names[next], so it must come before next moves on.
            GameCore::Log.Write("Clicked " + names[next]);
            phase = 0;
            ++next;
            wait = kPauseSteps;
            break;
    }
}

}  // namespace sortie
