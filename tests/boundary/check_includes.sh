#!/usr/bin/env bash
# Fails when a source file outside platform/ and outside/ includes SDL, the
# dynamic loader, socket headers or other operating-system headers: the game's
# own code reaches the system only through the platform library. The server's
# tests are the exception: they start, signal and wait for the real server
# program, as a process of their own.
set -u
root="${1:?source root}"
cd "$root" || exit 2
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^>"]*|dlfcn\.h|unistd\.h|fcntl\.h|poll\.h|signal\.h|pthread\.h|spawn\.h|iconv\.h|dirent\.h|termios\.h|netdb\.h|ifaddrs\.h|windows\.h|winsock2?\.h|sys/[^>"]*|netinet/[^>"]*|arpa/[^>"]*|net/[^>"]*|linux/[^>"]*|X11/[^>"]*|alsa/[^>"]*)[>"]'
hits=$(grep -rnE --include='*.c' --include='*.cc' --include='*.cpp' --include='*.h' --include='*.hpp' \
  "$pattern" . | grep -vE '^\./(platform|outside|tests/server|build[^/]*)/' || true)
if [ -n "$hits" ]; then
  echo "Operating-system headers outside platform/ and outside/:"
  echo "$hits"
  exit 1
fi
echo "platform boundary holds"
