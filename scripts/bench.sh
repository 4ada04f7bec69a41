#!/usr/bin/env bash
# Runs every benchmark binary of a release build to its end (extra arguments go to each), then
# prints one table: each figure today beside its goal (bench/goals.txt).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
failed=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  name="$(basename "$b")"
  echo "== $name"
  if ! "$b" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@"; then
    echo "$name did not run to its end" >&2
    failed=1
  fi
done
echo
python3 "$root/bench/table.py" "$root/bench/goals.txt" "$out"/*.json
exit "$failed"
