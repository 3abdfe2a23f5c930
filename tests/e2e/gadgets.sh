#!/usr/bin/env bash
# The real program, headless, against the test server's special-weapons
# scenario, with the real host, other players and special weapons: a rival
# puts on a shield film and lays a nuclear bomb that damages the own robot,
# the own robot uses a shield film by a key and the server relays it back,
# and the server hands the map over again while the films still run.
#   gadgets.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
# The screen view's stand-in logs the calls the checks below read.
e2e_use_standin "$standins" Dlls/GamePlugins/HudViewDll.so
# The robot stand-in asks for the zone move (F5) and uses the special weapon (F6).
e2e_use_standin "$standins" Dlls/GamePlugins/RobotDll.so
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/gadgets_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 150

check "the run ended through the close path" test "$e2e_code" -eq 1
check "the own robot sent its special-weapon use (kind 0)" \
  grep -qE '^game: frame id 0x04, 13 bytes: F1 0D 04 .. .. .. .. .. 01 08 00 00 F2$' "$e2e_work/peer.log"
# The robot stand-in is drawn at the screen's origin, at map (2080, 3520):
# a shield film is drawn 4 pixels left of a gun robot.
check "the own shield film came back and was drawn over the robot" \
  grep -q '^BlitDllPreviousPrintSprite([0-9]*,-4,0)' "$e2e_work/blit.log"
check "gamma's shield film was drawn over it, 120 pixels to the right" \
  grep -q '^BlitDllPreviousPrintSprite([0-9]*,116,0)' "$e2e_work/blit.log"
# Power 500 over 5 cells: 120 pixels away the damage is 500 - 500 * 14400 / 51200.
check "gamma's nuclear bomb damaged the own robot by its distance" \
  grep -q '^RobotDllCheckBombCrash_Nuclear 1003 360 2200,3520$' "$e2e_work/standin.log"
check "the nuclear explosion was stretched over 300 x 300 pixels around gamma" \
  grep -q '^BlitDllSpriteToSpriteCopy_Clipping(0,[0-9]*,20,-120,320,180,0,0,150,150,0x1008000)' "$e2e_work/blit.log"
check "the map was handed over twice" test "$(grep -c '^ScrDllLoadMinimapSprite 1,0$' "$e2e_work/standin.log")" -ge 2
# The hand-over empties the other players' list: gamma's film ends with it
# (it does not come again).
after=$(awk '/^BlitDllSpriteToSpriteCopy\(0,[0-9]*,0,0,800,600,0,0,800,600,/ { loading = NR; field = film = 0 }
  /^BlitDllDrawText\(635,0,\[/ { field = 1 } /^BlitDllPreviousPrintSprite\([0-9]*,116,0\)/ { film = 1 }
  END { print field " " film }' "$e2e_work/blit.log")
check "the field ran on after the hand-over's loading screen" test "${after% *}" -eq 1
check "the hand-over ended gamma's film" test "${after#* }" -eq 0
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
e2e_finish "$e2e_work/standin.log" "$e2e_work/peer.log"
