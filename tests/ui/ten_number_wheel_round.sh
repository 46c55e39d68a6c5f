#!/usr/bin/env bash
# One round of the ten-number wheel played end to end: the real client against
# the real stand-in under a private X server. Log in, launch the wheel from the
# lobby, place a chip on every number with ODD and EVEN (so the round always
# wins), let the table close betting and spin, and watch the win's pop-up;
# then leave for the lobby and end the client. The stand-in's log must show
# the balance requests of game 74, the stakes sent and the result; screenshots
# of the lobby, betting, the spin, its slow-down and the pop-up are saved.
#
# The stand-in's clocks start 14 seconds into a round, so the wheel is entered
# with about 20 seconds of betting left.
#
# usage: ten_number_wheel_round.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2 shots=$3
source "$(dirname "$0")/lib/session.sh"

# Stage points of screen 19 and of the lobby with the wheel as its one game.
icon_at="683 418" odd_at="771 533" even_at="897 533" close_at="1326 40"

table_lines() { grep -E "^ten_number_wheel #[0-9]+ $1" "$work/stand-in.log" || true; }
count() { table_lines "$1" | wc -l; }
inits() { grep -cE "POST /api/init\?.* form .*game_id=74" "$work/stand-in.log" || true; }
wait_until() {  # tenths command...
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}
has() { [ "$(count "$1")" -ge "${2:-1}" ]; }
traced() { [ "$(grep -c "ten-number wheel: $1" "$work/client.log" || true)" -ge "${2:-1}" ]; }
inits_at_least() { [ "$(inits)" -ge "$1" ]; }

ui_begin "$shots" ten_number_wheel
ui_stand_in "$stand_in" --games zorbit_on --round-phase 14
# The client's trace says when betting opens and when the pop-up shows.
flags="$flags --trace"
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby
shot ui_ten_number_wheel_lobby

# Launch: the screen shows at once; it asks the balance and greets the table.
click "$icon_at"
wait_until 100 inits_at_least 1 || fail "no balance request of game 74"
wait_until 100 has '-> .*"message":"Initial_start"' || fail "the table did not answer Initial_start"
# Betting opens once both are in, or, with too little of this round left,
# with the next round.
wait_until 700 traced "betting opens" || fail "betting never opened"
opened_with=$(grep -m1 "ten-number wheel: betting opens" "$work/client.log" | sed -n 's/.*opens, \([0-9]*\) s left.*/\1/p')
if [ "${opened_with:-0}" -le 7 ]; then
  wait_until 600 traced "betting opens" 2 || fail "betting never opened for a whole round"
fi
sleep 0.5

# A chip of 5 on every number.
click "$odd_at"
sleep 0.3
click "$even_at"
sleep 0.6
shot ui_ten_number_wheel_betting

# Betting closes with 5 seconds left and the stakes go to the table.
wait_until 400 has '<- .*"action":"Bet_values"' || fail "no stakes were sent"
table_lines '<- .*"action":"Bet_values"' | tail -n1 | grep -q '"total_bet":50' || fail "the stakes sent are not the ten chips"

# The clock runs out 5 seconds later and the wheel spins, the bonus ring in
# its centre too; the result comes two seconds after that and the wheel
# slows down to it.
sleep 6
shot ui_ten_number_wheel_spin
wait_until 150 has '-> .*"message":"angle_no"' || fail "no result"
sleep 2
shot ui_ten_number_wheel_slowing
table_lines '-> .*"message":"angle_no"' | tail -n1 | grep -qE '"win_amount":[1-9]' || fail "a stake on every number won nothing"

# The wheel comes to rest in 181 frames (6 seconds at full speed), and its
# stop asks the balance again; the pop-up opens when the result sound ends
# and counts the win up.
result_at=$SECONDS
wait_until 400 traced "you win" || fail "no you-win pop-up"
stopped_in=$((SECONDS - result_at))
inits_at_least 2 || fail "the stop of the wheel asked no balance"
sleep 1
shot ui_ten_number_wheel_youwin

# Back to the lobby, which asks the credit again, then end the client.
ui_leave_to_lobby "$close_at"
ui_exit
echo "played a round of the ten-number wheel in ${SECONDS}s (the wheel stopped about ${stopped_in}s after the result)"
echo "1 passed, 0 failed"
