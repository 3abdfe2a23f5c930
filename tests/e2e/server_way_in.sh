#!/usr/bin/env bash
# The real client against the real server, started as scripts/server.sh
# starts it: a new player signs up, logs in, visits the lobby and enters the
# strategy room; a second new player does the same, and the two read each
# other's chat lines there. Then the server is killed and started again, and
# the accounts are still there.
#   server_way_in.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping

# One game folder and Windows directory for each client; both point at the
# server's ports (the game server's is 4000, as the client always uses).
prepare_client() {
  local name="$1"
  cp -a "$game_dir" "$e2e_work/$name"
  rm -rf "$e2e_work/$name/ScreenShot"
  mkdir -p "$e2e_work/$name-windows"
  printf '%s\r\n' "[Server List IP]" "IP=127.0.0.2" "Port=4100" "[Newuser IP]" "IP=127.0.0.1" "Port=4200" \
    "[SelectLine]" "IP=127.0.0.1" "Port=4000" "[Screen]" "FullScreen=0" "[Config]" "Sreen Resolution=2" \
    "[UserInfo]" "GameID=" > "$e2e_work/$name/TV.ini"
}
prepare_client first
prepare_client second

# The client takes the server list's port on its own address while its
# server dialog is open, so the second one starts once the first has left it.
run_client() {
  local name="$1" script="$2"
  (cd "$e2e_work/$name" && TERVALUNE_WINDOWS_DIR="$e2e_work/$name-windows" \
     TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/$script" TERVALUNE_BLIT_RECORD="$e2e_work/$name.blit" \
     timeout 200 ./Tervalune) 2> "$e2e_work/$name.err"
}

server_log="$e2e_work/server.log"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$e2e_work"' EXIT
# Starts the server as scripts/server.sh does, over this run's data folder,
# and waits until it listens.
start_server() {
  : > "$server_log"
  TERVALUNE_SERVER_NO_BUILD=1 "$root/scripts/server.sh" --build "$build" --data "$e2e_work/server-data" \
    > "$server_log" 2>&1 &
  server_pid=$!
  e2e_wait_for 60 grep -q "tervalune-server: game server" "$server_log" || { cat "$server_log"; exit 1; }
}
start_server

here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
run_client first server_first_input.txt &
first_pid=$!
e2e_wait_for 120 grep -qs "^input script: at the login" "$e2e_work/first.err"
run_client second server_second_input.txt &
second_pid=$!
wait "$first_pid"; first_code=$?
wait "$second_pid"; second_code=$?
cp "$server_log" "$e2e_work/first-server.log"

# Killed at once and started again: the accounts made before are kept, and
# the second player logs in to the new process (its login frame; the answer:
# the login frame with 1, accepted). Then SIGTERM ends the server cleanly.
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null
start_server
exec 3<>/dev/tcp/127.0.0.1/4000
printf '\xf1\x12\x60wingman\x00pass2\x00\xf2' >&3
relogin=$(timeout 20 head -c 5 <&3 | od -An -tx1 | tr -d ' \n')
exec 3<&-
kill -TERM "$server_pid"
wait "$server_pid"; server_code=$?
server_pid=""
restarted_log="$server_log"
server_log="$e2e_work/first-server.log"

first_err="$e2e_work/first.err"; second_err="$e2e_work/second.err"
check "both runs ended through the close path ($first_code, $second_code)" test "$first_code" -eq 1 -a "$second_code" -eq 1
check "the sign-ups were registered" test "$(grep -c 'code 1$' "$server_log")" -eq 2
check "both logged in" test "$(grep -c 'logged in from 127.0.0.1' "$server_log")" -eq 2
check "the first reached the lobby's board" grep -q "^input script: in the lobby" "$first_err"
check "the first saw its lobby user list" grep -q "^input script: listed" "$first_err"
check "the first read the second's line" bash -c "iconv -f CP949 -t UTF-8 -c '$e2e_work/first.blit' | \
  grep -q 'wingman : 반갑습니다'"
check "the second read the first's line" bash -c "iconv -f CP949 -t UTF-8 -c '$e2e_work/second.blit' | \
  grep -q 'newpilot : 작전실에 왔습니다'"
check "the server refused nothing" bash -c "! grep -q refused '$server_log'"
check "no password in the server's log" bash -c "! grep -q -e pass1 -e pass2 '$server_log'"
check "after SIGKILL and a restart the second player logs in (answer: $relogin)" test "$relogin" = f1056001f2
check "the restarted server ended cleanly on SIGTERM" test "$server_code" -eq 0
check "it said it stopped" grep -q "tervalune-server: stopped" "$restarted_log"
e2e_finish "$server_log" "$restarted_log" "$first_err" "$second_err"
