#!/usr/bin/env bash
# A round of the blue 60-second table played end to end (see lib/live_round.sh).
# usage: blue_round.sh ORVANTA STAND_IN SHOTS_DIR
exec bash "$(dirname "$0")/lib/live_round.sh" blue "$@"
