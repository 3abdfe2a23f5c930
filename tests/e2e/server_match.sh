#!/usr/bin/env bash
# A match made in the mission room of the real server by two real clients:
# alpha makes a free room with a stake, bravo finds it in the list and joins
# it, alpha starts it, both enter the arena and see each other; bravo then
# leaves the game and loses: alpha sees it gone and is paid the stake.
# The server is killed and started again: the stake is still where it went.
#   server_match.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/server_lib.sh"
e2e_require_ping
here="$(cd "$(dirname "$0")" && pwd)"

start_server
for player in "alpha1 pass1" "bravo1 pass2"; do
  sign_up $player || { echo "sign-up of $player failed"; cat "$server_log"; exit 1; }
done
for name in alpha bravo; do prepare_client $name; done
run_client alpha "$here/server_match_alpha.txt" & alpha_pid=$!
# bravo lists the rooms once alpha's is made (and alpha has left the server dialog).
e2e_wait_for 150 client_said alpha "room made"
run_client bravo "$here/server_match_bravo.txt" & bravo_pid=$!
wait "$alpha_pid"; alpha_code=$?
wait "$bravo_pid"; bravo_code=$?

kill -KILL "$server_pid"; wait "$server_pid" 2>/dev/null
start_server
alpha_money=$(money_on_hand alpha1 pass1)
bravo_money=$(money_on_hand bravo1 pass2)
stop_server
stake=$(grep -o 'match room 0: alpha1 against bravo1, stake [0-9]*' "$server_log" | awk '{ print $NF }')

check "both runs ended at their scripts' end, not at the time limit ($alpha_code, $bravo_code)" \
  test "$alpha_code" -ne 124 -a "$bravo_code" -ne 124
check "alpha made a free room with a stake (${stake:-none})" test "${stake:-0}" -gt 0
check "bravo listed it: '1.duel(alpha1)' and its kind" \
  bash -c "grep -q ',1\.duel(alpha1),' '$e2e_work/bravo.blit' && grep -q ',FREE,' '$e2e_work/bravo.blit'"
check "bravo joined it" client_said bravo "joined"
check "alpha's waiting room named bravo" grep -q '^BlitDllDrawTextEx(366,186,522,201,bravo1,' "$e2e_work/alpha.blit"
for name in alpha bravo; do check "$name entered the arena and saw its opponent" client_said $name "opponent in"; done
check "alpha saw bravo gone and was back in the mission room" \
  bash -c "grep -q '^input script: opponent gone' '$e2e_work/alpha.err' && grep -q '^input script: mission room' '$e2e_work/alpha.err'"
check "the server ended the match for alpha" grep -q "match room 0: alpha1 won against bravo1, who left, ${stake:-x} paid" "$server_log"
check "after a restart alpha has the stake ($alpha_money)" test "${alpha_money:-0}" -eq $(( 5000 + ${stake:-0} ))
check "and bravo has lost it ($bravo_money)" test "${bravo_money:-0}" -eq $(( 5000 - ${stake:-0} ))
check "the server refused nothing but the end of the money requests" \
  bash -c "! grep refused '$server_log' | grep -qv 'does not start with 0xF1'"
check "the restarted server ended cleanly on SIGTERM" test "$server_code" -eq 0
e2e_finish "$server_log" "$e2e_work/alpha.err" "$e2e_work/bravo.err"
