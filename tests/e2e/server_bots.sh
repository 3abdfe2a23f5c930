#!/usr/bin/env bash
# The bot client against the real server, started as scripts/server.sh
# starts it: a handful of bots sign up, log in, enter one zone, walk, fire
# and chat for a few seconds, and each must see every other one's moves, a
# shot and a chat line relayed (build/tools/tervalune-bot --check). Keeps
# the load benchmark's client working; it times nothing.
#   server_bots.sh <build folder>
set -u
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"

server_log="$e2e_work/server.log"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$e2e_work"' EXIT
# All bots come from one address and sign up and log in at once: its limits are raised
# for them, and password hashes made cheap.
printf '%s\n' "connections_per_address = 100" "signups_per_hour = 100" "login_tries = 100" "password_ops = 1" "password_kib = 8" \
  "meeting_point = 0,0 72,93" > "$e2e_work/settings"
TERVALUNE_SERVER_NO_BUILD=1 "$root/scripts/server.sh" --build "$build" --data "$e2e_work/server-data" \
  --config "$e2e_work/settings" > "$server_log" 2>&1 &
server_pid=$!
e2e_wait_for 60 grep -q "tervalune-server: game server" "$server_log" || { cat "$server_log"; exit 1; }

"$build/tools/tervalune-bot" --port 4000 --signup 4200 --bots 6 --seconds 3 --check > "$e2e_work/bots.txt" 2>&1
bots_code=$?
cat "$e2e_work/bots.txt"
kill -TERM "$server_pid"
wait "$server_pid"; server_code=$?
server_pid=""
check "six bots got in and each saw the others walk, fire and chat (exit $bots_code)" test "$bots_code" -eq 0
check "the server ended cleanly ($server_code)" test "$server_code" -eq 0
check "the server refused nothing of the bots" bash -c "! grep -q refused '$server_log'"
e2e_finish "$server_log"
