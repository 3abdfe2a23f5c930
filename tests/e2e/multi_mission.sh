#!/usr/bin/env bash
# The multi mission in the real program, headless, against the test
# server: the main menu's "멀티 미션" button loads the multi mission's host
# with the generic monster manager; the server fits the robot and directs
# two monsters; the robot's shot reaches the Slime, which the client
# reports and the server removes; further down the map a Pump the server
# sets on the robot strikes it down, and the host leaves for the mission
# room.
#   multi_mission.sh <game folder> <test server> <scenario> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; scenario="$3"; shots="${4:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/multi_mission_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 110
blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log")
err="$e2e_work/client.err"
peer_log="$e2e_work/peer.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "the entry named zone (0, 0) and the gateway cell (59, 99)" \
  grep -q "game: frame id 0x01, 12 bytes: F1 0C 01 00 00 00 00 3B 00 63 00 F2$" "$peer_log"
check "the third coordinate line showed the gateway" grep -q "G(59,99)" <<< "$blit"
check "the robot fired" grep -qE "game: frame id 0x04, [0-9]+ bytes: F1 .. 04 .. .. .. .. .. 01" "$peer_log"
# MsgMobDefeat: F1 0C 50, the Slime's id 0xFF2A0001, the shot's damage.
check "the shot reached the Slime, and the client reported it" \
  grep -qE "game: frame id 0x50, 12 bytes: F1 0C 50 01 00 2A FF .. .. .. .. F2$" "$peer_log"
check "the server's removal came back" grep -q "^input script: removed" "$err"
check "a Pump was set on the robot and struck" grep -q "^input script: struck" "$err"
check "the destroyed robot led to the mission room" grep -q "^input script: mission room" "$err"
check "the mission room asked for the account" grep -q "game: frame id 0x28" "$peer_log"
pictures=($(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null))
check "two pictures: the hit and the mission room (${#pictures[@]})" test "${#pictures[@]}" -eq 2
if [ -n "$shots" ] && [ "${#pictures[@]}" -eq 2 ]; then
  mkdir -p "$shots"
  cp "${pictures[0]}" "$shots/multi_mission_hit.png"
  cp "${pictures[1]}" "$shots/multi_mission_room.png"
fi
e2e_finish
