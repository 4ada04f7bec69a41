#!/usr/bin/env bash
# Kills the game (kill -9) at a random moment of an autoplay run that wins levels and cashes
# out, against the real server on loopback, RUNS times (each run a new player and account),
# and checks after the restart that the wallet holds: the balance agrees with the history
# under the variant's debit rule, every paid flag has one server withdrawal and one history
# entry, and no tier is paid twice. Usage: scripts/wallet-kill9.sh BUILD_DIR [RUNS] [VARIANT]
# With DELAY=SECONDS the server's answers reach the game that much later (scripts/slow-proxy.py),
# so more kills land while a cash-out is in flight; KILL_MAX=SECONDS (default 16) is the latest
# moment of a kill.
set -euo pipefail
build="$1"
runs="${2:-20}"
variant="${3:-WalletWindowMenu2}"
bin="$build/app"
work="$(mktemp -d)"
server_pid=""
proxy_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "$proxy_pid" ] && kill "$proxy_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

key="0F1E2D3C4B5A69788796A5B4C3D2E1F0"
echo "{\"signing_key\":\"$key\",\"push_secret\":\"00112233445566778899aabbccddeeff\"}" > "$work/server.json"
admin() { "$bin/pellaro-server" admin --db "$work/server.sqlite" "$@" > /dev/null; }
admin game add --game Pellaro
# The English wallet's wallet-level tiers: $0.53, $1 and $2.
admin tier set --op userCash --goods-id 53001 --amount 53
admin tier set --op userCash --goods-id 83009 --amount 100
admin tier set --op userCash --goods-id 83010 --amount 200
admin tier set --op gameCash --amount 5000

"$bin/pellaro-server" --listen 127.0.0.1:0 --db "$work/server.sqlite" --config "$work/server.json" \
  > "$work/server.out" 2> "$work/server.err" &
server_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port="$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out" | head -1)"
[ -n "$port" ] || { echo "the server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
if [ -n "${DELAY:-}" ]; then
  python3 "$(dirname "$0")/slow-proxy.py" "$port" "$DELAY" > "$work/proxy.out" 2> /dev/null &
  proxy_pid=$!
  for _ in $(seq 100); do [ -s "$work/proxy.out" ] && break; sleep 0.1; done
  port="$(head -1 "$work/proxy.out")"
fi

cat > "$work/game.json" <<JSON
{"net_url": "http://127.0.0.1:$port/api/game/", "signing_key": "$key", "wallet_variant": "$variant"}
JSON
game() { "$bin/pellaro" --data-dir "$data" --config "$work/game.json" --host-video success "$@"; }
# A new player: a data folder of its own and a verified account on the server.
newPlayer() {
  openid="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  data="$work/data-$1"
  mkdir -p "$data"
  echo "{\"openid\":\"$openid\",\"invite_code\":\"ABCDEF\"}" > "$data/host_account.json"
  admin account set --openid "$openid" --verified 1
}
pref() { game prefs get "$1" 2>/dev/null || true; }

check() {
  local withdrawals
  withdrawals="$("$bin/pellaro-server" admin --db "$work/server.sqlite" withdrawals --openid "$openid")"
  python3 - "$(pref ktGame_VELKO_UserData)" "$(pref ktGame_VELKO_UserData_WalletDataList)" \
    "$(pref ktGame_VELKO_UserData_TixianDemoData)" "$(pref ktGame_VELKO_UserData_CashOutOrder)" "$withdrawals" "$variant" <<'PY'
import json, sys
user, history, flags, pending, withdrawals, variant = sys.argv[1:7]
history = json.loads(history or "[]")
flags = [f["ID"] for f in json.loads(flags or "[]")]
withdrawals = json.loads(withdrawals)
cash = json.loads(user)["cash"] if user else 0.0
credits = sum(e["cashNum"] for e in history if e["cashNum"] > 0)
cashouts = [e for e in history if e["cashNum"] < 0]
debited = sum(e["cashNum"] for e in cashouts) if variant != "WalletWindowMenu2" else 0.0
faults = []
if abs(cash - (credits + debited)) > 0.002 * max(1, len(history)):
    faults.append(f"balance {cash} but history says {credits + debited}")
paid = [i for i, f in enumerate(flags) if f == 1]
tiers = [w["tier"] for w in withdrawals]
if len(tiers) != len(set(tiers)):
    faults.append(f"a tier paid twice: {tiers}")
if len(withdrawals) != len(paid):
    faults.append(f"{len(withdrawals)} withdrawals but paid flags {paid}")
if len(cashouts) != len(paid):
    faults.append(f"{len(cashouts)} cash-out entries but paid flags {paid}")
print(json.dumps({"cash": round(cash, 3), "entries": len(history), "paid": paid, "withdrawals": tiers,
                  "pending": bool(pending), "faults": faults}))
sys.exit(1 if faults else 0)
PY
}

failed=0
for i in $(seq "$runs"); do
  newPlayer "$i"
  # A random moment of an autoplay run (its cash-outs come within its first 15 s or so), then
  # a kill with no warning, of the game's own process.
  "$bin/pellaro" --data-dir "$data" --config "$work/game.json" --host-video success --headless --autoplay \
    --frames 200000 > "$work/run.out" 2> "$work/run.err" &
  pid=$!
  at="$(python3 -c "import random; print(round(random.uniform(2, ${KILL_MAX:-16}), 2))")"
  sleep "$at"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  left="$(pref ktGame_VELKO_UserData_CashOutOrder)"
  # The restart reaches the level scene, where a cash-out left waiting is sent again. Headless
  # frames outrun the clock, so a restart runs many (a few seconds), and one that still ends
  # before the answer is followed by another, as a player would start the game again (at most
  # three).
  restarts=0
  while [ "$restarts" -lt 3 ]; do
    restarts=$((restarts + 1))
    game --headless --frames 30000 > "$work/restart.out" 2> "$work/restart.err" || true
    [ -z "$(pref ktGame_VELKO_UserData_CashOutOrder)" ] && break
  done
  printf 'run %2d, killed at %5.2f s%s, %d restart(s): ' "$i" "$at" \
    "$([ -n "$left" ] && echo ' with a cash-out in flight' || true)" "$restarts"
  check || failed=$((failed + 1))
  rm -rf "$data"
done
echo "runs: $runs, faults: $failed"
[ "$failed" -eq 0 ]
