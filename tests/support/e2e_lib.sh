# Plumbing of the end-to-end scripts: a real program on an X server of the
# script's own, driven by real X events (xdotool) and read back (ImageMagick).
# Source it right after `set -euo pipefail`, then call e2e_setup.

# Re-runs the calling script under an X server of its own, so that tests running
# in parallel never share a pointer or the focus; then, inside it, makes the
# work folder, removed at exit with the program ($pid) killed.
# Usage: e2e_setup WIDTHxHEIGHTxDEPTH "$@"
e2e_setup() {
  local screen=$1
  shift
  if [ -z "${QUORLEN_E2E_DISPLAY:-}" ]; then
    exec env QUORLEN_E2E_DISPLAY=1 "$(dirname "${BASH_SOURCE[0]}")/own_screen.sh" "$screen" bash "$0" "$@"
  fi
  export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
  work=$(mktemp -d)
  log=$work/log.txt
  pid=""
  window=""
  trap e2e_cleanup EXIT
}

# The game's run folder ($work): a copy of the font the Linux game opens by bare
# name, and settings for the window size of a resolution index at 60 FPS.
# Usage: game_run_folder QUORLEN_LINUX RESOLUTION_INDEX
game_run_folder() {
  cp "$(dirname "$1")/Font1.ttf" "$work/"
  printf '{\n  "resolutionIndex": %d,\n  "fullscreen": false,\n  "targetFps": 60,\n  "showFps": false\n}\n' \
    "$2" >"$work/settings.json"
}

# The place of a demo map's button on the map screen: the buttons follow the
# maps folder's own order. Usage: map_button_index QUORLEN_LINUX FILE_NAME
map_button_index() {
  python3 -c '
import os, sys
names = [n for n in os.listdir(sys.argv[1]) if n.lower().endswith(".obj")]
print(names.index(sys.argv[2]))' "$(dirname "$1")/Models/maps" "$2"
}

e2e_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}

# Reports the failure with the end of the program's log and ends the test. With
# QUORLEN_E2E_KEEP set to a folder, the window and the shots taken are kept there.
fail() {
  echo "FAIL: $*"
  if [ -n "${QUORLEN_E2E_KEEP:-}" ] && [ -n "$window" ]; then
    import -silent -window "$window" "$QUORLEN_E2E_KEEP/failure.png" 2>/dev/null || true
    cp "$work"/*.png "$QUORLEN_E2E_KEEP/" 2>/dev/null || true
  fi
  if [ -f "$log" ]; then
    echo "--- log (last 40 lines)"
    tail -n 40 "$log"
  fi
  exit 1
}

# Polls the command every 0.1 s, up to `tries` times: true once it succeeds.
poll() { # tries, command...
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Waits for the command to succeed, trying it every 0.1 s; fails when the
# program ends first and the command still does not hold, or, as a guard
# against a hang, after 60 s of the clock however slow each try is.
await() { # what, command...
  local what=$1 deadline=$((SECONDS + 60))
  shift
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || "$@" || fail "the program ended while waiting for: $what"
    sleep 0.1
  done
  "$@" || fail "never: $what"
}

# Sets `window` to the window of the program $pid with exactly this title.
find_window() { # title
  window=""
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
    window=$(xdotool search --pid "$pid" --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window"
}

# Colour of one pixel of the window (default `window`; "root" for the screen) as "r,g,b".
pixel() { # x, y[, window]
  import -silent -window "${3:-$window}" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}

focus() { xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"; }

# Presses are held as a person holds them, over several frames, so that the
# press and the release are seen by different polls: a program that reads the
# state at its poll never sees a press released before that poll.
E2E_HOLD=${E2E_HOLD:-0.15}

# Presses and releases one mouse button where the pointer is, without moving it.
press_button() { # button
  xdotool mousedown "$1"
  sleep "$E2E_HOLD"
  xdotool mouseup "$1"
}

# Presses and releases one key (an X keysym name) in the focused window.
press_key() { # keysym
  xdotool keydown "$1"
  sleep "$E2E_HOLD"
  xdotool keyup "$1"
}

# One left click at a point of the window, made once: the caller first waits
# for the screen it aims at and then for the click's effect, so a click that
# is lost fails the test instead of being tried again.
click() { # x, y
  xdotool mousemove --window "$window" --sync "$1" "$2"
  sleep 0.1
  press_button 1
}
