#!/usr/bin/env bash
# Formats every C and C++ source of the tree with the .clang-format at its
# root. With --check nothing is changed: the files that would change are
# listed and the script fails. CLANG_FORMAT names another clang-format.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

# The tree's sources, without build folders.
mapfile -d '' files < <(find . \( -path './.git' -o -path './build*' \) -prune -o -type f \
  \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 | sort -z)

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$clang_format" -i --style=file
  exit 0
fi
# clang-format names each file that would change in its diagnostics.
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 "$clang_format" --style=file --dry-run --Werror 2>&1 || true)
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ -n "$unformatted" ]; then
  echo "Not formatted (run scripts/format.sh):"
  printf '  %s\n' $unformatted
  exit 1
fi
echo "all ${#files[@]} sources formatted"
