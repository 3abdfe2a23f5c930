#!/usr/bin/env bash
# Builds the server when needed and runs it in the foreground; Ctrl+C (or
# SIGTERM) ends it cleanly. Its database lives in the data folder
# (default: $XDG_DATA_HOME/tervalune-server, else ~/.local/share/tervalune-server);
# the game's data it reads (the parts and their prices) in the game folder
# (default: the build's, which the build makes).
#   scripts/server.sh [--build DIR] [tervalune-server options: --config FILE --data DIR --game DIR --port N]
# TERVALUNE_SERVER_NO_BUILD=1 runs the build folder's server as it is (tests).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "--build" ]; then
  build="$(cd "$2" && pwd)"
  shift 2
fi
if [ "${TERVALUNE_SERVER_NO_BUILD:-0}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target tervalune-server sample-data -j "$(nproc)" >/dev/null
fi
defaults=()
has_data=0 has_game=0
for arg in "$@"; do
  [ "$arg" = "--data" ] && has_data=1
  [ "$arg" = "--game" ] && has_game=1
done
[ $has_data = 1 ] || defaults+=(--data "${XDG_DATA_HOME:-$HOME/.local/share}/tervalune-server")
[ $has_game = 1 ] || defaults+=(--game "$build/game")
exec "$build/server/tervalune-server" "${defaults[@]}" "$@"
