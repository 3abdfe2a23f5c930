#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the same suite
# built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# New build folders use Ninja (existing ones keep their generator).
command -v ninja >/dev/null && export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"

# A compiler warning fails the build (TERVALUNE_WERROR), in both builds.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERVALUNE_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300

if [ "${TERVALUNE_SKIP_SANITIZE:-0}" != 1 ]; then
  # Line tables are all that the sanitizers' reports need; -O1 runs the tests
  # several times faster than -O0 and keeps the reports' stacks whole.
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTERVALUNE_SANITIZE=ON -DTERVALUNE_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" "-DCMAKE_C_FLAGS_DEBUG=-g1 -O1" >/dev/null
  cmake --build build-asan -j "$jobs"
  # A first sanitizer run orders its tests by the normal run's timings, so
  # that the longest start first.
  costs=Testing/Temporary/CTestCostData.txt
  if [ ! -e "build-asan/$costs" ] && [ -e "build/$costs" ]; then
    mkdir -p "build-asan/${costs%/*}" && cp "build/$costs" "build-asan/$costs"
  fi
  # Leaks fail a test; those of system libraries listed in the file do not.
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600
fi
