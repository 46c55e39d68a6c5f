#!/usr/bin/env bash
# A round of fun target played end to end (see lib/round_game.sh).
# usage: fun_target_round.sh ORVANTA STAND_IN SHOTS_DIR
exec bash "$(dirname "$0")/lib/round_game.sh" fun_target "$@"
