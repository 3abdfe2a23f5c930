#!/usr/bin/env bash
# The real program, headless, against the test server, with the real
# interface host and screens: the run starts at the login, a user id is
# typed, the main menu opens, the board-write screen is visited and left,
# solo mission 1 is entered (a stand-in game host) and the game returns to
# the main menu; then the input script ends the run.
set -u
game_dir="$1"; games="$2"; peer="$3"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2 "$games"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/interface_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer"
e2e_run_client 90

# The screens in the order they drew, told apart by their titles (and the
# game stand-in by its marker text).
screens=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" | awk -F, '
  /^BlitDllDrawTextEx\(0,18,800,50,/ { s = $5 } /game stand-in solo1/ { s = "solo1" }
  s != "" && s != last { printf "%s|", s; last = s }')
check "the run ended through the close path" test "$e2e_code" -eq 1
check "login, menu, board-write, menu, the game and the menu again (saw: $screens)" \
  test "$screens" = "로그인|메인 메뉴|게시판 글쓰기|메인 메뉴|solo1|메인 메뉴|"
check "solo mission 1 was entered from the game-entry id" \
  grep -q "^game init solo1 800x600 inGame=1 .* next=302" "$e2e_work/standin.log"
check "the game returned to the interface" grep -q "^game destroy" "$e2e_work/standin.log"
check "the typed user id became the game id" grep -q "^GameID=tester" "$e2e_work/windows/TV.ini"
check "the last picture was saved" test -n "$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null)"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
e2e_finish "$e2e_work/standin.log"
