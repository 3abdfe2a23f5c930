#!/usr/bin/env bash
# Three real clients in the field of the real server, started as
# scripts/server.sh starts it, with every robot entering zone (0,0) at one
# meeting point: alpha enters; bravo enters, walks away, says it is ready
# (chat) and is hit by alpha's shots; alpha allies with bravo; charlie comes
# late and sees both; alpha drops money between itself and bravo and both
# walk to it: one of them gets it. Each client's drawing and sounds tell
# what it saw. Then the server is killed and started again, and the money,
# the damage and the shots are still there.
#   server_field.sh <game folder> <build folder>
set -u
game_dir="$1"; build="$2"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
source "$(dirname "$0")/server_lib.sh"
here="$(cd "$(dirname "$0")" && pwd)"

run_client() { e2e_server_client "$1" "$here/server_field_$1.txt" 200; }
said() { grep -q "^input script: $2\$" "$e2e_work/$1.err"; }

# The meeting point: open floor of zone (0,0), far from its start cells,
# where the field lays minerals.
printf 'meeting_point = 0,0 72,93\n' > "$e2e_work/server.conf"
e2e_server_start "$e2e_work/server.conf"
for player in "alpha1 pass1" "bravo1 pass2" "charlie1 pass3"; do
  e2e_server_sign_up $player
done

# Each client takes the server list's port on its own address while its
# server dialog is open: the next one starts once the last has left it.
# charlie comes once bravo is allied.
for name in alpha bravo charlie; do e2e_server_client_folder $name; done
run_client alpha & alpha_pid=$!
e2e_wait_for 120 said alpha "at the login"
run_client bravo & bravo_pid=$!
e2e_wait_for 120 said bravo "at the login"
e2e_wait_for 150 said bravo "allied"
run_client charlie & charlie_pid=$!
wait "$alpha_pid"; alpha_code=$?
wait "$bravo_pid"; bravo_code=$?
wait "$charlie_pid"; charlie_code=$?

# Killed at once and started again, the server still has what the field
# kept: a player entering the field (as a client's frames do it) is told
# its money, its parts' energies and its weapons' uses.
e2e_server_stop KILL
cp "$server_log" "$e2e_work/first-server.log"
: > "$server_log"
e2e_server_start "$e2e_work/server.conf"
# The frames the server sends a player that logs in and enters the field.
entry_frames() { e2e_server_frames "$1" "$2" f1051a03f2f10c010000000048005d00f200; }
number() { e2e_number "$@"; }
alpha_entry=$(entry_frames alpha1 pass1)
bravo_entry=$(entry_frames bravo1 pass2)
e2e_server_stop
money() { number "$(grep '^f109020c' <<< "$1")" 4; }
bravo_body=$(number "$(grep '^f1210202' <<< "$bravo_entry")" 18)
alpha_gun=$(number "$(grep '^f12a0205' <<< "$alpha_entry")" 18)

for name in alpha bravo charlie; do
  iconv -f CP949 -t UTF-8 -c "$e2e_work/$name.blit" | grep -a 'Text' > "$e2e_work/$name.drawn"
done
# How far along x another robot went on a client's screen: its name tag's
# place with the client's own (from the cell it draws at the top right each
# frame) added back, so that the client's own moves do not count.
walked() {
  # A frame draws the robots' tags, then the client's own cell.
  awk -v name="$2" -F'[(,]' '
    $4 == name { pending[++p] = $2; next }
    /^BlitDllDrawText\(635,0,\[/ {
      own = substr($4, 2) * 32
      for (i = 1; i <= p; ++i) { x = pending[i] - 74 + own - 352; if (!n++ || x < low) low = x; if (n == 1 || x > high) high = x }
      p = 0
    }
    END { print n ? high - low : 0 }' "$e2e_work/$1.drawn"
}
tags() { grep -c "^BlitDllDrawText([0-9-]*,[0-9-]*,$2," "$e2e_work/$1.drawn"; }
pictures() { ls "$e2e_work/$1/ScreenShot/"*.png 2>/dev/null | wc -l; }

check "all three runs ended through the close path ($alpha_code, $bravo_code, $charlie_code)" \
  test "$alpha_code" -eq 1 -a "$bravo_code" -eq 1 -a "$charlie_code" -eq 1
check "all three entered the field" bash -c "grep -c ': entered zone 0,0 at 72,93' '$e2e_work/first-server.log' | grep -qx 3"
check "alpha saw bravo come" said alpha "saw bravo come"
# A robot that stands still may seem to move by up to a cell (31 pixels).
check "alpha saw bravo walk ($(walked alpha bravo1) pixels)" test "$(walked alpha bravo1)" -ge 96
check "bravo saw alpha walk ($(walked bravo alpha1) pixels)" test "$(walked bravo alpha1)" -ge 96
check "alpha's shot came back to it" said alpha "my shot came back"
check "alpha's shot hit bravo" said bravo "hit"
check "bravo's chat line over bravo on alpha's screen" grep -q ',준비됐어,0xDCEAFF,' "$e2e_work/alpha.drawn"
check "bravo's chat line in its own list" grep -q ',\[bravo1\]준비됐어,' "$e2e_work/bravo.drawn"
for name in alpha bravo; do
  check "the alliance on $name's screen" grep -q '#alpha1 : bravo1님과 동맹관계를 설정하였습니다' "$e2e_work/$name.drawn"
done
check "charlie was told of both" \
  bash -c "grep -q '#alpha1 : 입장하셨습니다' '$e2e_work/charlie.drawn' && grep -q '#bravo1 : 입장하셨습니다' '$e2e_work/charlie.drawn'"
check "charlie listed both" bash -c "grep -q ',2\.alpha1,' '$e2e_work/charlie.drawn' && grep -q ',3\.bravo1,' '$e2e_work/charlie.drawn'"
check "charlie saw alpha's robot (bravo may have been knocked off its screen)" test "$(tags charlie alpha1)" -ge 1
# The pick-up sound saves a picture: the one that got the money has one
# more than its end picture.
check "one of alpha and bravo picked the money up ($(pictures alpha), $(pictures bravo))" \
  test "$(( $(pictures alpha) + $(pictures bravo) ))" -eq 3
winner=alpha; [ "$(pictures bravo)" -eq 2 ] && winner=bravo
expected="5000 5000"; [ $winner = bravo ] && expected="4900 5100"
check "after SIGKILL and a restart: the money went to $winner ($(money "$alpha_entry") $(money "$bravo_entry"))" \
  test "$(money "$alpha_entry") $(money "$bravo_entry")" = "$expected"
check "after SIGKILL and a restart: bravo's body kept its damage ($bravo_body of 500)" test "$bravo_body" -lt 500
check "after SIGKILL and a restart: alpha's gun kept its shots ($alpha_gun of 1000 uses)" test "$alpha_gun" -lt 1000
refusals=$(grep refused "$e2e_work/first-server.log" | grep -v 'a pick-up of an item that is not (or no longer) there')
check "the server refused nothing else${refusals:+: $refusals}" test -z "$refusals"
check "the server ended cleanly" grep -q "tervalune-server: stopped" "$server_log"
e2e_finish "$e2e_work/first-server.log" "$server_log" "$e2e_work/alpha.err" "$e2e_work/bravo.err" "$e2e_work/charlie.err"
