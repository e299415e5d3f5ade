#!/bin/sh
# Runs a program and passes when it exits with the given status and its output
# holds every given text.
# Usage: expect_output.sh PROGRAM STATUS TEXT...
program=$1 status=$2
shift 2
output=$("$program" 2>&1)
actual=$?
echo "$output"
[ "$actual" -eq "$status" ] || { echo "exit status $actual, expected $status"; exit 1; }
for text in "$@"; do
  printf '%s\n' "$output" | grep -qF -- "$text" || { echo "missing from the output: $text"; exit 1; }
done
