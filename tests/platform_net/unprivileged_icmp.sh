#!/usr/bin/env bash
# Runs the ICMP echo test as an unprivileged user, in a network namespace of
# its own whose ping group range admits that user: the ICMP socket then comes
# from the ping-socket fallback instead of a raw socket. Skips (77) where a
# namespace cannot be made or the user cannot reach the test program.
set -u
tests="${1:?test program}"
test_name=NetTest.IcmpEchoToLoopbackIsAnswered
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all --bounding-set=-all)

[ "$(id -u)" = 0 ] || { echo "needs root to make the namespace"; exit 77; }
"${as_nobody[@]}" test -x "$tests" || { echo "the test program is out of reach of nobody"; exit 77; }
unshare -n true 2>/dev/null || { echo "no network namespaces here"; exit 77; }

output=$(unshare -n bash -c '
  ip link set lo up &&
  sysctl -q -w net.ipv4.ping_group_range="0 2147483647" &&
  exec "$@"' _ "${as_nobody[@]}" "$tests" --gtest_filter="$test_name" 2>&1)
echo "$output"
grep -q "\[       OK \] $test_name" <<<"$output"
