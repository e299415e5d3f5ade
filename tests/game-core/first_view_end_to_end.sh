#!/usr/bin/env bash
# quorlen-linux at 1920 x 1080 under an X server of its own, with real X
# clicks: the skyway demo map started from its button, which lies 273 pixels
# or more above the window's centre, where the map start puts the pointer.
# The first view is level: on the column x 300 the void (the clear colour)
# reaches down to the start platform's far edge, which a level view puts
# between rows 640 and 800 (at 685 standing, lower while the player drops
# onto it); a view turned down by the pointer's jump shows the platform from
# row 194 on. Each step waits for what the game shows.
# Usage: first_view_end_to_end.sh QUORLEN_LINUX
set -euo pipefail
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1920x1080x24 "$@"

game=$(readlink -f "$1")
game_run_folder "$game" 3 # a 1920 x 1080 window
index=$(map_button_index "$game" skyway.obj)

(cd "$work" && exec "$game" >"$log" 2>&1) &
pid=$!
find_window Quorlen

# Splash (white), then the menu: the white underline of its title at y 174.
is_white() { [ "$(pixel 60 360)" = "255,255,255" ]; }
main_screen() { [ "$(pixel 960 174)" = "255,255,255" ] && ! is_white; }
map_screen() { local p; p=$(pixel 960 174); [ -n "$p" ] && [ "$p" != "255,255,255" ]; }
# The health bar's fill at its left end: the HUD of play.
health_green() { [ "$(pixel 1744 1050)" = "0,228,48" ]; }
# The first row of column x 300 that is not the clear colour, from the top.
platform_row() {
  import -silent -window "$window" -crop 1x1080+300+0 -depth 8 txt:- 2>/dev/null |
    sed -n 's/^0,\([0-9]*\): (\([0-9]*,[0-9]*,[0-9]*\).*/\1 \2/p' |
    awk '$2 != "15,15,25" { print $1; exit }'
}
level_view() {
  local row
  row=$(platform_row)
  [ -n "$row" ] && [ "$row" -ge 640 ] && [ "$row" -le 800 ]
}

await "the splash" is_white
await "the menu after the splash" main_screen
# PLAY (row at ((1920 - 700) / 2, 1080 - 90), 220 x 50), then skyway's button
# ((1920 / 2 - 160, 110 + 66 i), 320 x 50).
click 720 1015
await "the map screen" map_screen
click 960 $((135 + 66 * index))
await "the HUD: the map started" health_green
await "a level first view" level_view
echo "ok: skyway started from its button looks level (platform from row $(platform_row))"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
