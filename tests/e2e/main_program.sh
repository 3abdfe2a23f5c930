#!/usr/bin/env bash
# The real main program, headless, against the test server, with recording
# stand-ins of the interface host and the game hosts.
#
# Scenario "visit": server list, ping, connect, the interface entered, a game
# entry at 1024x768 (asked twice), the return to the interface (asked twice),
# then close.
# Scenario "removed": the server removes the user (id 0xFF): the plug-in sees
# the frame, the removal notice starts and the program ends.
# Scenario "frames": the run ends after 3 frames (TERVALUNE_HEADLESS_FRAMES),
# before the interface asks for a game, through the screenshot and the close
# path.
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="${4:-visit}"
E2E_GAME_ID=tester
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 3 "$standins/interface" "$standins/games"
# The stand-ins close the window themselves; the frame limit only ends a run
# that went wrong.
export TERVALUNE_STANDIN_LOG="$e2e_work/standin.log" TERVALUNE_HEADLESS_FRAMES=1000
log="$TERVALUNE_STANDIN_LOG"

if [ "$scenario" = removed ]; then
  e2e_start_peer "$peer" --greet "F1 04 FF F2"
  e2e_run_client 60
  check "the program ends with exit code 1" test "$e2e_code" -eq 1
  check "the plug-in saw the removal before the program closed" test "$(cat "$log")" = \
"interface init 1 800x600 inGame=0 screen=0
interface frame id=0xFF length=4
interface sees WM_CLOSE
interface destroy"
  # The notice program started at the end writes its box meanwhile.
  check "the removal notice told the user" e2e_wait_for 30 \
    grep -q "^messagebox: Disconnect | 사용자의 요구에 의해서 접속이 끊겼습니다." "$e2e_work/client.err"
  e2e_finish "$log"
fi

if [ "$scenario" = frames ]; then
  export TERVALUNE_HEADLESS_FRAMES=3 TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
  e2e_start_peer "$peer"
  e2e_run_client 60
  check "the program ends through its close path (exit code 1)" test "$e2e_code" -eq 1
  check "the run ended before the game was asked for" test "$(cat "$log")" = \
"interface init 1 800x600 inGame=0 screen=0
interface sees WM_CLOSE
interface destroy"
  # The stand-in draws nothing, so there is no picture to save; it is asked for.
  check "the last picture was asked for" grep -q "^BlitDllScreenShot" "$e2e_work/blit.log"
  e2e_finish "$log"
fi

# The server reports the client's address (id 0x00, "10.1.2.3").
e2e_start_peer "$peer" --greet "F1 0D 00 31 30 2E 31 2E 32 2E 33 00 F2"
e2e_run_client 60
ini="$e2e_work/windows/TV.ini"
# One game and two interface visits although each switch was asked twice;
# each plug-in saw its own request before the main program acted on it.
# Frames from the server arrive whenever the connection delivers them.
check "the close path ends the program with exit code 1" test "$e2e_code" -eq 1
check "the plug-ins saw the start-up, the game and the return in order" \
  test "$(grep -v " frame id=" "$log")" = "interface init 1 800x600 inGame=0 screen=0
interface asks for the field
interface sees WM_ENTER_FIELD
interface destroy
game init field 1024x768 inGame=1 view=1024,768 next=0
game sent 6 bytes
game sees WM_ENTER_INTERFACE
game destroy
interface init 2 800x600 inGame=0 screen=0
interface closes
interface sees WM_CLOSE
interface destroy"
check "the server's frame reached the active plug-in" grep -qE "frame id=0x00 length=13" "$log"
check "the game's frame reached the game server" grep -q "game: frame id 0x30, 6 bytes" "$e2e_work/peer.log"
check "the reported address was stored as ComIP" grep -q "^ComIP=10.1.2.3" "$ini"
check "the game id was kept" grep -q "^GameID=tester" "$ini"
check "TV.ini moved out of the game folder" test ! -e "$e2e_work/game/TV.ini"
check "no message box was shown" bash -c "! grep -q '^messagebox:' '$e2e_work/client.err'"
e2e_finish "$log"
