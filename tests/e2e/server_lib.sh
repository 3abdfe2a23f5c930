# Shared steps of the end-to-end runs of real clients against the real
# server: sourced after lib.sh by tests whose first two arguments are the
# game folder and the build folder.

server_root="$(cd "$(dirname "$0")/../.." && pwd)"
server_log="$e2e_work/server.log"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$e2e_work"' EXIT

# e2e_server_start [settings file]: the server as scripts/server.sh starts
# it, over this run's data folder, its log appended to $server_log; waits
# until it listens (the server's banner once more than before).
e2e_server_start() {
  local before
  before=$(grep -c "tervalune-server: game server" "$server_log" 2>/dev/null)
  TERVALUNE_SERVER_NO_BUILD=1 "$server_root/scripts/server.sh" --build "$build" --data "$e2e_work/server-data" \
    ${1:+--config "$1"} >> "$server_log" 2>&1 &
  server_pid=$!
  e2e_wait_for 60 bash -c "[ \$(grep -c 'tervalune-server: game server' '$server_log') -gt ${before:-0} ]" \
    || { cat "$server_log"; exit 1; }
}

# e2e_server_stop [KILL]: ends the server (SIGTERM, or SIGKILL); its exit code in $server_code.
e2e_server_stop() {
  kill -"${1:-TERM}" "$server_pid"
  wait "$server_pid"; server_code=$?
  server_pid=""
}

# e2e_server_sign_up <game id> <password>: signs a player up on the sign-up
# server with its own frame (the form's texts: name, game id, e-mail,
# address, home page, password, resident number).
e2e_server_sign_up() {
  local hex length answer
  hex=$(printf '%s\0' Tester "$1" "" "" "" "$2" 900101 1234568 | xxd -p | tr -d '\n')
  length=$(( ${#hex} / 2 + 4 ))
  exec 3<>/dev/tcp/127.0.0.1/4200
  printf 'f1%02x02%sf2' "$length" "$hex" | xxd -r -p >&3
  answer=$(timeout 20 head -c 5 <&3 | xxd -p)
  exec 3<&-
  [ "$answer" = f1050201f2 ] || { echo "sign-up of $1 failed"; cat "$server_log"; exit 1; }
}

# e2e_server_client_folder <name>: a game folder and Windows directory of
# its own for a client, pointing at the server's ports.
e2e_server_client_folder() {
  local name="$1"
  cp -a "$game_dir" "$e2e_work/$name"
  rm -rf "$e2e_work/$name/ScreenShot"
  mkdir -p "$e2e_work/$name-windows"
  printf '%s\r\n' "[Server List IP]" "IP=127.0.0.2" "Port=4100" "[Newuser IP]" "IP=127.0.0.1" "Port=4200" \
    "[SelectLine]" "IP=127.0.0.1" "Port=4000" "[Screen]" "FullScreen=0" "[Config]" "Sreen Resolution=2" \
    "[UserInfo]" "GameID=" > "$e2e_work/$name/TV.ini"
}

# e2e_server_client <name> <input script> <seconds at most>: the program in
# the client's folder; its standard error in <name>.err, its drawing in
# <name>.blit (CP949).
e2e_server_client() {
  (cd "$e2e_work/$1" && TERVALUNE_WINDOWS_DIR="$e2e_work/$1-windows" \
     TERVALUNE_INPUT_SCRIPT="$2" TERVALUNE_BLIT_RECORD="$e2e_work/$1.blit" \
     timeout "$3" ./Tervalune) 2> "$e2e_work/$1.err"
}

# e2e_server_frames <game id> <password> <hex>: logs in with the login
# frame, sends the frames of <hex> and prints the frames the server sends,
# one a line in hex. The byte that ends <hex> starts no frame: it ends the
# connection once the server has answered.
e2e_server_frames() {
  exec 3<>/dev/tcp/127.0.0.1/4000
  local login
  login=$(printf '%s\0%s\0' "$1" "$2" | xxd -p | tr -d '\n')
  printf 'f1%02x60%sf2%s' $(( ${#login} / 2 + 4 )) "$login" "$3" | xxd -r -p >&3
  timeout 30 cat <&3 | xxd -p | tr -d '\n' |
    awk 'function byte(s) { return (index("0123456789abcdef", substr(s, 1, 1)) - 1) * 16 + index("0123456789abcdef", substr(s, 2, 1)) - 1 }
         { for (i = 1; i < length($0); i += 2 * n) { n = byte(substr($0, i + 2, 2)); if (n < 4) break; print substr($0, i, 2 * n) } }'
  exec 3<&-
}

# e2e_number <hex of a frame> <byte>: the little-endian number at that byte.
e2e_number() { local h=${1:$(( $2 * 2 )):8}; echo $(( 16#${h:6:2}${h:4:2}${h:2:2}${h:0:2} )); }
