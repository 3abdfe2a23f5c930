#!/usr/bin/env bash
# Runs libFuzzer programs of a TERVALUNE_FUZZ build for a bounded time or
# number of inputs, a few at once, each in a folder of its own under OUT:
#   OUT/<name>/corpus   a copy of the seed corpus, which the run adds to
#   OUT/<name>/log      libFuzzer's output; crash-*, leak-*, timeout-* files beside it
# and prints one line per program: inputs run, corpus size, findings.
#   run_fuzzers.sh --bin <libfuzzer build folder> --out <folder>
#                  [--time <seconds> | --runs <count>] [--jobs <n>] [name...]
# Without names every fuzz_* program of the build runs. Exits non-zero when a
# program failed (a finding, or no start).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="" out="" limit="-max_total_time=60" jobs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$(cd "$2" && pwd)"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --time) limit="-max_total_time=$2"; shift 2 ;;
    --runs) limit="-runs=$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ -z "$bin" ] || [ -z "$out" ]; then
  echo "usage: $0 --bin <folder> --out <folder> [--time s | --runs n] [--jobs n] [name...]" >&2
  exit 2
fi
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do
    [ -x "$program" ] && names+=("${program##*/fuzz_}")
  done
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

run_one() {
  local name="$1" dir="$out/$1"
  rm -rf "$dir" && mkdir -p "$dir" && cp -r "$here/corpus/$name" "$dir/corpus"
  local dict=()
  # The frame handlers get the boundary values of server fields.
  case "$name" in *_frames) dict=("-dict=$here/frames.dict") ;; esac
  # The corpus path is relative, as a person would give it.
  (cd "$dir" && "$bin/fuzz_$name" "$limit" -seed=1 -print_final_stats=1 "${dict[@]}" corpus >log 2>&1)
}
export -f run_one
export bin out limit here
status=0
printf '%s\n' "${names[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' || status=1

for name in "${names[@]}"; do
  dir="$out/$name"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  findings=$(cd "$dir" && ls crash-* leak-* timeout-* oom-* 2>/dev/null | tr '\n' ' ' || true)
  printf '%-20s runs %-9s corpus %4s files  %s\n' "$name" "${runs:-?}" \
    "$(ls "$dir/corpus" | wc -l)" "${findings:-no findings}"
  [ -z "$runs" ] && status=1
done
exit $status
