#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each (as many at once as there are cores, or
# FUZZ_JOBS), from its seed corpus in fuzz/corpus/<target>/ and what earlier runs found (kept in
# the build folder), then prints one line a target: executions, coverage (libFuzzer's cov and ft
# at the end) and crashes. Extra arguments go to every target (e.g. -seed=1). Exit status 1 when a
# target crashed; its input is kept beside its log, to become a test fixture.
set -euo pipefail
dir="$1"; seconds="${2:-60}"
shift 2 || shift $#
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="$dir/runs"

one() {  # one target: binary, seconds, extra arguments
  local bin="$1" seconds="$2"; shift 2
  local name="${bin##*/fuzz_}" out="$runs/${bin##*/fuzz_}"
  mkdir -p "$out/corpus"
  rm -f "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*
  "$bin" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/" "$@" \
    "$out/corpus" "$root/fuzz/corpus/$name" > "$out/log" 2>&1 || true
}
export -f one
export runs root

targets=("$dir"/fuzz/fuzz_*)
[ -x "${targets[0]}" ] || { echo "fuzz: no targets in $dir/fuzz" >&2; exit 2; }
mkdir -p "$runs"
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}" -I{} bash -c 'one "$@"' _ {} "$seconds" "$@"

status=0
printf '%-16s %8s %12s %8s %8s %8s\n' target seconds executions cov ft crashes
for bin in "${targets[@]}"; do
  name="${bin##*/fuzz_}"; out="$runs/$name"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -1)"
  last="$(grep -E '^#[0-9]+' "$out/log" | tail -1 || true)"
  cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
  ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
  crashes=$(find "$out" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-16s %8s %12s %8s %8s %8s\n' "$name" "$seconds" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$crashes"
  if [ "$crashes" -gt 0 ] || [ -z "$execs" ]; then
    status=1
    echo "  $out/log:" >&2
    grep -E 'ERROR|SUMMARY|fuzz check failed|Test unit written' "$out/log" | head -5 | sed 's/^/    /' >&2
  fi
done
exit $status
