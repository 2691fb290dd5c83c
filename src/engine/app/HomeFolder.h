#pragma once
// The user's home folder, for a program started without HOME (from a service manager, cron, or
// `env -i`).

namespace sortie::engine {

// Sets HOME from the password database when it is unset or empty, so every library that looks
// for the home folder finds the same one. False when there is none to set.
bool EnsureHomeVariable();

}  // namespace sortie::engine
