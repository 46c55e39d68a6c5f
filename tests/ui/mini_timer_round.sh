#!/usr/bin/env bash
# A round of the "Mini Timer" table played end to end (see lib/live_round.sh).
# usage: mini_timer_round.sh ORVANTA STAND_IN SHOTS_DIR
exec bash "$(dirname "$0")/lib/live_round.sh" mini_timer "$@"
