#!/usr/bin/env bash
# The server under load: the real server, started as scripts/server.sh starts
# it (its game runs on one thread), with bots of build/tools/tervalune-bot,
# each walking with a place report every 200 ms, firing about every 3 s (in
# a match every second) and chatting about every 10 s. A run is named by its
# bots: "N" puts N bots in one zone of the field; "match:N" makes N/2 match
# rooms in the mission room whose pairs fight until one is shot down, then
# play the next; "august:N", "private:N" and "velka:N" put N bots into that
# event (the private combat lets 16 play and the others watch; the bots
# spread over the Velka rooms, 20 playing in each). For each run it prints
# the frames relayed a second, the server's processor time per relayed frame
# (/proc/<pid>/stat over the run), the move relay delay p50/p99 on loopback
# and, for matches, how many were played at once and ended. Not part of CTest:
#   tests/server/load_benchmark.sh build [runs...]   # default 50 200 1000 match:200 august:200
# The settings raise the limits a server for players keeps against one
# address (connections, sign-ups, logins at once) and make password hashes
# cheap, since all bots come from 127.0.0.1 and sign up at the start.
# BENCH_SECONDS (20) is a run's length; BENCH_BOT_THREADS (6) the bots'
# threads (reading a thousand bots' relays takes more than a core);
# BENCH_SERVER_CORE and BENCH_BOT_CORES (taskset lists) pin the server and
# the bots (on a shared machine a pinned core may be busy with others'
# work); BENCH_PERF=prefix records each run's profile with perf into
# prefix-<run>.data.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
shift || true
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(50 200 1000 match:200 august:200)
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${BENCH_SECONDS:-20}"
server_core="${BENCH_SERVER_CORE:-}"
bot_cores="${BENCH_BOT_CORES:-}"
work=$(mktemp -d)
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
ulimit -n 8192
port=$((20000 + RANDOM % 4000 * 2))
cat > "$work/settings" <<SETTINGS
port = $port
list_addresses = 127.0.0.2
connections_per_address = 5000
connections = 5000
signups_per_hour = 100000
login_tries = 1000
password_ops = 1
password_kib = 8
meeting_point = 0,0 72,93
event_seconds = 3600
SETTINGS

for run in "${runs[@]}"; do
  case "$run" in
    *:*) mode="${run%%:*}"; bots="${run#*:}" ;;
    *) mode=field; bots="$run" ;;
  esac
  case "$mode" in
    field) play=(--mode field) ;;
    match) play=(--mode match) ;;
    august|private|velka) play=(--mode event --event "$mode") ;;
    *) echo "load_benchmark: no mode $mode (field counts, match:N, august:N, private:N, velka:N)" >&2; exit 2 ;;
  esac
  label="${run/:/-}"
  log="$work/server-$label.log"
  TERVALUNE_SERVER_NO_BUILD=1 ${server_core:+taskset -c "$server_core"} "$root/scripts/server.sh" --build "$build" \
    --data "$work/data" --config "$work/settings" > "$log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do grep -q "tervalune-server: game server" "$log" && break; sleep 0.1; done
  grep -q "tervalune-server: game server" "$log" || { cat "$log"; exit 1; }
  if [ -n "${BENCH_PERF:-}" ]; then
    # The profile covers the run: it starts once the bots are in and walking.
    (for _ in $(seq 3000); do grep -q "run: started" "$work/bots-$label.txt" 2>/dev/null && break; sleep 0.1; done
     perf record -g -o "${BENCH_PERF}-$label.data" -p "$server_pid" -- sleep $((seconds - 2)) > /dev/null 2>&1) &
  fi
  echo "== $bots bots ($mode)"
  ${bot_cores:+taskset -c "$bot_cores"} "$build/tools/tervalune-bot" --port "$port" --signup $((port + 200)) \
    --bots "$bots" "${play[@]}" --seconds "$seconds" --threads "${BENCH_BOT_THREADS:-6}" --server-pid "$server_pid" \
    | tee "$work/bots-$label.txt"
  wait_perf=$(jobs -p | grep -v "^$server_pid\$" || true)
  kill -TERM "$server_pid"; wait "$server_pid" || true; server_pid=""
  for job in $wait_perf; do wait "$job" 2>/dev/null || true; done
  # The bots sign up again in each run: the sign-ups of accounts that exist (code 2) are expected.
  refusals=$({ grep "refused" "$log" || true; } | { grep -v "refused the game id .* (code 2)" || true; })
  echo "server refusals: $(printf '%s' "$refusals" | grep -c . || true)"
  [ -z "$refusals" ] || printf '%s\n' "$refusals" | sed "s/^[0-9-]* [0-9:]* //" | sort | uniq -c | sort -rn | head -3
done
