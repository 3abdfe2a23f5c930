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
source "$(dirname "$0")/server_lib.sh"
e2e_require_ping
here="$(cd "$(dirname "$0")" && pwd)"

prepare_client first
prepare_client second
start_server

# The client takes the server list's port on its own address while its
# server dialog is open, so the second one starts once the first has left it.
run_client first "$here/server_first_input.txt" &
first_pid=$!
e2e_wait_for 120 client_said first "at the login"
run_client second "$here/server_second_input.txt" &
second_pid=$!
wait "$first_pid"; first_code=$?
wait "$second_pid"; second_code=$?
cp "$server_log" "$e2e_work/first-server.log"

# Killed at once and started again: the accounts made before are kept, and
# the second player logs in to the new process (its login frame; the answer:
# the login frame with 1, accepted). Then SIGTERM ends the server cleanly.
stop_server KILL 2>/dev/null
start_server
exec 3<>/dev/tcp/127.0.0.1/4000
printf '\xf1\x12\x60wingman\x00pass2\x00\xf2' >&3
relogin=$(timeout 20 head -c 5 <&3 | od -An -tx1 | tr -d ' \n')
exec 3<&-
stop_server
restarted_log="$server_log"
server_log="$e2e_work/first-server.log"

first_err="$e2e_work/first.err"; second_err="$e2e_work/second.err"
check "both runs ended through the close path ($first_code, $second_code)" test "$first_code" -eq 1 -a "$second_code" -eq 1
check "the sign-ups were registered" test "$(grep -c 'code 1$' "$server_log")" -eq 2
check "both logged in" test "$(grep -c 'logged in from 127.0.0.1' "$server_log")" -eq 2
check "the first reached the lobby's board" grep -q "^input script: in the lobby" "$first_err"
check "the first saw its lobby user list" grep -q "^input script: listed" "$first_err"
check "the first read the second's line" grep -q 'wingman : 반갑습니다' "$e2e_work/first.blit"
check "the second read the first's line" grep -q 'newpilot : 작전실에 왔습니다' "$e2e_work/second.blit"
check "the server refused nothing" bash -c "! grep -q refused '$server_log'"
check "no password in the server's log" bash -c "! grep -q -e pass1 -e pass2 '$server_log'"
check "after SIGKILL and a restart the second player logs in (answer: $relogin)" test "$relogin" = f1056001f2
check "the restarted server ended cleanly on SIGTERM" test "$server_code" -eq 0
check "it said it stopped" grep -q "tervalune-server: stopped" "$restarted_log"
e2e_finish "$server_log" "$restarted_log" "$first_err" "$second_err"
