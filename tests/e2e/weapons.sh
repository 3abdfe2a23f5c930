#!/usr/bin/env bash
# The real program, headless, against the test server's battle scenario, with
# the real host, map, robot, other players and weapons: two rivals enter,
# move and fire; the own robot, turned by the cursor, fires on a click; the
# relayed shot destroys the block next to it, which the client reports; the
# server's answer brings a salvo and alpha's leave.
#   weapons.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
# The screen view's stand-in logs the calls the checks below read.
e2e_use_standin "$standins" Dlls/GamePlugins/HudViewDll.so
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/weapons_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 120

check "the run ended through the close path" test "$e2e_code" -eq 1
check "both rivals entered" \
  bash -c "grep -q '^ScrDllSetNewUser alpha$' '$e2e_work/standin.log' && grep -q '^ScrDllSetNewUser bravo$' '$e2e_work/standin.log'"
# The robot's fire action: "F1 0D 04 x x y y 00 01 ..", facing right.
check "a click fired the gun" grep -qE 'game: frame id 0x04, 13 bytes: F1 0D 04 .. .. .. .. 00 01 ' "$e2e_work/peer.log"
# A block of the wall in column 60, kind 6: the block above is one too, so
# the report names the cell two columns left, at x 58 * 32 + 16 = 1872, in
# the row the shot flew (the robot floats a little before it fires).
check "the shot destroyed a block and reported it" \
  grep -qE 'game: frame id 0x21, 9 bytes: F1 09 21 06 50 07 .. 09 F2$' "$e2e_work/peer.log"
check "alpha left" grep -q '^ScrDllReleaseUser alpha$' "$e2e_work/standin.log"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
e2e_finish "$e2e_work/standin.log" "$e2e_work/peer.log"
