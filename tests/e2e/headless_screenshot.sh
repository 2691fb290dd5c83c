#!/usr/bin/env bash
# A headless run of the game ends in a PNG of its last frame that is not blank.
# Called as: bash headless_screenshot.sh <path-to-sortie> <path-to-sortie-cli>
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cd "$work"
# --headless must not need a display, whatever video driver the environment asks for.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --headless --frames 60 --screenshot out.png --data-dir "$work/data" \
    >run.out 2>run.err
rc=$?
if [ "$rc" != 0 ]; then
    echo "FAIL: headless run exited $rc" >&2
    cat run.err >&2
    exit 1
fi
if [ ! -s out.png ]; then
    echo "FAIL: no screenshot written" >&2
    exit 1
fi

python3 "$(dirname "$0")/pngtool.py" out.png size=1280x720 colours=16
