#!/usr/bin/env bash
# A player who goes offline for a day: day 1 of autoplay against the server as `./run play`
# sets it up (scripts/play.sh, the books on), day 2 with no server (the credits wait in the
# game's queue), day 3 online again; then the checks that the queued credits were sent once
# when the server answered (scripts/books-check.py). Usage: scripts/books-offline.sh BUILD_DIR
# [FRAMES_A_DAY] (default 30000).
set -euo pipefail
build="$1"
frames="${2:-30000}"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" PELLARO_WALLET_VARIANT=WalletWindowMenu2
data="$XDG_DATA_HOME/pellaro"
db="$data/server.sqlite"
port="$(python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")"
pref() { "$build/app/pellaro" --data-dir "$data" prefs get "$1" 2>/dev/null || true; }
queued() { python3 -c 'import json, sys; t = sys.argv[1]; print(len(json.loads(t)["queue"]) if t.strip() else 0)' "$(pref ktGame_VELKO_CreditQueue)"; }
day() { echo "2027-01-1$1 09:00:00"; }

mkdir -p "$data"
"$build/app/pellaro-server" admin --db "$db" clock set "$(day 0)" > /dev/null
PELLARO_PORT="$port" DISPLAY='' WAYLAND_DISPLAY='' "$scripts/play.sh" "$build" --autoplay --host-video success \
  --frames "$frames" --now "$(day 0)" > /dev/null 2> "$work/day1.err"
echo "day 1 online: $(queued) credit(s) queued at the end"
# Offline: the game alone, its server address answering nothing.
"$build/app/pellaro" --config "$XDG_CONFIG_HOME/pellaro/config.json" --data-dir "$data" --headless --autoplay \
  --host-video success --frames "$frames" --now "$(day 1)" > /dev/null 2> "$work/day2.err"
offline="$(queued)"
echo "day 2 offline: $offline credit(s) queued at the end"
"$build/app/pellaro-server" admin --db "$db" clock set "$(day 2)" > /dev/null
PELLARO_PORT="$port" DISPLAY='' WAYLAND_DISPLAY='' "$scripts/play.sh" "$build" --autoplay --host-video success \
  --frames "$frames" --now "$(day 2)" > /dev/null 2> "$work/day3.err"
echo "day 3 online: $(queued) credit(s) queued at the end"
python3 "$scripts/books-check.py" "$db" "$(pref ktGame_VELKO_CreditQueue)" "$(pref ktGame_VELKO_ServerSession)" \
  "$(pref ktGame_VELKO_UserData_WalletDataList)"
[ "$offline" -gt 0 ] || { echo "the offline day queued nothing" >&2; exit 1; }
