#!/usr/bin/env bash
# The real window's cost under one virtual display, programs side by side in the same run:
# CPU (share of one core) and resident memory from /proc, first with no input (SETTLE seconds
# after start, the level is shown within the first seconds), then with bubbles flying and
# popping (pellaro builds that take --input get a script of shots).
#
#   bench/idle_window.sh [PELLARO ...] [-- OTHER_COMMAND ...]
#   e.g. bench/idle_window.sh build/release/app/pellaro /tmp/old/pellaro -- frozen-bubble
#
# Environment: SETTLE (default 20) and MEASURE (default 10) seconds; STORE, a prefs.sqlite each
# pellaro starts from (a player's store: lives below the cap show the lives countdown).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
settle="${SETTLE:-20}"
measure="${MEASURE:-10}"

pellaros=()
others=()
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then shift; others=("$@"); break; fi
  pellaros+=("$1"); shift
done
[ ${#pellaros[@]} -gt 0 ] || pellaros=("$root/build/release/app/pellaro")

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy

# Shots across the field, one every 40 frames for a minute, so bubbles keep flying and popping.
shots="$work/shots.txt"
for i in $(seq 0 90); do
  x=$(( 120 + (i * 97) % 480 ))
  echo "$(( 60 + i * 40 )) tap $x 300"
done > "$shots"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
hz="$(getconf CLK_TCK)"

# phase NAME: start every program, wait, then read them all over the same seconds.
phase() {
  local name="$1"; shift
  local started=() labels=()
  local n=0
  for bin in "${pellaros[@]}"; do
    n=$((n + 1))
    local args=(--data-dir "$work/data-$name-$n" --host-video success)
    if [ -n "${STORE:-}" ]; then mkdir -p "$work/data-$name-$n" && cp "$STORE" "$work/data-$name-$n/prefs.sqlite"; fi
    if [ "$name" = busy ]; then
      "$bin" --help 2>/dev/null | grep -q -- "--input" || continue
      args+=(--input "$shots")
    fi
    "$bin" "${args[@]}" >"$work/log-$name-$n" 2>&1 &
    started+=($!); labels+=("$bin"); pids+=($!)
  done
  if [ "$name" = idle ]; then
    for cmd in "${others[@]}"; do
      bash -c "exec $cmd" >"$work/log-other" 2>&1 &
      started+=($!); labels+=("$cmd"); pids+=($!)
    done
  fi
  sleep "$settle"
  local before=()
  for p in "${started[@]}"; do before+=("$(ticks "$p" 2>/dev/null || echo x)"); done
  sleep "$measure"
  local i
  for i in "${!started[@]}"; do
    local p="${started[$i]}"
    if [ "${before[$i]}" = x ] || [ ! -e "/proc/$p/stat" ]; then
      printf '%-6s %-50s %s\n' "$name" "${labels[$i]}" "exited early"
      continue
    fi
    local after; after="$(ticks "$p")"
    local cpu; cpu="$(awk -v a="$after" -v b="${before[$i]}" -v hz="$hz" -v s="$measure" 'BEGIN {printf "%.1f", (a - b) * 100 / hz / s}')"
    printf '%-6s %-50s cpu %6s%% of a core   rss %7s MB\n' "$name" "${labels[$i]}" "$cpu" "$(rss_mb "$p")"
    kill "$p" 2>/dev/null || true
  done
  wait "${started[@]}" 2>/dev/null || true
}

echo "settle ${settle}s, measure ${measure}s, display :$display"
phase idle
phase busy
