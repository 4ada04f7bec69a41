#!/usr/bin/env bash
# Days of autoplay from a fresh folder against the server as `./run play` sets it up (through
# scripts/play.sh itself, on a free port, in folders of its own), one start a day with the
# server's clock and the game's moved on together, for each wallet variant; then checks that
# at least one tier was cashed out, that the wallet holds (scripts/wallet-check.py: one server
# withdrawal or e-mail request per paid flag, the balance as the variant's rule says) and that
# the autoplay never stalled. Usage: scripts/wallet-days.sh BUILD_DIR [DAYS] [FRAMES_A_DAY]
# [VARIANT...] (default 3 days of 60000 frames, every variant). KEEP=1 keeps the folders (their
# path is printed); VERBOSE=1 prints each day's autoplay summary.
set -euo pipefail
build="$1"
days="${2:-3}"
frames="${3:-60000}"
shift $(( $# < 3 ? $# : 3 ))
variants=("$@")
[ ${#variants[@]} -gt 0 ] || variants=(WalletWindowMenu WalletWindowMenu2 WalletWindow_ie)
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
resources="$scripts/../resources"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
[ -n "${KEEP:-}" ] && echo "folders: $work"
freePort() { python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])"; }

failed=0
for variant in "${variants[@]}"; do
  home="$work/$variant"
  mkdir -p "$home"
  export XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" PELLARO_WALLET_VARIANT="$variant"
  data="$XDG_DATA_HOME/pellaro"
  db="$data/server.sqlite"
  stalls=0
  # One port for the player's days: the settings play.sh writes on the first name it.
  port="$(freePort)"
  for d in $(seq 0 $((days - 1))); do
    at="$(date -d "2027-01-10 +$d day" '+%Y-%m-%d') 09:00:00"
    mkdir -p "$data"
    "$build/app/pellaro-server" admin --db "$db" clock set "$at" > /dev/null
    summary="$(PELLARO_PORT="$port" DISPLAY='' WAYLAND_DISPLAY='' "$scripts/play.sh" "$build" --autoplay \
      --host-video success --frames "$frames" --now "$at" 2> "$home/day$d.err" | tail -n 1)"
    stalls=$((stalls + $(python3 -c 'import json, sys; print(len(json.loads(sys.argv[1])["stalls"]))' "$summary")))
    echo "$variant day $((d + 1)): $summary" >> "$home/summaries"
  done
  pref() { "$build/app/pellaro" --data-dir "$data" prefs get "$1" 2>/dev/null || true; }
  openid="$(python3 -c 'import json, sys; print(json.loads(sys.argv[1] or "{}").get("myUseInfo", {}).get("openid", ""))' \
    "$(pref ktGame_VELKO_UserData)")"
  flagsKey=ktGame_VELKO_UserData_TixianDemoData
  if [ "$variant" = WalletWindow_ie ]; then
    records="$("$build/app/pellaro-server" admin --db "$db" emails)"
    flagsKey=ktGame_VELKO_UserData_IECashOut
  else
    records="$("$build/app/pellaro-server" admin --db "$db" withdrawals --openid "$openid")"
  fi
  result="$(python3 "$scripts/wallet-check.py" "$variant" "$resources/Wallet/cashOutTiers.json" "$(pref ktGame_VELKO_UserData)" \
    "$(pref ktGame_VELKO_UserData_WalletDataList)" "$(pref "$flagsKey")" "$(pref ktGame_VELKO_UserData_CashOutOrder)" \
    "$records")" || failed=$((failed + 1))
  paid="$(python3 -c 'import json, sys; print(len(json.loads(sys.argv[1])["paid"]))' "$result")"
  [ "$paid" -ge 1 ] || { echo "$variant: no tier cashed out" >&2; failed=$((failed + 1)); }
  [ "$stalls" -eq 0 ] || { echo "$variant: $stalls stall(s)" >&2; failed=$((failed + 1)); }
  echo "$variant, $days days: $result, stalls: $stalls"
  [ -n "${VERBOSE:-}" ] && cat "$home/summaries"
done
[ "$failed" -eq 0 ]
