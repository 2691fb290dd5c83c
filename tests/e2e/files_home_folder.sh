#!/usr/bin/env bash
# Started without HOME, the game takes the home folder from the password database (so its data
# folder is where it would be with HOME set), and a user without an entry there is told so and
# the game exits 1; nothing goes into the working folder. Both need another user: they run only
# as root, through setpriv.
# Called as: bash files_home_folder.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$(realpath "$1")"
. "$(dirname "$0")/lib/checks.sh"
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME

if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null; then
    echo "files_home_folder: skipped (needs root and setpriv to run as another user)"
    exit 0
fi
# The other user must reach the program, its data and the working folder, whatever the modes of
# the source tree and the scratch folder (a tree cloned into a 0700 folder from mktemp is not
# reachable): they go, laid out as installed, into a folder of their own that anyone may enter.
reach="$(mktemp -d)"
trap 'rm -rf "$work" "$reach"' EXIT
chmod 755 "$reach"
mkdir -p "$reach/bin" "$reach/share"
cp "$game" "$reach/bin/sortie"
cp -r "$(dirname "$0")/../../assets" "$reach/share/sortie"
chmod -R a+rX "$reach"
game="$reach/bin/sortie"
mkdir -p "$reach/cwd"
chmod 777 "$reach/cwd"

# as UID ARGS...: the game as that user, without HOME, in an empty working folder.
as() {
    local uid="$1"
    shift
    (cd "$reach/cwd" && env -u HOME setpriv --reuid "$uid" --regid "$uid" --clear-groups \
        timeout 60 "$game" --headless --frames 10 "$@") >"$work/out" 2>"$work/err"
}

# "nobody" has an entry whose home cannot be made: the game looks there (the message names it)
# and, finding no data folder, says so.
nobody_home="$(getent passwd 65534 | cut -d: -f6)"
if [ -n "$nobody_home" ] && [ ! -e "$nobody_home" ]; then
    as 65534
    rc=$?
    [ "$rc" = 1 ] || fail "a home that cannot be made: exit $rc, want 1: $(cat "$work/err")"
    grep -qF "no data folder" "$work/err" || fail "a home that cannot be made: no word of it: $(cat "$work/err")"
    grep -qF "$nobody_home" "$work/err" || fail "the home folder did not come from the password database: $(cat "$work/err")"
else
    echo "files_home_folder: the user nobody has a home that exists; that check is skipped"
fi

# A user the password database does not know.
uid=3999999
while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
as "$uid"
rc=$?
[ "$rc" = 1 ] || fail "no entry in the password database: exit $rc, want 1: $(cat "$work/err")"
grep -qF "no home folder: HOME is not set and the password database has no entry for this user" "$work/err" ||
    fail "no entry in the password database: $(cat "$work/err")"
[ -z "$(ls -A "$reach/cwd")" ] || fail "the game wrote into the working folder: $(ls -A "$reach/cwd")"

finish_checks
echo "files_home_folder: all checks passed"
