#!/usr/bin/env bash
# Replays that are not what they say: whatever stands under the name given to --replay (a folder,
# a FIFO, a link to /dev/zero, a file past the bound, garbage, a header of unprintable bytes), the
# game says what is wrong on one line and exits 2 at once. The scratch folder a replay plays from
# has a name no one can guess, in $TMPDIR or /tmp whatever TMPDIR says, and is gone afterwards,
# after a signal too; leftovers of earlier runs do not matter.
# Called as: bash replay_hostile.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
. "$(dirname "$0")/lib/checks.sh"
export SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY
scratch="$work/tmp"
mkdir -p "$scratch"
export TMPDIR="$scratch"

"$game" --headless --data-dir "$work/data" --play 1 --bot --frames 600 --record "$work/good.replay" >/dev/null 2>&1 ||
    fail "the recording run failed"

hostile="$work/hostile"
mkdir -p "$hostile/folder"
mkfifo "$hostile/fifo"
ln -s /dev/zero "$hostile/zero"
truncate -s 65M "$hostile/huge"
head -c 3000 /dev/urandom >"$hostile/garbage"
python3 - "$work/good.replay" "$hostile/unprintable" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
magic = b"SORTIE-REPLAY"
length = data[len(magic) + 1]
start = len(magic) + 2
open(sys.argv[2], "wb").write(data[:start] + b"\x1b" * length + data[start + length:])
PY

# One case a line: the file | what the message says.
cases=$(cat <<'TABLE'
folder      | cannot read the replay file @/folder: not a regular file (a folder)
fifo        | cannot read the replay file @/fifo: not a regular file (a FIFO)
zero        | cannot read the replay file @/zero: not a regular file (a character device)
huge        | cannot read the replay file @/huge: larger than 67108864 bytes
missing     | cannot read the replay file @/missing: no such file
garbage     | @/garbage: not a replay of this game, or damaged
unprintable | @/unprintable: not a replay of this game, or damaged
TABLE
)
while IFS='|' read -r name want; do
    name="$(echo "$name" | sed 's/ *$//')"
    want="$(echo "$want" | sed 's/^ *//; s/ *$//')"
    want="${want//@/$hostile}"
    timeout 60 "$game" --headless --data-dir "$work/data" --replay "$hostile/$name" >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 2 ] || fail "--replay $name: exit $rc, want 2 (124: it hung)"
    [ "$(cat "$work/err")" = "sortie: $want" ] || fail "--replay $name: said '$(head -c 300 "$work/err")', want 'sortie: $want'"
done <<<"$cases"

# Leftovers of earlier runs, one with the name the game once used, stay as they are and do not
# disturb the replay.
mkdir -p "$scratch/sortie-replay-1" "$scratch/sortie-replay-$$"
touch "$scratch/sortie-replay-2"

# Wherever TMPDIR points, the replay plays and leaves nothing behind.
for tmp in unset empty missing file; do
    case "$tmp" in
        unset) env=(env -u TMPDIR) ;;
        empty) env=(env TMPDIR=) ;;
        missing) env=(env TMPDIR="$work/no-such-folder") ;;
        file) env=(env TMPDIR="$work/good.replay") ;;
    esac
    "${env[@]}" timeout 120 "$game" --headless --data-dir "$work/data" --replay "$work/good.replay" \
        >"$work/out" 2>"$work/err" || fail "TMPDIR $tmp: exit $?: $(tail -3 "$work/err")"
    grep -qE '^score -?[0-9]+ objects [0-9]+$' "$work/out" || fail "TMPDIR $tmp: no score"
done
[ ! -e "$work/no-such-folder" ] || fail "a missing TMPDIR was made"

# In $TMPDIR: one folder of an unguessable name while it plays, none once it ended by a signal.
"$game" --headless --log --data-dir "$work/data" --replay "$work/good.replay" \
    --frames 9223372036854775807 >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 1 1200); do
    grep -q "^sortie: running$" "$work/err" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
mapfile -t made < <(find "$scratch" -mindepth 1 -maxdepth 1 -newer "$scratch/sortie-replay-2" -name 'sortie-replay-*')
if [ "${#made[@]}" = 1 ]; then
    suffix="${made[0]##*/sortie-replay-}"
    [[ "$suffix" =~ ^[A-Za-z0-9]{6}$ ]] || fail "the scratch folder's name ends in '$suffix', not six random characters"
    [ "$suffix" != "$pid" ] || fail "the scratch folder is named after the process"
else
    fail "want one scratch folder while the replay plays, found: ${made[*]:-none}"
fi
kill -TERM "$pid"
for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -KILL "$pid" 2>/dev/null
wait "$pid"
[ $? = 143 ] || fail "the replay did not end by SIGTERM"
left="$(find "$scratch" -mindepth 1 -maxdepth 1 -newer "$scratch/sortie-replay-2")"
[ -z "$left" ] || fail "left in TMPDIR after the replay: $left"
[ -d "$scratch/sortie-replay-1" ] && [ -d "$scratch/sortie-replay-$$" ] && [ -f "$scratch/sortie-replay-2" ] ||
    fail "a leftover of an earlier run was touched"

finish_checks
echo "replay_hostile: all checks passed"
