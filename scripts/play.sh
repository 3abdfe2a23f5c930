#!/usr/bin/env bash
# Runs the built game folder of a build (default: build): starts the test
# server, then the client in the game folder. Without a display (or with
# SDL_VIDEODRIVER=dummy) the client runs headless: it logs in with a sample
# user id, enters the field, shows the battle with the rival under the
# head-up display for a while, saves a screenshot and ends.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
game="$build/game"
# The client keeps TV.ini in its Windows directory: one per build, so that
# the sample settings the first run moves there are found by later runs.
export TERVALUNE_WINDOWS_DIR="${TERVALUNE_WINDOWS_DIR:-$build/windows}"
mkdir -p "$TERVALUNE_WINDOWS_DIR"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=dummy
fi
headless=0
[ "${SDL_VIDEODRIVER:-}" = dummy ] && headless=1
[ $headless = 1 ] && export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The test server plays every game mode of the main menu and the mission
# room (tests/peer/scenarios/play.txt): the field with a scripted rival that
# walks, talks and fires, the beginner zone and the multi mission with their
# monsters, the matches with an opponent, the events with their rivals, the
# event and match rooms. It relays the player's chat lines under the
# player's game id, which no frame tells it: the id the login saved last
# (the login offers it again), else "sample", the id of the headless runs.
player=sample
if [ $headless = 0 ] && [ -f "$TERVALUNE_WINDOWS_DIR/TV.ini" ]; then
  saved=$(tr -d '\r' < "$TERVALUNE_WINDOWS_DIR/TV.ini" | sed -n 's/^GameID=//p' | head -n 1)
  [ -n "$saved" ] && player="$saved"
fi
"$build/tests/peer/tervalune-peer" --game "$game" --scenario "$scripts/../tests/peer/scenarios/play.txt" \
  --player "$player" &
peer=$!
trap 'kill $peer 2>/dev/null || true' EXIT
sleep 0.5  # the test server opens its ports

cd "$game"
# The client moves the game folder's TV.ini into its Windows directory at
# start; the build's sample is put back afterwards, so the folder stays as
# the build made it.
sample=$(mktemp)
[ -f TV.ini ] && cp TV.ini "$sample"
restore_sample() { [ -s "$sample" ] && [ ! -e "$game/TV.ini" ] && cp "$sample" "$game/TV.ini"; rm -f "$sample"; }
trap 'kill $peer 2>/dev/null || true; restore_sample' EXIT
status=0
if [ $headless = 1 ]; then
  # Headless, the run logs in with a sample user id on its own.
  # The input script ends the run; the frame limit ends one that went wrong.
  export TERVALUNE_HEADLESS_FRAMES="${TERVALUNE_HEADLESS_FRAMES:-3000}"
  export TERVALUNE_INPUT_SCRIPT="${TERVALUNE_INPUT_SCRIPT:-$scripts/headless-input.txt}"
  ./Tervalune || status=$?
  shot=$(ls -t ScreenShot/*.png 2>/dev/null | head -n 1 || true)
  [ -n "$shot" ] && echo "Last picture: $game/$shot"
else
  ./Tervalune || status=$?
fi
# The client always leaves through its close path, which ends with exit code 1.
[ $status -eq 1 ] && status=0
exit $status
