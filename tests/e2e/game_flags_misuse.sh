#!/usr/bin/env bash
# Every misuse of the game's command line: exit status 2, nothing on stdout, and one line on
# stderr that says what is wrong and points to --help.
# Called as: bash game_flags_misuse.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$(realpath "$1")"
. "$(dirname "$0")/lib/checks.sh"

# One case a line: the arguments | what the message must say. "@" stands for the scratch folder.
cases=$(cat <<'TABLE'
--no-such-flag                          | unknown option '--no-such-flag'
-x                                      | unknown option '-x'
stray                                   | unexpected argument 'stray'
--frames                                | --frames needs a value (N)
--headless --frames 0                   | --frames needs a positive whole number, got '0'
--frames=12abc                          | --frames needs a positive whole number, got '12abc'
--headless=yes                          | --headless takes no value
--screenshot=                           | --screenshot needs a file name
--data-dir=                             | --data-dir needs a folder
--clock-seed 2147483648                 | --clock-seed needs a 32-bit whole number
--window-size 100x100                   | --window-size needs WIDTHxHEIGHT
--renderer fast                         | --renderer needs 'software' or 'accelerated', got 'fast'
--fullscreen --windowed                 | --fullscreen and --windowed cannot be used together
--language                              | --language needs a value (CODE)
--language=                             | --language needs a name
--language xx                           | --language needs one of de, en, es, fr, it, pl, pt_BR, ru, got 'xx'
--language ../strings/en                | --language needs one of de, en, es, fr, it, pl, pt_BR, ru, got '../strings/en'
--language EN                           | --language needs one of de, en, es, fr, it, pl, pt_BR, ru, got 'EN'
--play 0                                | --play needs a level number from 1 to 9999, got '0'
--play 10000                            | --play needs a level number from 1 to 9999, got '10000'
--play 2147483648                       | --play needs a level number from 1 to 9999, got '2147483648'
--play 1 --campaign Nowhere             | unknown campaign 'Nowhere'
--play 1 --mode Sideways                | unknown mode 'Sideways'
--fly 1 --aircraft Zeppelin             | unknown aircraft 'Zeppelin'
--fly 1 --control Telepathy             | unknown control method 'Telepathy'
--fly 1 --mode Endless                  | --mode does not apply to --fly
--view-level 1 --campaign Nowhere       | --campaign must be Easy, Normal, DesertStrike or DailyMission
--aircraft B52                          | --aircraft needs --fly N
--control Keyboard                      | --control needs --fly N or --play N
--play 1 --control Telepathy            | unknown control method 'Telepathy'
--keys 300                              | --keys needs STEP:KEY[:down|up] entries
--keys 0:B                              | --keys needs a step number from 1 in '0:B', got '0'
--keys 300:Dwn:down                     | --keys names no key 'Dwn' in '300:Dwn:down'
--keys 300:B:hold                       | --keys needs 'down' or 'up' after the key in '300:B:hold', got 'hold'
--keys 300:B,,400:B                     | an entry is empty
--mode Endless                          | --mode needs --view-level N or --play N
--campaign Easy                         | --campaign needs --view-level N, --fly N or --play N
--effect 2                              | --effect needs --gallery
--gallery --effect 99                   | --effect needs an effect number from 0 to 27, not '99'
--gallery --effect 28                   | --effect needs an effect number from 0 to 27, not '28'
--gallery --demo                        | cannot be used together
--fly 2 --play 1                        | cannot be used together
--bot --gallery                         | --bot flies the game's runs
--record a.rec --replay b.rec           | --record and --replay cannot be used together
--replay b.rec --keys 10:B              | --replay plays the recorded run as it was started
--record @/no/such/folder/run.rec       | --record cannot write
--record @/fifo                         | is a FIFO, not a file that can be replaced
--record @                              | is a folder, not a file that can be replaced
--record r.rec --demo                   | --record records the game
TABLE
)

# A FIFO where the recording would go: never renamed over, found before the run.
mkfifo "$work/fifo"

while IFS='|' read -r args want; do
    args="${args//@/$work}"
    want="$(echo "$want" | sed 's/^ *//; s/ *$//')"
    # Word splitting of the arguments is meant: no case holds a space inside an argument.
    # shellcheck disable=SC2086
    (cd "$work" && XDG_DATA_HOME="$work/xdg" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        timeout 60 "$game" $args >"$work/out" 2>"$work/err")
    rc=$?
    label="sortie $(echo "$args" | sed 's/ *$//')"
    [ "$rc" = 2 ] || fail "$label: exit $rc, want 2"
    [ ! -s "$work/out" ] || fail "$label: wrote to stdout"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "$label: want one line on stderr, got: $(cat "$work/err")"
    grep -qF -- "$want" "$work/err" || fail "$label: the message lacks \"$want\": $(cat "$work/err")"
    grep -qE -- '^sortie: .*\(see sortie --help\)$' "$work/err" ||
        fail "$label: the message does not point to --help: $(cat "$work/err")"
done <<<"$cases"

# Misuse is found before anything is written.
[ ! -e "$work/xdg" ] || fail "a misused command line created the data folder"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "game flag misuse: all checks passed"
