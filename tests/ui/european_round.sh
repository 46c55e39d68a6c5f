#!/usr/bin/env bash
# A round of the European fun roulette played end to end (see lib/round_game.sh).
# usage: european_round.sh ORVANTA STAND_IN SHOTS_DIR
exec bash "$(dirname "$0")/lib/round_game.sh" european "$@"
