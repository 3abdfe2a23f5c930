#!/usr/bin/env bash
# The chat box beside the main menu, end to end: after the login a chat line
# is typed and sent; the test server lists the player and "friend", relays
# the line back under the player's name and "friend" answers. The chat box
# draws the enter lines, both chat lines and the user list.
set -u
game_dir="$1"; peer="$2"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/chat_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" --chat tester
e2e_run_client 90

drawn=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" | grep '^BlitDllDrawText(')
check "the run ended through the close path" test "$e2e_code" -eq 1
check "the client sent one chat line" grep -q "^game: relayed a chat line" "$e2e_work/peer.log"
check "the own line came back in the own colour" \
  grep -q "^BlitDllDrawText(33,[0-9]*,tester : 안녕 친구들,0x00FAFA,1)" <<< "$drawn"
check "the friend's line in another player's colour" \
  grep -q "^BlitDllDrawText(33,[0-9]*,friend : 반갑습니다,0x1EFA1E,1)" <<< "$drawn"
check "the friend's enter line" grep -q "friend : 입장하셨습니다." <<< "$drawn"
check "the user list shows both" \
  bash -c 'grep -q "^BlitDllDrawText(415,427,tester," <<< "$1" && grep -q "^BlitDllDrawText(415,447,friend," <<< "$1"' _ "$drawn"
check "the last picture was saved" test -n "$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null)"
check "no message box" bash -c "! grep -q '^messagebox:' '$e2e_work/client.err'"
e2e_finish "$e2e_work/peer.log"
