#!/usr/bin/env bash
# The real program, headless, against the test server playing the field's
# scenario, with the real normal-game host and the families built so far
# (map, cursor, message box, screen view, ...) and stand-ins of the others:
# login, main menu, the field (loading screen, map), a zone move granted by
# the server (new map), the quit box
# back to the main menu, and the field a second time, where the run ends.
#   field.sh <game folder> <stand-ins> <test server> <scenario> [missing|items]
# With "missing" the screen view is left out: its box shows and the field
# still opens. With "items" (the items scenario) the server's items are
# also drawn beside the robot after the zone move.
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"; mode="${5:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
# The host's run keeps the robot stand-in: its keys ask for the zone move and open the quit box.
e2e_use_standin "$standins" Dlls/GamePlugins/RobotDll.so
[ "$mode" = missing ] && rm "$e2e_work/game/Dlls/GamePlugins/HudViewDll.so"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/field_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 120

frames=$(grep -o '^game: frame id 0x[0-9A-F]*' "$e2e_work/peer.log" | sed 's/^game: frame id 0x//' | tr '\n' ' ')
check "the run ended through the close path" test "$e2e_code" -eq 1
if [ "$mode" = missing ]; then
  check "the missing screen view was reported" \
    grep -q "^messagebox: .* HudViewDll.dll file이 발견되지 않습니다." "$e2e_work/client.err"
  check "the field opened all the same (sent: $frames)" grep -qE "^(60 )?1A 1A 01 " <<< "$frames"
  e2e_finish "$e2e_work/standin.log"
fi

# Entry, zone change and move, the shutdown's four frames, the second entry
# (the main menu says where the player is, 1A, before each entry).
check "the frames sent to the server (saw: $frames)" \
  bash -c '[[ "$1" == *"1A 01 23 22 05 1A 1D 1A 1A 1A 01 "* ]]' _ "$frames"
check "both entries loaded the components" test "$(grep -c '^RobotDllInitialize$' "$e2e_work/standin.log")" -eq 2
check "the screen view drew its radar panel over the field" \
  grep -q '^BlitDllPreviousPrintSprite([0-9]*,683,0)$' "$e2e_work/blit.log"
# The loading screen (its picture uncovered to 100 per cent) at each entry and at the move.
check "three loading screens ran to the end" \
  test "$(grep -c '^BlitDllSpriteToSpriteCopy(0,[0-9]*,0,0,800,600,0,0,800,600,0x1000000)' "$e2e_work/blit.log")" -ge 6
check "the field faded in and the game returned to the main menu" \
  bash -c "grep -q '^BlitDllFadeInOut(100,100,100)' '$e2e_work/blit.log' &&
           iconv -f CP949 -t UTF-8 -c '$e2e_work/blit.log' | grep -q '메인 메뉴'"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
# The picture saved is the field's: the host's cell coordinates were drawn
# after the main menu's title last was.
in_field=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" | awk '
  /메인 메뉴/ { menu = NR } /^BlitDllDrawText\(635,0,\[/ { field = NR }
  /^BlitDllScreenShot/ { shot = (field > menu) } END { print shot + 0 }')
check "the last picture shows the field" test "$in_field" -eq 1
[ -n "$shot" ] && cp "$shot" "${E2E_SHOT_COPY:-/dev/null}" 2>/dev/null
if [ "$mode" = items ]; then
  # The robot stand-in stands at the screen's origin: the minerals, the
  # money and the head lie 150, 250 and 350 pixels to its right, 100 down.
  for x in 150 250 350; do
    check "the server's item at ($x, 100) was drawn" grep -q "^BlitDllPreviousPrintSprite([0-9]*,$x,100)" "$e2e_work/blit.log"
  done
fi
e2e_finish "$e2e_work/standin.log" "$e2e_work/peer.log"
