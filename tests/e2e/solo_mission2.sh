#!/usr/bin/env bash
# Solo mission 2 in the real program, headless, against the test server:
# the main menu's "솔로 미션 2" button loads the mission's host and
# components, and the robot starts at the gateway.
#   defeat: the robot walks east into the warning area, the region events
#           let the Coyotes out behind it, the robot stops and fires, and
#           the monsters wear it down until it is destroyed; the host returns to the mission
#           room with no reward.
#   goal:   the robot walks west over the money the region events laid
#           out; 10000 on hand is the mission's goal: its picture shows,
#           the robot is taken to the gateway and leaves with the result,
#           whose reward frame pays the goal's 15000 points / 50.
#   solo_mission2.sh <game folder> <test server> <defeat|goal> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; scenario="$3"; shots="${4:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/solo_mission2_$scenario.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --seconds 240
e2e_run_client 240
# The drawing record, in UTF-8, as a file: a lost mission's record runs to
# a hundred megabytes, which a shell variable handed to each check would
# write out again every time.
blit="$e2e_work/blit.txt"
iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" > "$blit"
err="$e2e_work/client.err"
peer_log="$e2e_work/peer.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "the mission's start board was shown" grep -q "두 번째 미션: 기지 방어" "$blit"
# The host draws the robot's cell at the top right of every frame.
cells=$(grep -o '^BlitDllDrawText(630,0,\[[0-9]*,[0-9]*\]' "$blit" | sed 's/.*\[//; s/\]//' | uniq)
first=$(head -n 1 <<< "$cells")
check "the robot started at the gateway (cell $first)" test "${first%,*}" -eq 56
case "$scenario" in
  defeat)
    # The warning area, whose events let the monsters out, starts at column 62.
    most_east=$(cut -d, -f1 <<< "$cells" | sort -n | tail -n 1)
    check "the arrow key walked it east (to column $most_east)" test "${most_east:-0}" -ge 62
    check "the region events let the monsters out" grep -q "^input script: monsters out" "$err"
    check "the robot fired its right weapon (its gun's sound)" grep -q "^input script: fired" "$err"
    check "the screen view warned of low energy" grep -q "^input script: energy low" "$err"
    check "the destroyed robot led to the mission room" grep -q "^input script: mission room" "$err"
    check "no mission reward" bash -c "! grep -q 'game: frame id 0x34' '$peer_log'"
    names=(near_defeat mission_room)
    ;;
  goal)
    most_west=$(cut -d, -f1 <<< "$cells" | sort -n | head -n 1)
    check "the arrow key walked it west (to column $most_west)" test "${most_west:-99}" -lt 56
    check "the money was picked up" grep -q "^input script: picked up" "$err"
    # "Mission_Complete" (320 x 80) centred across and at a quarter down.
    check "the goal's picture was shown" grep -q '^BlitDllPreviousPrintSprite([0-9]*,240,130)$' "$blit"
    check "the robot was taken to the gateway" grep -q '^BlitDllDrawText(630,0,\[56,94\]' "$blit"
    check "the result paid the goal's 15000 points / 50 = 300" \
      grep -q "game: frame id 0x34, 8 bytes: F1 08 34 2C 01 00 00 F2" "$peer_log"
    check "the exit led to the mission room" grep -q "^input script: mission room" "$err"
    names=(goal mission_room)
    ;;
esac
check "the host sent its leave frame" grep -q "game: frame id 0x1C, 4 bytes: F1 04 1C F2" "$peer_log"
check "the mission room asked for the account" grep -q "game: frame id 0x28" "$peer_log"
check "the mission room listed the missions" grep -q "1. 첫 번째 미션" "$blit"
pictures=($(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null))
check "two pictures: ${names[*]}" test "${#pictures[@]}" -eq 2
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  for i in "${!pictures[@]}"; do
    [ "$i" -lt "${#names[@]}" ] && cp "${pictures[$i]}" "$shots/solo_mission2_${scenario}_${names[$i]}.png"
  done
fi
e2e_finish "$e2e_work/peer.log"
