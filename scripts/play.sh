#!/usr/bin/env bash
# Runs the built game folder of a build (default: build): starts the game's
# own server (server/, as scripts/server.sh runs it) in the background, then
# the client in the game folder. Other players on this machine or the
# network join that server as server/README.md says.
#   scripts/play.sh [--scripted] [build folder]
# --scripted plays alone against the scripted test server instead, whose
# scenario brings an opponent to every mode (tests/peer/scenarios/play.txt).
# Without a display (or with SDL_VIDEODRIVER=dummy) the client runs
# headless: it signs up (on the game's server, into a database of the run's
# own) and logs in with a sample user id, enters the field, saves a
# screenshot and ends.
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
scripted=0
if [ "${1:-}" = "--scripted" ]; then
  scripted=1
  shift
fi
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

server_pid=""
run_data=""  # a headless run's own database folder
sample=""
# At the end: the server stopped, a headless run's database removed, the
# game folder's sample settings put back (see below).
finish() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  [ -n "$run_data" ] && rm -rf "$run_data"
  if [ -n "$sample" ]; then
    [ -s "$sample" ] && [ ! -e "$game/TV.ini" ] && cp "$sample" "$game/TV.ini"
    rm -f "$sample"
  fi
  return 0
}
trap finish EXIT
if [ $scripted = 1 ]; then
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
  server_pid=$!
  sleep 0.5  # the test server opens its ports
  headless_input="$scripts/headless-scripted-input.txt"
else
  # The game's server, on its default ports (the sample TV.ini's). What the
  # players own is kept in the data folder: the build's (or
  # TERVALUNE_SERVER_DATA), so accounts stay from run to run; a headless run
  # signs up its sample user into a folder of its own, removed afterwards.
  data="${TERVALUNE_SERVER_DATA:-$build/server-data}"
  if [ $headless = 1 ]; then
    run_data=$(mktemp -d)
    data="$run_data"
  fi
  server_log="$build/server.log"
  : > "$server_log"
  TERVALUNE_SERVER_NO_BUILD=1 "$scripts/server.sh" --build "$build" --data "$data" >> "$server_log" 2>&1 &
  server_pid=$!
  for _ in $(seq 300); do
    grep -q 'tervalune-server: game server' "$server_log" && break
    if ! kill -0 "$server_pid" 2>/dev/null; then
      cat "$server_log" >&2
      echo "The game's server did not start (its ports 4000, 4100, 4200 and 4300 taken by another?);" \
        "scripts/play.sh --scripted plays against the scripted test server." >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "Game server running (its log: $server_log)"
  headless_input="$scripts/headless-input.txt"
fi

cd "$game"
# The client moves the game folder's TV.ini into its Windows directory at
# start. The build's sample is only the first run's settings: once the
# player has settings of their own (the saved ID, the server chosen) it is
# kept out of the client's way. Either way it is put back afterwards, so the
# folder stays as the build made it.
sample=$(mktemp)
if [ -f TV.ini ]; then
  cp TV.ini "$sample"
  [ -f "$TERVALUNE_WINDOWS_DIR/TV.ini" ] && rm TV.ini
fi
status=0
if [ $headless = 1 ]; then
  # Headless, the run signs up and logs in with a sample user id on its own.
  # The input script ends the run; the frame limit ends one that went wrong.
  export TERVALUNE_HEADLESS_FRAMES="${TERVALUNE_HEADLESS_FRAMES:-3000}"
  export TERVALUNE_INPUT_SCRIPT="${TERVALUNE_INPUT_SCRIPT:-$headless_input}"
  ./Tervalune || status=$?
  shot=$(ls -t ScreenShot/*.png 2>/dev/null | head -n 1 || true)
  [ -n "$shot" ] && echo "Last picture: $game/$shot"
else
  ./Tervalune || status=$?
fi
# The client always leaves through its close path, which ends with exit code 1.
[ $status -eq 1 ] && status=0
exit $status
