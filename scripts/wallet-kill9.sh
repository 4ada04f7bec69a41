#!/usr/bin/env bash
# Kills the game (kill -9) at a random moment of an autoplay run that wins levels and cashes
# out, against the real server on loopback, RUNS times (each run a new player and account, and a
# new server database), and checks after the restart that the wallet holds: the balance agrees
# with the history under the variant's debit rule, every paid flag has one server record (a
# withdrawal, or an e-mail payout request for the e-mail variant) of its tier and one history
# entry of its amount, and no tier is paid twice. Usage: scripts/wallet-kill9.sh BUILD_DIR [RUNS]
# [VARIANT] (WalletWindowMenu2, the default; WalletWindowMenu; WalletWindow_ie).
# With DELAY=SECONDS the server's answers reach the game that much later (scripts/slow-proxy.py),
# so more kills land while a cash-out is in flight; KILL_MAX=SECONDS (default 16) is the latest
# moment of a kill.
set -euo pipefail
build="$1"
runs="${2:-20}"
variant="${3:-WalletWindowMenu2}"
case "$variant" in
  WalletWindowMenu | WalletWindowMenu2 | WalletWindow_ie) ;;
  *) echo "unknown wallet variant: $variant" >&2; exit 2 ;;
esac
bin="$build/app"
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
  # The tiers of each variant's layout (scenes/wallet/): the English wallet's wallet-level tiers
  # by product number; the first variant's, told by amount.
  admin tier set --op userCash --goods-id 53001 --amount 53 > /dev/null
  admin tier set --op userCash --goods-id 83009 --amount 100 > /dev/null
  admin tier set --op userCash --goods-id 83010 --amount 200 > /dev/null
  for cents in 30 50 100 300 1000 2000 5000 10000; do admin tier set --op gameCash --amount "$cents" > /dev/null; done
  "$bin/pellaro-server" --listen 127.0.0.1:0 --db "$db" --config "$work/server.json" \
    > "$work/server.out" 2> "$work/server.err" &
  server_pid=$!
  for _ in $(seq 300); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.1; done
  port="$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out" | head -1)"
  [ -n "$port" ] || { echo "the server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
  if [ -n "${DELAY:-}" ]; then
    python3 "$(dirname "$0")/slow-proxy.py" "$port" "$DELAY" > "$work/proxy.out" 2> "$work/proxy.err" &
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
  python3 - "$(pref ktGame_VELKO_UserData)" "$(pref ktGame_VELKO_UserData_WalletDataList)" \
    "$(pref "$flagsKey")" "$(pref ktGame_VELKO_UserData_CashOutOrder)" "$records" "$variant" <<'PY'
import json, sys
user, history, flags, pending, records, variant = sys.argv[1:7]
# Per variant: the tier amounts of its layout, the tiers whose cash-out leaves the balance
# (the first variant: its daily, newcomer and last tiers, the work system being on; the English
# one: none; the e-mail one: all), and the key the server files a tier's record under.
amounts = {
    "WalletWindowMenu": [0.3, 0.5, 1, 3, 10, 20, 50, 100],
    "WalletWindowMenu2": [0.3, 0.5, 15, 20, 50, 100, 0.53, 1, 2],
    "WalletWindow_ie": [0.53, 10, 20],
}[variant]
debits = {
    "WalletWindowMenu": lambda tier: tier < 3 or tier >= len(amounts) - 2,
    "WalletWindowMenu2": lambda tier: False,
    "WalletWindow_ie": lambda tier: True,
}[variant]
cents = lambda tier: round(amounts[tier] * 100)
serverKey = {
    "WalletWindowMenu": lambda tier: str(cents(tier)),
    "WalletWindowMenu2": lambda tier: "53001" if tier == 6 else str(83002 + tier),
    "WalletWindow_ie": cents,
}[variant]
recordKey = (lambda r: r["amount"]) if variant == "WalletWindow_ie" else (lambda r: r["tier"])

history = json.loads(history or "[]")
flags = [f["ID"] for f in json.loads(flags or "[]")]
records = [recordKey(r) for r in json.loads(records)]
cash = json.loads(user)["cash"] if user else 0.0
credits = sum(e["cashNum"] for e in history if e["cashNum"] > 0)
cashouts = sorted(round(-e["cashNum"] * 100) for e in history if e["cashNum"] < 0)
paid = [i for i, f in enumerate(flags) if f == 1]
debited = sum(amounts[t] for t in paid if debits(t))
faults = []
if abs(cash - (credits - debited)) > 0.002 * max(1, len(history)):
    faults.append(f"balance {cash} but history and paid tiers say {credits - debited}")
if len(records) != len(set(records)):
    faults.append(f"a tier paid twice: {records}")
# An order still kept may or may not have reached the server; the game has not counted it.
kept = [serverKey(json.loads(pending)["tier"])] if pending else []
if not (set(serverKey(t) for t in paid) <= set(records) <= set(serverKey(t) for t in paid) | set(kept)):
    faults.append(f"server records {records} but paid flags {paid} and kept {kept}")
if cashouts != sorted(cents(t) for t in paid):
    faults.append(f"cash-out entries of {cashouts} cents but paid flags {paid}")
print(json.dumps({"cash": round(cash, 3), "entries": len(history), "paid": paid, "records": records,
                  "pending": bool(pending), "faults": faults}))
sys.exit(1 if faults else 0)
PY
}

failed=0
inflight=0
for i in $(seq "$runs"); do
  startServer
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
  [ -n "$left" ] && inflight=$((inflight + 1))
  # The restart reaches the level scene, where a cash-out left waiting is sent again. Headless
  # frames outrun the clock, so a restart runs many (a few seconds), and one that still ends
  # before the answer (the slowed settings answer comes first) is followed by a longer one, as
  # a player would start the game again (at most four).
  restarts=0
  frames=30000
  while [ "$restarts" -lt 4 ]; do
    restarts=$((restarts + 1))
    game --headless --frames "$frames" > "$work/restart.out" 2> "$work/restart.err" || true
    [ -z "$(pref ktGame_VELKO_UserData_CashOutOrder)" ] && break
    frames=$((frames * 2))
  done
  printf 'run %2d, killed at %5.2f s%s, %d restart(s): ' "$i" "$at" \
    "$([ -n "$left" ] && echo ' with a cash-out in flight' || true)" "$restarts"
  check || failed=$((failed + 1))
  rm -rf "$data"
  stopServer
done
echo "variant: $variant, runs: $runs, faults: $failed, kills with a cash-out in flight: $inflight"
[ "$failed" -eq 0 ]
