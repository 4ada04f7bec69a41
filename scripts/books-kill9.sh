#!/usr/bin/env bash
# The server's books under kill -9: an autoplay player against the real server keeping the
# books (--books) on loopback, the game and the server each killed with no warning at random
# moments, KILLS times a run (the game while credits wait in its queue, the server while the
# game reports them), each restarted as a player and an operator would. Then the game runs
# until its queue is empty, and the check: every credit the game made (the ids it gave, 1 to
# its last) is in the account's ledger once, no other credit is, and the ledger's credits add
# up to the history's. Usage: scripts/books-kill9.sh BUILD_DIR [RUNS] [KILLS] (default 3, 8).
set -euo pipefail
build="$1"
runs="${2:-3}"
kills="${3:-8}"
bin="$build/app"
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
resources="$scripts/../resources"
work="$(mktemp -d)"
server_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
port="$(python3 -c "import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])")"
key="0F1E2D3C4B5A69788796A5B4C3D2E1F0"
host_key="$(od -An -N32 -tx1 /dev/urandom | tr -d ' \n')"
cat > "$work/config.json" <<JSON
{"net_url": "http://127.0.0.1:$port/api/game/", "signing_key": "$key", "host_key": "$host_key",
 "wallet_variant": "WalletWindowMenu2"}
JSON
db="$work/server.sqlite"
admin() { "$bin/pellaro-server" admin --db "$db" "$@"; }
startServer() {
  "$bin/pellaro-server" --listen "127.0.0.1:$port" --db "$db" --config "$work/config.json" \
    --books "$resources/Wallet/ledgerRules.json" >> "$work/server.out" 2>> "$work/server.err" &
  server_pid=$!
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return; sleep 0.05; done
  echo "the server did not start" >&2; cat "$work/server.err" >&2; exit 1
}
startGame() {
  "$bin/pellaro" --data-dir "$data" --config "$work/config.json" --host-video success --headless \
    --autoplay --frames 2000000 >> "$work/game.out" 2>> "$work/game.err" &
  game_pid=$!
}
queued() {
  "$bin/pellaro" --data-dir "$data" prefs get ktGame_VELKO_CreditQueue 2>/dev/null |
    python3 -c 'import json, sys; t = sys.stdin.read(); print(len(json.loads(t)["queue"]) if t.strip() else 0)'
}

failed=0
for run in $(seq "$runs"); do
  rm -f "$db" "$db"-wal "$db"-shm
  data="$work/data-$run"
  mkdir -p "$data"
  admin game add --game Pellaro > /dev/null
  admin tier import --wallet --file "$resources/Wallet/cashOutTiers.json" > /dev/null
  startServer
  startGame
  game_kills=0 server_kills=0 queued_at_kill=0
  for k in $(seq "$kills"); do
    # The game reports its credits meanwhile; then the server goes, mid-load.
    sleep "$(python3 -c 'import random; print(round(random.uniform(1, 5), 2))')"
    kill -9 "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_kills=$((server_kills + 1))
    # Down for a moment: the game's credits wait in its queue, and every other time the game
    # goes too, with them queued.
    sleep "$(python3 -c 'import random; print(round(random.uniform(1, 3), 2))')"
    if [ $((k % 2)) = 1 ]; then
      q="$(queued)"
      kill -9 "$game_pid" 2>/dev/null || true
      wait "$game_pid" 2>/dev/null || true
      game_kills=$((game_kills + 1)); queued_at_kill=$((queued_at_kill + q))
    fi
    startServer
    [ $((k % 2)) = 1 ] && startGame
  done
  kill -9 "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  # The player comes back until the queue is empty (each start sends what waits).
  for _ in $(seq 10); do
    [ "$(queued)" = 0 ] && break
    "$bin/pellaro" --data-dir "$data" --config "$work/config.json" --headless --real-time --frames 300 \
      >> "$work/game.out" 2>> "$work/game.err" || true
  done
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
  result="$(python3 "$scripts/books-check.py" "$db" "$("$bin/pellaro" --data-dir "$data" prefs get ktGame_VELKO_CreditQueue)" \
    "$("$bin/pellaro" --data-dir "$data" prefs get ktGame_VELKO_ServerSession)" \
    "$("$bin/pellaro" --data-dir "$data" prefs get ktGame_VELKO_UserData_WalletDataList)")" || failed=$((failed + 1))
  echo "run $run: game killed $game_kills times ($queued_at_kill credits queued at the kills), server $server_kills times: $result"
done
[ "$failed" -eq 0 ]
