#!/usr/bin/env bash
# The screen view's panels in the field, headless, against the test server's
# hud_panels scenario: a chat line with a forbidden word goes out replaced
# and comes back, alpha's chat and shout arrive, alpha is allied from the
# ally page and shows on the user list and the radar, the item box's gun is
# equipped by key, the panels slide in and out, a picture at each step; the
# run ends through the close path.
#   hud_panels.sh <game folder> <stand-ins> <test server> <scenario>
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
e2e_add_standins "$standins"
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/hud_panels_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --scenario "$scenario"
e2e_run_client 150

cp949() { iconv -f UTF-8 -t CP949 <<< "$1" | xxd -p | tr -d '\n' | sed 's/0a$//; s/../& /g; s/ $//' | tr a-f A-F; }
# The frames the server received, as "id: bytes" lines.
received=$(grep '^game: frame id' "$e2e_work/peer.log")
# The drawing log in UTF-8, its text lines only.
grep -a 'Text' "$e2e_work/blit.log" | iconv -f CP949 -t UTF-8 -c > "$e2e_work/drawn.log"
drawn="$e2e_work/drawn.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "the forbidden word went out replaced" \
  grep -q "0x07, .*: F1 [0-9A-F]* 07 $(cp949 '♥웃으며 삽시다.♥') 00 F2" <<< "$received"
check "the line came back in the chat list box" grep -q ',\[tester\]♥웃으며 삽시다.♥,0x00FAFA,' "$drawn"
check "alpha's chat line in the list box" grep -q ',\[alpha\]안녕하세요!,0x1EFA1E,' "$drawn"
check "alpha's balloon over alpha" grep -q ',안녕하세요!,0xDCEAFF,' "$drawn"
check "alpha's shout in the chat log" grep -q '^BlitDllDrawText(200,[0-9]*,\[alpha\]모두 안녕,0x96AA96,' "$drawn"
check "alpha listed on the player tab" grep -q '^BlitDllSpriteDrawText([0-9]*,3,18,109,32,2\.alpha,' "$drawn"
check "the alliance was asked for alpha" grep -q "0x25, .*: F1 08 25 E9 03 00 00 F2" <<< "$received"
check "the alliance lines in the chat log" \
  bash -c 'grep -q "#tester : alpha님과 동맹관계를 설정하였습니다" "$1" && grep -q "#alpha : tester님과 동맹관계를 설정하였습니다" "$1"' _ "$drawn"
check "alpha ticked both ways on the ally page" \
  grep -q '^BlitDllSpriteDrawText([0-9]*,3,18,109,32,alpha,0x0AFAFA,' "$drawn"
check "the item box's gun was equipped (id 2, instance 6)" \
  grep -q "0x0A, .*: F1 0B 0A 05 02 00 06 00 00 00 F2" <<< "$received"
check "alpha showed on the radar" grep -q -m1 '^BlitDllDrawRectSurface(' "$e2e_work/blit.log"
shots=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | wc -l)
check "a picture at each step (saw $shots)" test "$shots" -ge 9
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
e2e_finish "$e2e_work/peer.log"
