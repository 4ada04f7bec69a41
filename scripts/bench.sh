#!/usr/bin/env bash
# Runs every benchmark binary of a release build; extra arguments go to each.
set -euo pipefail
dir="$1"; shift
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
