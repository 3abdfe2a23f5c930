#!/usr/bin/env bash
# Builds the game and its server and runs the client against that server,
# started on this machine (scripts/play.sh; `scripts/run.sh --scripted` plays
# against the scripted test server). Without a display (or with
# SDL_VIDEODRIVER=dummy) it runs headless for a while, saves a screenshot
# and ends.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec scripts/play.sh "$@" build
