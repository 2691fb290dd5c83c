#!/usr/bin/env bash
# A save that cannot be written keeps the previous save, says so, and the game plays on: once
# with a data folder that cannot be written (read-only), once with writes that fail part-way
# (a file-size limit of zero makes every write fail with "File too large", as a full disk would).
# Called as: bash files_full_disk.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
cli="$2"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

play() {
    local data="$1"
    shift
    "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute "$@"
}

base="$work/base"
mkdir -p "$base"
play "$base" --frames 20000 >/dev/null 2>"$work/base.err" || fail "first run: exit $?: $(tail -5 "$work/base.err")"
[ -f "$base/run/state.vsk" ] || { fail "the first run saved no state"; exit 1; }

# check NAME DATA RC ERRFILE: the run ended normally, said why its save failed, and left the
# previous save exactly as it was.
check() {
    local name="$1" data="$2" rc="$3" err="$4"
    [ "$rc" = 0 ] || fail "$name: exit $rc: $(tail -5 "$err")"
    grep -q "Could not save the state: .*$5" "$err" ||
        fail "$name: no failed save reported with '$5': $(grep -i save "$err" | head -5)"
    if grep -q -i "saved\b.*state\|state.*written" "$err"; then
        fail "$name: a failed save was reported as done"
    fi
    cmp -s "$base/run/state.vsk" "$data/run/state.vsk" || fail "$name: the previous state file changed"
    "$cli" state dump "$data/run/state.vsk" >/dev/null 2>&1 || fail "$name: the state file no longer reads"
}

# A data folder that cannot be written. Root writes anywhere, so it gives up that power first.
data="$work/readonly"
cp -a "$base" "$data"
chmod -R a-w "$data/run"
as_user=()
if [ "$(id -u)" = 0 ]; then
    if command -v setpriv >/dev/null && setpriv --bounding-set -dac_override,-dac_read_search true 2>/dev/null; then
        as_user=(setpriv --bounding-set -dac_override,-dac_read_search --inh-caps -all)
    else
        fail "running as root without setpriv: a read-only folder cannot be made"
    fi
fi
"${as_user[@]}" "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute --frames 20000 --log \
    >/dev/null 2>"$work/readonly.err"
check "read-only folder" "$data" $? "$work/readonly.err" "Permission denied"
chmod -R u+w "$data/run"

# Writes that fail after they started: the temporary file is created, its bytes are refused.
data="$work/full"
cp -a "$base" "$data"
# The limit holds for every file the game writes, so its log goes out through a pipe.
(
    trap '' XFSZ
    ulimit -f 0
    exec "$game" --headless --data-dir "$data" --clock-seed 7 --play 1 --bot --mute --frames 20000 --log
) 2>&1 >/dev/null | cat >"$work/full.err"
check "failing writes" "$data" "${PIPESTATUS[0]}" "$work/full.err" "File too large"
# Temporary files are named ".<file>.XXXXXX" beside their target (older versions used "*.tmp").
leftover="$(find "$data" -regextype posix-basic \( -name '*.tmp' -o -regex '.*/\.[^/]*\.[A-Za-z0-9]\{6\}' \) | head -3)"
[ -z "$leftover" ] || fail "failing writes: temporary files left behind: $leftover"

# With room again, the next run saves.
play "$data" --frames 20000 >/dev/null 2>"$work/after.err" || fail "run after the failures: exit $?"
cmp -s "$base/run/state.vsk" "$data/run/state.vsk" && fail "the run after the failures did not save"

if [ "$failures" -gt 0 ]; then
    echo "files_full_disk: $failures failure(s)" >&2
    exit 1
fi
echo "files_full_disk: ok"
