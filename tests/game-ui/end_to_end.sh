#!/usr/bin/env bash
# quorlen-linux run for real under an X server of its own and driven by real X
# input: the splash runs out; on the front-end settings screen 1280x720 resizes
# the window and rewrites settings.json; BACK, PLAY, a demo map, a moment of
# play; Escape, SETTINGS, SHOW FPS, BACK, LEAVE; BACK and EXIT. The run ends
# with exit code 0 and the file holds the core's copy of the settings.
# Usage: end_to_end.sh QUORLEN_LINUX
set -euo pipefail
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1920x1080x24 "$@"

game=$(readlink -f "$1")
# Leaks of this code are checked by the scripted scenarios, which keep the
# graphics driver loaded; here its unloading would hide the module of its own.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { local p; p=$(pixel "$1" "$2"); [ -n "$p" ] && [ "$p" != "$3" ]; }

geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
geometry_is() { [ "$(geometry)" = "$1" ]; }
pointer() { xdotool getmouselocation | sed -n 's/x:\([0-9-]*\) y:\([0-9-]*\) .*/\1,\2/p'; }
pointer_is() { [ "$(pointer)" = "$1" ]; }
file_has() { grep -qF -- "$1" settings.json 2>/dev/null; }
stamp() { stat -c %y settings.json 2>/dev/null || echo none; }
stamp_changed_from() { [ "$(stamp)" != "$1" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# A left click at a point of the window; the button is held over a few frames
# so that the press and the release are seen by different polls.
click() {
  xdotool mousemove --window "$window" --sync "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}

# Clicks until the condition holds (a click can fall before the screen it aims at shows).
click_until() {
  local x=$1 y=$2 what=$3; shift 3
  for _ in $(seq 1 20); do
    click "$x" "$y"
    for _ in $(seq 1 10); do
      "$@" && return 0
      sleep 0.1
    done
  done
  fail "clicking ($x, $y) never gave: $what"
}

# A fresh copy of the game folder, without a settings file.
cp -r "$(dirname "$game")"/. "$work"/
rm -f "$work/settings.json" "$work"/screenshot*.png
cd "$work"
./"$(basename "$game")" >"$log" 2>&1 &
pid=$!
find_window Quorlen
await "a 1920x1080 window" geometry_is 1920x1080
await "the white splash" pixel_is 5 5 255,255,255
await "the menu after the splash" pixel_is_not 5 5 255,255,255
[ ! -e settings.json ] || fail "settings.json written before any settings page"

# Front-end settings: opening writes the file (menu copy, defaults); 1280x720 resizes and rewrites it.
click_until 960 1015 "settings.json written by the settings screen" file_has '"resolutionIndex": 3,'
click_until 724 334 "the window at 1280x720" geometry_is 1280x720
await "1280x720 in settings.json" file_has '"resolutionIndex": 0,'
echo "ok: 1280x720 chosen on the front-end settings screen"

# BACK (written at its press), PLAY, and the first demo map: the map start hides
# and centres the pointer.
before=$(stamp)
click_until 640 645 "BACK written" stamp_changed_from "$before"
read -r wx wy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
centre="$((wx + 640)),$((wy + 360))"
click 400 655
click_until 640 135 "play (the pointer locked at the window centre)" pointer_is "$centre"
sleep 1
echo "ok: playing a demo map"

# Escape, SETTINGS: the pause settings page (cleared to 20, 20, 30) writes the core copy.
focus
xdotool key Escape
before=$(stamp)
click_until 640 342 "the pause settings page" pixel_is 5 5 20,20,30
await "the page's write at the release" stamp_changed_from "$before"
file_has '"resolutionIndex": 3,' || fail "the pause page did not write the core copy"
click_until 640 477 "SHOW FPS on" file_has '"showFps": true'
click_until 640 598 "BACK to the pause screen" pixel_is_not 5 5 20,20,30
echo "ok: SHOW FPS turned on from the pause settings page"

# LEAVE shows the cursor at the window centre; then BACK on the map screen and EXIT.
xdotool mousemove --window "$window" --sync 700 402
click_until 640 402 "LEAVE (pointer centred again)" pointer_is "$centre"
click 640 351
click_until 880 655 "EXIT" ended
code=0
wait "$pid" || code=$?
pid=""
[ "$code" = 0 ] || fail "exit code $code"
expected=$'{\n  "resolutionIndex": 3,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": true\n}\n'
[ "$(cat settings.json; echo x)" = "${expected}x" ] || { cat settings.json; fail "settings.json is not the core copy"; }
echo "ok: exit code 0, settings.json holds the core copy"
