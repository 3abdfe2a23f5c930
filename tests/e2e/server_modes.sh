#!/usr/bin/env bash
# Real clients in the modes of the real server, started as scripts/server.sh
# starts it:
#   solo:     a player wins solo mission 2; the server is killed with
#             SIGKILL and started again, and the reward is still in its money.
#   multi:    two players in the multi mission fire at the same Slime; it
#             falls on both screens, hit by both; one walks onto the
#             gateway's pad and is back in the mission room, and the other
#             sees it leave.
#   beginner: a player enters the beginner zone, sees its notice and leaves
#             through the gateway's pad for the main menu.
#   server_modes.sh <game folder> <build folder> <solo|multi|beginner> [<folder for the pictures>]
set -u
game_dir="$1"; build="$2"; mode="$3"; shots="${4:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$(dirname "$0")/server_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

pictures() { ls "$e2e_work/$1/ScreenShot/"*.png 2>/dev/null | wc -l; }
drawn() { cat "$e2e_work/$1.blit"; }
# play <name>...: each client with its input script.
play() {
  local name clients=()
  for name in "$@"; do clients+=("$name" "$here/server_modes_$name.txt"); done
  play_clients "at the login" "${clients[@]}"
}

start_server
case "$mode" in
  solo)
    sign_up_players solo1:pass1
    play solo
    stop_server KILL
    start_server
    # The money on hand as the account frame (0x15) of the screens tells it.
    money=$(money_on_hand solo1 pass1)
    stop_server
    reward=$(grep -Eo "solo mission reward [0-9]+ \(claimed [0-9]+\)" "$server_log")
    check "the run ended through the close path ($codes)" test "$codes" = "1 "
    check "the money was picked up and the goal reached" bash -c "grep -q '^input script: goal' '$e2e_work/solo.err'"
    check "the reward was paid: the goal's 15000 points / 50 (${reward:-none})" \
      test "$reward" = "solo mission reward 300 (claimed 300)"
    check "the mission room followed" client_said solo "mission room"
    check "after SIGKILL and a restart the money holds the reward (${money:-none})" test "${money:-0}" -eq 5300
    ;;
  multi)
    sign_up_players alpha2:pass1 bravo2:pass2
    play alpha bravo
    stop_server
    check "both runs ended through the close path ($codes)" test "$codes" = "1 1 "
    check "both entered the mission at its gateway" \
      test "$(grep -c ': entered zone 0,0 at 59,99' "$server_log")" -eq 2
    check "alpha saw bravo come" client_said alpha "saw bravo come"
    check "the Slime fell, hit by both" \
      grep -q "multi mission: monster FF2A0001 defeated, hit by alpha2, bravo2" "$server_log"
    # The removal saved a picture on each screen, the end another.
    check "the Slime's fall reached both screens ($(pictures alpha), $(pictures bravo))" \
      test "$(pictures alpha) $(pictures bravo)" = "2 2"
    check "alpha walked onto the gateway and was back in the mission room" \
      bash -c "grep -q '^input script: at the gateway' '$e2e_work/alpha.err' && grep -q '^input script: mission room' '$e2e_work/alpha.err'"
    check "bravo was told that alpha left" client_said bravo "saw alpha leave"
    check "and its chat box said so" grep -q "alpha2 : 퇴장하셨습니다" <(drawn bravo)
    check "both left the mission" test "$(grep -c '(.*2): left the field' "$server_log")" -eq 2
    ;;
  beginner)
    sign_up_players novice1:pass1
    play beginner
    stop_server
    check "the run ended through the close path ($codes)" test "$codes" = "1 "
    check "the robot entered the beginner zone at its start" grep -q "(novice1): entered zone 0,1 at 104,143" "$server_log"
    check "the notice box was drawn" grep -q '^BlitDllDrawRect(260,30,540,200' <(drawn beginner)
    check "the notice told what the zone is for" grep -q "이존은 초보자가 테르발루네를" <(drawn beginner)
    check "the gateway's pad led back to the main menu" client_said beginner "main menu"
    check "the robot left the zone" grep -q "(novice1): left the field" "$server_log"
    ;;
esac
# The byte that ends the connection of money_on_hand is the only refusal.
refusals=$(grep refused "$server_log" | grep -v "a frame that does not start with 0xF1, and closed it")
check "the server refused nothing${refusals:+: $refusals}" test -z "$refusals"
check "the server ended cleanly" test "$server_code" -eq 0
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  for picture in "$e2e_work"/*/ScreenShot/*.png; do
    [ -e "$picture" ] && cp "$picture" "$shots/${mode}_$(basename "$(dirname "$(dirname "$picture")")")_$(basename "$picture")"
  done
fi
e2e_finish "$server_log" "$e2e_work"/*.err
