#!/usr/bin/env bash
# One spin of the roulette spin played end to end: the real client against the
# real stand-in under a private X server. Log in, launch the spin from the
# lobby (its /api/init opens betting), lay chips of 10 on red, black and zero
# (every number wins something), SPIN, wait for the run to the number and the
# next /api/init, leave for the lobby. Screenshots of the table with chips, the
# waiting spin and the result are saved.
#
# The lobby offers the spin alone, so its icon stands in the middle.
#
# usage: roulette_spin.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2 shots=$3
source "$(dirname "$0")/lib/session.sh"

requests() { grep -E "POST /api/$1\?.* form .*game_id=65" "$work/stand-in.log" | wc -l; }
wait_for() {  # what tenths-of-a-second [at-least]
  local what=$1 tenths=$2 least=${3:-1}
  for _ in $(seq "$tenths"); do [ "$(requests "$what")" -ge "$least" ] && return 0; sleep 0.1; done
  return 1
}

ui_begin "$shots" roulette_spin
ui_stand_in "$stand_in" --games rouletteSpin_on
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby

click "683 400"
wait_for init 50 || fail "the spin asked no /api/init"
sleep 1
click "760 548"  # the chip of 10
for at in "872 426" "980 426" "575 249"; do click "$at"; sleep 0.2; done  # red, black, 0
sleep 0.3
shot ui_roulette_spin_table
click "1212 629"  # SPIN
wait_for bet 50 || fail "SPIN sent no bet"
grep -E "POST /api/bet\?.* form .*game_id=65.* -> 200" "$work/stand-in.log" >/dev/null || fail "the bet was not answered"
grep -q "roulette spin: demo staked 30," "$work/stand-in.log" || fail "the stand-in did not take the stakes"
sleep 2
shot ui_roulette_spin_run
# The run ends 120 frames after the answer (longer on a slow display) and asks for the balance.
wait_for init 300 2 || fail "the result asked no /api/init"
sleep 0.8
shot ui_roulette_spin_result

ui_leave_to_lobby "1292 49"
ui_exit
echo "played a spin in ${SECONDS}s"
echo "1 passed, 0 failed"
