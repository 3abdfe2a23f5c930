#!/usr/bin/env bash
# The run command's scripted server (tests/peer/scenarios/play.txt, as
# scripts/play.sh --scripted starts it) with the real program, headless:
# every game mode of the main menu and of the mission room is entered and
# reaches its playable state with the server's side of it. One server session serves all of them, one
# after the other; the per-mode runs (modes.sh, events.sh) play each mode
# to its end against their own scenarios.
#   tour:   one client run, back to the menu between the modes: the beginner
#           zone (a Coyote shot, which the server removes; its gateway back
#           to the menu), the multi mission (its monsters; the Pumps'
#           strike ends it in the mission room), a room of the mission
#           room's match rooms joined, whose owner starts it, the standard
#           and the free match of the main menu (each opponent enters and
#           falls at the third shot: the win screen, the mission room, its
#           exit to the menu), and the field (alpha enters and talks).
#   events: a client run for each event, which only ends with the event:
#           the August-15 and the private-combat event, the Velka event
#           through the room list and from the main menu; four rivals enter
#           and fire at the robot.
#   run_command.sh <game folder> <test server> <scenario> <tour|events> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; scenario="$3"; part="$4"; shots="${5:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
here="$(cd "$(dirname "$0")" && pwd)"
e2e_start_peer "$peer" --scenario "$scenario" --seconds 290
peer_log="$e2e_work/peer.log"

# run_client <name> <input script> <seconds at most>: one run of the
# program; its standard error is kept as $e2e_work/<name>.err and its
# drawing as $e2e_work/<name>.blit, its exit code checked.
run_client() {
  export TERVALUNE_INPUT_SCRIPT="$2" TERVALUNE_BLIT_RECORD="$e2e_work/$1.blit"
  e2e_run_client "$3"
  cp "$e2e_work/client.err" "$e2e_work/$1.err"
  check "$1: the run ended through the close path" test "$e2e_code" -eq 1
  check "$1: no message box" bash -c "! grep -q '^messagebox:' '$e2e_work/$1.err'"
  check "$1: no sanitizer report" bash -c "! grep -qE 'runtime error:|ERROR: [A-Za-z]*Sanitizer' '$e2e_work/$1.err'"
}
# said <run> <text>: the run's input script said the text.
said() { grep -q "^input script: $2\$" "$e2e_work/$1.err"; }
# The modes the server played, in order.
modes() { sed -n 's/^game: the client plays the mode //p' "$peer_log" | tr '\n' ' '; }

case "$part" in
  tour)
    run_client tour "$here/run_command_tour.txt" 230
    check "the beginner zone's Coyotes came" said tour "beginner coyotes"
    # MsgMobDefeat: F1 0C 50, the first Coyote's id 0xFF29D99A, the shot's damage.
    check "a shot reached a Coyote, and the client reported it" \
      grep -qE "game: frame id 0x50, 12 bytes: F1 0C 50 9A D9 29 FF .. .. .. .. F2$" "$peer_log"
    check "the server removed it" said tour "beginner coyote removed"
    check "the multi mission's monsters came" said tour "multi monsters"
    check "a Pump struck the robot in the south" said tour "multi struck"
    check "the joined match room started its match, and the opponent came" said tour "room match opponent"
    check "the standard match's opponent came" said tour "standard opponent"
    check "the free match's opponent came" said tour "free opponent"
    for match in room standard free; do
      [ "$match" = room ] && name="room match" || name="$match"
      check "the $match match was won at the third shot" said tour "$name won"
    done
    check "the join went out, for the second room (free)" \
      grep -q "game: frame id 0x41, 9 bytes: F1 09 41 01 00 00 00 02 F2$" "$peer_log"
    check "three matches ended with their match over frame" \
      test "$(grep -c 'game: frame id 0x45, 4 bytes: F1 04 45 F2$' "$peer_log")" -eq 3
    check "the field's alpha came and talked" said tour "field alpha"
    played=$(modes)
    check "the modes, in order: $played" test "$played" = "beginner multi match match match field "
    names=(run_beginner run_multi run_room_match run_standard run_free run_field)
    ;;
  events)
    for run in Q:Eve8_15FieldHostDll:august R:Eve_Priv_Combat_FieldHostDll:private \
               S:Eve_Velka_FieldHostDll:velka_menu; do
      IFS=: read -r key host name <<< "$run"
      sed -e "s/@KEY@/$key/" -e "s/@HOST@/$host/" "$here/run_command_event.txt" > "$e2e_work/$name.txt"
      run_client "$name" "$e2e_work/$name.txt" 60
    done
    run_client velka_rooms "$here/run_command_rooms.txt" 60
    for name in august private velka_menu velka_rooms; do
      for rival in alpha bravo charlie delta; do
        check "$name: $rival's name tag was drawn" \
          grep -qE "^BlitDllDrawText\([-0-9]+,[-0-9]+,$rival[,(]" "$e2e_work/$name.blit"
      done
      check "$name: and they fired" said "$name" "rivals fire"
    done
    blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/velka_rooms.blit")
    check "the room list drew the server's rooms" grep -q "1. Velka 1" <<< "$blit"
    check "and their counts, the second full" grep -q "(8/8)" <<< "$blit"
    check "the Velka host answered the event's start, twice" \
      test "$(grep -c 'game: frame id 0x2B, 4 bytes: F1 04 2B F2$' "$peer_log")" -eq 2
    played=$(modes)
    check "the modes, in order: $played" test "$played" = "august private velka velka_rooms velka "
    names=(run_august_end run_private_end run_velka_end run_rooms run_velka_rooms_end)
    ;;
esac
check "the server saw no sanitizer report" bash -c "! grep -qE 'runtime error:|ERROR: [A-Za-z]*Sanitizer' '$peer_log'"
e2e_keep_pictures "${names[@]}"
e2e_finish "$e2e_work"/*.err
