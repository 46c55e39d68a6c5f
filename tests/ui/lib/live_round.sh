#!/usr/bin/env bash
# One round of a live roulette table played end to end: the real client
# against the real stand-in (whose table server runs the rounds on its own
# clock) under a private X server. Log in, launch the table from the lobby,
# lay chips of 10 on red, black and zero until the table's "values" carries
# them (betting opens when the client joins early enough in a round, else at
# the next round's start), watch the round end with the ball run and the
# result's /api/init, leave for the lobby. Screenshots of the table with
# chips, the run and the result are saved.
#
# The lobby offers the one table, so its icon stands in the middle. The
# stand-in's clocks start part way into a round, so the table is joined with
# some seconds of betting left and no full round to wait for.
#
# usage: live_round.sh mini_timer|blue ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
table=$1 client=$2 stand_in=$3 shots=$4
case "$table" in
  mini_timer) flag=rlt_miniTime_on socket=mini_timer game_id=15 round=40 close=30 phase=5 ;;
  blue) flag=rltBlue_60_on socket=blue60 game_id=92 round=60 close=50 phase=30 ;;
  *) echo "usage: $0 mini_timer|blue ORVANTA STAND_IN SHOTS_DIR"; exit 2 ;;
esac
source "$(dirname "$0")/session.sh"

inits() { grep -E "POST /api/init\?.* form game_id=$game_id" "$work/stand-in.log" | wc -l; }
# The "values" the table server received with stakes on them.
staked_values() { grep -E "^$socket #[0-9]+ <- .*\"hello\":\"values\"" "$work/stand-in.log" | grep -vc '"total_bet":0[,}]' || true; }

ui_begin "$shots" "$table"
ui_stand_in "$stand_in" --games "$flag" --round-phase "$phase"
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby

click "683 400"
for _ in $(seq 50); do [ "$(inits)" -ge 1 ] && break; sleep 0.1; done
[ "$(inits)" -ge 1 ] || fail "the table asked no /api/init"
grep -qE "^$socket #[0-9]+ -> .*initial_start" "$work/stand-in.log" || sleep 1
grep -qE "^$socket #[0-9]+ -> .*initial_start" "$work/stand-in.log" || fail "the table server did not answer initial_start"

click "760 548"  # the chip of 10
shot_taken=0
for _ in $(seq $((round + close + 10))); do
  [ "$(staked_values)" -ge 1 ] && break
  for at in "872 426" "980 426" "575 249"; do click "$at"; sleep 0.1; done  # red, black, 0
  if [ $shot_taken -eq 0 ]; then sleep 0.3; shot "ui_${table}_table"; shot_taken=1; fi
  sleep 0.7
done
[ "$(staked_values)" -ge 1 ] || fail "no stakes reached the table server"

# The round ends $((round - close)) seconds after the bet close; the run follows.
sleep $((round - close + 2))
shot "ui_${table}_run"
for _ in $(seq 400); do [ "$(inits)" -ge 2 ] && break; sleep 0.1; done
[ "$(inits)" -ge 2 ] || fail "the round's result asked no /api/init"
sleep 0.8
shot "ui_${table}_result"
grep -qE "^$socket #[0-9]+ -> .*roll_no" "$work/stand-in.log" || fail "no number was rolled"

ui_leave_to_lobby "1292 49"
ui_exit
echo "played a round of the $table table in ${SECONDS}s"
echo "1 passed, 0 failed"
