#!/usr/bin/env bash
# Solo mission 2 lost, in the real program, headless, against the test
# server: the main menu's "솔로 미션 2" button loads the mission's host and
# components; the robot walks into the warning area, the region events let
# the Coyotes out, the robot fires and the monsters wear it down until it is
# destroyed; the host then returns to the mission room, with no reward.
#   solo_defeat.sh <game folder> <test server> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; shots="${3:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/solo_defeat_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --seconds 240
e2e_run_client 240
blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log")
err="$e2e_work/client.err"
peer_log="$e2e_work/peer.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "the mission's start board was shown" grep -q "두 번째 미션: 기지 방어" <<< "$blit"
# The host draws the robot's cell at the top right of every frame.
cells=$(grep -o '^BlitDllDrawText(630,0,\[[0-9]*,[0-9]*\]' <<< "$blit" | sed 's/.*\[//; s/\]//' | uniq)
first=$(head -n 1 <<< "$cells"); last=$(tail -n 1 <<< "$cells")
check "the robot started at the gateway (cell $first)" test "${first%,*}" -eq 56
check "the arrow key walked it right (to $last)" test "${last%,*}" -gt 62
check "the region events let the monsters out" grep -q "^input script: monsters out" "$err"
check "the robot fired its right weapon (energy 1000 to 999)" \
  grep -q '^BlitDllDrawTextEx(9,456,57,483,999,' <<< "$blit"
check "the screen view warned of low energy" grep -q "^input script: energy low" "$err"
check "the destroyed robot led to the mission room" grep -q "^input script: mission room" "$err"
# No reward: the host's only frame is the leave frame at its unload.
check "the host sent its leave frame" grep -q "game: frame id 0x1C, 4 bytes: F1 04 1C F2" "$peer_log"
check "and no mission reward" bash -c "! grep -q 'game: frame id 0x34' '$peer_log'"
check "the mission room asked for the account" grep -q "game: frame id 0x28" "$peer_log"
check "the mission room listed the missions" grep -q "1. 첫 번째 미션" <<< "$blit"
pictures=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null)
check "two pictures: the robot near its end and the mission room" test "$(wc -w <<< "$pictures")" -eq 2
if [ -n "$shots" ] && [ -n "$pictures" ]; then
  mkdir -p "$shots"
  set -- $pictures
  cp "$1" "$shots/solo_defeat_low_energy.png"
  [ $# -ge 2 ] && cp "$2" "$shots/solo_defeat_mission_room.png"
fi
e2e_finish "$e2e_work/peer.log"
