#!/usr/bin/env bash
# quorlen-linux started for real under an X server of its own, in a fresh copy
# of its game folder: the white splash shows, the menu follows, Escape on the
# menu and a window close request both end the run with exit code 0 and leave
# the default settings file; a stored fullscreen setting starts fullscreen.
# Usage: end_to_end.sh QUORLEN_LINUX CLOSE_REQUEST
set -euo pipefail
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1600x900x24 "$@"

game=$(readlink -f "$1")
close_request=$(readlink -f "$2")

# A fresh copy of the game folder, without a settings file.
fresh_folder() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp -r "$(dirname "$game")"/. "$dir"/
  rm -f "$dir/settings.json" "$dir"/screenshot*.png
  echo "$dir"
}

default_settings=$'{\n  "resolutionIndex": 3,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": false\n}\n'

# Splash, then menu, then each way of closing.
for ending in escape close_request; do
  dir=$(fresh_folder "$ending")
  (cd "$dir" && exec "$game" >"$dir/log.txt" 2>&1) &
  pid=$!
  find_window Quorlen
  # The splash is white around the logo; the window stands at the screen's
  # top-left when it is as large as the screen or centred otherwise, so a
  # point near the screen's centre but off the logo is inside it.
  saw_white=no
  saw_menu=no
  for _ in $(seq 1 600); do
    p=$(pixel 60 450 root)
    if [ "$p" = "255,255,255" ]; then saw_white=yes
    elif [ "$saw_white" = yes ] && [ -n "$p" ]; then saw_menu=yes; break
    fi
    sleep 0.05
  done
  [ "$saw_white" = yes ] || fail "$ending: no white splash seen"
  [ "$saw_menu" = yes ] || fail "$ending: the menu never followed the splash"

  case $ending in
    escape)
      focus
      press_key Escape ;;
    close_request) "$close_request" "$window" ;;
  esac
  code=0; wait "$pid" || code=$?; pid=""
  [ "$code" = 0 ] || { cat "$dir/log.txt"; fail "$ending: exit code $code"; }
  [ -f "$dir/settings.json" ] || fail "$ending: no settings.json"
  [ "$(stat -c %s "$dir/settings.json")" = 90 ] || fail "$ending: settings.json is not 90 bytes"
  [ "$(cat "$dir/settings.json"; echo x)" = "${default_settings}x" ] || fail "$ending: settings.json differs"
  echo "ok: $ending"
done

# Fullscreen stored: the window takes the whole 1600 x 900 screen, not 1280 x 720.
dir=$(fresh_folder fullscreen)
printf '{\n  "resolutionIndex": 0,\n  "fullscreen": true,\n  "targetFps": 60,\n  "showFps": false\n}\n' >"$dir/settings.json"
(cd "$dir" && exec "$game" >"$dir/log.txt" 2>&1) &
pid=$!
find_window Quorlen
size=""
for _ in $(seq 1 100); do
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$size" = 1600x900 ] && break
  sleep 0.1
done
"$close_request" "$window"
code=0; wait "$pid" || code=$?; pid=""
[ "$size" = 1600x900 ] || fail "fullscreen: window is $size"
[ "$code" = 0 ] || fail "fullscreen: exit code $code"
grep -q '"fullscreen": true' "$dir/settings.json" || fail "fullscreen: setting not kept"
echo "ok: fullscreen"
