#!/usr/bin/env bash
# The main program's failure paths, one row of the table per run: the real
# program, headless, against the test server, with the recording interface
# host stand-in (which asks for the row's game entry twice on its first
# visit and closes the program on its second) and a game folder with the
# row's file missing or resolution set.
#
#   failure_paths.sh <game folder> <stand-ins> <test server> <row>
set -u
game_dir="$1"; standins="$2"; peer="$3"; row="$4"
E2E_GAME_ID=tester
source "$(dirname "$0")/lib.sh"
e2e_require_ping

# Per row: resolution, files removed from the game folder, the game entry
# asked for ("<message> <wParam>", empty: the normal game), the box shown
# (empty: none) and what ends the run ("returns": the interface comes back
# and closes the program; "closes": start-up ends it).
resolution=2 remove="" entry="" box="" box_caption="" outcome=returns game_line=""
case "$row" in
  field_missing) remove="Dlls/GamePlugins/FieldHostDll.so" ;;
  solo_missing) entry="0x40C 2" remove="Dlls/MissionPlugins_Solo2/MissionSolo2_FieldHostDll.so"
    box='.\Dlls\MissionPlugins_Solo2\MissionSolo2_FieldHostDll.dll이 존재하지 않습니다.' ;;
  match_missing) entry="0x40E 0x101" box="Main dll이 존재하지 않습니다."
    remove="Dlls/MissionPlugins_Match/MissionPlugins_Match_Standard/MissionMatch_ST_FieldHostDll.so" ;;
  match_unknown) entry="0x40E 3" box="Main dll이 존재하지 않습니다." ;;
  event_unknown) entry="0x40F 4" box="Event 4이 존재하지 않습니다." ;;
  interface_missing) remove="Dlls/InterfacePlugins/ScreenHostDll.so" outcome=closes
    box='.\Dlls\InterfacePlugins\ScreenHostDll.dll이 존재하지 않습니다.' ;;
  blitdll_missing) remove="Dlls/BlitDll.so" outcome=closes box_caption=Error
    box=" BlitDll.dll file이 발견되지 않습니다." ;;
  noticeboard_missing) remove="Dlls/NoticeBoard.so" outcome=closes box_caption=Error
    box=" Message dll file이 발견되지 않습니다." ;;
  resolution_0) resolution=0 game_line="game init field 800x600" ;;
  resolution_1) resolution=1 game_line="game init field 640x480" ;;
  resolution_7) resolution=7 game_line="game init field 800x600" ;;
  *) echo "unknown row $row"; exit 2 ;;
esac

if [ "$row" = interface_missing ]; then
  e2e_prepare_game "$game_dir" "$resolution"
else
  e2e_prepare_game "$game_dir" "$resolution" "$standins/interface" "$standins/games"
fi
[ -n "$remove" ] && rm -f "$e2e_work/game/$remove"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log" TERVALUNE_HEADLESS_FRAMES=1000
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
[ -n "$entry" ] && export TERVALUNE_STANDIN_ENTRY="$entry"
e2e_start_peer "$peer"
e2e_run_client 60
log="$TERVALUNE_STANDIN_LOG"
touch "$log"

check "the program ends through its close path (exit code 1)" test "$e2e_code" -eq 1
boxes=$(grep '^messagebox:' "$e2e_work/client.err")
if [ -n "$box" ]; then
  # One box per failed entry: the stand-in asks twice.
  others=$(echo "$boxes" | grep -vxF "messagebox: ${box_caption:-Tervalune} | $box")
  check "every box says: $box (saw: $boxes)" test -n "$boxes" -a -z "$others"
else
  check "no box is shown (saw: $boxes)" test -z "$boxes"
fi
if [ "$outcome" = returns ]; then
  check "the interface came back and closed the program" grep -q "^interface closes" "$log"
fi
if [ -n "$game_line" ]; then
  check "the game got its display: $game_line" grep -q "^$game_line " "$log"
fi
# Whatever failed, the graphics library's surfaces are destroyed before
# they are built again.
if [ -f "$e2e_work/blit.log" ]; then
  check "no surfaces are built on top of live ones" awk '
    /^BlitDll(InitBaseDirect[23]D|ReInitBaseDx3?D?)\(/ { if (live) bad = 1; live = 1 }
    /^BlitDllDestroyBaseDx(3D)?($|\()/ { live = 0 }
    END { exit bad }' "$e2e_work/blit.log"
fi
e2e_finish "$log"
