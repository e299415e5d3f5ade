#!/usr/bin/env bash
# F12 on a full disk, end to end: the probe's real window, working in a small
# tmpfs filled to the last byte, gets real F12 presses from xdotool. No
# picture, empty or cut off, may be left behind and each press logs a
# warning, never "Saved"; once there is room again, the next press writes
# screenshot000.png. Mounting needs root and a mount namespace of the test's
# own (so the mount dies with it); elsewhere the test is skipped (exit 77).
# Usage: screenshot_full_disk_e2e.sh PROBE
set -euo pipefail
if [ -z "${QUORLEN_OWN_MOUNTS:-}" ]; then
  if [ "$(id -u)" -ne 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: mounting a small tmpfs is not permitted here (needs root and mount namespaces)"
    exit 77
  fi
  exec env QUORLEN_OWN_MOUNTS=1 unshare --mount --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/../support/e2e_lib.sh"
e2e_setup 1280x1024x24 "$@"
probe=$(readlink -f "$1")
disk=$work/disk
mkdir "$disk"
mount -t tmpfs -o size=256k,mode=0755 tmpfs "$disk" || {
  echo "SKIP: mounting a small tmpfs is not permitted here"
  exit 77
}
trap 'umount -l "$disk" 2>/dev/null || true; e2e_cleanup' EXIT
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true # stops at the full disk
if printf x 2>/dev/null >"$disk/probe"; then
  [ -s "$disk/probe" ] && fail "the tmpfs still takes data"
fi
rm -f "$disk/probe"

cd "$disk"
"$probe" >"$log" 2>&1 &
pid=$!
count() { grep -c "$1" "$log" || true; }
frames_after() { [ "$(grep -c '^frame ' "$log")" -ge "$1" ]; }
await "first frames" frames_after 3
find_window "core probe"
xdotool mousemove --window "$window" 200 150
synced_focus() { xdotool windowfocus --sync "$window" 2>/dev/null; }
await "focus on the probe" synced_focus

warned() { [ "$(count 'WARNING: SCREENSHOT: .*Failed to write')" -ge "$1" ]; }
for press in 1 2 3; do
  xdotool key F12
  await "warning $press" warned "$press"
done
[ "$(count 'WARNING: SCREENSHOT: \[screenshot000.png\] Failed to write')" -eq 3 ] ||
  fail "the failed presses did not all try screenshot000.png"
[ "$(count 'Saved')" -eq 0 ] || fail "a failed screenshot was logged as saved"
left=$(ls -A "$disk")
[ "$left" = filler ] || fail "the full disk holds more than the filler: $left"
echo "ok: three F12 presses on a full disk left no file and logged three warnings"

rm "$disk/filler"
xdotool key F12
saved() { grep -q 'SCREENSHOT: \[screenshot000.png\] Saved' "$log"; }
await "screenshot000.png saved" saved
size=$(identify -format '%wx%h' screenshot000.png)
[ "$size" = 400x300 ] || fail "screenshot000.png is $size"
left=$(ls -A "$disk")
[ "$left" = screenshot000.png ] || fail "the disk holds more than screenshot000.png: $left"
echo "ok: with room again, F12 wrote screenshot000.png"
