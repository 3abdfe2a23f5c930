#!/usr/bin/env bash
# The real program in a real window (a virtual X display, no window manager):
# the window bears the program's caption from the server dialog on, and a
# terminal's SIGTERM ends the program through its close path while a box
# waits in its modal loop: at the server dialog (cancelled) and over the
# main menu (the main window's close, which saves the game id).
set -u
game_dir="$1"; peer="$2"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
command -v Xvfb > /dev/null && command -v xprop > /dev/null || { echo "SKIP: no Xvfb or xprop"; exit 77; }
e2e_prepare_game "$game_dir" 2
# The event room list's file is taken away: its failed load gives the
# failure box this run goes through.
rm -f "$e2e_work/game/Dlls/GamePlugins/Eve_Velka_RoomScreen.so"
e2e_start_peer "$peer"

# A display of the test's own; Xvfb writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$e2e_work/display" 2> "$e2e_work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; e2e_stop_peer; rm -rf "$e2e_work"' EXIT
e2e_wait_for 30 test -s "$e2e_work/display" || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$e2e_work/display")"
unset SDL_VIDEODRIVER

# The program's window and its name, once it has one.
title() {
  local w
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
    xprop -id "$w" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p'
  done | grep -v '^""$' | head -n 1
}
named() { [ -n "$(title)" ]; }
said() { grep -q "^input script: $1" "$e2e_work/client.err"; }
# start_client <input script>: runs the program in the background ($client).
start_client() {
  export TERVALUNE_INPUT_SCRIPT="$(cd "$(dirname "$0")" && pwd)/$1"
  (cd "$e2e_work/game" && exec ./Tervalune) 2> "$e2e_work/client.err" &
  client=$!
}
# The program ends by itself: waiting for it is the bound (CTest's time-out otherwise).
end_client() {
  kill -TERM "$client"
  wait "$client"
  code=$?
}

start_client window_dialog_input.txt
e2e_wait_for 60 said "dialog shown"
e2e_wait_for 30 named
shown=$(title)
check "the window bears the program's caption at the server dialog (saw: ${shown:-none})" test "$shown" = '"Tervalune"'
end_client
check "SIGTERM cancelled the server dialog, which ends the program (exit code $code)" test "$code" -eq 0

start_client window_input.txt
e2e_wait_for 90 said "box shown"
check "the failure box waits over the main menu" said "box shown"
shown=$(title)
check "the main window bears the program's caption (saw: ${shown:-none})" test "$shown" = '"Tervalune"'
end_client
check "SIGTERM ended the program through the main window's close (exit code $code)" test "$code" -eq 1
check "the close path saved the game id" bash -c "tr -d '\\r' < '$e2e_work/windows/TV.ini' | grep -qx GameID=pilot"
e2e_finish
