#!/usr/bin/env bash
# check_exports.sh <library> <names...>: fails unless the library's defined
# dynamic symbols are exactly the names given (in any order). Weak and unique
# symbols (W, V, u: instances of the standard library's templates, which a
# debug build leaves visible) are not entries and are not counted.
set -u
library="${1:?library}"
shift
actual=$(nm -D --defined-only "$library" | awk '$2 !~ /^[WVvwu]$/ {print $NF}' | sort)
expected=$(printf '%s\n' "$@" | sort)
if [ "$actual" != "$expected" ]; then
  echo "exports of $library differ:"
  diff <(echo "$expected") <(echo "$actual")
  exit 1
fi
echo "$library exports exactly the $# entries"
