#!/usr/bin/env bash
# The real client against the real stand-in under a private X server: click
# into the two fields, type the account's name and password, submit, reach the
# lobby, save screenshots, then leave through the exit button.
#
# usage: login_to_lobby.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2 shots=$3
mkdir -p "$shots"
work=$(mktemp -d /tmp/orvanta-ui.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; echo "--- client"; cat "$work/client.log" || true; echo "--- stand-in"; tail -n 30 "$work/stand-in.log" || true; exit 1; }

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
"$stand_in" --accounts "$work/accounts.json" --games fun_rlt_america_on,fun_rlt_europen_on \
  >"$work/stand-in.out" 2>"$work/stand-in.log" &
pids+=($!)
for _ in $(seq 100); do grep -q '^client_flags=' "$work/stand-in.out" && break; sleep 0.05; done
flags=$(sed -n 's/^client_flags=//p' "$work/stand-in.out")
[ -n "$flags" ] || fail "the stand-in did not start"

# shellcheck disable=SC2086
ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$client" $flags --windowed --data-dir "$work/data" >"$work/client.log" 2>&1 &
client_pid=$!
pids+=($client_pid)

# The window is up once X knows it.
for _ in $(seq 100); do xdotool search --name Orvanta >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name Orvanta >/dev/null 2>&1 || fail "no window"
window=$(xdotool search --name Orvanta | head -n1)
# Input reaches the client once its window is mapped, focused and drawn.
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" || true
sleep 1.5
import -window root "$shots/ui_login_empty.png"

xdotool mousemove 683 280 click 1
xdotool type --delay 20 demo
xdotool mousemove 683 375 click 1
xdotool type --delay 20 "$password"
import -window root "$shots/ui_login_filled.png"
xdotool mousemove 683 512 click 1

# Only the lobby asks for the credit: its request in the stand-in's log means
# the log-in, the join and the screen change have all happened.
for _ in $(seq 100); do grep -q '/api/credit' "$work/stand-in.log" && break; sleep 0.1; done
grep -q '/api/credit' "$work/stand-in.log" || fail "the lobby was not reached"
sleep 0.5
import -window root "$shots/ui_lobby.png"

# The exit button ends the application at once, and cleanly.
xdotool mousemove 1316 50 click 1
for _ in $(seq 100); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$client_pid" 2>/dev/null; then fail "the exit button did not end the client"; fi
status=0
wait "$client_pid" || status=$?
[ "$status" -eq 0 ] || fail "the client ended with status $status"
grep -q "$password" "$work/stand-in.log" "$work/client.log" && fail "a password reached a log"
echo "1 passed, 0 failed"
