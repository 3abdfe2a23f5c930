#!/usr/bin/env bash
# The real main program, headless, against the test server, with recording
# stand-ins of the interface host and the normal game host.
#
# Scenario "visit": server list, ping, connect, the interface entered, a game
# entry at 1024x768 (asked twice), the return to the interface (asked twice),
# then close.
# Scenario "removed": the server removes the user (id 0xFF): the plug-in sees
# the frame, the removal notice starts and the program ends.
set -u
game_dir="$1"; standins="$2"; peer="$3"; scenario="${4:-visit}"
work=$(mktemp -d)
trap 'kill $peer_pid 2>/dev/null; rm -rf "$work"' EXIT

# The line's ping needs a raw or a ping socket.
if [ "$(id -u)" -ne 0 ]; then
  read -r low high < /proc/sys/net/ipv4/ping_group_range
  gid=$(id -g)
  if [ "$gid" -lt "$low" ] || [ "$gid" -gt "$high" ]; then
    echo "SKIP: neither root nor allowed to open ping sockets"; exit 77
  fi
fi

cp -a "$game_dir" "$work/game"
cp -a "$standins/." "$work/game/"
# The message list is not the subject here: a stand-in where it is missing.
[ -e "$work/game/Dlls/NoticeBoard.so" ] || cp "$(dirname "$standins")/optional/Dlls/NoticeBoard.so" "$work/game/Dlls/"
ini="$work/game/TV.ini"
sed -i -e 's/^Sreen Resolution=.*/Sreen Resolution=3\r/' -e 's/^GameID=.*/GameID=tester\r/' "$ini"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TERVALUNE_WINDOWS_DIR="$work/windows" TERVALUNE_STANDIN_LOG="$work/standin.log"
export TERVALUNE_HEADLESS_SECONDS=30
# "visit": the server reports the client's address (id 0x00, "10.1.2.3");
# "removed": the server removes the user.
greeting="F1 0D 00 31 30 2E 31 2E 32 2E 33 00 F2"
[ "$scenario" = removed ] && greeting="F1 04 FF F2"
"$peer" --game "$work/game" --seconds 40 --greet "$greeting" > "$work/peer.log" 2>&1 &
peer_pid=$!
sleep 0.5
(cd "$work/game" && timeout 60 ./Tervalune) 2> "$work/client.err"
code=$?
sleep 1  # a notice program started at the end writes its box meanwhile

fail=0
check() {  # check <description> <command...>
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
log="$work/standin.log"
if [ "$scenario" = removed ]; then
  check "the program ends with exit code 1" test "$code" -eq 1
  check "the plug-in saw the removal before the program closed" test "$(cat "$log")" = \
"interface init 1 800x600 inGame=0 screen=0
interface frame id=0xFF length=4
interface sees WM_CLOSE
interface destroy"
  check "the removal notice told the user" \
    grep -q "^messagebox: Disconnect | 사용자의 요구에 의해서 접속이 끊겼습니다." "$work/client.err"
  [ $fail -ne 0 ] && { cat "$log" "$work/client.err" "$work/peer.log"; }
  exit $fail
fi
expected="interface init 1 800x600 inGame=0 screen=0
interface asks for the field
interface sees WM_ENTER_FIELD
interface destroy
game init 1024x768 inGame=1 view=1024,768
game sent 6 bytes
game sees WM_ENTER_INTERFACE
game destroy
interface init 2 800x600 inGame=0 screen=0
interface closes
interface sees WM_CLOSE
interface destroy"
# Frames from the server arrive whenever the connection delivers them.
actual=$(grep -v " frame id=" "$log" 2>/dev/null || true)

check "the close path ends the program with exit code 1" test "$code" -eq 1
# One game and two interface visits although each switch was asked twice;
# each plug-in saw its own request before the main program acted on it.
check "the plug-ins saw the start-up, the game and the return in order" \
  test "$actual" = "$expected"
check "the server's frame reached the active plug-in" grep -qE "frame id=0x00 length=13" "$log"
check "the game's frame reached the game server" grep -q "game: frame id 0x30, 6 bytes" "$work/peer.log"
check "the reported address was stored as ComIP" grep -q "^ComIP=10.1.2.3" "$work/windows/TV.ini"
check "the game id was kept" grep -q "^GameID=tester" "$work/windows/TV.ini"
check "TV.ini moved out of the game folder" test ! -e "$ini"
check "no message box was shown" bash -c "! grep -q '^messagebox:' '$work/client.err'"
if [ $fail -ne 0 ]; then
  echo "--- stand-in log"; cat "$log"
  echo "--- client stderr"; cat "$work/client.err"
  echo "--- peer"; cat "$work/peer.log"
fi
exit $fail
