#!/usr/bin/env bash
# quorlen-linux run for real under an X server of its own and driven by real X
# input, each click made once after the screen it aims at shows.
# First run: the splash runs out; on the front-end settings screen 1280x720
# resizes the window and rewrites settings.json; BACK, EXIT.
# Second run: the window opens at 1280x720, centred on the monitor; SHOW FPS
# turned on on the front-end settings screen; BACK, PLAY, a demo map: the
# frame-rate counter shows in play. Escape, SETTINGS, SHOW FPS off on the pause
# settings page, BACK, LEAVE; BACK, under the centred pointer, pressed without
# moving it, and EXIT. Both runs end with exit code 0 and the file holds what
# the settings pages last wrote.
# Then at 1920x1080 and at 1280x720: Escape in play finds the pointer on
# SETTINGS, drawn hovered, and a press without moving opens the pause settings
# page; the same after RESUME clicked and Escape again.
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
position() { xdotool getwindowgeometry "$window" | sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p'; }
placed_at() { [ "$(geometry)" = "$1" ] && [ "$(position)" = "$2" ]; }
pointer() { xdotool getmouselocation | sed -n 's/x:\([0-9-]*\) y:\([0-9-]*\) .*/\1,\2/p'; }
pointer_is() { [ "$(pointer)" = "$1" ]; }
file_has() { grep -qF -- "$1" settings.json 2>/dev/null; }
stamp() { stat -c %y settings.json 2>/dev/null || echo none; }
stamp_changed_from() { [ "$(stamp)" != "$1" ]; }
ended() { ! kill -0 "$pid" 2>/dev/null; }

# The main screen: the white underline of the title, on the centre line at y
# 173, on the menu background (the splash is white all over).
main_screen() { pixel_is "$(($(geometry | cut -dx -f1) / 2))" 174 255,255,255 && pixel_is_not 5 5 255,255,255; }
not_main_screen() { ! main_screen; }
# The pause screen at 1280 x 720: RESUME's fill, not hovered.
pause_screen() { pixel_is 536 266 45,45,60; }
# raylib's frame-rate counter at (10, 10): text in lime, orange or red.
counter_shown() {
  local pixels
  pixels=$(import -silent -window "$window" -crop 100x24+8+8 -depth 8 txt:- 2>/dev/null || true)
  grep -qE '\((0,158,47|255,161,0|230,41,55)\)' <<<"$pixels"
}

start_game() {
  ./"$(basename "$game")" >"$log" 2>&1 &
  pid=$!
  find_window Quorlen
}

finish_game() { # expected settings.json
  await "the end of the run" ended
  local code=0
  wait "$pid" || code=$?
  pid=""
  [ "$code" = 0 ] || fail "exit code $code"
  [ "$(cat settings.json; echo x)" = "$1x" ] || { cat settings.json; fail "settings.json differs"; }
}

# A fresh copy of the game folder, without a settings file.
cp -r "$(dirname "$game")"/. "$work"/
rm -f "$work/settings.json" "$work"/screenshot*.png
cd "$work"

# First run: SETTINGS, 1280x720, BACK, EXIT.
start_game
await "a 1920x1080 window" geometry_is 1920x1080
await "the white splash" pixel_is 5 5 255,255,255
await "the main screen after the splash" main_screen
[ ! -e settings.json ] || fail "settings.json written before any settings page"
click 960 1015
await "settings.json written by the settings screen" file_has '"resolutionIndex": 3,'
click 724 334
await "the window at 1280x720" geometry_is 1280x720
await "1280x720 in settings.json" file_has '"resolutionIndex": 0,'
sleep 0.5 # a frame laid out for the new size
before=$(stamp)
click 640 645
await "BACK written" stamp_changed_from "$before"
await "the main screen at 1280x720" main_screen
click 880 655
finish_game $'{\n  "resolutionIndex": 0,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": false\n}\n'
echo "ok: 1280x720 chosen on the front-end settings screen, kept at EXIT"

# Second run: the chosen size, centred on the 1920 x 1080 monitor.
start_game
await "a 1280x720 window centred at (320, 180)" placed_at 1280x720 320,180
await "the main screen" main_screen
echo "ok: the second start opens 1280x720, centred"

# SHOW FPS on the front-end settings screen, then into play: the counter shows.
click 640 655
await "the settings screen's write" file_has '"showFps": false'
click 640 509
await "SHOW FPS on in settings.json" file_has '"showFps": true'
click 640 645
await "the main screen after BACK" main_screen
click 400 655
await "the map screen" not_main_screen
read -r wx wy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
centre="$((wx + 640)),$((wy + 360))"
click 640 135
await "play (the pointer locked at the window centre)" pointer_is "$centre"
await "the frame-rate counter in play" counter_shown
echo "ok: SHOW FPS from the front-end settings screen shows the counter in play"

# Escape, SETTINGS: the pause settings page (cleared to 20, 20, 30) shows the
# counter on; turning it off there writes the file and takes it out of play.
focus
press_key Escape
await "the pause screen" pause_screen
before=$(stamp)
click 640 342
await "the pause settings page" pixel_is 5 5 20,20,30
await "the page's write at the release" stamp_changed_from "$before"
file_has '"showFps": true' || fail "the pause page did not keep SHOW FPS on"
click 640 477
await "SHOW FPS off in settings.json" file_has '"showFps": false'
click 640 598
await "BACK to the pause screen" pause_screen
echo "ok: SHOW FPS turned off from the pause settings page"

# LEAVE shows the cursor at the window centre, and the game reads it there: the
# map screen's BACK lies under it and takes a press without motion; then EXIT.
click 640 402
await "LEAVE (pointer centred again)" pointer_is "$centre"
await "the map screen" not_main_screen
press_button 1
await "the main screen after BACK under the centred pointer" main_screen
click 880 655
finish_game $'{\n  "resolutionIndex": 0,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": false\n}\n'
echo "ok: exit code 0, settings.json holds what the pages last wrote"

# Escape in play at each size, each in a fresh folder holding the game and its
# settings. The pause buttons (220 x 45, 60 apart, from (w / 2 - 110, h / 2 - 100))
# are read at their fill's top-left: 80, 80, 80 hovered, 45, 45, 60 not.
pause_button() { # w, h, row
  pixel "$(($1 / 2 - 104))" "$(($2 / 2 - 94 + 60 * $3))"
}
pause_hover_is() { # w, h, then RESUME, SETTINGS, LEAVE each "hovered" or "plain"
  local w=$1 h=$2 row=0 state want
  shift 2
  for state in "$@"; do
    [ "$state" = hovered ] && want=80,80,80 || want=45,45,60
    [ "$(pause_button "$w" "$h" "$row")" = "$want" ] || return 1
    row=$((row + 1))
  done
}
for size in 3:1920x1080 0:1280x720; do
  index=${size%%:*} w=${size#*:} h=${size#*x}
  w=${w%x*}
  cd "$work" && mkdir "pause_$w" && cd "pause_$w"
  cp -r "$(dirname "$game")"/. .
  rm -f screenshot*.png
  printf '{\n  "resolutionIndex": %d,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": false\n}\n' \
    "$index" >settings.json
  start_game
  await "a ${w}x${h} window" geometry_is "${w}x${h}"
  await "the main screen" main_screen
  click $(((w - 700) / 2 + 110)) $((h - 65))
  await "the map screen" not_main_screen
  read -r wx wy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
  centre="$((wx + w / 2)),$((wy + h / 2))"
  click $((w / 2)) 135
  await "play (the pointer locked at the window centre)" pointer_is "$centre"
  focus
  press_key Escape
  await "the pause screen with SETTINGS hovered" pause_hover_is "$w" "$h" plain hovered plain
  click $((w / 2)) $((h / 2 - 78))
  await "play again after RESUME" pointer_is "$centre"
  press_key Escape
  await "the pause screen again, SETTINGS hovered, RESUME not" pause_hover_is "$w" "$h" plain hovered plain
  press_button 1
  await "the pause settings page after a press without motion" pixel_is 5 5 20,20,30
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "ok: ${w}x${h}: Escape finds the pointer on SETTINGS, twice, and a press there opens its page"
done
