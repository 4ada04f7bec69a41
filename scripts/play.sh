#!/usr/bin/env bash
# Starts the game from a build folder: a settings file with fresh secrets on first use, the local
# stand-in server on loopback (when it is built), then the game in a window.
set -euo pipefail
build="$1"; shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config_home="${XDG_CONFIG_HOME:-$HOME/.config}/pellaro"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}/pellaro"
config="$config_home/config.json"
port="${PELLARO_PORT:-18620}"
mkdir -p "$config_home" "$data_home"

if [ ! -f "$config" ]; then
  umask 077
  # The signing key is 32 upper-case hex digits; the push secret 32 lower-case ones.
  key="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n' | tr 'a-f' 'A-F')"
  secret="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
  host_key="$(od -An -N32 -tx1 /dev/urandom | tr -d ' \n')"
  cat > "$config" <<JSON
{
  "net_url": "http://127.0.0.1:$port/api/game/",
  "push_url": "http://127.0.0.1:$port/server/public/push/data",
  "signing_key": "$key",
  "push_secret": "$secret",
  "host_key": "$host_key"
}
JSON
  echo "play: wrote new settings with fresh secrets to $config"
elif ! grep -q '"host_key"' "$config"; then
  # Settings from before the books: the desktop host signs its video receipts with a key of
  # their own, which the local server checks them with.
  python3 - "$config" <<'PY'
import json, os, sys
path = sys.argv[1]
settings = json.load(open(path))
settings["host_key"] = os.urandom(32).hex()
fd = os.open(path + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
with os.fdopen(fd, "w") as out:
    json.dump(settings, out, indent=2)
os.replace(path + ".tmp", path)
PY
fi

# The local server keeps the books (accounts from the login, every credit checked, cash-outs
# paid from the ledger); PELLARO_OLD_BOOKS=1 serves the game the old way, as a peer built to the
# protocol without the books expects.
books_args=(--books "$root/resources/Wallet/ledgerRules.json")
[ "${PELLARO_OLD_BOOKS:-}" = 1 ] && books_args=()

server_pid=""
if [ -x "$build/app/pellaro-server" ]; then
  # The server pays only the tiers it lists: set them from the wallet's own tier table, every
  # tier each wallet variant can ask for (by amount, and by product number).
  if ! "$build/app/pellaro-server" admin --db "$data_home/server.sqlite" tier import --wallet \
      --file "$root/resources/Wallet/cashOutTiers.json" >>"$data_home/server.log" 2>&1; then
    echo "play: the local server's cash-out tiers could not be set; see $data_home/server.log"
  fi
  # The friendship tiers of the share window are gameCash tiers too, paid from their level; the
  # server refuses one of the same amount as a wallet tier.
  if ! "$build/app/pellaro-server" admin --db "$data_home/server.sqlite" tier import --friendship \
      --file "$root/resources/Social/shareTixian.json" >>"$data_home/server.log" 2>&1; then
    echo "play: the local server's friendship tiers could not be set; see $data_home/server.log"
  fi
  # The operators' console beside it, on loopback (operators: `pellaro-server admin --db
  # "$data_home/server.sqlite" operator add --name NAME`).
  console_port="${PELLARO_CONSOLE_PORT:-$((port + 1))}"
  "$build/app/pellaro-server" --listen "127.0.0.1:$port" --console "127.0.0.1:$console_port" \
    --db "$data_home/server.sqlite" --config "$config" "${books_args[@]}" >>"$data_home/server.log" 2>&1 &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  # The game asks for its settings at start-up: give the server a moment to listen.
  for _ in $(seq 1 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    kill -0 "$server_pid" 2>/dev/null || { echo "play: the local server did not start; see $data_home/server.log"; server_pid=""; break; }
    sleep 0.1
  done
fi

display_args=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display_args=(--headless)
  case " $* " in
    *" --frames "*|*" --frames="*) ;;
    *) display_args+=(--frames 600) ;;
  esac
  echo "play: no display found; running headless (${display_args[*]} $*)"
fi
"$build/app/pellaro" --config "$config" --data-dir "$data_home" "${display_args[@]}" "$@"
