#!/usr/bin/env bash
# One round of a round game played end to end: the real client against the
# real stand-in under a private X server. Log in, launch the game from the
# lobby, lay chips on positions that between them cover every result (so the
# round always wins), BET OK, wait for the result and the spin, TAKE, leave.
# The stand-in's log must show the start, bet, win and take requests of the
# game; screenshots of the lobby, the table with chips, the spin and the
# landing are saved.
#
# The stand-in's round clock starts part way into a round (20 seconds into
# the roulettes' 60, 80 into triple chance's 120), so the game is entered with
# enough time to bet and no full round to wait for.
#
# The lobby offers the two roulettes only, so their icons stand side by side;
# fun target and triple chance are each offered alone, their icon in the middle.
#
# usage: round_game.sh american|european|fun_target|triple_chance ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
game=$1 client=$2 stand_in=$3 shots=$4
offered=fun_rlt_america_on,fun_rlt_europen_on phase=20
look_around() { :; }  # more screenshots once the chips lie
case "$game" in
  american)
    game_id=16 icon_at="795 400"
    # The first press on the board only enlarges it; the chips go on in the big view.
    enlarge_at="626 661"
    positions=("626 589" "778 589" "213 477" "213 383")  # red, black, 0, 00
    bet_ok_at="1190 297" take_at="1321 419" exit_at="1326 40"
    ;;
  european)
    game_id=19 icon_at="570 400"
    enlarge_at=""
    positions=("872 426" "980 426" "575 249")  # red, black, 0
    bet_ok_at="957 596" take_at="1183 596" exit_at="1318 48"
    ;;
  fun_target)
    game_id=18 icon_at="683 400" offered=funtarget_on
    enlarge_at=""
    positions=("674 194" "820 194" "966 194" "1112 194" "1258 194"
               "674 336" "820 336" "966 336" "1112 336" "1258 336")  # the ten spots
    bet_ok_at="1116 569" take_at="1262 569" exit_at="1318 48"
    ;;
  triple_chance)
    game_id=17 icon_at="683 400" offered=triplechance_on phase=80
    # Chips go on cells only in a zoomed window: the single window, zoomed by
    # its title strip, then a chip on each of its ten digits.
    enlarge_at="505 544"
    positions=()
    for d in 0 1 2 3 4 5 6 7 8 9; do positions+=("$((304 + d * 72)) 566"); done
    bet_ok_at="740 704" take_at="878 704" exit_at="1326 40"
    look_around() {  # each window zoomed in turn, through its zoom-out control
      shot "ui_${game}_single_zoomed"
      click "1091 504"; sleep 0.4
      click "64 224"; sleep 0.6
      shot "ui_${game}_double_zoomed"
      click "936 101"; sleep 0.4
      click "1029 209"; sleep 0.6
      shot "ui_${game}_triple_zoomed"
      click "946 80"; sleep 0.4
    }
    ;;
  *) echo "usage: $0 american|european|fun_target|triple_chance ORVANTA STAND_IN SHOTS_DIR"; exit 2 ;;
esac
source "$(dirname "$0")/session.sh"

# Requests of this game in the stand-in's log.
requests() { grep -E "POST /api/$1\?.* form .*game_id=$game_id" "$work/stand-in.log" | wc -l; }
wait_for() {  # what tenths-of-a-second [at-least]
  local what=$1 tenths=$2 least=${3:-1}
  for _ in $(seq "$tenths"); do [ "$(requests "$what")" -ge "$least" ] && return 0; sleep 0.1; done
  return 1
}

ui_begin "$shots" "$game"
ui_stand_in "$stand_in" --games "$offered" --round-phase "$phase"
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby
shot "ui_${game}_lobby"

# Launch: the start answer shows the table.
click "$icon_at"
wait_for start 100 || fail "no start request"
sleep 1

# Chips on every position, then BET OK.
if [ -n "$enlarge_at" ]; then click "$enlarge_at"; sleep 0.8; fi
for at in "${positions[@]}"; do click "$at"; sleep 0.2; done
sleep 0.3
shot "ui_${game}_table"
look_around
click "$bet_ok_at"
wait_for bet 50 || fail "BET OK sent no bet"
grep -E "POST /api/bet\?.* form .*game_id=$game_id.* -> 200" "$work/stand-in.log" >/dev/null || fail "the bet was not answered"

# The result is asked for at 5 seconds left; the spin follows at the round's end.
wait_for win 600 || fail "the result was never asked for"
sleep 6
shot "ui_${game}_spin"

# TAKE works only once the spin has landed on the win: press until it goes.
taken=0
for _ in $(seq 60); do
  import -window root "$work/landed.png"
  click "$take_at"
  sleep 0.5
  if [ "$(requests take)" -ge 1 ]; then taken=1; break; fi
done
[ "$taken" -eq 1 ] || fail "the win could not be taken"
cp "$work/landed.png" "$shots/ui_${game}_landed.png"
sleep 0.8
shot "ui_${game}_taken"

# Leave the game for the lobby (which asks for the credit again), then the client.
ui_leave_to_lobby "$exit_at"
ui_exit

for what in start bet win take; do
  [ "$(requests $what)" -ge 1 ] || fail "no $what request"
done
echo "played a round of game $game_id in ${SECONDS}s: $(requests win) result request(s)"
echo "1 passed, 0 failed"
