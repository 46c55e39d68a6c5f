#!/usr/bin/env bash
# A round of the green 60-second table played end to end: the real client
# against the real stand-in under a private X server. Log in, launch the table
# from the lobby, lay chips on red, black and 0 (between them every number
# wins), let the bet close send the stakes, watch the ball run to the number
# and the result, and see the balance come back from /api/init; then leave.
#
# The stand-in's clocks start 36 seconds into a round, so the table is joined
# with some seconds of betting left and no full round to wait for.
#
# usage: green_table_round.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2 shots=$3
source "$(dirname "$0")/lib/session.sh"

inits() { grep -E "POST /api/init\?.* form .*game_id=7" "$work/stand-in.log" | wc -l; }
table_lines() { grep -E "^green60 #[0-9]+ $1" "$work/stand-in.log" | wc -l; }
wait_until() {  # tenths command...
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}
at_least() { [ "$("$1" "${@:3}")" -ge "$2" ]; }

ui_begin "$shots" green
ui_stand_in "$stand_in" --games rltGreen_60_on --round-phase 36
ui_client "$client"
ui_type_log_in
ui_submit_to_lobby

# The only icon offered stands in the middle of the lobby.
click "683 400"
wait_until 100 at_least inits 1 || fail "the table asked no balance"
wait_until 50 at_least table_lines 1 '<- .*"initial_start"' || fail "the table did not join"
sleep 0.8

# Chip 10, then red, black and 0.
click "760 548"
for at in "872 426" "980 426" "575 249"; do click "$at"; sleep 0.25; done
sleep 0.3
shot ui_green_betting

# The bet close sends the stakes; the round end runs the ball.
wait_until 200 at_least table_lines 1 '<- .*"values"' || fail "no values at the bet close"
grep -E '^green60 #[0-9]+ <- .*"values"' "$work/stand-in.log" | grep -q '"total_bet":30' ||
  fail "the stakes did not go out: $(grep -E '"values"' "$work/stand-in.log" | head -c 400)"
wait_until 200 at_least table_lines 1 '-> .*"roll_no"' || fail "no number was drawn"
# The wheel stand shows only for the ball run and the result: its gold
# centre cone stands where the left column is dark otherwise.
stand_shown() {
  import -window root "$work/probe.png"
  [ "$(convert "$work/probe.png" -format '%[fx:int(255*p{262,294}.r)]' info:)" -gt 150 ]
}
wait_until 150 stand_shown || fail "the ball did not run"
sleep 0.5
shot ui_green_ballrun

# The run ends on the number and asks the balance again; the result shows
# until the next round starts after the table's break.
wait_until 400 at_least inits 2 || fail "no balance request after the result"
shot ui_green_result
wait_until 150 at_least table_lines 1 '-> .*"start_timer"' || fail "the next round did not start"

# Back to the lobby through the home button, then out.
ui_leave_to_lobby "1292 49"
ui_exit
echo "played a round of the green table in ${SECONDS}s: $(inits) balance request(s)"
echo "1 passed, 0 failed"
