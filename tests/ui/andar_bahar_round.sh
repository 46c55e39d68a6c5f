#!/usr/bin/env bash
# A round of andar bahar played end to end: the real client against the real
# stand-in under a private X server. Log in, join the table from the lobby,
# lay chips on red and on black (between them every card wins), BET OK, wait
# for the table's result and the deal, TAKE, leave. The stand-in's log must
# show the join, the bet, the result and the take; screenshots of the table
# while betting, at the result, during the deal and after the take are saved.
#
# The lobby offers andar bahar only, so its icon stands alone in the middle.
#
# usage: andar_bahar_round.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2
source "$(dirname "$0")/lib/session.sh"

icon_at="683 400" red_at="682 690" black_at="780 690" chip25_at="1290 356"
bet_ok_at="95 300" take_at="683 510" exit_at="1326 32"

# Messages on the table's socket in the stand-in's log: "<-" from the client, "->" to it.
table_lines() { grep -E "^andar_bahar #[0-9]+ $1 .*$2" "$work/stand-in.log" || true; }
count() { table_lines "$1" "$2" | wc -l; }
wait_for() {  # direction pattern tenths [at-least]
  local least=${4:-1}
  for _ in $(seq "$3"); do [ "$(count "$1" "$2")" -ge "$least" ] && return 0; sleep 0.1; done
  return 1
}

ui_begin "$3" andar_bahar
ui_stand_in "$stand_in" --games andarbahar_on
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby

# The join: the table's state shows screen 18.
click "$icon_at"
wait_for "->" '"messsage":"initial_start"' 50 || fail "the table did not answer the join"
left=$(table_lines "->" '"messsage":"initial_start"' | sed -n 's/.*"andar_bahar_timeleft":\([0-9]*\).*/\1/p' | head -n1)
sleep 1
# Too little of the round left to bet: the next round opens betting once its
# result (no stakes) has been dealt.
if [ "${left:-0}" -le 12 ]; then sleep $((left + 3)); fi

# Chips on red and black, then BET OK.
click "$chip25_at"
sleep 0.2
click "$red_at"
sleep 0.3
click "$black_at"
sleep 0.8
shot ui_andar_bahar_betting
click "$bet_ok_at"
wait_for "<-" '"action":"bet_values"' 30 || fail "BET OK sent no bet"
wait_for "->" '"messsage":"bet_ok"' 30 || fail "the bet was not booked"
table_lines "<-" '"action":"bet_values"' | grep -q '"total_bet":50' || fail "the bet's total is not the stakes'"

# The result comes at the table's round end; the client deals it at its own
# round end, a moment either side of the table's.
wait_for "->" '"messsage":"win_values"' 500 || fail "no result came"
shot ui_andar_bahar_result
sleep 1.6
shot ui_andar_bahar_deal

# TAKE works once the deal has reached the winning card: press until it goes.
taken=0
for _ in $(seq 60); do
  click "$take_at"
  sleep 0.5
  if [ "$(count "<-" '"action":"take"')" -ge 1 ]; then taken=1; break; fi
done
[ "$taken" -eq 1 ] || fail "the win could not be taken"
wait_for "->" '"messsage":"take_ok"' 30 || fail "the take was not paid"
sleep 1
shot ui_andar_bahar_taken

# Leave for the lobby (which asks for the credit again), then the client.
ui_leave_to_lobby "$exit_at"
ui_exit

grep -q "$password" "$work/stand-in.log" "$work/client.log" && fail "a password reached a log"
echo "played a round of andar bahar in ${SECONDS}s"
echo "1 passed, 0 failed"
