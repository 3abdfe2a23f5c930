#!/usr/bin/env bash
# The storage in the real program, headless, against the test server's
# storage: from the main menu the storage is opened, a stored head is
# mounted in place of the mounted one and a gun is put into the bag; leaving
# sends the layout and writes the user-status file; the storage is opened
# again and the run ends on it with a screenshot.
#
#   storage.sh <game folder> <test server> [<folder for the picture> [test server options...]]
set -u
game_dir="$1"; peer="$2"; shots="${3:-}"
peer_options=("${@:4}")
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/storage_input.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" "${peer_options[@]}"
e2e_run_client 90
blit="$e2e_work/blit-utf8.log"
iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log" > "$blit"
peer_log="$e2e_work/peer.log"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "the storage drew its list" grep -q '^BlitDllDrawTextEx(555,51,595,67,1/10,' "$blit"
check "the storage drew the player's id" grep -q '^BlitDllDrawText(36,415,\[tester\],' "$blit"
check "leaving sent one layout frame per part" test "$(grep -c 'game: frame id 0x02, 13 bytes' "$peer_log")" -eq 10
check "the first head went to the storage" grep -q "^storage: layout serial 100 mounted 0 in bag 0" "$peer_log"
check "the second head was mounted" grep -q "^storage: layout serial 106 mounted 1 in bag 0" "$peer_log"
check "the gun went into the bag" grep -q "^storage: layout serial 107 mounted 0 in bag 1" "$peer_log"
check "the user-status file says the robot may go out" \
  bash -c "[ \"\$(od -An -tx1 '$e2e_work/game/GStatus' | tr -d ' \n')\" = 00 ]"
check "the second visit showed the bag with the gun" grep -q "^BlitDllDrawTextEx(110,177,247,205,300/3000," "$blit"
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
# Kept for people to look at.
if [ -n "$shots" ] && [ -n "$shot" ]; then mkdir -p "$shots" && cp "$shot" "$shots/storage.png"; fi
check "no message box but the missing chat box's" \
  bash -c "! grep '^messagebox:' '$e2e_work/client.err' | grep -v 'ChatPanelDll'"
e2e_finish
