#pragma once
// The links a scene's game cannot work without, gathered when the scene boots and again where a
// level is prepared: an empty one stops the game at once with a message naming its class and
// link, rather than leaving a behaviour silently undone.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

// Thrown when a declared link is empty; what() names every empty one.
class MissingLinks : public std::runtime_error {
public:
    explicit MissingLinks(const std::string& message) : std::runtime_error(message) {}
};

class LinkCheck {
public:
    // The links of one class, declared one after another.
    class Owner {
    public:
        Owner(LinkCheck& check, std::string_view name) : check(check), name(name) {}
        Owner& Need(std::string_view link, bool present) {
            check.Record(name, link, present);
            return *this;
        }
        template <class T>
        Owner& Need(std::string_view link, const T* value) {
            return Need(link, value != nullptr);
        }
        template <class T>
        Owner& Need(std::string_view link, const std::shared_ptr<T>& value) {
            return Need(link, value != nullptr);
        }
        template <class F>
        Owner& Need(std::string_view link, const std::function<F>& value) {
            return Need(link, static_cast<bool>(value));
        }
        template <class T>
        Owner& Need(std::string_view link, const std::vector<T>& values) {
            return Need(link, !values.empty());
        }

    private:
        LinkCheck& check;
        std::string name;
    };

    // `what` says what is being started ("RunScene", "level 3").
    explicit LinkCheck(std::string what) : what(std::move(what)) {}

    Owner For(std::string_view className) { return Owner(*this, className); }
    // For a class the scene holds several of: "Class (instance)", e.g. the object's name.
    Owner For(std::string_view className, std::string_view instance);

    // Every declared link as "Class.Link", in the order declared.
    const std::vector<std::string>& Declared() const { return declared; }
    const std::vector<std::string>& Missing() const { return missing; }
    // "<what> cannot start: these links are not set: A.B, C.D"; empty when nothing is missing.
    std::string Message() const;
    // Throws MissingLinks with the message when a link is missing.
    void Enforce() const;

private:
    void Record(std::string_view owner, std::string_view link, bool present);

    std::string what;
    std::vector<std::string> declared;
    std::vector<std::string> missing;
};

}  // namespace sortie
