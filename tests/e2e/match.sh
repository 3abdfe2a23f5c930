#!/usr/bin/env bash
# The matches in the real program, headless, against the test server: the
# main menu's button loads the match host, whose only entry frame is its
# position frame; the server names the own id and an opponent enters.
#   standard: the standard robot comes equipped; its shot is answered with
#             the opponent's defeat: the win screen, then the mission room.
#   free:     the server fits the robot, the opponent fires, and the server
#             declares the player defeated: the other players ask the host
#             to leave as after any defeat, and the player sees the lose
#             screen, not the win screen, then the mission room.
#   match.sh <game folder> <test server> <standard|free> <scenario> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; kind="$3"; scenario="$4"; shots="${5:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
case "$kind" in
  standard) input=match_standard_won.txt; host=MissionMatch_ST_FieldHostDll; result=won ;;
  free) input=match_free_lost.txt; host=MissionMatch_Free_FieldHostDll; result=lost ;;
esac
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/$input"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 110
err="$e2e_work/client.err"
peer_log="$e2e_work/peer.log"
# The result screen's frames: its picture 80 left of and 120 above the
# robot's place on the 800 x 600 screen (352, 252); the robot, with its
# name tag, is drawn in them only on the win screen.
read -r result_frames robot_frames < <(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" | awk '
  /^BlitDllClearPreviousAll/ { robot = 0 }
  /^BlitDllDrawText\([-0-9]+,[-0-9]+,tester\(/ { robot = 1 }
  /^BlitDllPreviousPrintSprite\([0-9]+,272,132\)$/ { shown++; if (robot) with_robot++ }
  END { print shown + 0, with_robot + 0 }')

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "the $host sent its position frame" grep -q "game: frame id 0x30, 5 bytes: F1 05 30 01 F2$" "$peer_log"
check "the position frame was the host's only entry frame" \
  bash -c "! grep -q 'game: frame id 0x01, 12 bytes' '$peer_log'"
[ "$kind" = standard ] &&
  check "the robot fired (its fire action)" grep -qE "game: frame id 0x35, [0-9]+ bytes: F1 .. 35 .. .. .. .. .. 01" "$peer_log"
check "the result was shown ($result_frames frames)" grep -q "^input script: result" "$err"
check "the result screen's picture was drawn" test "$result_frames" -gt 0
if [ "$result" = won ]; then
  check "the win screen drew the robot ($robot_frames frames)" test "$robot_frames" -eq "$result_frames"
else
  check "the lose screen, without the robot ($robot_frames frames with it)" test "$robot_frames" -eq 0
fi
# The result screen sends the match over frame (F1 04 45 F2), once.
check "the match over frame went out once" test "$(grep -c 'game: frame id 0x45, 4 bytes: F1 04 45 F2$' "$peer_log")" -eq 1
check "no disconnect screen" bash -c "! grep -q 'game: frame id 0x44' '$peer_log'"
check "the host sent its leave frames" grep -q "game: frame id 0x1A, 5 bytes: F1 05 1A 05 F2" "$peer_log"
check "the client came to the mission room" grep -q "^input script: mission room" "$err"
check "the mission room asked for the account" grep -q "game: frame id 0x28" "$peer_log"
pictures=($(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null))
check "two pictures: the result and the mission room (${#pictures[@]})" test "${#pictures[@]}" -eq 2
if [ -n "$shots" ] && [ "${#pictures[@]}" -eq 2 ]; then
  mkdir -p "$shots"
  cp "${pictures[0]}" "$shots/match_${kind}_${result}.png"
  cp "${pictures[1]}" "$shots/match_${kind}_mission_room.png"
fi
e2e_finish
