#!/usr/bin/env bash
# The game writes only into its data folder and the cloud-slot folder the player chose: with
# HOME, the XDG folders, TMPDIR and the working folder all inside one scratch folder, a short
# session on the menus and a run played by the test pilot create files nowhere else, both with
# --data-dir and in the default per-user data folder.
# Called as: bash files_data_folder_only.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$(realpath "$1")"
. "$(dirname "$0")/lib/checks.sh"

export HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
export XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"
export TMPDIR="$work/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" "$work/cwd" "$work/marks"
chmod 700 "$XDG_RUNTIME_DIR"

# outside NAME ALLOWED...: fails for every file under the scratch folder that lies in none of
# the allowed folders (the test's own logs in marks/ aside).
outside() {
    local name="$1"
    shift
    local stray
    stray="$(find "$work" -path "$work/marks" -prune -o \( -type f -o -type l \) -print | while read -r file; do
        ok=0
        for allowed in "$@"; do
            case "$file" in "$allowed"/*) ok=1 ;; esac
        done
        [ "$ok" = 1 ] || echo "$file"
    done)"
    [ -z "$stray" ] || fail "$name: files outside the data folder: $(echo "$stray" | head -10 | tr '\n' ' ')"
}

session() {
    (cd "$work/cwd" && "$game" --headless --clock-seed 7 --mute "$@") >"$work/marks/out" 2>"$work/marks/err"
    local rc=$?
    [ "$rc" = 0 ] || fail "sortie $*: exit $rc: $(tail -5 "$work/marks/err")"
}

# With --data-dir: the menus, then a run.
data="$work/data"
session --data-dir "$data" --frames 600
session --data-dir "$data" --play 1 --bot --frames 6000
[ -f "$data/run/state.vsk" ] || fail "--data-dir: the run saved no state in $data/run"
outside "--data-dir" "$data"

# A cloud-slot folder chosen by the player (kept in the profile) may be written too.
cloud="$work/cloud"
mkdir -p "$cloud"
python3 - "$data/run/profile.sqlite" "$cloud" <<'PY' || fail "could not choose the cloud-slot folder"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO settings (key, value) VALUES ('slot_folder', ?)", (sys.argv[2],))
db.commit()
PY
session --data-dir "$data" --play 1 --bot --frames 20000
outside "--data-dir with a cloud folder" "$data" "$cloud"

# Without --data-dir the game keeps everything in its per-user data folder.
rm -rf "$data" "$cloud"
session --frames 600
session --play 1 --bot --frames 6000
default="$XDG_DATA_HOME/Sortie/Sortie"
[ -f "$default/run/state.vsk" ] || fail "default folder: the run saved no state in $default/run"
outside "default data folder" "$default"

if [ "$failures" -gt 0 ]; then
    echo "files_data_folder_only: $failures failure(s)" >&2
    exit 1
fi
echo "files_data_folder_only: ok"
