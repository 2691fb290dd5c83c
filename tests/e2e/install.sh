#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands there: the programs, the assets,
# the desktop file, the metainfo, the icons, the man page and the licences; then runs the installed
# game from another folder and checks it draws with the installed assets.
# Called as: bash install.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
build="$(cd "$(dirname "$game")" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${SORTIE_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
id=io.github.sortie_game.Sortie

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

for f in bin/sortie bin/sortie-cli; do
    [ -x "$prefix/$f" ] || fail "$f is not installed as a program"
done
for f in share/sortie/strings/en.txt share/sortie/strings/de.txt share/sortie/sprites/demo_aircraft.svg \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png \
    share/man/man6/sortie.6 share/man/man6/sortie-cli.6 \
    share/doc/sortie/LICENSE share/doc/sortie/LICENSES/CC-BY-SA-4.0.txt share/doc/sortie/LICENSES/CC0-1.0.txt; do
    [ -s "$prefix/$f" ] || fail "$f is missing or empty"
done
# Every sprite of the source tree is installed.
(cd "$source_dir/assets" && find . -type f | sort) >"$work/assets.want"
(cd "$prefix/share/sortie" && find . -type f | sort) >"$work/assets.got"
diff -q "$work/assets.want" "$work/assets.got" >/dev/null || fail "the installed assets differ from assets/"

python3 "$here/pngtool.py" "$prefix/share/icons/hicolor/256x256/apps/$id.png" size=256x256 colours=16 \
    || fail "the PNG icon is not a drawn 256 x 256 picture"

# The validators, quiet: not even hints.
desktop="$prefix/share/applications/$id.desktop"
out="$(desktop-file-validate "$desktop" 2>&1)"
rc=$?
[ "$rc" = 0 ] && [ -z "$out" ] || fail "desktop-file-validate (exit $rc): $out"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)"
rc=$?
{ [ "$rc" = 0 ] && ! grep -q '^[EW]:' <<<"$out"; } || fail "appstreamcli validate --no-net (exit $rc): $out"
echo "$out"

# The licences, by their SPDX names, and no address of a project page that does not exist.
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' "$metainfo" ||
    fail "the metainfo does not name the project's licences"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metainfo's own licence"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefix/share/doc/sortie/LICENSE" || fail "LICENSE is not the GPL"
if grep -n 'https\?://' "$metainfo" "$desktop" "$prefix/share/man/man6/sortie.6"; then
    fail "an installed file points at a web address"
fi
# The credits screen names the licences in every language.
for table in "$prefix"/share/sortie/strings/*.txt; do
    grep -q '^CreditsText=.*GNU GPL.*CC BY-SA 4\.0' "$table" || fail "$(basename "$table")'s credits name no licence"
done

# The files name each other and the programs as they are installed.
grep -qx "Exec=sortie" "$desktop" || fail "the desktop file does not start sortie"
grep -qx "Icon=$id" "$desktop" || fail "the desktop file's icon is not $id"
grep -qx "Categories=Game;ActionGame;ArcadeGame;" "$desktop" || fail "desktop categories"
for key in 'Name\[de\]' 'Comment\[de\]'; do
    grep -q "^$key=" "$desktop" || fail "the desktop file lacks $key"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launchable"
for control in keyboard pointing touch gamepad; do
    grep -q "<control>$control</control>" "$metainfo" || fail "metainfo lacks the $control control"
done
grep -q '<content_attribute id="violence-cartoon">' "$metainfo" || fail "metainfo lacks the content rating"
version="$("$prefix/bin/sortie" --version | head -n 1 | cut -d' ' -f2)"
release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)"
[ -n "$version" ] && [ "$version" = "$release" ] ||
    fail "the newest release in the metainfo ($release) is not the game's version ($version)"

# The man page renders cleanly and, like the README, tells of every flag --help lists.
manpage="$prefix/share/man/man6/sortie.6"
warnings="$(groff -man -ww -z "$manpage" 2>&1)"
[ -z "$warnings" ] || fail "the man page has roff warnings: $warnings"
grep -q "^\.TH SORTIE 6 .* \"Sortie $version\"" "$manpage" || fail "the man page is not of version $version"
MANWIDTH=200 man -l "$manpage" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' >"$work/man.txt"
sed -n '/^LICENCE$/,/^[A-Z]/p' "$work/man.txt" | tr '\n' ' ' | grep -q 'GPL-3.0-or-later.*CC-BY-SA-4.0' ||
    fail "the man page's licence section does not name both licences"
"$prefix/bin/sortie" --help 2>&1 >/dev/null | grep '^  ' | grep -oE -- '(^|[ ,])--[a-z-]+' | tr -d ' ,' | sort -u >"$work/flags"
[ "$(wc -l <"$work/flags")" -gt 10 ] || fail "--help lists no flags"
while read -r flag; do
    grep -q -- "$flag\b" "$work/man.txt" || fail "the man page does not document $flag"
    grep -q -- "\`$flag\b" "$source_dir/README.md" || fail "README.md does not document $flag"
done <"$work/flags"

# The installed game from another folder: it finds the installed assets and draws a picture.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" &&
    SDL_AUDIODRIVER=dummy "$prefix/bin/sortie" --headless --frames 600 --screenshot shot.png \
        --data-dir "$work/data" --clock-seed 7 --log >"$work/game.out" 2>"$work/game.err")
rc=$?
[ "$rc" = 0 ] || fail "the installed game: exit $rc"
grep -q "assets in $prefix/share/sortie\$" "$work/game.err" || fail "the installed game did not use the installed assets"
if grep -Ei "cannot load|no string table|no text for key|missing" "$work/game.err" >&2; then
    fail "the installed game logged an asset error"
fi
python3 "$here/pngtool.py" "$work/elsewhere/shot.png" size=1280x720 colours=64 ||
    fail "the installed game's screenshot is blank"

# The build tree's game reads the source tree's assets.
SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data-build" --log >/dev/null 2>"$work/build.err"
grep -q "assets in $source_dir/assets\$" "$work/build.err" || fail "the build tree's game did not use assets/"

(cd "$work/elsewhere" && "$prefix/bin/sortie-cli" level 1 >"$work/level.json" 2>"$work/cli.err")
rc=$?
[ "$rc" = 0 ] || fail "the installed sortie-cli: exit $rc"
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/level.json" 2>/dev/null ||
    fail "the installed sortie-cli printed no JSON"
[ "$("$prefix/bin/sortie-cli" --version)" = "sortie-cli $version" ] ||
    fail "sortie-cli --version does not print 'sortie-cli $version'"

if [ "$failures" -ne 0 ]; then
    for f in "$work"/*.err; do echo "--- $(basename "$f")"; cat "$f"; done >&2
    exit 1
fi
echo "install: all checks passed"
