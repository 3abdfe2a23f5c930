#!/usr/bin/env bash
# The beginner, match and multi-mission modes in the real program, headless,
# against the test server: each is entered with its button of the main menu
# and played against its scenario.
#   beginner: the entry names zone (0, 1) and cell (104, 143); once the
#             server's answer closes the connection notice the beginner
#             notice shows; the robot walks north onto the gateway's pad,
#             which leads back to the interface.
#   standard: the match host's only entry frame is its position frame; the
#             standard robot comes equipped, its shot is answered with the
#             opponent's defeat: the win screen, then the mission room.
#   free:     the server fits the robot, the opponent fires, and the server
#             declares the player defeated: the other players ask the host
#             to leave as after any defeat, and the player sees the lose
#             screen, not the win screen, then the mission room.
#   room:     the free match reached through the mission room: its match
#             mode lists the server's rooms; a new free room with a title
#             and a stake, whose challenger joins; its start enters the
#             free match host. The server declares the challenger defeated:
#             the win screen, then the mission room.
#   multi:    the host with the generic monster manager; the server fits
#             the robot and directs the monsters; the robot's shot reaches
#             the Slime, which the client reports and the server removes;
#             further down a Pump the server sets on the robot strikes it
#             down, and the host leaves for the mission room.
#   modes.sh <game folder> <test server> <beginner|standard|free|room|multi> <scenario> [<folder for the pictures>]
set -u
game_dir="$1"; peer="$2"; mode="$3"; scenario="$4"; shots="${5:-}"
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
case "$mode" in
  beginner) input=beginner_input.txt; names=(beginner_notice beginner_menu) ;;
  standard) input=match_standard_won.txt; names=(match_standard_won match_standard_mission_room) ;;
  free) input=match_free_lost.txt; names=(match_free_lost match_free_mission_room) ;;
  room) input=match_room_won.txt; names=(match_room_list match_room_waiting match_room_won match_room_mission_room) ;;
  multi) input=multi_mission_input.txt; names=(multi_mission_hit multi_mission_room) ;;
esac
e2e_play_scenario "$(dirname "$0")/$input" "$peer" "$scenario"

check "the run ended through the close path" test "$e2e_code" -eq 1
check "no message box" bash -c "! grep -q '^messagebox:' '$err'"
check "no sanitizer report" bash -c "! grep -qE 'runtime error:|ERROR: [A-Za-z]*Sanitizer' '$err'"
case "$mode" in
  beginner)
    check "the entry named the beginner zone and its start cell" \
      grep -q "game: frame id 0x01, 12 bytes: F1 0C 01 00 00 01 00 68 00 8F 00 F2$" "$peer_log"
    # The notice box (800 wide screen) and its text, from the main program's strings.
    check "the notice box was drawn" grep -q '^BlitDllDrawRect(260,30,540,200' <<< "$blit"
    check "the notice told what the zone is for" grep -q "이존은 초보자가 테르발루네를" <<< "$blit"
    check "the robot moved" said moved
    # The movement reports: "F1 0A 04 x x y y direction 00 F2", y little-endian.
    moves=$(grep -o 'game: frame id 0x04, 10 bytes: F1 0A 04 .. .. .. .. .. 00 F2$' "$peer_log" |
            while read -r _ _ _ _ _ _ _ _ _ _ _ low high _; do echo $((16#$high$low)); done)
    last=$(echo "$moves" | tail -n 1)
    check "northwards (y: $(echo $moves))" test "${last:-99999}" -lt $((143 * 32 - 64))
    check "the gateway led back to the main menu" said "main menu"
    ;;
  standard|free|room)
    if [ "$mode" = room ]; then
      check "the match mode asked for the room list" grep -q "game: frame id 0x40, 4 bytes: F1 04 40 F2$" "$peer_log"
      # Each row: "number.title(owner)", the stake, the kind.
      # The rows: "number.title(owner)" and the kind, the clicked one in the selection's colour.
      check "the room list's first row: the standard room" \
        grep -q "^BlitDllDrawTextEx(316,175,618,193,1.friendly duel(rival),0x00FF00," <<< "$blit"
      check "its kind" grep -q "^BlitDllDrawTextEx(687,175,730,193,ST," <<< "$blit"
      check "the second row: the free room, selected by the click" \
        grep -q "^BlitDllDrawTextEx(316,201,618,219,2.no rules(brawler),0xB04F6F," <<< "$blit"
      check "its kind" grep -q "^BlitDllDrawTextEx(687,201,730,219,FREE," <<< "$blit"
      # MatchCreatePacket: kind 2, the stake (32-bit), the title "duel".
      stake=$(grep -o 'game: frame id 0x42, 14 bytes: F1 0E 42 02 .. .. .. .. 64 75 65 6C 00 F2$' "$peer_log" |
              while read -r _ _ _ _ _ _ _ _ _ _ b0 b1 b2 b3 _; do echo $((16#$b3$b2$b1$b0)); done)
      check "the new room went out free, titled, with the stake held up (${stake:-none})" test "${stake:-0}" -gt 0
      check "the waiting room named the player as its host" \
        grep -q "^BlitDllDrawTextEx(366,150,522,166,tester,0x00FF00," <<< "$blit"
      check "and the server's challenger" grep -q "^BlitDllDrawTextEx(366,186,522,201,rival,0x00FF00," <<< "$blit"
      check "the start went out once" test "$(grep -c 'game: frame id 0x43, 4 bytes: F1 04 43 F2$' "$peer_log")" -eq 1
      check "the free match host was entered" said "free match"
    fi
    check "the host's position frame was its entry" grep -q "game: frame id 0x30, 5 bytes: F1 05 30 01 F2$" "$peer_log"
    check "and its only entry frame" bash -c "! grep -q 'game: frame id 0x01, 12 bytes' '$peer_log'"
    [ "$mode" = standard ] &&
      check "the robot fired" grep -qE "game: frame id 0x35, [0-9]+ bytes: F1 .. 35 .. .. .. .. .. 01" "$peer_log"
    # The result screen's frames: its picture 80 left of and 120 above the
    # robot's place on the 800 x 600 screen (352, 252); the robot, with its
    # name tag, is drawn in them only on the win screen.
    read -r result_frames robot_frames < <(awk '
      /^BlitDllClearPreviousAll/ { robot = 0 }
      /^BlitDllDrawText\([-0-9]+,[-0-9]+,tester\(/ { robot = 1 }
      /^BlitDllPreviousPrintSprite\([0-9]+,272,132\)$/ { shown++; if (robot) with_robot++ }
      END { print shown + 0, with_robot + 0 }' <<< "$blit")
    check "the result screen's picture was drawn ($result_frames frames)" test "$result_frames" -gt 0
    if [ "$mode" != free ]; then
      check "the win screen drew the robot ($robot_frames frames)" test "$robot_frames" -eq "$result_frames"
    else
      check "the lose screen, without the robot ($robot_frames frames with it)" test "$robot_frames" -eq 0
    fi
    # The result screen sends the match over frame (F1 04 45 F2), once.
    check "the match over frame went out once" \
      test "$(grep -c 'game: frame id 0x45, 4 bytes: F1 04 45 F2$' "$peer_log")" -eq 1
    # In a real window (the standard and the free match, CMakeLists.txt):
    # the result screen's loop sleeps between its frames, and its picture
    # still reaches the window at once.
    e2e_window_showed 0 274 134 430 190 "the result picture"
    check "no disconnect screen" bash -c "! grep -q 'game: frame id 0x44' '$peer_log'"
    ;;
  multi)
    check "the entry named zone (0, 0) and the gateway cell (59, 99)" \
      grep -q "game: frame id 0x01, 12 bytes: F1 0C 01 00 00 00 00 3B 00 63 00 F2$" "$peer_log"
    check "the third coordinate line showed the gateway" grep -q "G(59,99)" <<< "$blit"
    check "the robot fired" grep -qE "game: frame id 0x04, [0-9]+ bytes: F1 .. 04 .. .. .. .. .. 01" "$peer_log"
    # MsgMobDefeat: F1 0C 50, the Slime's id 0xFF2A0001, the shot's damage.
    check "the shot reached the Slime, and the client reported it" \
      grep -qE "game: frame id 0x50, 12 bytes: F1 0C 50 01 00 2A FF .. .. .. .. F2$" "$peer_log"
    check "the server's removal came back" said removed
    check "a Pump was set on the robot and struck" said struck
    ;;
esac
check "the host sent its leave frame" grep -q "game: frame id 0x1A, 5 bytes: F1 05 1A 05 F2" "$peer_log"
if [ "$mode" != beginner ]; then
  check "the client came to the mission room" said "mission room"
  check "the mission room asked for the account" grep -q "game: frame id 0x28" "$peer_log"
fi
e2e_keep_pictures "${names[@]}"
e2e_finish
