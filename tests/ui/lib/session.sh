# Shared steps of the UI tests, sourced by each: a private X server, the real
# stand-in with a fresh demo account, the real client against it, the log-in
# through the screen, and the exit through the exit button.
#
# Points are stage units (the windowed client is the 1366 x 768 stage); they
# are where the screens' artwork puts each object.
#
# After ui_begin: $work (a scratch folder), $shots, fail, click, shot.
# After ui_stand_in: $password, $flags. After ui_client: $client_pid.

ui_begin() {  # SHOTS_DIR LABEL
  shots=$1 ui_label=$2
  mkdir -p "$shots"
  work=$(mktemp -d /tmp/orvanta-ui.XXXXXX)
  ui_pids=()
  trap ui_cleanup EXIT
  # A display of its own, so no other test's window takes the clicks.
  Xvfb -displayfd 9 -screen 0 1366x768x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
  ui_pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$work/display")"
  export SDL_AUDIODRIVER=dummy
  # The software renderer: Mesa's GL driver leaks from a library it unloads,
  # which the leak checker cannot tell from our own.
  export ORV_RENDERER=software
}

ui_cleanup() {
  for p in "${ui_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "FAIL ($ui_label): $*"
  echo "--- client"; cat "$work/client.log" || true
  echo "--- stand-in"; tail -n 40 "$work/stand-in.log" || true
  exit 1
}
click() { xdotool mousemove $1 click 1; }
shot() { import -window root "$shots/$1.png"; }

ui_stand_in() {  # STAND_IN [stand-in flags...]
  local stand_in=$1
  shift
  password=$("$stand_in" --make-account "$work/accounts.json" demo --random-password)
  "$stand_in" --accounts "$work/accounts.json" "$@" >"$work/stand-in.out" 2>"$work/stand-in.log" &
  ui_pids+=($!)
  for _ in $(seq 100); do grep -q '^client_flags=' "$work/stand-in.out" && break; sleep 0.05; done
  flags=$(sed -n 's/^client_flags=//p' "$work/stand-in.out")
  [ -n "$flags" ] || fail "the stand-in did not start"
}

ui_client() {  # ORVANTA
  # shellcheck disable=SC2086
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" "$1" $flags --windowed --data-dir "$work/data" \
    >"$work/client.log" 2>&1 &
  client_pid=$!
  ui_pids+=($client_pid)
  # A sanitized client started beside a full test run can take many seconds
  # to map its window.
  for _ in $(seq 300); do xdotool search --name Orvanta >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool search --name Orvanta >/dev/null 2>&1 || fail "no window"
  local window
  window=$(xdotool search --name Orvanta | head -n1)
  # Input reaches the client once its window is mapped, focused and drawn.
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" || true
  # On a loaded machine the first frame can take a while: wait until the
  # log-in screen's name field is drawn (no longer the black of a new window).
  for _ in $(seq 100); do
    [ "$(ui_pixel 683 280)" != "#000000" ] && break
    sleep 0.1
  done
  sleep 1
}

ui_pixel() {  # X Y: the colour of one screen pixel, as #RRGGBB
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | head -n1
}

ui_type_log_in() {  # types the demo account into the two fields
  click "683 280"
  xdotool type --delay 20 demo
  click "683 375"
  xdotool type --delay 20 "$password"
}

ui_submit_to_lobby() {
  click "683 512"
  # Only the lobby asks for the credit: its request in the stand-in's log means
  # the log-in, the join and the screen change have all happened. The
  # password check is slow by design, and slower still on a loaded machine.
  for _ in $(seq 300); do grep -q '/api/credit' "$work/stand-in.log" && break; sleep 0.1; done
  if ! grep -q '/api/credit' "$work/stand-in.log" && grep -q 'form username&' "$work/stand-in.log"; then
    # The click into the name field was lost on a loaded machine (the log-in
    # went with an empty name): type the name again and submit once more.
    click "683 280"
    xdotool type --delay 20 demo
    click "683 512"
    for _ in $(seq 100); do grep -q '/api/credit' "$work/stand-in.log" && break; sleep 0.1; done
  fi
  grep -q '/api/credit' "$work/stand-in.log" || fail "the lobby was not reached"
  sleep 0.5
}

ui_leave_to_lobby() {  # EXIT_AT: a game's close button; the lobby shown asks for the credit again
  local credits
  credits=$(grep -c '/api/credit' "$work/stand-in.log")
  click "$1"
  for _ in $(seq 50); do [ "$(grep -c '/api/credit' "$work/stand-in.log")" -gt "$credits" ] && break; sleep 0.1; done
  [ "$(grep -c '/api/credit' "$work/stand-in.log")" -gt "$credits" ] || fail "the exit did not lead to the lobby"
  sleep 0.5
}

ui_exit() {  # the lobby's (or log-in screen's) exit button ends the client at once, cleanly
  click "1316 50"
  for _ in $(seq 100); do kill -0 "$client_pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$client_pid" 2>/dev/null; then fail "the exit button did not end the client"; fi
  local status=0
  wait "$client_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the client ended with status $status"
}
