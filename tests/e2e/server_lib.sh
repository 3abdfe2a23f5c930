# Shared steps of the end-to-end runs of several real clients against the
# real server (after lib.sh): a game folder per client, the server started
# as scripts/server.sh starts it, sign-ups, and what the server keeps of a
# player, asked over the game port as a client asks it.

# prepare_client <name>: a game folder and Windows directory for the
# client, pointing at the server's ports.
prepare_client() {
  local name="$1"
  cp -a "$game_dir" "$e2e_work/$name"
  rm -rf "$e2e_work/$name/ScreenShot"
  mkdir -p "$e2e_work/$name-windows"
  printf '%s\r\n' "[Server List IP]" "IP=127.0.0.2" "Port=4100" "[Newuser IP]" "IP=127.0.0.1" "Port=4200" \
    "[SelectLine]" "IP=127.0.0.1" "Port=4000" "[Screen]" "FullScreen=0" "[Config]" "Sreen Resolution=2" \
    "[UserInfo]" "GameID=" > "$e2e_work/$name/TV.ini"
}

# run_client <name> <input script>: the client's run (its exit code), its
# drawing in $name.blit.
run_client() {
  local name="$1"
  (cd "$e2e_work/$name" && TERVALUNE_WINDOWS_DIR="$e2e_work/$name-windows" \
     TERVALUNE_INPUT_SCRIPT="$2" TERVALUNE_BLIT_RECORD="$e2e_work/$name.blit-cp949" \
     timeout 250 ./Tervalune) 2> "$e2e_work/$name.err"
  local code=$?
  iconv -f CP949 -t UTF-8 -c "$e2e_work/$name.blit-cp949" > "$e2e_work/$name.blit"
  return $code
}
client_said() { grep -q "^input script: $2\$" "$e2e_work/$1.err"; }

# play_clients <until> <name> <input script> [<name> <input script>]...:
# each client with its input script, each next one once the one before
# said <until> (a client takes the server list's port on its own address
# while its server dialog is open); their exit codes in $codes, in order.
play_clients() {
  local until="$1" pids=() pid; shift
  while [ $# -gt 0 ]; do
    prepare_client "$1"
    run_client "$1" "$2" & pids+=($!)
    [ $# -gt 2 ] && e2e_wait_for 150 client_said "$1" "$until"
    shift 2
  done
  codes=""
  for pid in "${pids[@]}"; do wait "$pid"; codes+="$? "; done
}

server_log="$e2e_work/server.log"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$e2e_work"' EXIT
# start_server [settings line...]: the server in the background, until it listens.
server_starts=0
start_server() {
  server_starts=$((server_starts + 1))
  printf '%s\n' "$@" > "$e2e_work/server.conf"
  TERVALUNE_SERVER_NO_BUILD=1 "$root/scripts/server.sh" --build "$build" --data "$e2e_work/server-data" \
    --config "$e2e_work/server.conf" >> "$server_log" 2>&1 &
  server_pid=$!
  e2e_wait_for 60 bash -c "[ \$(grep -c 'tervalune-server: game server' '$server_log') -ge $server_starts ]" ||
    { cat "$server_log"; exit 1; }
}
# stop_server [KILL]: ends the server (SIGTERM, or SIGKILL); its exit code in $server_code.
stop_server() { kill -"${1:-TERM}" "$server_pid"; wait "$server_pid"; server_code=$?; server_pid=""; }

# sign_up <game id> <password>: an account made with the sign-up server's
# own frame (the form's texts: name, game id, e-mail, address, home page,
# password, resident number).
sign_up() {
  local hex length answer
  hex=$(printf '%s\0' Tester "$1" "" "" "" "$2" 900101 1234568 | xxd -p | tr -d '\n')
  length=$(( ${#hex} / 2 + 4 ))
  exec 3<>/dev/tcp/127.0.0.1/4200
  printf 'f1%02x02%sf2' "$length" "$hex" | xxd -r -p >&3
  answer=$(timeout 20 head -c 5 <&3 | xxd -p)
  exec 3<&-
  [ "$answer" = f1050201f2 ]
}

# sign_up_players <game id>:<password>...: their accounts, or the test ends.
sign_up_players() {
  local player
  for player in "$@"; do
    sign_up "${player%%:*}" "${player#*:}" || { echo "sign-up of ${player%%:*} failed"; cat "$server_log"; exit 1; }
  done
}

# money_on_hand <game id> <password>: the money the account screen is told
# (a byte that starts no frame then ends the connection).
money_on_hand() {
  local login hex
  exec 3<>/dev/tcp/127.0.0.1/4000
  login=$(printf '%s\0%s\0' "$1" "$2" | xxd -p | tr -d '\n')
  printf 'f1%02x60%sf2f10415f200' $(( ${#login} / 2 + 4 )) "$login" | xxd -r -p >&3
  hex=$(timeout 20 cat <&3 | xxd -p | tr -d '\n' | grep -o 'f11015[0-9a-f]\{24\}f2' | head -1)
  exec 3<&-
  [ -n "$hex" ] || return 1
  local m=${hex:14:8}
  echo $(( 16#${m:6:2}${m:4:2}${m:2:2}${m:0:2} ))
}
