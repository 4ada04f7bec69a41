#!/usr/bin/env bash
# The real window's cost under one virtual display, programs side by side in the same run:
# CPU (share of one core) and resident memory from /proc, SETTLE seconds after each start, over
# MEASURE seconds, in four phases, each with the goal beside it:
#   newcomer  a first start: the newcomer packet, whose hand and glow loop
#   quiet     a played store (STORE, or one the first pellaro plays headless): a level at rest
#   autoplay  the bot plays in the window
#   busy      bubbles flying and popping (pellaro builds that take --input get a script of shots)
# The other commands (after --) run beside the pellaros in every phase.
#
#   bench/idle_window.sh [PELLARO ...] [-- OTHER_COMMAND ...]
#   e.g. bench/idle_window.sh build/release/app/pellaro /tmp/old/pellaro -- "/usr/games/frozen-bubble --no-sound --level 1"
#
# Environment: SETTLE (default 20) and MEASURE (default 10) seconds; STORE, a prefs.sqlite each
# pellaro starts from in the quiet phase; PHASES (default "newcomer quiet autoplay busy").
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
# The resident memory's private part (heap, pixels) and the part mapped from files (libraries).
rss_split() { awk '/^Rss:/ {r = $2} /^Anonymous:/ {a = $2} END {printf "anon %.1f + files %.1f", a / 1024, (r - a) / 1024}' "/proc/$1/smaps_rollup"; }
hz="$(getconf CLK_TCK)"

# phase NAME: start every program, wait, then read them all over the same seconds.
phase() {
  local name="$1" goal="$2"; shift 2
  local started=() labels=()
  local n=0
  for bin in "${pellaros[@]}"; do
    n=$((n + 1))
    local args=(--data-dir "$work/data-$name-$n" --host-video success)
    mkdir -p "$work/data-$name-$n"
    if [ "$name" = quiet ]; then cp "$store" "$work/data-$name-$n/prefs.sqlite"; fi
    if [ "$name" = autoplay ]; then args+=(--autoplay); fi
    if [ "$name" = busy ]; then
      "$bin" --help 2>/dev/null | grep -q -- "--input" || continue
      args+=(--input "$shots")
    fi
    "$bin" "${args[@]}" >"$work/log-$name-$n" 2>&1 &
    started+=($!); labels+=("$bin"); pids+=($!)
  done
  for cmd in "${others[@]}"; do
    bash -c "exec $cmd" >"$work/log-other-$name" 2>&1 &
    started+=($!); labels+=("$cmd"); pids+=($!)
  done
  sleep "$settle"
  local before=()
  for p in "${started[@]}"; do before+=("$(ticks "$p" 2>/dev/null || echo x)"); done
  sleep "$measure"
  local i
  for i in "${!started[@]}"; do
    local p="${started[$i]}"
    if [ "${before[$i]}" = x ] || [ ! -e "/proc/$p/stat" ]; then
      printf '%-8s %-46s %s\n' "$name" "${labels[$i]}" "exited early"
      continue
    fi
    local after; after="$(ticks "$p")"
    local cpu; cpu="$(awk -v a="$after" -v b="${before[$i]}" -v hz="$hz" -v s="$measure" 'BEGIN {printf "%.1f", (a - b) * 100 / hz / s}')"
    printf '%-8s %-46s cpu %6s%% of a core (goal <= %s%%)   rss %7s MB (goal <= 50; %s)\n' "$name" "${labels[$i]}" \
      "$cpu" "$goal" "$(rss_mb "$p")" "$(rss_split "$p")"
    kill "$p" 2>/dev/null || true
  done
  wait "${started[@]}" 2>/dev/null || true
}

# A played store for the quiet phase: the bot plays the first levels headless.
store="${STORE:-}"
if [ -z "$store" ]; then
  mkdir -p "$work/played"
  SDL_VIDEODRIVER=dummy "${pellaros[0]}" --data-dir "$work/played" --host-video success --autoplay --headless \
    --frames 20000 >/dev/null 2>&1 || true
  store="$work/played/prefs.sqlite"
fi

echo "settle ${settle}s, measure ${measure}s, display :$display"
for p in ${PHASES:-newcomer quiet autoplay busy}; do
  case "$p" in
    newcomer) phase newcomer 5 ;;
    quiet) phase quiet 2 ;;
    autoplay) phase autoplay 20 ;;
    busy) phase busy - ;;
    *) echo "unknown phase $p" >&2; exit 2 ;;
  esac
done
