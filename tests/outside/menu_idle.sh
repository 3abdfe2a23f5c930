#!/usr/bin/env bash
# Processor time of the real program idling at the main menu, headless (the
# real interface host and screens, the test server): logs in as the
# interface end-to-end run does, then measures the program's processor time
# over 10 s of the menu. Not part of CTest. The test server takes fixed
# ports; on a machine where other runs may hold them, give it a network of
# its own:
#   unshare -r -n bash -c 'ip link set lo up && tests/outside/menu_idle.sh build-dir'
set -u
build="$(cd "${1:-build}" && pwd)"
tests="$(cd "$(dirname "$0")/.." && pwd)"
E2E_GAME_ID=
source "$tests/e2e/lib.sh"
e2e_require_ping
e2e_prepare_game "$build/game" 2 "$build/tests/main_program/standins/games"
export TERVALUNE_HEADLESS_SECONDS=32
printf '%s\n' "11000 text tester" "500 key RETURN" > "$e2e_work/input.txt"
export TERVALUNE_INPUT_SCRIPT="$e2e_work/input.txt"
e2e_start_peer "$build/tests/peer/tervalune-peer"

(cd "$e2e_work/game" && exec ./Tervalune) 2> "$e2e_work/client.err" &
client=$!
echo "client process $client"
# Nanoseconds on a processor of each of the program's threads, one "name ns"
# line each (exact, unlike the tick-sampled times of /proc/<pid>/stat).
threads() {
  local t
  for t in /proc/"$client"/task/*; do
    printf '%s/%s %s\n' "$(cat "$t/comm" 2>/dev/null)" "${t##*/}" "$(awk '{ print $1 }' "$t/schedstat" 2>/dev/null)"
  done
}
sleep 18  # the server dialog, the login and the menu's first frames
threads > "$e2e_work/cpu0"; t0=$(date +%s%N)
sleep 10
threads > "$e2e_work/cpu1"; t1=$(date +%s%N)
alive=$([ -d "/proc/$client" ] && echo 1 || echo 0)
wait "$client"
awk -v ns="$((t1 - t0))" 'NR == FNR { before[$1] = $2; next }
  $2 != "" { used = $2 - before[$1]; total += used; line = line sprintf("  %s %.2f %%\n", $1, 100 * used / ns) }
  END { printf "main menu, headless: %.2f %% of a core over %.1f s; by thread:\n%s", 100 * total / ns, ns / 1e9, line }' \
  "$e2e_work/cpu0" "$e2e_work/cpu1"
# The run must have reached the menu and stayed: no message box but the missing chat box's.
if [ "$alive" -eq 0 ] || grep '^messagebox:' "$e2e_work/client.err" | grep -qv 'ChatPanelDll'; then
  echo "FAILED: the run did not stay at the main menu (the figure above is meaningless)"
  cat "$e2e_work/client.err" "$e2e_work/peer.log"
  exit 1
fi
