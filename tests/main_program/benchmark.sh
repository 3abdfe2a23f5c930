#!/usr/bin/env bash
# Measures the main program's pacing with the stand-in interface host: time
# from start to the first frame, the interval between 300 frames (mean and
# spread) and the processor time of the running loop. Not part of CTest:
#   tests/main_program/benchmark.sh build
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
work=$(mktemp -d)
trap 'kill $peer_pid 2>/dev/null; wait $peer_pid 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
cp -a "$build/game" "$work/game"
standins="$build/tests/main_program/standins"
cp -a "$standins/interface/." "$standins/games/." "$work/game/"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TERVALUNE_WINDOWS_DIR="$work/windows"
export TERVALUNE_STANDIN_LOG="$work/log" TERVALUNE_STANDIN_BENCH=1
"$build/tests/peer/tervalune-peer" --game "$work/game" --seconds 60 > /dev/null 2>&1 &
peer_pid=$!
sleep 0.5
start=$(date +%s%3N)
(cd "$work/game" && ./Tervalune) 2> "$work/err" || true
awk -v start="$start" '
  /first-frame-epoch-ms/ { first = $3 - start }
  /interface-init-epoch-ms/ { init = $3 - start }
  /frame-tick/ { if (n++) { d = $3 - prev; sum += d; sq += d * d; if (d < lo || n == 2) lo = d; if (d > hi) hi = d } prev = $3 }
  /cpu-ms/ { cpu = $3; wall = $5 }
  END {
    m = sum / (n - 1); sd = sqrt(sq / (n - 1) - m * m)
    printf "start to first frame: %d ms; start to the interface host: %d ms\n", first, init
    printf "  (the server dialog pings at its first 3000 ms tick and selects the line at the second)\n"
    printf "frame interval over %d frames: mean %.2f ms, sd %.2f ms, min %d ms, max %d ms\n", n, m, sd, lo, hi
    printf "processor time while running frames: %.1f ms in %d ms (%.2f %%)\n", cpu, wall, 100 * cpu / wall
  }' "$work/log"
