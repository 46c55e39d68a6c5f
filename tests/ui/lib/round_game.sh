#!/usr/bin/env bash
# One round of a fun roulette played end to end: the real client against the
# real stand-in under a private X server. Log in, launch the game from the
# lobby, lay chips on positions that between them cover every result (so the
# round always wins), BET OK, wait for the result and the spin, TAKE, leave.
# The stand-in's log must show the start, bet, win and take requests of the
# game; screenshots of the lobby, the table with chips, the spin and the
# landing are saved.
#
# The stand-in's round clock starts 20 seconds into a round, so the game is
# entered with about half a round left: enough to bet, and no full round to
# wait for.
#
# Points are stage units (the window is the 1366 x 768 stage); they are where
# the games' artwork puts each object.
#
# The lobby offers the two roulettes only, so their icons stand side by side.
#
# usage: round_game.sh american|european ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
game=$1 client=$2 stand_in=$3 shots=$4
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
  *) echo "usage: $0 american|european ORVANTA STAND_IN SHOTS_DIR"; exit 2 ;;
esac
mkdir -p "$shots"
work=$(mktemp -d /tmp/orvanta-ui.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL ($game): $*"; echo "--- client"; cat "$work/client.log" || true; echo "--- stand-in"; tail -n 40 "$work/stand-in.log" || true; exit 1; }
click() { xdotool mousemove $1 click 1; }
# Requests of this game in the stand-in's log.
requests() { grep -E "POST /api/$1\?.* form .*game_id=$game_id" "$work/stand-in.log" | wc -l; }
wait_for() {  # what tenths-of-a-second [at-least]
  local what=$1 tenths=$2 least=${3:-1}
  for _ in $(seq "$tenths"); do [ "$(requests "$what")" -ge "$least" ] && return 0; sleep 0.1; done
  return 1
}
shot() { import -window root "$shots/ui_${game}_$1.png"; }

# A display of its own, so no other test's window takes the clicks.
Xvfb -displayfd 9 -screen 0 1366x768x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# The software renderer: Mesa's GL driver leaks from a library it unloads,
# which the leak checker cannot tell from our own.
export ORV_RENDERER=software

password=$("$stand_in" --make-account "$work/accounts.json" demo --random-password)
"$stand_in" --accounts "$work/accounts.json" --games fun_rlt_america_on,fun_rlt_europen_on --round-phase 20 \
  >"$work/stand-in.out" 2>"$work/stand-in.log" &
pids+=($!)
for _ in $(seq 100); do grep -q '^client_flags=' "$work/stand-in.out" && break; sleep 0.05; done
flags=$(sed -n 's/^client_flags=//p' "$work/stand-in.out")
[ -n "$flags" ] || fail "the stand-in did not start"

# shellcheck disable=SC2086
ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$client" $flags --windowed --data-dir "$work/data" >"$work/client.log" 2>&1 &
client_pid=$!
pids+=($client_pid)

for _ in $(seq 100); do xdotool search --name Orvanta >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name Orvanta >/dev/null 2>&1 || fail "no window"
window=$(xdotool search --name Orvanta | head -n1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" || true
sleep 1.5

# Log in.
click "683 280"
xdotool type --delay 20 demo
click "683 375"
xdotool type --delay 20 "$password"
click "683 512"
for _ in $(seq 100); do grep -q '/api/credit' "$work/stand-in.log" && break; sleep 0.1; done
grep -q '/api/credit' "$work/stand-in.log" || fail "the lobby was not reached"
sleep 0.5
shot lobby

# Launch: the start answer shows the table.
click "$icon_at"
wait_for start 100 || fail "no start request"
sleep 1

# Chips on every position, then BET OK.
if [ -n "$enlarge_at" ]; then click "$enlarge_at"; sleep 0.8; fi
for at in "${positions[@]}"; do click "$at"; sleep 0.2; done
sleep 0.3
shot table
click "$bet_ok_at"
wait_for bet 50 || fail "BET OK sent no bet"
grep -E "POST /api/bet\?.* form .*game_id=$game_id.* -> 200" "$work/stand-in.log" >/dev/null || fail "the bet was not answered"

# The result is asked for at 5 seconds left; the spin follows at the round's end.
wait_for win 600 || fail "the result was never asked for"
sleep 6
shot spin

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
shot taken

# Leave the game for the lobby (which asks for the credit again), then the client.
credits=$(grep -c '/api/credit' "$work/stand-in.log")
click "$exit_at"
for _ in $(seq 50); do [ "$(grep -c '/api/credit' "$work/stand-in.log")" -gt "$credits" ] && break; sleep 0.1; done
[ "$(grep -c '/api/credit' "$work/stand-in.log")" -gt "$credits" ] || fail "the exit did not lead to the lobby"
sleep 0.5
click "1316 50"
for _ in $(seq 100); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$client_pid" 2>/dev/null; then fail "the exit button did not end the client"; fi
status=0
wait "$client_pid" || status=$?
[ "$status" -eq 0 ] || fail "the client ended with status $status"

for what in start bet win take; do
  [ "$(requests $what)" -ge 1 ] || fail "no $what request"
done
echo "played a round of game $game_id in ${SECONDS}s: $(requests win) result request(s)"
echo "1 passed, 0 failed"
