#!/usr/bin/env bash
# quorlen-linux started for real under an X server of its own, in a fresh copy
# of its game folder: the white splash shows, the menu follows, Escape on the
# menu and a window close request both end the run with exit code 0 and leave
# the default settings file; a stored fullscreen setting starts fullscreen.
# Usage: end_to_end.sh QUORLEN_LINUX CLOSE_REQUEST
set -euo pipefail
if [ -z "${QUORLEN_E2E_INNER:-}" ]; then
  export QUORLEN_E2E_INNER=1
  exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$@"
fi

game=$(readlink -f "$1")
close_request=$(readlink -f "$2")
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A fresh copy of the game folder, without a settings file.
fresh_folder() {
  local dir=$work/$1
  mkdir -p "$dir"
  cp -r "$(dirname "$game")"/. "$dir"/
  rm -f "$dir/settings.json" "$dir"/screenshot*.png
  echo "$dir"
}

window_of() { # pid: waits for the game's window and prints its id
  local id=""
  for _ in $(seq 1 600); do
    kill -0 "$1" 2>/dev/null || fail "the game ended before showing its window"
    id=$(xdotool search --pid "$1" --name '^Quorlen$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  fail "no window"
}

# Colour of one screen pixel as "r,g,b".
pixel() {
  import -silent -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}


default_settings=$'{\n  "resolutionIndex": 3,\n  "fullscreen": false,\n  "targetFps": 120,\n  "showFps": false\n}\n'

# Splash, then menu, then each way of closing.
for ending in escape close_request; do
  dir=$(fresh_folder "$ending")
  (cd "$dir" && exec "$game" >"$dir/log.txt" 2>&1) &
  pid=$!
  window=$(window_of "$pid")
  # The splash is white around the logo; the window stands at the screen's
  # top-left when it is as large as the screen or centred otherwise, so a
  # point near the screen's centre but off the logo is inside it.
  saw_white=no
  saw_menu=no
  for _ in $(seq 1 600); do
    p=$(pixel 60 450)
    if [ "$p" = "255,255,255" ]; then saw_white=yes
    elif [ "$saw_white" = yes ] && [ -n "$p" ]; then saw_menu=yes; break
    fi
    sleep 0.05
  done
  [ "$saw_white" = yes ] || fail "$ending: no white splash seen"
  [ "$saw_menu" = yes ] || fail "$ending: the menu never followed the splash"

  case $ending in
    escape)
      xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
      xdotool key Escape ;;
    close_request) "$close_request" "$window" ;;
  esac
  code=0; wait "$pid" || code=$?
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
window=$(window_of "$pid")
size=""
for _ in $(seq 1 100); do
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
  [ "$size" = 1600x900 ] && break
  sleep 0.1
done
"$close_request" "$window"
code=0; wait "$pid" || code=$?
[ "$size" = 1600x900 ] || fail "fullscreen: window is $size"
[ "$code" = 0 ] || fail "fullscreen: exit code $code"
grep -q '"fullscreen": true' "$dir/settings.json" || fail "fullscreen: setting not kept"
echo "ok: fullscreen"
