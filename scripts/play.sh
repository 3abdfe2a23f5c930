#!/usr/bin/env bash
# Runs the built game folder (default build/game): starts the test server,
# then the client; headless when there is no display.
set -euo pipefail
build="${1:-build}"
game="$(cd "$build/game" && pwd)"
export TERVALUNE_WINDOWS_DIR="${TERVALUNE_WINDOWS_DIR:-$(mktemp -d)}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
if [ ! -x "$game/Tervalune" ]; then
  echo "The client is not built yet: $game/Tervalune is missing." >&2
  ls "$game"
  exit 0
fi
peer=""
if [ -x "$build/tests/peer/tervalune-peer" ]; then
  "$build/tests/peer/tervalune-peer" --game "$game" &
  peer=$!
  trap 'kill $peer 2>/dev/null || true' EXIT
  sleep 0.5
fi
cd "$game"
if [ "${SDL_VIDEODRIVER:-}" = dummy ]; then
  TERVALUNE_HEADLESS_SECONDS="${TERVALUNE_HEADLESS_SECONDS:-10}" ./Tervalune
else
  ./Tervalune
fi
