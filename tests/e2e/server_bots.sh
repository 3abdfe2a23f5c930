#!/usr/bin/env bash
# The bot client against the real server, started as scripts/server.sh
# starts it, in each mode it plays (build/tools/tervalune-bot --check):
# six bots sign up, log in, enter one zone, walk, fire and chat for a few
# seconds, and each must see every other one's moves, a shot and a chat
# line relayed; two of them make a match room in the mission room, join and
# start it and fight in its arena until one is shot down, each seeing the
# other's moves and shots; then the six play the August-15 event together
# and each sees the others move, fire and chat. Keeps the load benchmark's
# client working in every mode; it times nothing.
#   server_bots.sh <build folder>
set -u
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/server_lib.sh"

# All bots come from one address and sign up and log in at once: its limits are raised
# for them, and password hashes made cheap.
start_server "connections_per_address = 100" "signups_per_hour = 100" "login_tries = 100" "password_ops = 1" \
  "password_kib = 8" "meeting_point = 0,0 72,93"

# Each mode's run: its name, then the bot client's options. The first signs
# the bots up; the others log in with the accounts it made.
play() {
  local name="$1"; shift
  "$build/tools/tervalune-bot" --port 4000 --check "$@" > "$e2e_work/$name.txt" 2>&1
  local code=$?
  echo "== $name"; cat "$e2e_work/$name.txt"
  return $code
}
play field --signup 4200 --bots 6 --seconds 3; field_code=$?
# A shot every 0.2 s brings a shoot-down within the run's seconds.
play match --mode match --bots 2 --fire 0.2 --seconds 4; match_code=$?
play event --mode event --event august --bots 6 --seconds 3; event_code=$?
stop_server
check "six bots got in and each saw the others walk, fire and chat (exit $field_code)" test "$field_code" -eq 0
check "a pair of bots played a match to a shoot-down, each seeing the other walk and fire (exit $match_code)" \
  test "$match_code" -eq 0
check "the server ended the match with a winner" grep -q "match room 0: bot[01] won against bot[01], 1 paid" "$server_log"
check "six bots played the August-15 event and each saw the others walk, fire and chat (exit $event_code)" \
  test "$event_code" -eq 0
check "the server ended cleanly ($server_code)" test "$server_code" -eq 0
check "the server refused nothing of the bots" bash -c "! grep -q refused '$server_log'"
e2e_finish "$server_log"
