#!/usr/bin/env bash
# The real program, headless, against the test server's rivals scenario: two
# scripted rivals enter the field, move and one of them leaves; the picture
# saved at the end shows the one that stayed.
#   rivals.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
# The robot stand-in asks for the zone move on F5; the real robot is tested on its own.
e2e_use_standin "$standins" Dlls/GamePlugins/RobotDll.so
# The screen view's stand-in logs the rivals' calls into it (the real one is
# tested over the battle by hud.sh).
e2e_use_standin "$standins" Dlls/GamePlugins/HudViewDll.so
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/rivals_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 120

check "the run ended through the close path" test "$e2e_code" -eq 1
check "both rivals entered the screen view's list" \
  bash -c "grep -q '^ScrDllSetNewUser alpha$' '$e2e_work/standin.log' && grep -q '^ScrDllSetNewUser bravo$' '$e2e_work/standin.log'"
check "alpha left" grep -q '^ScrDllReleaseUser alpha$' "$e2e_work/standin.log"
# The player stands at map (2080, 3520), drawn at (352, 252): a rival at map
# (x, y) has its tag text at (x - 1728 + 74, y - 3268 + 80).
check "alpha was drawn at its place, then glided on" \
  bash -c "grep -q '^BlitDllDrawText(246,212,alpha,0xFFEA96,7)' '$e2e_work/blit.log' &&
           grep -q '^BlitDllDrawText(306,242,alpha,0xFFEA96,7)' '$e2e_work/blit.log'"
check "bravo glided to its second place" grep -q '^BlitDllDrawText(186,182,bravo,0x0000FF,7)' "$e2e_work/blit.log"
# In the last frame before the picture was saved bravo shows and alpha does not.
last_frame=$(awk '/^BlitDllClearPreviousAll/ { frame = "" } { frame = frame $0 "\n" }
  /^BlitDllScreenShot/ { print frame; exit }' "$e2e_work/blit.log")
check "the saved picture shows bravo" grep -q ',bravo,' <<< "$last_frame"
check "the saved picture shows no alpha" bash -c '! grep -q ",alpha," <<< "$1"' _ "$last_frame"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
e2e_finish "$e2e_work/standin.log" "$e2e_work/peer.log"
