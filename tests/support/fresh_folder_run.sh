#!/usr/bin/env bash
# Runs a program in a fresh working folder of its own, made with mktemp -d under
# $TMPDIR (or /tmp) for this run alone and removed afterwards, so that two runs
# of the same build never meet. Each --copy puts a file or folder into it first.
# The program's exit status is the script's.
# Usage: fresh_folder_run.sh [--copy SOURCE NAME]... PROGRAM [ARGS...]
# (PROGRAM runs inside the folder: give its full path, or a name on PATH.)
set -euo pipefail
folder=$(mktemp -d "${TMPDIR:-/tmp}/quorlen-run-XXXXXX")
# A test may take its own permissions away from what it made.
trap 'chmod -R u+rwx "$folder" 2>/dev/null || true; rm -rf "$folder"' EXIT
while [ "${1:-}" = --copy ]; do
  mkdir -p "$(dirname "$folder/$3")"
  cp -R "$2" "$folder/$3"
  shift 3
done
cd "$folder"
status=0
"$@" || status=$?
exit "$status"
