#!/usr/bin/env bash
# The soak: the bot plays the real game under the AddressSanitizer build for FRAMES frames, with
# the host answering every video at random (watched or not, drawn from the seed) and the local
# server running as `./run play` starts it. Prints the resident memory at the marked frames, the
# bot's summary, and any sanitizer report; exit status 1 on a report, a stall or a failed run.
#
#   bench/soak.sh [BUILD] [FRAMES] [SEED]     (default build/asan 200000 1)
#   MARKS="10000 100000 200000"               frames at which resident memory is read
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/asan}"
frames="${2:-200000}"
seed="${3:-1}"
marks="${MARKS:-10000 100000 200000}"
[ -x "$build/app/pellaro" ] && [ -x "$build/app/pellaro-server" ] || { echo "soak: no pellaro and pellaro-server in $build/app" >&2; exit 2; }

work="$(mktemp -d)"
play_pid=""
cleanup() {
  [ -n "$play_pid" ] && kill "$play_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free loopback port for the server.
port=""
for _ in $(seq 1 50); do
  p=$((20000 + RANDOM % 20000))
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then port=$p; break; fi
done
[ -n "$port" ] || { echo "soak: no free port" >&2; exit 2; }

# A scene dump after each marked frame tells when that frame has run.
script="$work/marks.txt"
for m in $marks; do
  [ "$m" -le "$frames" ] && echo "$((m - 1)) dump $work/mark-$m.json" >> "$script"
done

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$(date +%s)
env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" PELLARO_PORT="$port" \
  "$root/scripts/play.sh" "$build" --autoplay --host-video random --seed "$seed" --frames "$frames" --input "$script" \
  > "$work/out" 2> "$work/err" &
play_pid=$!

game_pid=""
printf '%8s %10s %8s\n' frame rss_kib seconds
for m in $marks; do
  [ "$m" -le "$frames" ] || continue
  while [ ! -f "$work/mark-$m.json" ] && kill -0 "$play_pid" 2>/dev/null; do
    [ -n "$game_pid" ] || game_pid="$(pgrep -P "$play_pid" -x pellaro || true)"
    sleep 0.2
  done
  [ -f "$work/mark-$m.json" ] || break
  rss="$( [ -n "$game_pid" ] && sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$game_pid/status" 2>/dev/null || true)"
  printf '%8s %10s %8s\n' "$m" "${rss:-?}" "$(( $(date +%s) - start ))"
done
status=0
wait "$play_pid" || status=$?
play_pid=""

echo "exit status: $status"
grep -E '^\{' "$work/out" | tail -1 || true
if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err"; then
  echo "soak: sanitizer report:" >&2
  grep -E -A20 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/err" | head -60 >&2
  status=1
fi
summary="$(grep -E '^\{' "$work/out" | tail -1 || true)"
if [ -z "$summary" ] || ! grep -q '"stalls":\[\]' <<<"$summary"; then
  echo "soak: no summary, or the bot stalled" >&2
  status=1
fi
[ "$status" -eq 0 ] || { tail -20 "$work/err" >&2; exit 1; }
