#!/usr/bin/env bash
# Kills the game (kill -9) at a random moment of an autoplay run that wins levels and cashes
# out, against the real server on loopback, RUNS times (each run a new player and account, and a
# new server database, its tiers set up as `./run play` does), and checks after the restart that
# the wallet holds (scripts/wallet-check.py): the balance agrees with the history under the
# variant's debit rule, every paid flag has one server record (a withdrawal, or an e-mail payout
# request for the e-mail variant) of its tier and one history entry of its amount, and no tier
# is paid twice. Usage: scripts/wallet-kill9.sh BUILD_DIR [RUNS] [VARIANT] (WalletWindowMenu2,
# the default; WalletWindowMenu; WalletWindow_ie).
# The game runs at the pace of the wall clock (--real-time), as a player's would, so the kill
# and the restart meet the server's answers as they would in play. The server's answers reach
# the game DELAY seconds late (default 2; scripts/slow-proxy.py; 0 for none), half of them
# held before they reach the server and half after it answered; from the kill moment, drawn
# between 2 s and KILL_MAX s (default 60), the kill waits up to AIM s (default 60) for a
# cash-out to be in flight, and then a random part of DELAY, so most kills cut one off, before
# or after the server paid it. The summary counts the kills with a cash-out in flight and the
# orders the restart settled.
set -euo pipefail
build="$1"
runs="${2:-20}"
variant="${3:-WalletWindowMenu2}"
case "$variant" in
  WalletWindowMenu | WalletWindowMenu2 | WalletWindow_ie) ;;
  *) echo "unknown wallet variant: $variant" >&2; exit 2 ;;
esac
bin="$build/app"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
resources="$scripts/../resources"
work="$(mktemp -d)"
server_pid=""
proxy_pid=""
stopServer() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [ -n "$proxy_pid" ] && kill "$proxy_pid" 2>/dev/null && wait "$proxy_pid" 2>/dev/null || true
  server_pid="" proxy_pid=""
}
cleanup() {
  stopServer
  rm -rf "$work"
}
trap cleanup EXIT

key="0F1E2D3C4B5A69788796A5B4C3D2E1F0"
echo "{\"signing_key\":\"$key\",\"push_secret\":\"00112233445566778899aabbccddeeff\"}" > "$work/server.json"
db="$work/server.sqlite"
admin() { "$bin/pellaro-server" admin --db "$db" "$@"; }

# A server of its own for each run: the e-mail payout requests name no account, and the server
# files at most a few a day from one address, so runs sharing one would refuse each other's.
startServer() {
  rm -f "$db" "$db"-wal "$db"-shm "$work/server.out" "$work/proxy.out"
  admin game add --game Pellaro > /dev/null
  # The tiers as `./run play` sets them: the wallet's table, then the friendship tiers.
  admin tier import --wallet --file "$resources/Wallet/cashOutTiers.json" > /dev/null
  admin tier import --friendship --file "$resources/Social/shareTixian.json" > /dev/null
  "$bin/pellaro-server" --listen 127.0.0.1:0 --db "$db" --config "$work/server.json" \
    > "$work/server.out" 2> "$work/server.err" &
  server_pid=$!
  for _ in $(seq 300); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
  port="$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out" | head -1)"
  [ -n "$port" ] || { echo "the server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
  if [ "${DELAY:-2}" != 0 ]; then
    python3 "$scripts/slow-proxy.py" "$port" "${DELAY:-2}" 0.5 > "$work/proxy.out" 2> "$work/proxy.err" &
    proxy_pid=$!
    for _ in $(seq 300); do [ -s "$work/proxy.out" ] && break; sleep 0.1; done
    port="$(head -1 "$work/proxy.out")"
    [ -n "$port" ] || { echo "the proxy did not start" >&2; cat "$work/proxy.err" >&2; exit 1; }
  fi
  cat > "$work/game.json" <<JSON
{"net_url": "http://127.0.0.1:$port/api/game/", "signing_key": "$key", "wallet_variant": "$variant"}
JSON
}

game() { "$bin/pellaro" --data-dir "$data" --config "$work/game.json" --host-video success "$@"; }
kept() { game prefs get ktGame_VELKO_UserData_CashOutOrder 2>/dev/null || true; }
# A new player: a data folder of its own and a verified account on the server. The first
# variant's tiers within reach of a short run are the two newcomer tiers, so its player has
# passed the newcomer missions already.
newPlayer() {
  openid="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  data="$work/data-$1"
  mkdir -p "$data"
  echo "{\"openid\":\"$openid\",\"invite_code\":\"ABCDEF\"}" > "$data/host_account.json"
  admin account set --openid "$openid" --verified 1 > /dev/null
  if [ "$variant" = WalletWindowMenu ]; then
    # A frame of the game makes the store and the user record; the record then gets the passes.
    game --headless --frames 1 > /dev/null 2>&1
    python3 - "$data/prefs.sqlite" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
row = db.execute("SELECT tval FROM prefs WHERE key = 'ktGame_VELKO_UserData'").fetchone()
user = json.loads(row[0]) if row else {}
user.update(isPassTixianMisson_1=1, isPassTixianMisson_2=1)
db.execute("INSERT OR REPLACE INTO prefs(key, kind, tval) VALUES ('ktGame_VELKO_UserData', 2, ?)", (json.dumps(user),))
db.commit()
PY
  fi
}
pref() { game prefs get "$1" 2>/dev/null || true; }

check() {
  local records flagsKey=ktGame_VELKO_UserData_TixianDemoData
  if [ "$variant" = WalletWindow_ie ]; then
    records="$(admin emails)"
    flagsKey=ktGame_VELKO_UserData_IECashOut
  else
    records="$(admin withdrawals --openid "$openid")"
  fi
  python3 "$scripts/wallet-check.py" "$variant" "$resources/Wallet/cashOutTiers.json" "$(pref ktGame_VELKO_UserData)" \
    "$(pref ktGame_VELKO_UserData_WalletDataList)" "$(pref "$flagsKey")" "$(pref ktGame_VELKO_UserData_CashOutOrder)" \
    "$records"
}

failed=0
inflight=0
settled=0
for i in $(seq "$runs"); do
  startServer
  newPlayer "$i"
  "$bin/pellaro" --data-dir "$data" --config "$work/game.json" --host-video success --headless --real-time --autoplay \
    --frames 200000 > "$work/run.out" 2> "$work/run.err" &
  pid=$!
  started="$(date +%s.%N)"
  at="$(python3 -c "import random; print(round(random.uniform(2, ${KILL_MAX:-60}), 2))")"
  sleep "$at"
  # From that moment, the first time a cash-out is in flight (its order kept), or when none
  # came within AIM seconds; then a kill with no warning, of the game's own process.
  aim_until=$(( $(date +%s) + ${AIM:-60} ))
  while [ -z "$(kept)" ] && [ "$(date +%s)" -lt "$aim_until" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  [ -n "$(kept)" ] && sleep "$(python3 -c "import random; print(round(random.uniform(0, 0.8 * ${DELAY:-2}), 2))")"
  kill -9 "$pid" 2>/dev/null || true
  killed="$(python3 -c "print($(date +%s.%N) - $started)")"
  wait "$pid" 2>/dev/null || true
  left="$(kept)"
  [ -n "$left" ] && inflight=$((inflight + 1))
  # The restart reaches the level scene, where a cash-out left waiting is sent again; a start
  # that ends before its answer came is followed by another, as a player would start the game
  # again (at most four).
  restarts=0
  while [ "$restarts" -lt 4 ]; do
    restarts=$((restarts + 1))
    game --headless --real-time --frames $(( (${DELAY:-2} + 8) * 60 )) > "$work/restart.out" 2> "$work/restart.err" || true
    [ -z "$(kept)" ] && break
  done
  [ -n "$left" ] && [ -z "$(kept)" ] && settled=$((settled + 1))
  printf 'run %2d, killed at %5.2f s%s, %d restart(s): ' "$i" "$killed" \
    "$([ -n "$left" ] && echo ' with a cash-out in flight' || true)" "$restarts"
  check || failed=$((failed + 1))
  rm -rf "$data"
  stopServer
done
echo "variant: $variant, runs: $runs, faults: $failed, kills with a cash-out in flight: $inflight, orders settled after the restart: $settled"
[ "$failed" -eq 0 ]
