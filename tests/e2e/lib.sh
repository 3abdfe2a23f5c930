# Shared steps of the end-to-end tests: the real program, headless (or in a
# real window on a display of its own, E2E_REAL_WINDOW below), in a copy of
# the game folder, against the test server. Sourced by the tests.
#
# A run must hold on a loaded 2-core machine, so nothing in it counts on
# wall-clock time:
# - input goes in an input script (TERVALUNE_INPUT_SCRIPT, format at the top of
#   platform/src/input_script.cpp) whose lines wait for what they need, with
#   0 ms delays: "0 wait load MenuScreen", "0 wait frames 3", "0 wait recv
#   0x10", "0 wait send 0x30", "0 wait box <caption>", and "0 end" to end
#   the run (screenshot and close path, exit code 1);
# - a run without a script ends after TERVALUNE_HEADLESS_FRAMES frames, or
#   when a plug-in closes the window;
# - the shell waits with e2e_wait_for, never with a fixed sleep.
# A typical test:
#   e2e_prepare_game "$game_dir" 2 "$standins"
#   export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/my_input.txt"
#   e2e_start_peer "$peer"
#   e2e_run_client 90
#   check "what it shows" grep -q "..." "$e2e_work/client.err"
#   e2e_finish

# The game server's port is fixed: each run goes into a network namespace of
# its own when the system allows one, so that runs in parallel (and other
# builds' runs on this machine) never meet. Sourcing this file re-runs the
# test script there from its start, with its arguments.
if [ -z "${E2E_IN_NETNS:-}" ] && unshare -rn true 2>/dev/null; then
  exec unshare -rn env E2E_IN_NETNS=1 bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi

e2e_work=$(mktemp -d)
e2e_peer_pid=""
e2e_xvfb_pid=""
trap 'e2e_stop_peer; [ -z "$e2e_xvfb_pid" ] || kill "$e2e_xvfb_pid" 2>/dev/null; rm -rf "$e2e_work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TERVALUNE_WINDOWS_DIR="$e2e_work/windows"

# A run in a real window: E2E_REAL_WINDOW names the program that compares a
# grab of the window with a saved picture (window_grab_match). The program
# then shows its window on a virtual X display of the run's own (Xvfb, no
# window manager); right after each picture it saves, the window's own
# pixels are grabbed (xwd), for e2e_window_showed. Without Xvfb, xwd and
# xwininfo the run stays headless and the window is not checked.
e2e_window=""
if [ -n "${E2E_REAL_WINDOW:-}" ]; then
  if command -v Xvfb > /dev/null && command -v xwd > /dev/null && command -v xwininfo > /dev/null; then
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$e2e_work/display" 2> "$e2e_work/xvfb.log" &
    e2e_xvfb_pid=$!
    until [ -s "$e2e_work/display" ] || ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; do sleep 0.1; done
    [ -s "$e2e_work/display" ] || { echo "Xvfb did not start"; cat "$e2e_work/xvfb.log"; exit 1; }
    export DISPLAY=":$(cat "$e2e_work/display")"
    unset SDL_VIDEODRIVER
    e2e_window=1
  else
    echo "SKIP: no Xvfb, xwd or xwininfo: the run stays headless and the window is not checked"
  fi
fi

# The server dialog pings the line: that needs a raw socket (root) or a
# ping socket; without either the test is skipped.
e2e_require_ping() {
  [ "$(id -u)" -eq 0 ] && return 0
  local low high gid
  read -r low high < /proc/sys/net/ipv4/ping_group_range
  gid=$(id -g)
  if [ "$gid" -lt "$low" ] || [ "$gid" -gt "$high" ]; then
    echo "SKIP: neither root nor allowed to open ping sockets"; exit 77
  fi
}

# e2e_prepare_game <game folder> <screen resolution> <folder to copy over it>...
# Copies the game folder to $e2e_work/game with the given stand-ins and a
# TV.ini of the test's own that points at the test server.
e2e_prepare_game() {
  local source="$1" resolution="$2"; shift 2
  cp -a "$source" "$e2e_work/game"
  rm -rf "$e2e_work/game/ScreenShot"  # pictures of earlier runs by hand
  local extra
  for extra in "$@"; do cp -a "$extra/." "$e2e_work/game/"; done
  # Ports of this run's own (the game server's is fixed), so that runs of
  # other builds on this machine do not take them.
  local list_port=$((10000 + RANDOM % 5000 * 2))
  printf '%s\r\n' "[Server List IP]" "IP=127.0.0.2" "Port=$list_port" "[Newuser IP]" "IP=127.0.0.1" \
    "Port=$((list_port + 1))" "[SelectLine]" "IP=127.0.0.1" "Port=4000" "[Screen]" "FullScreen=0" \
    "[Config]" "Sreen Resolution=$resolution" "[UserInfo]" "GameID=$E2E_GAME_ID" \
    > "$e2e_work/game/TV.ini"
}

# e2e_add_standins <folder of stand-in plug-ins>
# Copies the stand-ins of the game families not built yet into the game
# folder copy; the folder's own builds stay.
e2e_add_standins() {
  local standins="$1" lib
  (cd "$standins" && find . -name '*.so') | while read -r lib; do
    [ -e "$e2e_work/game/$lib" ] && continue
    mkdir -p "$(dirname "$e2e_work/game/$lib")"
    cp "$standins/$lib" "$e2e_work/game/$lib"
  done
}

# e2e_use_standin <folder of stand-in plug-ins> <plug-in path in the game folder>
# Puts a stand-in in place of a built family, for runs whose checks read
# the calls the stand-in logs.
e2e_use_standin() {
  cp "$1/$2" "$e2e_work/game/$2"
}

# e2e_start_peer <test server program> [options...]
# Waits until the server listens; while another run holds the game server's
# fixed port (other builds on this machine), starts it again for a while.
e2e_start_peer() {
  local peer="$1"; shift
  local attempt
  for attempt in $(seq 120); do
    "$peer" --game "$e2e_work/game" --seconds 90 "$@" > "$e2e_work/peer.log" 2>&1 &
    e2e_peer_pid=$!
    e2e_wait_for 60 e2e_peer_settled
    grep -q "^tervalune-peer: server list" "$e2e_work/peer.log" && return 0
    e2e_stop_peer
    grep -q "cannot open the ports" "$e2e_work/peer.log" || break
    sleep 1
  done
  echo "the test server did not start:"; cat "$e2e_work/peer.log"; exit 1
}

# True once the test server listens or has ended.
e2e_peer_settled() {
  grep -q "^tervalune-peer: server list" "$e2e_work/peer.log" || ! kill -0 "$e2e_peer_pid" 2>/dev/null
}

# e2e_wait_for <seconds at most> <command...>: runs the command until it
# succeeds; false when the time ran out.
e2e_wait_for() {
  local tries=$(($1 * 10)); shift
  until "$@"; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

# Stops the test server and waits for it, so that the next test finds its ports free.
e2e_stop_peer() {
  [ -n "$e2e_peer_pid" ] || return 0
  kill "$e2e_peer_pid" 2>/dev/null
  wait "$e2e_peer_pid" 2>/dev/null
  e2e_peer_pid=""
}

# e2e_run_client <seconds at most>: runs the program in the game folder;
# its standard error goes to $e2e_work/client.err, its exit code to $e2e_code.
e2e_run_client() {
  if [ -z "$e2e_window" ]; then
    (cd "$e2e_work/game" && timeout "$1" ./Tervalune) 2> "$e2e_work/client.err"
    e2e_code=$?
    return
  fi
  # In a window the server dialog's Connect waits for the user (headless
  # runs answer it themselves): the input script presses it first.
  if [ -n "${TERVALUNE_INPUT_SCRIPT:-}" ]; then
    printf '%s\n' "0 wait enable &Connect" "0 key RETURN" | cat - "$TERVALUNE_INPUT_SCRIPT" \
      > "$e2e_work/window_input.txt"
    export TERVALUNE_INPUT_SCRIPT="$e2e_work/window_input.txt"
  fi
  (cd "$e2e_work/game" && exec timeout "$1" ./Tervalune) 2> "$e2e_work/client.err" &
  local client=$!
  e2e_grab_after_pictures "$client"
  wait "$client"
  e2e_code=$?
}

# e2e_grab_after_pictures <program's process>: until the program ends,
# grabs its window as soon as each picture ScreenShot/ShotNNNN.png appears
# (it is written just after that picture was presented), into
# $e2e_work/grabs/NNNN.xwd.
e2e_grab_after_pictures() {
  local client="$1" n=0 window="" number
  mkdir -p "$e2e_work/grabs"
  while kill -0 "$client" 2>/dev/null; do
    printf -v number %04d "$n"
    if [ ! -e "$e2e_work/game/ScreenShot/Shot$number.png" ]; then
      sleep 0.05
      continue
    fi
    # The program's window: the one named child of the root (no window manager).
    [ -n "$window" ] || window=$(xwininfo -root -children | awk '$2 ~ /^"/ { print $1; exit }')
    [ -n "$window" ] && xwd -silent -id "$window" > "$e2e_work/grabs/$number.xwd" 2> /dev/null
    n=$((n + 1))
  done
}

# e2e_window_showed <picture number> <left> <top> <right> <bottom> <what>:
# in a run in a real window, the window's own pixels, grabbed right after
# the program saved that picture (0: the first), show the picture in that
# rectangle. Nothing is checked in a headless run.
e2e_window_showed() {
  [ -n "$e2e_window" ] || return 0
  local n grab result code
  n=$(printf %04d "$1")
  grab="$e2e_work/grabs/$n.xwd"
  result=$("$E2E_REAL_WINDOW" "$grab" "$e2e_work/game/ScreenShot/Shot$n.png" "$2" "$3" "$4" "$5" 2>&1)
  code=$?
  check "the window showed $6 (${result%%$'\n'*})" test "$code" -eq 0
  if [ -n "${shots:-}" ] && [ -e "$grab.png" ]; then
    mkdir -p "$shots" && cp "$grab.png" "$shots/window_grab_$n.png"
  fi
}

# e2e_play_scenario <input script> <test server> <scenario>: the real program
# with the input script and a record of its drawing, against the scenario;
# sets $blit (the drawing, UTF-8), $err and $peer_log for the checks.
e2e_play_scenario() {
  export TERVALUNE_INPUT_SCRIPT="$1"
  export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
  e2e_start_peer "$2" --scenario "$3"
  e2e_run_client 110
  blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log")
  err="$e2e_work/client.err"
  peer_log="$e2e_work/peer.log"
}

# said <text>: the input script said the text.
said() { grep -q "^input script: $1\$" "$err"; }

# e2e_keep_pictures <name>...: the run saved exactly these pictures, in this
# order; each is kept under its name in the folder $shots, when one is given.
e2e_keep_pictures() {
  local names=("$@") pictures i
  pictures=($(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null))
  check "${#names[@]} pictures: ${names[*]} (${#pictures[@]})" test "${#pictures[@]}" -eq "${#names[@]}"
  if [ -n "${shots:-}" ] && [ "${#pictures[@]}" -eq "${#names[@]}" ]; then
    mkdir -p "$shots"
    for i in "${!names[@]}"; do cp "${pictures[$i]}" "$shots/${names[$i]}.png"; done
  fi
}

e2e_fail=0
# check <description> <command...>
check() {
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; e2e_fail=1; fi
}

# Ends the test: on a failure shows the given files.
e2e_finish() {
  if [ $e2e_fail -ne 0 ]; then
    local file
    for file in "$@" "$e2e_work/client.err" "$e2e_work/peer.log"; do
      echo "--- $file"; cat "$file" 2>/dev/null
    done
  fi
  exit $e2e_fail
}
