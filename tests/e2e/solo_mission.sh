#!/usr/bin/env bash
# The real program, headless, against the test server, with the real solo
# mission host and all its components: from the main menu into solo mission
# 1, the robot fires at a monster, picks up what it dropped, leaves through
# the exit; the result counts the reward and the client goes back to the
# mission screen and from there to the main menu.
#   solo_mission.sh <game folder> <test server> [picture copy]
set -u
game_dir="$1"; peer="$2"; picture_copy="${3:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/solo_mission1_input.txt"
# The robot crosses the map at walking pace: about a minute and a half.
e2e_start_peer "$peer" --seconds 230
e2e_run_client 210

said() { grep -q "^input script: $1\$" "$e2e_work/client.err"; }
check "the run ended through the close path" test "$e2e_code" -eq 1
check "the monster fell and the robot picked up its money" said "picked up"
check "the exit showed the result" said "result"
# Mission score: the Xauhqui's 90 kill points; reward 90 / 50 = 1.
check "the reward frame carried the kill" \
  grep -q 'game: frame id 0x34, 8 bytes: F1 08 34 01 00 00 00 F2$' "$e2e_work/peer.log"
check "the host sent its leave frame" grep -q 'game: frame id 0x1C, 4 bytes: F1 04 1C F2$' "$e2e_work/peer.log"
check "the client came back to the mission screen" said "mission screen"
check "and from there to the main menu" said "main menu"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
# In a real window (CMakeLists.txt): the count, presented inside the host's
# long call, reached the window at once.
e2e_window_showed 0 274 134 530 174 "the mission's count"
shots=("$e2e_work/game/ScreenShot/"*.png)
check "the result, the mission screen and the last picture were saved (${#shots[@]})" \
  test -e "${shots[0]}" -a "${#shots[@]}" -eq 3
if [ -n "$picture_copy" ] && [ "${#shots[@]}" -eq 3 ]; then
  mkdir -p "$picture_copy"
  cp "${shots[0]}" "$picture_copy/solo_mission1_result.png"
  cp "${shots[1]}" "$picture_copy/solo_mission1_mission_screen.png"
  cp "${shots[2]}" "$picture_copy/solo_mission1_menu.png"
fi
e2e_finish "$e2e_work/peer.log"
