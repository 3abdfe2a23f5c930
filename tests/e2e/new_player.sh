#!/usr/bin/env bash
# What a new player meets first, end to end (headless, the real interface
# host, screens and chat box against the test server): the saved id at the
# login is replaced by typing, a screen chosen by key types nothing into the
# chat line while what is typed into the chat line goes out as chat, the
# menu shows no internal screen numbers, and after the missing event room
# list's failure box the menu works again.
set -u
game_dir="$1"; peer="$2"
E2E_GAME_ID=tester
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
# The event room list's file is taken away: its failed load gives the
# failure box this run goes through.
rm -f "$e2e_work/game/Dlls/GamePlugins/Eve_Velka_RoomScreen.so"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/new_player_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --chat tester
e2e_run_client 120
e2e_stop_peer

blit="$e2e_work/blit.txt"
iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" > "$blit"
# The screens in the order they drew, told apart by their titles.
screens=$(awk -F, '/^BlitDllDrawTextEx\(0,18,800,50,/ { s = $5 } s != "" && s != last { printf "%s|", s; last = s }' "$blit")
relayed=$(grep "^game: relayed a chat line" "$e2e_work/peer.log")

check "the run ended through the close path" test "$e2e_code" -eq 1
check "typing the saved id again replaced it" bash -c "tr -d '\\r' < '$e2e_work/windows/TV.ini' | grep -qx GameID=tester"
check "the screens: login, menu, board-write, menu, roulette, menu, board-write, menu (saw: $screens)" \
  test "$screens" = "로그인|메인 메뉴|게시판 글쓰기|메인 메뉴|룰렛|메인 메뉴|게시판 글쓰기|메인 메뉴|"
check "the event room list's failed load was reported" grep -q "^messagebox: .*Loading에 실패하였습니다" "$e2e_work/client.err"
check "one chat line went out, the typed one of 6 bytes (saw: $relayed)" \
  test "$relayed" = "game: relayed a chat line of 6 bytes"
check "it came back under the player's name" grep -q "^BlitDllDrawText(33,[0-9]*,tester : 3 안녕," "$blit"
check "the menu's buttons carry no screen numbers" \
  bash -c '! grep -qE "^BlitDllDrawTextEx\([0-9,]+\[[0-9A-Z]\] [^,]*\([0-9]+\)," "$1"' _ "$blit"
e2e_finish "$e2e_work/peer.log"
