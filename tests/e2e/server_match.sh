#!/usr/bin/env bash
# A match made in the mission room of the real server by two real clients:
# alpha makes a free room with a stake, bravo finds it in the list and joins
# it, alpha starts it, both enter the arena and see each other. Both walk
# into the arena's top left corner (each client starts on a cell of its own
# tick count, so walls are what brings them together); alpha steps back
# along the top wall and shoots bravo down: alpha sees the win screen,
# bravo the lose screen, both are back in the mission room, and the stake
# went to alpha. The server is killed and started again: the stake is still
# where it went.
#   server_match.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/server_lib.sh"
e2e_require_ping
here="$(cd "$(dirname "$0")" && pwd)"

start_server
sign_up_players alpha1:pass1 bravo1:pass2
# bravo lists the rooms once alpha's is made (and alpha has left the server dialog).
play_clients "room made" alpha "$here/server_match_alpha.txt" bravo "$here/server_match_bravo.txt"
read -r alpha_code bravo_code <<< "$codes"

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
check "alpha aimed along the wall" client_said alpha "aiming"
check "the server ended the match on bravo's defeat" \
  grep -q "match room 0: alpha1 won against bravo1, ${stake:-x} paid" "$server_log"
# The result screen: its picture, 80 left of and 120 above the robot's
# place on the screen (352, 252), is the last thing drawn in each of its
# frames; the robot, with its name tag, is drawn only on the win screen.
result_frames() {
  awk -v tag="^BlitDllDrawText[(][-0-9]+,[-0-9]+,$2[(]" '
    /^BlitDllClearPreviousAll/ { robot = 0 }
    $0 ~ tag { robot = 1 }
    /^BlitDllCurrentPrintExceptRect/ && last ~ /^BlitDllPreviousPrintSprite[(][0-9]+,272,132[)]$/ {
      shown++; if (robot) with_robot++
    }
    { last = $0 }
    END { print shown + 0, with_robot + 0 }' "$e2e_work/$1.blit"
}
read -r shown with_robot < <(result_frames alpha alpha1)
check "alpha saw the win screen, its robot in it ($shown frames, $with_robot with the robot)" \
  test "$shown" -gt 0 -a "$with_robot" -eq "$shown"
read -r shown with_robot < <(result_frames bravo bravo1)
check "bravo saw the lose screen, without its robot ($shown frames, $with_robot with the robot)" \
  test "$shown" -gt 0 -a "$with_robot" -eq 0
# alpha's last frames, after the arena's, are the mission room's (its solo missions' list).
after_arena=$(grep -n '^BlitDllPreviousPrintSprite([0-9]*,272,132)$' "$e2e_work/alpha.blit" | tail -1 | cut -d: -f1)
check "alpha was back in the mission room" \
  bash -c "tail -n +${after_arena:-1} '$e2e_work/alpha.blit' | grep -q '^BlitDllDrawTextEx(.*첫 번째 미션'"
check "bravo was back in the mission room" client_said bravo "mission room"
check "after a restart alpha has the stake ($alpha_money)" test "${alpha_money:-0}" -eq $(( 5000 + ${stake:-0} ))
check "and bravo has lost it ($bravo_money)" test "${bravo_money:-0}" -eq $(( 5000 - ${stake:-0} ))
check "the server refused nothing but the end of the money requests" \
  bash -c "! grep refused '$server_log' | grep -qv 'does not start with 0xF1'"
check "the restarted server ended cleanly on SIGTERM" test "$server_code" -eq 0
e2e_finish "$server_log" "$e2e_work/alpha.err" "$e2e_work/bravo.err"
