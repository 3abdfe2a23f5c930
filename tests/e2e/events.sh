#!/usr/bin/env bash
# The three event modes in the real program, headless, against the test
# server: each entered from the main menu (Velka through its room list);
# four rivals that fire at the robot from 300 pixels away until it is
# destroyed (its defeat frame, 0x0B); the new life with the appear animation
# once, the robot reporting its place again and the first hit of the new
# life reporting the energies of the first life's; the server's end of the
# event (0x28) with its end picture, and the lobby after it.
#   august:  the August-15 host: location 7, then its zone entry with byte
#            1 and the event's start cell (71, 233). After the new life
#            the first hit brings a team contest's result (0x29): the
#            robot reports the gain (0x20), the result picture stands its
#            fifty frames and the robot gets another new life; its next
#            report of its place brings the event's end.
#   private: the private-combat host: location 7, then its zone entry with
#            byte 2 and a start cell of its table; the server admits the robot.
#   velka:   the room list (location 7, the rooms asked for and drawn); its
#            enter button destroys the list (location 5) before the Velka
#            host's wide zone entry names room 0; the event's start (0x2B)
#            shows its picture and the host answers it; the host sends its
#            result (0x2C) as it ends.
#   events.sh <game folder> <test server> <august|private|velka> <scenario> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; mode="$3"; scenario="$4"; shots="${5:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
case "$mode" in
  # The pictures, with the appear animations (the entry's and one for each
  # new life) and the full-screen pictures of the run.
  august) names=(event_august_respawn event_august_result event_august_end event_august_lobby)
    appears=3 screens=2 ;;
  private) names=(event_private_respawn event_private_end event_private_lobby) appears=2 screens=1 ;;
  velka) names=(event_velka_rooms event_velka_start event_velka_respawn event_velka_end event_velka_lobby)
    appears=2 screens=2 ;;
esac
e2e_play_scenario "$(dirname "$0")/event_${mode}_input.txt" "$peer" "$scenario"
# The line number of the first frame of the test server's log that matches.
first() { grep -nE "$1" "$peer_log" | head -n 1 | cut -d: -f1; }

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "no sanitizer report" bash -c "! grep -qE 'runtime error:|ERROR: [A-Za-z]*Sanitizer' '$err'"
check "the event host was loaded" grep -q "^input script: entered$" "$err"
case "$mode" in
  august)
    check "location 7, then the zone entry with byte 1 and the cell (71, 233)" test \
      "$(first 'game: frame id 0x1A, 5 bytes: F1 05 1A 07 F2$')" -lt \
      "$(first 'game: frame id 0x01, 9 bytes: F1 09 01 01 47 00 E9 00 F2$' || echo 0)" ;;
  private)
    check "location 7, then the zone entry with byte 2" test \
      "$(first 'game: frame id 0x1A, 5 bytes: F1 05 1A 07 F2$')" -lt \
      "$(first 'game: frame id 0x01, 9 bytes: F1 09 01 02 ' || echo 0)" ;;
  velka)
    check "the room list asked for the rooms" grep -q "game: frame id 0x2A, 4 bytes: F1 04 2A F2$" "$peer_log"
    check "the room list drew the rooms with their players" grep -q "1. Velka 1" <<< "$blit"
    check "and their counts" grep -q "(8/8)" <<< "$blit"
    check "the list's leave frame went before the host's zone entry, which names room 0" test \
      "$(first 'game: frame id 0x1A, 5 bytes: F1 05 1A 05 F2$')" -lt \
      "$(first 'game: frame id 0x01, 13 bytes: F1 0D 01 02 00 00 00 00 ' || echo 0)"
    check "the host answered the event's start before the fight" test \
      "$(first 'game: frame id 0x2B, 4 bytes: F1 04 2B F2$')" -lt "$(first 'game: frame id 0x0B, ' || echo 0)"
    check "the host sent its result as it ended" grep -q "game: frame id 0x2C, 12 bytes" "$peer_log" ;;
esac
check "the robot moved and reported its place" grep -q "game: frame id 0x04, 10 bytes" "$peer_log"
check "the rival's shots wore the robot down (its energies reported)" grep -q "game: frame id 0x24, 9 bytes" "$peer_log"
check "the robot reported its defeat" grep -q -E "game: frame id 0x0B, 16 bytes: F1 10 0B E[9ABC] 03 00 00 " "$peer_log"
check "after its new life the robot reported its place again" test \
  "$(first 'game: frame id 0x0B, ')" -lt "$(grep -n 'game: frame id 0x04, ' "$peer_log" | tail -n 1 | cut -d: -f1)"
# The first hit of each life reports the same energies: the new life has
# the fresh preset equipment.
first_hit=$(grep -m 1 'game: frame id 0x24, ' "$peer_log")
hit_after=$(sed -n "$(first 'game: frame id 0x0B, ' || echo 1),\$p" "$peer_log" | grep -m 1 'game: frame id 0x24, ')
check "the new life's first hit reports what the first life's did (${hit_after#*: })" \
  test -n "$first_hit" -a "$first_hit" = "$hit_after"
if [ "$mode" = august ]; then
  check "the robot took the team result first and reported the gain after the new life" test \
    "$(first 'game: frame id 0x0B, ')" -lt \
    "$(first 'game: frame id 0x20, 13 bytes: F1 0D 20 00 0A 00 00 00 0A 00 00 00 F2$' || echo 0)"
fi
# The appear animation's last three pictures are laid over the robot, in
# the middle of the 800 x 600 screen: once at the entry and once for each
# new life, not at every frame.
check "the appear animation played $appears times" \
  test "$(grep -cE '^BlitDllPreviousPrintPalettEffect\([0-9]+,337,252' <<< "$blit")" -eq $((3 * appears))
# The full-screen pictures, 203 wide, centred at the top of the screen, each
# for its fifty paced frames (counted by picture: a robot or a shot may
# pass that place); the event's end picture is the last.
screen_frames=$(grep -E '^BlitDllPreviousPrintSprite\([0-9]+,298,50\)$' <<< "$blit" | cut -d, -f1 | sort |
  uniq -c | awk '$1 >= 50 { n += $1 } END { print n + 0 }')
check "$screens full-screen pictures of fifty frames each ($screen_frames)" test "$screen_frames" -eq $((50 * screens))
# In a real window (the private event, CMakeLists.txt): the end picture's
# paced loop keeps the main loop away, and the picture still reached the
# window at once.
[ "$mode" = private ] && e2e_window_showed 1 300 52 498 120 "the event's end picture"
check "the lobby came after the event" said lobby
check "the lobby said its location" grep -q "game: frame id 0x1A, 5 bytes: F1 05 1A 01 F2" "$peer_log"
e2e_keep_pictures "${names[@]}"
e2e_finish
