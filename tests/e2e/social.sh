#!/usr/bin/env bash
# The social screens in the real program, headless, against the test server.
#   social.sh <game folder> <stand-ins> <test server> tour|signup
# tour: from the main menu the lobby, the web board, the resident-number
# check (which leads to the lobby) and the strategy room are opened, used
# against the server's frames and left; the run ends in the strategy room.
# signup: a sign-up form is sent to the sign-up server and answered; the
# answer's OK leads back to the login.
set -u
game_dir="$1"; games="$2"; peer="$3"; mode="$4"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2 "$games"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
export TERVALUNE_INPUT_SCRIPT="$(cd "$(dirname "$0")" && pwd)/social_${mode}_input.txt"
e2e_start_peer "$peer"
e2e_run_client 90
e2e_stop_peer

blit="$e2e_work/blit.txt"
iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" > "$blit"
# The ids the game server received, in order, as "0x1F 0x01 ...".
game_ids=$(awk '/^game: frame id/ { printf "%s ", $4 }' "$e2e_work/peer.log" | tr -d ',')
saw() { grep -q -- "$1" <<< "$game_ids"; }

check "the run ended through the close path" test "$e2e_code" -eq 1
check "the last picture was saved" test -n "$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null)"
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
if [ "$mode" = tour ]; then
  check "the lobby's entry frames (saw: $game_ids)" saw "0x1F 0x01 0x1A 0x45"
  check "the lobby's leave frames" saw "0x20 0x1D"
  check "the resident number was sent and the lobby followed" saw "0x51 0x1F 0x01 0x1A 0x45"
  check "the strategy room's entry frames" saw "0x1A 0x0A"
  check "the room's chat line, strokes and pen request" saw "0x0B .*0x11 .*0x19 .*0x0F"
  check "the server's greeting was listed" grep -q 'commander : 작전을 시작합니다' "$blit"
  check "the answer to the typed chat line was listed" grep -q 'commander : 들었습니다: 안녕' "$blit"
  check "strokes were drawn on the whiteboard" test "$(grep -c '^BlitDllDrawPointSurface(' "$blit")" -ge 8
else
  check "the form went to the sign-up server" grep -q "^newuser: frame id 0x02" "$e2e_work/peer.log"
  check "the answer was shown" grep -q "등록이 완료되었습니다." "$blit"
  answered=$(grep -n '등록이 완료되었습니다.' "$blit" | tail -1 | cut -d: -f1)
  login=$(grep -n '^BlitDllDrawTextEx(0,18,800,50,로그인' "$blit" | tail -1 | cut -d: -f1)
  check "its OK led back to the login" test "${login:-0}" -gt "${answered:-0}"
fi
e2e_finish "$e2e_work/peer.log"
