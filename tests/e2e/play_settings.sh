#!/usr/bin/env bash
# scripts/play.sh keeps the player's settings between runs: the build's
# sample TV.ini is only the first run's settings. A first run takes the
# sample; the player's own settings (a saved ID, a setting the sample does
# not have) stay through the next run; the game folder keeps its sample.
#   play_settings.sh <game folder> <test server>
set -u
game_dir="$1"; peer="$2"
source "$(dirname "$0")/lib.sh"
e2e_require_ping
# A build folder as play.sh knows it: the game folder and the test server.
build="$e2e_work/build"
mkdir -p "$build/tests/peer"
cp -a "$game_dir" "$build/game"
rm -rf "$build/game/ScreenShot"
ln -s "$peer" "$build/tests/peer/tervalune-peer"
sample=$(tr -d '\r' < "$build/game/TV.ini")
settings="$TERVALUNE_WINDOWS_DIR/TV.ini"
# Each run ends as soon as the login screen is up.
printf '%s\n' "0 wait load LoginScreenDll" "0 wait frames 3" "0 end" > "$e2e_work/input.txt"
play() { TERVALUNE_INPUT_SCRIPT="$e2e_work/input.txt" timeout 90 "$(dirname "$0")/../../scripts/play.sh" "$build" \
  > "$e2e_work/play.out" 2>&1; }

play
code=$?
check "the first run ended well (exit code $code)" test "$code" -eq 0
check "the first run took the sample's settings" bash -c "tr -d '\\r' < '$settings' | grep -qx 'Port=4000'"

# The player's own settings: an ID saved and a setting of their own.
{ tr -d '\r' < "$settings" | sed 's/^GameID=.*/GameID=pilot7/'; printf '%s\n' "[Player]" "Kept=1"; } > "$e2e_work/own"
cp "$e2e_work/own" "$settings"
play
code=$?
check "the next run ended well (exit code $code)" test "$code" -eq 0
check "the player's saved ID stayed" bash -c "tr -d '\\r' < '$settings' | grep -qx GameID=pilot7"
check "the player's own setting stayed" bash -c "tr -d '\\r' < '$settings' | grep -qx Kept=1"
check "the game folder kept its sample" test "$(tr -d '\r' < "$build/game/TV.ini")" = "$sample"
e2e_finish "$e2e_work/play.out"
