#!/usr/bin/env bash
# Fails when a shared object of the game folder defines GNU-unique symbols:
# such a library stays mapped after its last unload, so a plug-in loaded
# again would keep its old globals.
set -u
game="${1:?game folder}"
found=0
while IFS= read -r -d '' so; do
  unique=$(nm -D --defined-only "$so" | awk '$2 == "u"')
  if [ -n "$unique" ]; then
    echo "GNU-unique symbols in ${so#"$game"/}:"; echo "$unique"; found=1
  fi
done < <(find "$game" -name '*.so' -print0)
[ $found -eq 0 ] && echo "every plug-in of the game folder can unload"
exit $found
