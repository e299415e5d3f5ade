#!/usr/bin/env bash
# Runs a command under an X server of its own whose screen has the given size,
# so that what the command sees of the monitor does not depend on the display
# the tests were started under, and parallel tests never share a pointer.
# Usage: own_screen.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -euo pipefail
screen=$1
shift
# Starting the search for a free display number at a number of our own keeps
# servers started at the same moment from picking the same one.
exec xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 $screen" "$@"
