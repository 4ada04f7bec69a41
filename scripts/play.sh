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
  cat > "$config" <<JSON
{
  "net_url": "http://127.0.0.1:$port/api/game/",
  "push_url": "http://127.0.0.1:$port/server/public/push/data",
  "signing_key": "$key",
  "push_secret": "$secret"
}
JSON
  echo "play: wrote new settings with fresh secrets to $config"
fi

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
    --db "$data_home/server.sqlite" --config "$config" >>"$data_home/server.log" 2>&1 &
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
