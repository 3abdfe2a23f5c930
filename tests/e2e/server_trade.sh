#!/usr/bin/env bash
# The real client against the real server started as scripts/server.sh
# starts it: a new player signs up, logs in (a wrong password first, then
# the right one), visits the storage, buys a part in the weapon store and
# deposits money in the bank. The server is killed with SIGKILL as soon as
# the deposit is answered and started again; the player logs in once more
# and finds the part and the money as they were.
#   server_trade.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping

cp -a "$game_dir" "$e2e_work/game"
rm -rf "$e2e_work/game/ScreenShot"
printf '%s\r\n' "[Server List IP]" "IP=127.0.0.2" "Port=4100" "[Newuser IP]" "IP=127.0.0.1" "Port=4200" \
  "[SelectLine]" "IP=127.0.0.1" "Port=4000" "[Screen]" "FullScreen=0" "[Config]" "Sreen Resolution=2" \
  "[UserInfo]" "GameID=" > "$e2e_work/game/TV.ini"

server_log="$e2e_work/server.log"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$e2e_work"' EXIT
# Starts the server as scripts/server.sh does, over this run's data folder
# (the game's data from the build's game folder), and waits until it listens.
start_server() {
  TERVALUNE_SERVER_NO_BUILD=1 "$root/scripts/server.sh" --build "$build" --data "$e2e_work/server-data" \
    >> "$server_log" 2>&1 &
  server_pid=$!
  e2e_wait_for 60 bash -c "[ \$(grep -c 'tervalune-server: game server' '$server_log') -ge $1 ]" \
    || { cat "$server_log"; exit 1; }
}

# run_client <name> <input script>: the program in the game folder; its
# standard error goes to <name>.err, its drawing to <name>.blit (UTF-8).
run_client() {
  (cd "$e2e_work/game" && TERVALUNE_INPUT_SCRIPT="$here/$2" TERVALUNE_BLIT_RECORD="$e2e_work/$1.blit-cp949" \
     timeout 150 ./Tervalune) 2> "$e2e_work/$1.err"
  iconv -f CP949 -t UTF-8 -c "$e2e_work/$1.blit-cp949" > "$e2e_work/$1.blit"
}

start_server 1
run_client first server_trade_first_input.txt &
first_pid=$!
# Killed the moment the deposit is answered.
e2e_wait_for 150 grep -qs "^input script: deposited" "$e2e_work/first.err"
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null
wait "$first_pid"
start_server 2
run_client second server_trade_second_input.txt
kill -TERM "$server_pid"
wait "$server_pid"; server_code=$?
server_pid=""

first="$e2e_work/first.blit"; second="$e2e_work/second.blit"
deposit=$(grep -Eo "deposited [0-9]+" "$server_log" | awk '{ print $2 }')
check "the wrong password was refused and the player stayed at the login" \
  bash -c "grep -q 'refused the login of trader: wrong password' '$server_log' && \
    grep -q '^input script: wrong login' '$e2e_work/first.err'"
check "the login screen said the password was wrong" grep -q "게임 ID 또는 비밀번호가 맞지 않습니다." "$first"
check "the right password led in, on the same connection" \
  bash -c "grep -q 'connection 1: refused the login of trader' '$server_log' && \
    grep -m1 'logged in' '$server_log' | grep -q 'connection 1 (trader)'"
check "the storage listed the starting kit: seven parts, the bag mounted" \
  bash -c "grep -q '^BlitDllDrawTextEx(555,51,595,67,1/7,' '$first' && \
    grep -q '^BlitDllDrawTextEx(110,177,247,205,0/2000,' '$first'"
check "the first shop part was bought" grep -q "(trader): bought 1-0 for 1000" "$server_log"
check "money was deposited (${deposit:-none})" test "${deposit:-0}" -gt 0
check "the bank showed the money left" \
  grep -q "^BlitDllDrawTextEx(648,363,723,388,$((4000 - ${deposit:-0}))," "$first"
check "after SIGKILL and a restart the player logged in again" \
  test "$(grep -c '(trader): logged in' "$server_log")" -eq 2
check "the storage showed the part bought: eight parts" grep -q '^BlitDllDrawTextEx(555,51,595,67,1/8,' "$second"
check "the bank showed the same money on hand" \
  grep -q "^BlitDllDrawTextEx(648,363,723,388,$((4000 - ${deposit:-0}))," "$second"
check "and the deposit in the account" grep -q "^BlitDllDrawTextEx(360,211,428,225,${deposit:-none}," "$second"
check "the server refused nothing else" \
  bash -c "[ \$(grep -c refused '$server_log') -eq 1 ]"
check "no password in the server's log" bash -c "! grep -q -e pass1 -e wrong1 '$server_log'"
check "the restarted server ended cleanly on SIGTERM" test "$server_code" -eq 0
e2e_finish "$server_log" "$e2e_work/first.err" "$e2e_work/second.err"
