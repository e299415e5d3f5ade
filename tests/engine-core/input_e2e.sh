#!/usr/bin/env bash
# Real input end to end: the probe opens a real window on an X server of this
# test's own, xdotool sends real X events, and the probe's per-frame log shows
# what the engine reported. Usage: input_e2e.sh PROBE [engine-only]
#
# With engine-only, what raylib does otherwise: a key tap and a click each as
# short as X allows, which the engine keeps and raylib drops when they begin
# and end between two polls; F12 passing over a link, which raylib writes
# through.
set -euo pipefail
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1280x1024x24 "$@"
probe=$(readlink -f "$1")
part=${2:-}
# The probe's folder, inside the work folder: the link below leads out of it.
mkdir "$work/game"
cd "$work/game"

mark() { wc -l <"$log"; }
# Frames logged after line $1 in which field $2 (pressed, down, ...) lists $3.
frames_with() {
  tail -n +"$(($1 + 1))" "$log" | grep '^frame ' |
    awk -v field="$2" -v name="$3" '{
      for (i = 3; i <= NF; i++) {
        split($i, kv, "="); if (kv[1] != field) continue
        n = split(kv[2], names, ","); for (j = 1; j <= n; j++) if (names[j] == name) count++
      }
    } END { print count + 0 }'
}
at_least() { [ "$(frames_with "$1" "$2" "$3")" -ge "$4" ]; }
frames_after() { [ "$(tail -n +"$(($1 + 1))" "$log" | grep -c '^frame ')" -ge "$2" ]; }
expect_frames() { # mark field name count description
  local got
  got=$(frames_with "$1" "$2" "$3")
  [ "$got" -eq "$4" ] || fail "$5: $2 $3 in $got frames, expected $4"
  echo "ok: $5"
}

"$probe" >"$log" 2>&1 &
pid=$!
await "first frames" frames_after 0 3
find_window "core probe"
xdotool mousemove --window "$window" 200 150
synced_focus() { xdotool windowfocus --sync "$window" 2>/dev/null; }
await "focus on the probe" synced_focus

# F12's picture: the window's size, the probe's colour at its centre.
expect_shot() {
  local size colour
  size=$(identify -format '%wx%h' "$1")
  [ "$size" = 400x300 ] || fail "$1 is $size"
  colour=$(convert "$1" -format '%[pixel:p{200,150}]' info:)
  case "$colour" in srgba\(51,102,153,1\) | srgb\(51,102,153\) | "#336699"*) ;; *) fail "$1 shows $colour" ;; esac
}

if [ "$part" = engine-only ]; then
  # A tap as short as X allows, likely released before the next poll: the
  # engine still reports it, Pressed in exactly one frame, Released in exactly one.
  m=$(mark)
  xdotool key a
  await "release of A" at_least "$m" released A 1
  expect_frames "$m" pressed A 1 "tap pressed once"
  expect_frames "$m" released A 1 "tap released once"
  # The same for a mouse click.
  m=$(mark)
  xdotool click 1
  await "release of the left button" at_least "$m" breleased LEFT 1
  expect_frames "$m" bpressed LEFT 1 "click pressed once"
  expect_frames "$m" breleased LEFT 1 "click released once"
  # F12 never writes through a link: a link that leads out of the folder, even
  # to nothing, takes its name.
  ln -s ../escaped.png screenshot000.png
  press_key F12
  await "screenshot001.png" test -s screenshot001.png
  press_key F12
  await "screenshot002.png" test -s screenshot002.png
  [ ! -e ../escaped.png ] || fail "F12 wrote through the link screenshot000.png"
  [ -L screenshot000.png ] || fail "the link screenshot000.png was replaced"
  expect_shot screenshot001.png
  expect_shot screenshot002.png
  echo "ok: F12 passed over the link screenshot000.png and wrote screenshot001.png and screenshot002.png"
  exit 0
fi

# A hold: down over many frames, still Pressed and Released once.
m=$(mark)
xdotool keydown a
await "A held over frames" at_least "$m" down A 5
xdotool keyup a
await "release of held A" at_least "$m" released A 1
expect_frames "$m" pressed A 1 "hold pressed once"
expect_frames "$m" released A 1 "hold released once"

# A click held as a person holds it.
m=$(mark)
press_button 1
await "release of the held left button" at_least "$m" breleased LEFT 1
expect_frames "$m" bpressed LEFT 1 "held click pressed once"
expect_frames "$m" breleased LEFT 1 "held click released once"

# The pointer's position in the window, as the motion events report it.
pointer_at() { tail -n +"$(($1 + 1))" "$log" | grep -q " pos=$2\$"; }
m=$(mark)
xdotool mousemove --window "$window" 123 77
await "pointer at 123,77" pointer_at "$m" 123,77
m=$(mark)
xdotool mousemove --window "$window" 300 40
await "pointer at 300,40" pointer_at "$m" 300,40
echo "ok: pointer position follows the mouse"

# The engine's own moves of the pointer. After the frame that pressed the key
# (logged after the mark), the frames report the pointer where the engine put
# it, with no motion, until the mouse moves: "frames bad" of those frames.
after_press() { # mark key pos
  tail -n +"$(($1 + 1))" "$log" | grep '^frame ' | awk -v key="$2" -v want="pos=$3" '
    after { n++; if ($NF != want || $(NF - 2) != "delta=0,0") bad++ }
    !after { split($3, kv, "="); if (index("," kv[2] ",", "," key ",")) after = 1 }
    END { print n + 0, bad + 0 }'
}
frames_after_press() { [ "$(after_press "$1" "$2" "$3" | cut -d" " -f1)" -ge 10 ]; }
expect_pointer_after() { # key pos description
  local m got
  m=$(mark)
  press_key "$(tr A-Z a-z <<<"$1")"
  await "10 frames after $1" frames_after_press "$m" "$1" "$2"
  got=$(after_press "$m" "$1" "$2")
  [ "${got#* }" = 0 ] || fail "$3: ${got#* } of ${got% *} frames after $1 differ from pos=$2 delta=0,0"
  echo "ok: $3"
}
expect_pointer_after M 50,60 "SetMousePosition: the pointer reads (50, 60)"
expect_pointer_after C 200,150 "EnableCursor on an enabled cursor: the pointer reads the centre"
# (Elsewhere than the last place reported: GLFW reports no motion to it.)
m=$(mark)
xdotool mousemove --window "$window" 310 45
await "pointer at 310,45" pointer_at "$m" 310,45
expect_pointer_after D 200,150 "DisableCursor: the pointer reads the centre, no motion"

# Mouse motion with the cursor disabled: relative motion shows as delta.
grep -q 'hidden=1' "$log" || fail "the cursor was not disabled"
m=$(mark)
xdotool mousemove_relative -- 40 0
moved() { tail -n +"$(($1 + 1))" "$log" | grep -q 'delta=[1-9]'; }
await "mouse delta" moved "$m"
await "frames after the motion" frames_after "$m" 10
sum=$(tail -n +"$((m + 1))" "$log" | sed -n 's/.*delta=\([-0-9.e]*\),.*/\1/p' | awk '{ s += $1 } END { print s + 0 }')
[ "$sum" = 40 ] || fail "disabled cursor: horizontal delta adds up to $sum, expected 40"
echo "ok: disabled-cursor motion seen as delta 40"

# Moving it while disabled, then enabling it: the pointer reads the centre, not
# the place the cursor was disabled at (310, 45), which X reports as motion.
expect_pointer_after M 50,60 "SetMousePosition on a disabled cursor: the pointer reads (50, 60)"
expect_pointer_after C 200,150 "EnableCursor on a disabled cursor: the pointer reads the centre"
read -r wx wy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
at_centre() { xdotool getmouselocation | grep -q "^x:$((wx + 200)) y:$((wy + 150)) "; }
await "the X pointer at the window centre" at_centre

# Each cursor call followed at once by real motion, both inside one frame (the
# probe holds the frame of a call while the file "hold" exists, until "go"
# appears). Right after the call the pointer reads where the engine put it,
# and the delta reads that move from where the pointer rested; the next frame
# reads the real motion, and the frame after it reads the pointer at rest.
pointer_to() { # x, y: the real pointer there, and the probe has read it
  local m
  m=$(mark)
  xdotool mousemove --window "$window" --sync "$1" "$2"
  await "pointer at $1,$2" pointer_at "$m" "$1,$2"
}
# "delta=X,Y pos=X,Y" of the call line of $2 after line $1, then of the two
# frames after it.
reads_after_call() { # mark, key
  tail -n +"$(($1 + 1))" "$log" | awk -v call="call $2 " '
    index($0, call) == 1 { found = 1; print $3, $4; next }
    found && /^frame / && n < 2 { n++; print $(NF - 2), $NF }'
}
called() { tail -n +"$(($1 + 1))" "$log" | grep -q "^call $2 "; }
read_three() { [ "$(reads_after_call "$1" "$2" | wc -l)" -ge 3 ]; }
call_then_move() { # key, description, reads after the call, next frame, frame after, xdotool motion...
  local key=$1 what=$2 want got m
  want=$(printf '%s\n' "$3" "$4" "$5")
  shift 5
  m=$(mark)
  touch hold
  press_key "$(tr A-Z a-z <<<"$key")"
  await "the call of $key" called "$m" "$key"
  xdotool "$@"
  touch go
  await "the held frame let go" test ! -e go
  rm hold
  await "two frames after the call of $key" read_three "$m" "$key"
  got=$(reads_after_call "$m" "$key")
  [ "$got" = "$want" ] || fail "$what: read"$'\n'"$got"$'\n'"expected"$'\n'"$want"
  echo "ok: $what"
}
to_300_200=(mousemove --window "$window" --sync 300 200)
pointer_to 100 100
call_then_move M "SetMousePosition, then a real move" \
  "delta=-50,-40 pos=50,60" "delta=250,140 pos=300,200" "delta=0,0 pos=300,200" "${to_300_200[@]}"
pointer_to 100 100
call_then_move D "DisableCursor, then a real move" \
  "delta=100,50 pos=200,150" "delta=40,0 pos=240,150" "delta=0,0 pos=240,150" mousemove_relative --sync -- 40 0
call_then_move C "EnableCursor on a disabled cursor, then a real move" \
  "delta=-40,0 pos=200,150" "delta=100,50 pos=300,200" "delta=0,0 pos=300,200" "${to_300_200[@]}"
pointer_to 100 100
m=$(mark)
press_key h
await "the cursor hidden" called "$m" H
call_then_move S "ShowCursor on a hidden cursor, then a real move" \
  "delta=0,0 pos=100,100" "delta=200,100 pos=300,200" "delta=0,0 pos=300,200" "${to_300_200[@]}"

# F12 writes numbered screenshots of what the window shows.
press_key F12
await "screenshot000.png" test -s screenshot000.png
press_key F12
await "screenshot001.png" test -s screenshot001.png
expect_shot screenshot000.png
expect_shot screenshot001.png
echo "ok: F12 wrote screenshot000.png and screenshot001.png"

# Escape does nothing once the exit key is off...
press_key n
await "exit key off" at_least 0 pressed N 1
m=$(mark)
press_key Escape
await "release of Escape" at_least "$m" released ESCAPE 1
await "frames after Escape" frames_after "$m" 10
echo "ok: Escape ignored with the exit key off"

# ...and closes the window when it is the exit key.
press_key e
await "exit key Escape" at_least 0 pressed E 1
press_key Escape
gone() { ! kill -0 "$pid" 2>/dev/null; }
await "probe exit" gone
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "probe exit status $status"
grep -q '^closed$' "$log" || fail "probe did not close its window"
echo "ok: Escape closed the window"
