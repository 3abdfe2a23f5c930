#!/usr/bin/env bash
# Processor time and memory of the real program standing still in the field,
# beside the least SDL 2 program that shows 800x600 frames the way the
# platform does (outside_minimal_present), all measured over the same seconds.
# Two of those run: the equal-work loop does the real program's presenting
# work, the texture rows that its platform uploaded and as many presents
# (outside_present_tap.so, loaded into the real program, tells it), and wakes
# every 34 ms as the game does; the whole-frame loop uploads and presents
# the whole picture every 34 ms (the earlier measure). Not part of CTest:
#   tests/outside/field_idle.sh [build-dir [window|headless [stand|play]]]
# window (the default): both open a real X window with SDL's default renderer;
#   without a display the script runs itself under xvfb-run.
# headless: SDL's dummy video driver; the program presents into memory only.
# stand (the default): the test server's stand scenario: the player, fitted,
#   and a rival stand still after entering. play: the play scenario's rival
#   walks round the player, talks and fires.
# The client logs in as scripts/headless-input.txt does, enters the field and,
# once the rival has taken its place, says so on its standard error; the
# measurement starts a little later (FIELD_IDLE_PERF=<file> also records
# the field's profile with perf then). It prints the processor time of each
# (schedstat, every thread), their resident memory, the presents and pixels
# played back, "field/equal-work loop = R" and "field/whole-frame loop = R".
# Headless the platform presents to no window, so the equal-work loop only
# keeps the frame time and drains its events.
# FIELD_IDLE_HEAP=<prefix> runs the field under heaptrack instead (its
# processor time is then meaningless), saves its mappings to <prefix>.smaps
# at the end of the measured seconds, ends it at once, so that what heaptrack
# finds not freed is what it held then, and prints what the resident memory
# and the heap hold (<prefix>.stacks: heaptrack's stacks of those bytes).
set -u
build="$(cd "${1:-build}" && pwd)"
view="${2:-window}"
scenario="${3:-stand}"
case "$view" in window | headless) ;; *) echo "usage: $0 [build-dir [window|headless [stand|play]]]"; exit 2 ;; esac
if [ "$view" = window ] && [ -z "${DISPLAY:-}" ] && [ -z "${FIELD_IDLE_XVFB:-}" ]; then
  FIELD_IDLE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$view" "$scenario"
fi
tests="$(cd "$(dirname "$0")/.." && pwd)"
measure_seconds=10
E2E_GAME_ID=
source "$tests/e2e/lib.sh"
[ "$view" = window ] && unset SDL_VIDEODRIVER
e2e_require_ping
e2e_prepare_game "$build/game" 2
# In a window the server dialog's Connect waits for Enter (headless runs
# answer it themselves).
connect=()
if [ "$view" = window ]; then
  connect=("0 wait enable &Connect" "0 key RETURN")
fi
printf '%s\n' "${connect[@]}" "0 wait load LoginScreenDll" "0 wait frames 3" "0 text sample" "0 key RETURN" \
  "0 wait load MenuScreen" "0 wait frames 3" "0 key K" "0 wait load FieldHostDll" "0 wait recv 0x04" \
  "0 wait frames 60" "0 say standing" > "$e2e_work/input.txt"
export TERVALUNE_INPUT_SCRIPT="$e2e_work/input.txt"
e2e_start_peer "$build/tests/peer/tervalune-peer" --scenario "$tests/peer/scenarios/$scenario.txt" --seconds 300

# The minimal programs start first: a window shown later takes the focus, and
# the game runs no frames while its window is inactive.
mkfifo "$e2e_work/presents"
"$build/tests/outside/outside_minimal_present" 600 follow "$e2e_work/presents" 2> "$e2e_work/minimal.err" &
minimal=$!
"$build/tests/outside/outside_minimal_present" 600 2> "$e2e_work/whole.err" &
whole=$!
export FIELD_IDLE_PRESENTS="$e2e_work/presents"
tap="$build/tests/outside/outside_present_tap.so"
heap="${FIELD_IDLE_HEAP:-}"
if [ -n "$heap" ]; then
  rm -f "$heap".heaptrack*
  (cd "$e2e_work/game" && LD_PRELOAD="$tap" exec heaptrack -o "$heap.heaptrack" ./Tervalune) \
    > "$e2e_work/heaptrack.out" 2> "$e2e_work/client.err" &
  heaptrack=$!
  e2e_wait_for 30 pgrep -P "$heaptrack" -x Tervalune > /dev/null
  client=$(pgrep -P "$heaptrack" -x Tervalune)
  if [ -z "$client" ]; then
    echo "FAILED: heaptrack did not start the client"
    kill "$minimal" "$whole"
    exit 1
  fi
else
  (cd "$e2e_work/game" && LD_PRELOAD="$tap" exec ./Tervalune) 2> "$e2e_work/client.err" &
  client=$!
fi
# All end by a signal, the client at once if it does not end on the first.
end_runs() {
  local pid
  for pid in $client $minimal $whole; do kill "$pid" 2>/dev/null; done
  e2e_wait_for 3 bash -c "! kill -0 $client 2>/dev/null" || kill -KILL "$client" 2>/dev/null
  for pid in $client $minimal $whole; do wait "$pid" 2>/dev/null; done
}
# "presents pixels" that the equal-work loop has played back so far.
played_back() {
  local lines
  lines=$(grep -c '^played back:' "$e2e_work/minimal.err")
  kill -USR1 "$minimal"
  e2e_wait_for 2 bash -c "[ \$(grep -c '^played back:' '$e2e_work/minimal.err') -gt $lines ]"
  sed -n 's/^played back: \([0-9]*\) presents, \([0-9]*\) pixels$/\1 \2/p' "$e2e_work/minimal.err" | tail -1
}

# "name ns" for each thread of a process: nanoseconds on a processor
# (exact, unlike the tick-sampled times of /proc/<pid>/stat). Shell built-ins
# only: on a busy machine a process started for each thread would spread the
# snapshots of the programs over seconds.
threads() {
  local t comm ns
  for t in /proc/"$1"/task/*; do
    read -r comm < "$t/comm" 2>/dev/null || continue
    read -r ns _ < "$t/schedstat" 2>/dev/null || continue
    printf '%s/%s %s\n' "$comm" "${t##*/}" "$ns"
  done
}
resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

if ! e2e_wait_for 120 grep -q '^input script: standing' "$e2e_work/client.err"; then
  echo "FAILED: the client did not reach the field"
  end_runs
  cat "$e2e_work/client.err" "$e2e_work/peer.log"
  exit 1
fi
sleep 3  # the field's last entry effects settle
played0=$(played_back)
threads "$client" > "$e2e_work/field0"
threads "$minimal" > "$e2e_work/minimal0"
threads "$whole" > "$e2e_work/whole0"
t0=$(date +%s%N)
if [ -n "${FIELD_IDLE_PERF:-}" ]; then
  # The field's profile over the measured seconds (perf report -i "$FIELD_IDLE_PERF").
  perf record -q --call-graph dwarf -F 999 -o "$FIELD_IDLE_PERF" -p "$client" -- sleep "$measure_seconds" 2> /dev/null
else
  sleep "$measure_seconds"
fi
threads "$client" > "$e2e_work/field1"
threads "$minimal" > "$e2e_work/minimal1"
threads "$whole" > "$e2e_work/whole1"
t1=$(date +%s%N)
played1=$(played_back)
field_kb=$(resident_kb "$client")
minimal_kb=$(resident_kb "$minimal")
whole_kb=$(resident_kb "$whole")
alive=$([ -d "/proc/$client" ] && [ -d "/proc/$minimal" ] && [ -d "/proc/$whole" ] && echo 1 || echo 0)
if [ -n "$heap" ]; then
  cp "/proc/$client/smaps" "$heap.smaps"
  kill -KILL "$client"
  wait "$heaptrack"
fi
end_runs

# Processor share of a process over the measured time, with its threads.
share() {
  awk -v ns="$((t1 - t0))" -v name="$1" 'NR == FNR { before[$1] = $2; next }
    $2 != "" { used = $2 - before[$1]; total += used; line = line sprintf("    %s %.2f %%\n", $1, 100 * used / ns) }
    END { printf "%.4f\n", 100 * total / ns > "/dev/stderr"; printf "%s", line }' "$2" "$3"
}
field_pct=$(share field "$e2e_work/field0" "$e2e_work/field1" 2>&1 > "$e2e_work/field.threads")
minimal_pct=$(share minimal "$e2e_work/minimal0" "$e2e_work/minimal1" 2>&1 > "$e2e_work/minimal.threads")
whole_pct=$(share whole "$e2e_work/whole0" "$e2e_work/whole1" 2>&1 > "$e2e_work/whole.threads")
renderer=$(sed -n 's/^minimal present loop: //p' "$e2e_work/minimal.err")
mb() { awk -v k="$1" 'BEGIN { print k / 1024 }'; }
printf 'standing in the field (%s scenario), %s (%s), over %.1f s:\n' "$scenario" "$view" "$renderer" \
  "$(awk -v ns="$((t1 - t0))" 'BEGIN { print ns / 1e9 }')"
printf '  field:            %6.2f %% of a core, %6.1f MB resident; by thread:\n' "$field_pct" "$(mb "$field_kb")"
cat "$e2e_work/field.threads"
read -r presents0 pixels0 <<< "$played0"
read -r presents1 pixels1 <<< "$played1"
printf '  equal-work loop:  %6.2f %% of a core, %6.1f MB resident, %d presents, %.1f MB uploaded; by thread:\n' \
  "$minimal_pct" "$(mb "$minimal_kb")" "$((presents1 - presents0))" \
  "$(awk -v p="$((pixels1 - pixels0))" 'BEGIN { print p * 4 / 1e6 }')"
cat "$e2e_work/minimal.threads"
printf '  whole-frame loop: %6.2f %% of a core, %6.1f MB resident; by thread:\n' "$whole_pct" "$(mb "$whole_kb")"
cat "$e2e_work/whole.threads"
awk -v f="$field_pct" -v m="$minimal_pct" -v w="$whole_pct" \
  'BEGIN { printf "field/equal-work loop = %.2f\nfield/whole-frame loop = %.2f\n", f / m, f / w }'
# The run must have stayed in the field: no message box once it stood there.
if [ "$alive" -eq 0 ] || sed '1,/^input script: standing/d' "$e2e_work/client.err" | grep -q '^messagebox:'; then
  echo "FAILED: a run ended early or a box showed (the figures above are meaningless)"
  cat "$e2e_work/client.err" "$e2e_work/minimal.err" "$e2e_work/whole.err"
  exit 1
fi
if [ -n "$heap" ]; then "$tests/outside/field_memory.sh" "$heap"; fi
