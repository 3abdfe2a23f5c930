#!/usr/bin/env bash
# scripts/play.sh, as scripts/run.sh runs it, in a build folder of its own:
# - headless with its defaults: it starts the game's server, and the client
#   signs up as "sample", logs in and enters the field; the server stops at
#   the end and the run's own database folder is gone;
# - it keeps the player's settings between runs: the build's sample TV.ini
#   is only the first run's settings; the player's own settings (a saved ID,
#   a setting the sample does not have) stay through the next run; the game
#   folder keeps its sample;
# - --scripted plays against the scripted test server instead.
#   play_command.sh <game folder> <game server> <test server>
set -u
game_dir="$1"; server="$2"; peer="$3"
source "$(dirname "$0")/lib.sh"
e2e_require_ping
# A build folder as play.sh knows it: the game folder, the servers.
build="$e2e_work/build"
mkdir -p "$build/tests/peer" "$build/server"
cp -a "$game_dir" "$build/game"
rm -rf "$build/game/ScreenShot"
ln -s "$peer" "$build/tests/peer/tervalune-peer"
ln -s "$server" "$build/server/tervalune-server"
sample=$(tr -d '\r' < "$build/game/TV.ini")
settings="$TERVALUNE_WINDOWS_DIR/TV.ini"
# play [option]: one run, its output in play.out; TMPDIR is the test's, so
# that a folder the run leaves behind is seen.
export TMPDIR="$e2e_work/tmp"
mkdir -p "$TMPDIR"
play() { timeout 150 "$(dirname "$0")/../../scripts/play.sh" "$@" "$build" > "$e2e_work/play.out" 2>&1; }
said() { grep -q "^input script: $1\$" "$e2e_work/play.out"; }

unset TERVALUNE_INPUT_SCRIPT
play
code=$?
check "the first run ended well (exit code $code)" test "$code" -eq 0
check "it signed up on the game's server" said "signed up"
check "it logged in" said "logged in"
check "it entered the field" said "in the field"
check "the server saw the login and the entry" \
  bash -c "grep -q 'connection 1 (sample): logged in' '$build/server.log' && grep -q 'connection 1 (sample): entered zone' '$build/server.log'"
check "the server stopped cleanly" grep -q "tervalune-server: stopped" "$build/server.log"
check "a picture was saved" bash -c "ls '$build/game/ScreenShot/'*.png > /dev/null"
check "the run's own database folder is gone" test -z "$(ls -A "$TMPDIR")"
check "the first run took the sample's settings" bash -c "tr -d '\\r' < '$settings' | grep -qx 'Port=4000'"

# Each further run ends as soon as the login screen is up.
printf '%s\n' "0 wait load LoginScreenDll" "0 wait frames 3" "0 end" > "$e2e_work/input.txt"
export TERVALUNE_INPUT_SCRIPT="$e2e_work/input.txt"
# The player's own settings: an ID saved and a setting of their own.
{ tr -d '\r' < "$settings" | sed 's/^GameID=.*/GameID=pilot7/'; printf '%s\n' "[Player]" "Kept=1"; } > "$e2e_work/own"
cp "$e2e_work/own" "$settings"
play --scripted
code=$?
check "the scripted run ended well (exit code $code)" test "$code" -eq 0
check "the scripted run started no game server" bash -c "! grep -q 'Game server running' '$e2e_work/play.out'"
check "the player's saved ID stayed" bash -c "tr -d '\\r' < '$settings' | grep -qx GameID=pilot7"
check "the player's own setting stayed" bash -c "tr -d '\\r' < '$settings' | grep -qx Kept=1"
check "the game folder kept its sample" test "$(tr -d '\r' < "$build/game/TV.ini")" = "$sample"
e2e_finish "$e2e_work/play.out" "$build/server.log"
