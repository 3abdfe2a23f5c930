#!/usr/bin/env bash
# The weapon store, the bank, the casino hall and the mission room in the
# real program, headless, against the test server's store and bank. One
# scenario per screen: from the main menu the screen is opened and used, and
# the run ends on it with a screenshot.
#
#   armory:  the first shop item is bought and the result box closed.
#   bank:    money is deposited (the increase arrow held), then OK.
#   casino:  the roulette is chosen, its stand-in left, the hall opened again.
#   mission: solo mission 1 is started; its game host is taken out of the
#            folder, so the program reports it and returns to the main menu;
#            the room is opened again and its match rooms listed.
#
#   economy.sh <game folder> <test server> <scenario> [<folder for the picture> [test server options...]]
set -u
game_dir="$1"; peer="$2"; scenario="$3"; shots="${4:-}"
peer_options=("${@:5}")
E2E_GAME_ID=
source "$(dirname "$0")/lib.sh"
e2e_require_ping
e2e_prepare_game "$game_dir" 2
[ "$scenario" = mission ] && rm -f "$e2e_work/game/Dlls/MissionPlugins_Solo1/MissionSolo1_FieldHostDll.so"
export TERVALUNE_INPUT_SCRIPT="$(dirname "$0")/economy_$scenario.txt"
export TERVALUNE_BLIT_RECORD="$e2e_work/blit.log"
e2e_start_peer "$peer" "${peer_options[@]}"
e2e_run_client 90
blit=$(iconv -f CP949 -t UTF-8 -c "$e2e_work/blit.log")
peer_log="$e2e_work/peer.log"
# Stand-in screens by their titles.
titles=$(printf '%s\n' "$blit" | awk -F, '
  /^BlitDllDrawTextEx\(0,18,800,50,/ { s = $5 } s != "" && s != last { printf "%s|", s; last = s }')

check "the run ended through the close path" test "$e2e_code" -eq 1
shot=$(ls "$e2e_work/game/ScreenShot/"*.png 2>/dev/null | tail -n 1)
check "the last picture was saved" test -n "$shot"
# Kept for people to look at.
if [ -n "$shots" ] && [ -n "$shot" ]; then mkdir -p "$shots" && cp "$shot" "$shots/economy_$scenario.png"; fi
case "$scenario" in
  armory)
    check "the shop and own lists were asked for" grep -q "game: frame id 0x03, 6 bytes" "$peer_log"
    check "the first shop item was bought" grep -q "^economy: bought 1-1 for 300" "$peer_log"
    check "the purchase was reported" grep -q "선택하신 장비을 구입했습니다." <<< "$blit"
    check "the new money was shown" grep -q "^BlitDllDrawTextEx(648,410,730,424,2700," <<< "$blit"
    ;;
  bank)
    check "the opening played" grep -q "^BlitDllSpriteToSpriteCopy" <<< "$blit"
    check "money was deposited" grep -Eq "^economy: deposited [1-9][0-9]*" "$peer_log"
    amount=$(grep -Eo "^economy: deposited [0-9]+" "$peer_log" | awk '{ print $3 }')
    check "the money on hand went down by the deposit" \
      grep -q "^BlitDllDrawTextEx(648,363,723,388,$((3000 - ${amount:-0}))," <<< "$blit"
    ;;
  casino)
    check "the roulette was entered and left for the menu (saw: $titles)" \
      test "$titles" = "로그인|메인 메뉴|룰렛|메인 메뉴|"
    check "the hall's welcome sign was drawn" grep -q "^BlitDllPreviousPrintSprite([0-9]*,190,13)" <<< "$blit"
    ;;
  mission)
    check "the mission room asked for the account and told its place" \
      bash -c "grep -q 'game: frame id 0x28' '$peer_log' && grep -q 'game: frame id 0x1A' '$peer_log'"
    check "the first mission was listed" grep -q "1. 첫 번째 미션" <<< "$blit"
    check "the missing solo host was reported" grep -q "^messagebox: .*MissionSolo1_FieldHostDll" "$e2e_work/client.err"
    # The menu's title is drawn again after the mission room's first frame.
    first_row=$(grep -n "1. 첫 번째 미션" <<< "$blit" | head -n 1 | cut -d: -f1)
    last_menu=$(grep -n "^BlitDllDrawTextEx(0,18,800,50,메인 메뉴" <<< "$blit" | tail -n 1 | cut -d: -f1)
    check "the program came back to the main menu" test "${last_menu:-0}" -gt "${first_row:-0}"
    check "the server's match room was listed" grep -q "1.friendly duel(rival)" <<< "$blit"
    ;;
esac
e2e_finish
