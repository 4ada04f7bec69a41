#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and benchmarks: its own folder, a free loopback port,
# no Unix socket, durable commits (fsync and synchronous_commit on). Local connections are
# trusted: the cluster is reachable only from this machine and lives only as long as its user.
#
#   pg-cluster.sh start        creates and starts one; prints "dir=DIR" and "url=postgresql://..."
#   pg-cluster.sh stop DIR     stops it at once and removes DIR
#   pg-cluster.sh crash DIR    stops it the way a crash would (no checkpoint), then starts it again
#   pg-cluster.sh check DIR [DATABASE]   checks the tables and indexes of a database (pg_amcheck)
#
# Exit code 3: PostgreSQL's server programs are not installed (apt-get install postgresql).
# Run as root, the cluster runs as the user "nobody", since PostgreSQL refuses to run as root.
set -euo pipefail

die() { echo "pg-cluster: $*" >&2; exit 1; }

bindir() {
  local d
  if [ -n "${PG_BINDIR:-}" ] && [ -x "$PG_BINDIR/initdb" ]; then echo "$PG_BINDIR"; return; fi
  if command -v pg_config >/dev/null 2>&1; then
    d="$(pg_config --bindir 2>/dev/null || true)"
    if [ -n "$d" ] && [ -x "$d/initdb" ]; then echo "$d"; return; fi
  fi
  # Debian keeps the server programs out of PATH, one folder per major version.
  for d in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r) /usr/local/pgsql/bin; do
    if [ -x "$d/initdb" ]; then echo "$d"; return; fi
  done
  if command -v initdb >/dev/null 2>&1; then dirname "$(command -v initdb)"; return; fi
  return 1
}

owner=""
[ "$(id -u)" -eq 0 ] && owner=nobody
as_owner() {
  if [ -n "$owner" ]; then runuser -u "$owner" -- "$@"; else "$@"; fi
}

# Refuses to touch a folder this script did not make.
ours() {
  [ -n "${1:-}" ] && [ -f "$1/port" ] && [ -f "$1/data/PG_VERSION" ] || die "$1 is not a cluster made by pg-cluster.sh"
}

start_server() {  # DIR PORT
  as_owner "$bin/pg_ctl" -D "$1/data" -l "$1/server.log" -w -t 60 -o "-p $2" start >/dev/null 2>&1
}

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

bin="$(bindir)" || { echo "pg-cluster: PostgreSQL's server programs (initdb, pg_ctl) are not installed" >&2; exit 3; }

case "${1:-}" in
  start)
    base="${TMPDIR:-/tmp}"
    [ -n "$owner" ] && base=/tmp  # a folder the cluster's user can reach
    dir="$(mktemp -d "$base/pellaro-pg.XXXXXX")"
    [ -n "$owner" ] && chown "$owner" "$dir"
    chmod 700 "$dir"
    if ! as_owner "$bin/initdb" -D "$dir/data" -U pellaro -A trust -E UTF8 --locale=C --no-sync --no-instructions \
        >"$dir/initdb.log" 2>&1; then
      cat "$dir/initdb.log" >&2
      rm -rf "$dir"
      die "initdb failed"
    fi
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 300
fsync = on
synchronous_commit = on
recovery_init_sync_method = syncfs
CONF
    started=""
    for _ in $(seq 1 20); do
      port=$(( 20000 + RANDOM % 40000 ))
      port_free "$port" || continue
      echo "$port" > "$dir/port"
      if start_server "$dir" "$port"; then started=1; break; fi
      # Another process may have taken the port since; anything else is a real failure.
      grep -q "could not bind\|Address already in use" "$dir/server.log" 2>/dev/null || break
    done
    if [ -z "$started" ]; then
      cat "$dir/server.log" >&2 2>/dev/null || true
      rm -rf "$dir"
      die "the cluster did not start"
    fi
    as_owner "$bin/createdb" -h 127.0.0.1 -p "$port" -U pellaro pellaro
    echo "dir=$dir"
    echo "url=postgresql://pellaro@127.0.0.1:$port/pellaro"
    ;;
  stop)
    ours "${2:-}"
    # Nothing of it is kept, so there is nothing to write out first.
    as_owner "$bin/pg_ctl" -D "$2/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$2"
    ;;
  crash)
    ours "${2:-}"
    as_owner "$bin/pg_ctl" -D "$2/data" -m immediate -w stop >/dev/null
    start_server "$2" "$(cat "$2/port")" || { cat "$2/server.log" >&2; die "the cluster did not start again"; }
    ;;
  check)
    ours "${2:-}"
    as_owner "$bin/pg_amcheck" -h 127.0.0.1 -p "$(cat "$2/port")" -U pellaro -d "${3:-pellaro}" --install-missing \
      --heapallindexed --parent-check
    ;;
  *)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
