#!/usr/bin/env bash
# Builds the Debian package from the build's install step, lists it, runs lintian on it, unpacks
# it into a scratch root and runs the game and the tool from there.
# Called as: bash package.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
build="$(cd "$(dirname "$game")" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${SORTIE_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
source "$here/lib/checks.sh"
id=io.github.sortie_game.Sortie

for tool in lintian dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/setup" >&2; exit 1; }
done

version="$("$game" --version | head -n 1 | cut -d' ' -f2)"
deb="$work/out/sortie_${version}_$(dpkg --print-architecture).deb"
before="$(stat -c %Y "$game")"
if ! "$source_dir/scripts/package-deb" "$build" "$work/out" >"$work/package.out" 2>"$work/package.err"; then
    cat "$work/package.err" >&2
    echo "FAIL: scripts/package-deb failed" >&2
    exit 1
fi
[ "$(cat "$work/package.out")" = "$deb" ] || fail "package-deb printed '$(cat "$work/package.out")', not $deb"
[ -s "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
[ "$(stat -c %Y "$game")" = "$before" ] || fail "packaging built the game again"

# What the package holds: everything under /usr, the programs in /usr/games.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files"
echo "$(wc -l <"$work/files") files and folders in $(basename "$deb")"
for f in /usr/games/sortie /usr/games/sortie-cli /usr/share/sortie/strings/en.txt \
    /usr/share/sortie/sprites/demo_aircraft.svg /usr/share/applications/$id.desktop \
    /usr/share/metainfo/$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/icons/hicolor/256x256/apps/$id.png /usr/share/man/man6/sortie.6.gz \
    /usr/share/man/man6/sortie-cli.6.gz /usr/share/doc/sortie/copyright /usr/share/doc/sortie/changelog.gz; do
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
if grep -v -e '^/$' -e '^/usr/' "$work/files"; then fail "the package installs outside /usr"; fi
if grep '^/usr/bin/' "$work/files"; then fail "a game's program in /usr/bin"; fi

# The control file: the libraries found by dpkg-shlibdeps, the team as maintainer.
dpkg-deb -f "$deb" >"$work/control"
for field in "Package: sortie" "Version: $version" "Maintainer: The Sortie developers" "Section: games"; do
    grep -qx "$field" "$work/control" || fail "the control file lacks '$field'"
done
for lib in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 libfontconfig1 libstdc++6; do
    grep -q "^Depends:.* $lib (>= [^)]*)" "$work/control" || fail "Depends lacks $lib: $(grep ^Depends "$work/control")"
done

# lintian: no error and no warning; the overrides are only for the team's missing mail address,
# and each of them is used. (Shown overrides count as failures, so the listing is a second run.)
lintian --fail-on error,warning "$deb" >"$work/lintian.out" 2>"$work/lintian.err" ||
    fail "lintian (exit $?): $(cat "$work/lintian.out" "$work/lintian.err")"
lintian --fail-on none -I --show-overrides "$deb" >"$work/lintian.all" 2>>"$work/lintian.err"
cat "$work/lintian.all"
grep '^[EW]: ' "$work/lintian.all" && fail "lintian reports errors or warnings"
grep '^O: ' "$work/lintian.all" | grep -v -e ' malformed-contact Maintainer ' \
    -e ' bogus-mail-host-in-debian-changelog The Sortie developers <> ' && fail "an override for another tag"
grep -e 'unused-override' -e 'mismatched-override' "$work/lintian.all" && fail "an override lintian did not use"

# The unpacked package: the copyright file is machine-readable with the team as holder, the
# changelog starts at this version, the validators are quiet.
root="$work/root"
dpkg -x "$deb" "$root"
copyright="$root/usr/share/doc/sortie/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
if grep '^Copyright:' "$copyright" | grep -v 'The Sortie developers$'; then fail "another copyright holder"; fi
for licence in GPL-3+ CC-BY-SA-4.0 CC0-1.0; do
    grep -qx "License: $licence" "$copyright" || fail "the copyright file lacks the $licence licence"
done
zcat "$root/usr/share/doc/sortie/changelog.gz" | head -n 1 | grep -q "^sortie ($version) " ||
    fail "the changelog does not start at $version"
out="$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1)" && [ -z "$out" ] ||
    fail "desktop-file-validate: $out"
out="$(appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1)"
rc=$?
{ [ "$rc" = 0 ] && ! grep -q '^[EW]:' <<<"$out"; } || fail "appstreamcli validate --no-net (exit $rc): $out"
# The tool's page is the game's, through its link.
man -l "$root/usr/share/man/man6/sortie-cli.6.gz" 2>"$work/man.err" | grep -q 'sortie-cli' ||
    fail "the tool's man page does not open: $(cat "$work/man.err")"

# The unpacked game from another folder finds its data beside /usr/games and draws.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" &&
    SDL_AUDIODRIVER=dummy "$root/usr/games/sortie" --headless --frames 10 --screenshot shot.png \
        --data-dir "$work/data" --clock-seed 7 --log >"$work/game.out" 2>"$work/game.err")
rc=$?
[ "$rc" = 0 ] || fail "the packaged game: exit $rc"
grep -q "assets in $root/usr/share/sortie\$" "$work/game.err" || fail "the packaged game did not use its data"
python3 "$here/pngtool.py" "$work/elsewhere/shot.png" size=1280x720 colours=64 ||
    fail "the packaged game's screenshot is blank"
(cd "$work/elsewhere" && "$root/usr/games/sortie-cli" level 1 >"$work/level.json" 2>"$work/cli.err") ||
    fail "the packaged sortie-cli: $(cat "$work/cli.err")"
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$work/level.json" 2>/dev/null ||
    fail "the packaged sortie-cli printed no JSON"

if [ "$failures" -ne 0 ]; then cat "$work/game.err" >&2; fi
finish_checks
echo "package: all checks passed"
