#!/usr/bin/env bash
# The real server, started as scripts/server.sh starts it, under a hostile
# run (build/tests/server/server_hostile_run): lying lengths, huge and
# unterminated texts, floods, a client that stops reading, half-sent frames,
# connections by the hundred, trickled sign-up forms, guessed passwords and a
# server-list flood, while two well-behaved clients keep being served. The
# server must live through it, end cleanly, refuse what it refused once per
# connection or burst, and log no password or resident number.
#   server_hostile.sh <build folder>
set -u
build="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/server_lib.sh"

run_log="$e2e_work/run.log"
# The defaults, but for a short deadline of a frame begun and a limit of
# connections in all that the run reaches, so that both show within it.
start_server "frame_seconds = 3" "connections = 200"

timeout 240 "$build/tests/server/server_hostile_run" --game 4000 --signup 4200 --list 127.0.0.2:4100 \
  --seconds 10 > "$run_log" 2>&1
run_code=$?
alive=0
kill -0 "$server_pid" 2>/dev/null && alive=1
stop_server

grep -v "^secret " "$run_log"
lines_with() { grep -c -- "$1" "$server_log"; }
check "the well-behaved clients were served and a newcomer got in (exit $run_code)" test "$run_code" -eq 0
check "the server lived through the run" test "$alive" -eq 1
check "it ended cleanly on SIGTERM ($server_code)" test "$server_code" -eq 0
check "no secret reached the log" bash -c "! grep -F -f <(sed -n 's/^secret //p' '$run_log') '$server_log'"
check "floods were refused, once each" test "$(lines_with 'refused a flood of frames')" -eq 5
check "lying lengths were refused" grep -q "refused a stream of a frame length below 4" "$server_log"
check "half-sent frames met their deadline" grep -q "refused a frame not finished within 3 s" "$server_log"
check "connections past an address's limit were refused in bursts, logged once each" \
  test "$(lines_with 'refused: 32 connections from its address open')" -le 4
check "connections past the limit in all were refused" grep -q "refused: 200 connections open" "$server_log"
check "guessed passwords were made to wait" grep -q "refused a login: too many logins" "$server_log"
check "sign-ups past their rate were refused" grep -q "refused a sign-up past 10 in 3600 s" "$server_log"
check "the server list was refused past its rate, once" \
  test "$(lines_with 'server list: refused requests from 127.0.0.1')" -eq 1
check "no control byte reached the log as it is" bash -c "! grep -q -P '[\x00-\x08\x0B-\x1F\x7F]' '$server_log'"
e2e_finish "$server_log"
