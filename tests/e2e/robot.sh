#!/usr/bin/env bash
# The real program, headless, against the test server playing the robot's
# scenario, with the real host, map, items and own robot: the server fits the
# robot with a body and legs, scripted arrow keys walk it to the right across
# the sample map over minerals the server placed, and the server sees its
# movement reports and the pick-up.
#   robot.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/robot_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 120

# The movement reports: "F1 0A 04 x x y y direction 00 F2", x little-endian.
moves=$(grep -o 'game: frame id 0x04, 10 bytes: F1 0A 04 .. .. .. .. .. 00 F2$' "$e2e_work/peer.log" |
        while read -r _ _ _ _ _ _ _ _ _ low high _; do echo $((16#$high$low)); done)
check "the robot reported its movement (x: $(echo $moves))" test -n "$moves"
# The server put the robot at cell (55, 93): x 1760.
last=$(echo "$moves" | tail -n 1)
check "the arrow key walked it to the right (from 1760 to $last)" test "${last:-0}" -gt $((1760 + 64))
# Walking over the minerals the server placed asks to pick them up (action 3).
check "walking over the minerals asked to pick them up" \
  grep -qE 'game: frame id 0x04, [0-9]+ bytes: F1 .. 04 .. .. .. .. .. 03 45 07 (6A|AA|EA) 0B 0B 1E 00 00 00 F2' "$e2e_work/peer.log"
# The host draws the robot's cell at the top right of every frame.
cells=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" | grep -o '^BlitDllDrawText(635,0,\[[0-9-]*,' |
        sed 's/.*\[//; s/,$//' | uniq | tr '\n' ' ')
check "the picture shows the robot's cell moving right (columns: $cells)" \
  bash -c 'set -- $1; [ "$#" -ge 2 ] && [ "${@: -1}" -gt 55 ]' _ "$cells"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
e2e_finish "$e2e_work/peer.log"
