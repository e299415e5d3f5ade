#!/usr/bin/env bash
# quorlen-linux played for real on the skyway demo map under an X server of its
# own, with real X key and button events: the player survives the map start
# with the process stopped for half a second right after the click that starts
# it (and a few frames later, again and again), so that its first frames last
# that long; walking forward changes the view and leads off the start platform
# into the void, where the player dies (the HUD's health bar gives way to the
# death overlay) and respawns three seconds later; the web fired at the stepping
# stones ahead attaches (the cooldown bar shows) and pulls the player (the view
# changes while the button is held). Each step waits for what the game shows,
# not for a span of time: under load the game's time runs slower than the clock.
# Usage: end_to_end.sh QUORLEN_LINUX
set -euo pipefail
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1600x900x24 "$@"

game=$(readlink -f "$1")
game_run_folder "$game" 0 # a 1280 x 720 window
index=$(map_button_index "$game" skyway.obj)

(cd "$work" && exec "$game" >"$log" 2>&1) &
pid=$!
find_window Quorlen

shot() { import -silent -window "$window" "$work/$1.png" 2>/dev/null; }
# Pixels that differ between two shots in the 3D view above the HUD.
view_change() {
  compare -metric AE -fuzz 3% "$work/$1.png[1280x600+0+0]" "$work/$2.png[1280x600+0+0]" null: 2>&1 |
    sed 's/ .*//' || true
}
# The health bar's fill at its left end: green while alive with more than 50.
health_green() { [ "$(pixel 1104 690)" = "0,228,48" ]; }
health_gone() { ! health_green; }
# The health fill reaching its right end now and a second later: landed unhurt
# and still alive.
standing() { health_green && sleep 1 && health_green && [ "$(pixel 1256 690)" = "0,228,48" ]; }
# The web cooldown bar's fill at its centre: sky blue over the scene.
cooldown_shown() {
  local r g b
  IFS=, read -r r g b <<<"$(pixel 640 665)"
  [ -n "$b" ] && [ "$r" -lt 140 ] && [ "$g" -gt 150 ] && [ "$b" -gt 200 ]
}
# The view now against an earlier shot: changed in more than 10000 pixels.
view_changed_from() { # shot
  shot now
  local changed
  changed=$(view_change "$1" now)
  [ "${changed:-0}" -gt 10000 ]
}

# Splash (white), then the menu: the white underline of its title on the
# centre line at y 174.
is_white() { [ "$(pixel 60 360)" = "255,255,255" ]; }
main_screen() { [ "$(pixel 640 174)" = "255,255,255" ] && ! is_white; }
map_screen() { local p; p=$(pixel 640 174); [ -n "$p" ] && [ "$p" != "255,255,255" ]; }
await "the splash" is_white
await "the menu after the splash" main_screen

# PLAY (row at ((1280 - 700) / 2, 720 - 90), 220 x 50), then skyway's button
# ((1280 / 2 - 160, 110 + 66 i), 320 x 50), pressed and held while the process
# is stopped for half a second, and again after each few frames it then runs,
# so that stalled frames fall within the spawn drop however soon the press is
# handled and the level loaded.
click 400 655
await "the map screen" map_screen
xdotool mousemove --window "$window" --sync 640 $((135 + 66 * index))
sleep 0.1
xdotool mousedown 1
for _ in 1 2 3 4; do
  kill -STOP "$pid"
  sleep 0.5
  kill -CONT "$pid"
  sleep 0.04
done
xdotool mouseup 1
await "the HUD: the map started" health_green
focus
# Alive all along (a death would replace the HUD by the death overlay for three
# seconds), then standing on the start platform with full health.
alive_for() { for _ in $(seq "$1"); do health_green || return 1; sleep 0.1; done; }
alive_for 30 || fail "died at the map start"
poll 150 standing || fail "never stood on the start platform unhurt"
echo "ok: skyway started and survived stalled first frames"

# Walk forward: the view changes, and, W held on, the player walks off the
# platform's front edge into the void.
shot standing
xdotool keydown w
await "walking forward changing the view" view_changed_from standing
echo "ok: walking changes the view ($(view_change standing now) pixels)"
await "a death after walking off the edge" health_gone
xdotool keyup w
echo "ok: died in the void"
poll 100 health_green || fail "no respawn"
echo "ok: respawned with the HUD back"
poll 150 standing || fail "never stood unhurt after the respawn"

# The web at the stepping stones ahead: attach, cooldown bar, pull.
shot before_web
xdotool mousedown 3
await "the cooldown bar: the web attached" cooldown_shown
await "the web pulling the player" view_changed_from before_web
xdotool mouseup 3
echo "ok: the web attaches and pulls ($(view_change before_web now) pixels)"

press_key Escape
sleep 0.3
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
