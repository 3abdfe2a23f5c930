#!/usr/bin/env bash
# The real program, headless, against the test server's play scenario, with
# the real host, map, items, own robot, other players and screen view: the
# server fits the robot, and the rival alpha enters, walks round it, talks
# and fires. The head-up display is drawn over the battle in every frame:
# the radar panel with alpha's dot, the state panel and the counters.
#   hud.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/hud_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 120

check "the run ended through the close path" test "$e2e_code" -eq 1
# At 800x600 the radar panel is at (683, 0), the weapon slot panel at
# (6, 388), the money icon at (714, 572).
check "the radar panel was drawn" grep -q '^BlitDllPreviousPrintSprite([0-9]*,683,0)$' "$e2e_work/blit.log"
check "the state panel was drawn" grep -q '^BlitDllPreviousPrintSprite([0-9]*,6,388)$' "$e2e_work/blit.log"
check "the money counter was drawn" grep -q '^BlitDllPreviousPrintSprite([0-9]*,714,572)$' "$e2e_work/blit.log"
check "alpha showed as a dot on the radar" \
  grep -q '^BlitDllDrawRectSurface([0-9]*,[0-9]*,[0-9]*,[0-9]*,[0-9]*,0x6464FF)$' "$e2e_work/blit.log"
check "the server saw the robot enter the field" grep -q 'game: frame id 0x01' "$e2e_work/peer.log"
# The last frame before the picture was saved: the battle (alpha's tag) under the display.
last_frame=$(awk '/^BlitDllClearPreviousAll/ { frame = "" } { frame = frame $0 "\n" }
  /^BlitDllScreenShot/ { print frame; exit }' "$e2e_work/blit.log")
check "the saved picture shows alpha" grep -q ',alpha,' <<< "$last_frame"
check "the saved picture shows the radar panel over it" \
  bash -c 'a=$(grep -n -m1 ",alpha," <<< "$1" | cut -d: -f1);
           r=$(grep -n "^BlitDllPreviousPrintSprite([0-9]*,683,0)$" <<< "$1" | tail -n 1 | cut -d: -f1);
           [ -n "$a" ] && [ -n "$r" ] && [ "$r" -gt "$a" ]' _ "$last_frame"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
e2e_finish "$e2e_work/peer.log"
