#!/usr/bin/env bash
# A round of triple chance played end to end (see lib/round_game.sh).
# usage: triple_chance_round.sh ORVANTA STAND_IN SHOTS_DIR
exec bash "$(dirname "$0")/lib/round_game.sh" triple_chance "$@"
