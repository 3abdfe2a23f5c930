#!/usr/bin/env bash
# The beginner zone in the real program, headless, against the test server:
# the main menu's "초보자" button loads the beginner host and its
# components; its entry names zone (0, 1) and cell (104, 143); once the
# server's answer closes the connection notice the beginner notice shows;
# the robot walks north onto the gateway's pad, which leads back to the
# interface.
#   beginner.sh <game folder> <test server> <scenario> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; scenario="$3"; shots="${4:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/beginner_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 110
blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log")
err="$e2e_work/client.err"
peer_log="$e2e_work/peer.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "the entry named the beginner zone and its start cell" \
  grep -q "game: frame id 0x01, 12 bytes: F1 0C 01 00 00 01 00 68 00 8F 00 F2$" "$peer_log"
# The notice box (800 wide screen) and its text, from the main program's strings.
check "the notice box was drawn" grep -q '^BlitDllDrawRect(260,30,540,200' <<< "$blit"
check "the notice told what the zone is for" grep -q "이존은 초보자가 테르발루네를" <<< "$blit"
check "the robot moved" grep -q "^input script: moved" "$err"
# The movement reports: "F1 0A 04 x x y y direction 00 F2", y little-endian.
moves=$(grep -o 'game: frame id 0x04, 10 bytes: F1 0A 04 .. .. .. .. .. 00 F2$' "$peer_log" |
        while read -r _ _ _ _ _ _ _ _ _ _ _ low high _; do echo $((16#$high$low)); done)
last=$(echo "$moves" | tail -n 1)
check "northwards (y: $(echo $moves))" test "${last:-99999}" -lt $((143 * 32 - 64))
check "the gateway led back to the main menu" grep -q "^input script: main menu" "$err"
check "the host sent its leave frames" grep -q "game: frame id 0x1A, 5 bytes: F1 05 1A 05 F2" "$peer_log"
pictures=($(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null))
check "two pictures: the notice and the main menu (${#pictures[@]})" test "${#pictures[@]}" -eq 2
if [ -n "$shots" ] && [ "${#pictures[@]}" -eq 2 ]; then
  mkdir -p "$shots"
  cp "${pictures[0]}" "$shots/beginner_notice.png"
  cp "${pictures[1]}" "$shots/beginner_menu.png"
fi
e2e_finish
