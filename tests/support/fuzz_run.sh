#!/usr/bin/env bash
# One fuzz test, run by fresh_folder_run.sh in a folder of its own: WRITER
# writes the seed corpus into seeds/, then the fuzzer runs from it, adding what
# it finds to found/. Crashing inputs go to CRASHES, a folder that outlives the
# run (libFuzzer names each after its content, so runs never overwrite another's
# finding). The fuzz target's own temporary files stay in this folder too.
# Usage: fuzz_run.sh WRITER CRASHES FUZZER [FUZZER OPTIONS...]
set -euo pipefail
writer=$1 crashes=$2
shift 2
mkdir -p seeds found "$crashes"
"$writer" seeds
if [ -z "$(ls -A seeds)" ]; then
  echo "$writer wrote no seed corpus" >&2
  exit 1
fi
TMPDIR=$PWD exec "$@" -artifact_prefix="$crashes/" found seeds
