#!/usr/bin/env bash
# Two real clients play the real server's events one after the other, each
# from its entry to its end picture and the lobby: a Velka room chosen from
# the event room list (which shows the players in each room), the August-15
# team event with its contest's result, and the private combat. The rounds
# start with their first player and end on the server's clock.
#   server_events.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/server_lib.sh"
e2e_require_ping
here="$(cd "$(dirname "$0")" && pwd)"

start_server "event_seconds = 30"
sign_up_players alpha1:pass1 bravo1:pass2
play_clients "at the login" alpha "$here/server_events_alpha.txt" bravo "$here/server_events_bravo.txt"
read -r alpha_code bravo_code <<< "$codes"
stop_server

check "both runs ended through the close path ($alpha_code, $bravo_code)" \
  test "$alpha_code" -eq 1 -a "$bravo_code" -eq 1
check "bravo's room list showed alpha in the first room" grep -q ',1\. Velka 1,' "$e2e_work/bravo.blit"
check "and its player count" grep -q '(1/20)' "$e2e_work/bravo.blit"
for name in alpha bravo; do
  for step in "velka start" "lobby after velka" "august" "team result" "lobby after august" "private" \
              "lobby after private"; do
    check "$name: $step" client_said $name "$step"
  done
done
check "both played in the same Velka round" \
  test "$(grep -c 'entered the Velka room 0$' "$server_log")" -eq 2
check "both entered the August-15 event" test "$(grep -c 'entered the August-15 event 0$' "$server_log")" -eq 2
check "and the private combat" test "$(grep -c 'entered the private combat 0$' "$server_log")" -eq 2
check "three rounds began" test "$(grep -c 'a round of 30 s begins' "$server_log")" -eq 3
check "the contest was decided" grep -q 'August-15 event: the contest ends' "$server_log"
check "the three rounds ended" test "$(grep -c 'the round is over' "$server_log")" -eq 3
check "the server refused nothing" bash -c "! grep -q refused '$server_log'"
check "the server ended cleanly on SIGTERM" test "$server_code" -eq 0
e2e_finish "$server_log" "$e2e_work/alpha.err" "$e2e_work/bravo.err"
