#!/usr/bin/env bash
# Kills the game (kill -9) at random moments of autoplay runs that win levels and cash out,
# against the real server on loopback, and checks after every restart that the wallet holds:
# the balance agrees with the history (this variant leaves the balance as it is after a
# cash-out), every paid flag has one server withdrawal and one history entry, and no tier is
# paid twice. Usage: scripts/wallet-kill9.sh BUILD_DIR [RUNS] [VARIANT]
set -euo pipefail
build="$1"
runs="${2:-20}"
variant="${3:-WalletWindowMenu2}"
bin="$build/app"
work="$(mktemp -d)"
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

key="0F1E2D3C4B5A69788796A5B4C3D2E1F0"
openid="0123456789abcdef0123456789abcdef"
echo "{\"signing_key\":\"$key\",\"push_secret\":\"00112233445566778899aabbccddeeff\"}" > "$work/server.json"
admin() { "$bin/pellaro-server" admin --db "$work/server.sqlite" "$@" > /dev/null; }
admin game add --game Pellaro
admin account set --openid "$openid" --verified 1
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

data="$work/data"
mkdir -p "$data"
echo "{\"openid\":\"$openid\",\"invite_code\":\"ABCDEF\"}" > "$data/host_account.json"
cat > "$work/game.json" <<JSON
{"net_url": "http://127.0.0.1:$port/api/game/", "signing_key": "$key", "wallet_variant": "$variant"}
JSON
game() { "$bin/pellaro" --data-dir "$data" --config "$work/game.json" --host-video success "$@"; }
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
  # Up to 12 s of an autoplay run, then a kill with no warning.
  game --headless --autoplay --frames 200000 > "$work/run.out" 2> "$work/run.err" &
  pid=$!
  sleep "$(python3 -c "import random; print(round(random.uniform(1.5, 12), 2))")"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The restart reaches the level scene, where a cash-out left waiting is settled.
  game --headless --frames 900 > "$work/restart.out" 2> "$work/restart.err" || true
  printf 'run %2d: ' "$i"
  check || failed=$((failed + 1))
done
echo "runs: $runs, faults: $failed"
[ "$failed" -eq 0 ]
