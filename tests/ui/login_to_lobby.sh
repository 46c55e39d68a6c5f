#!/usr/bin/env bash
# The real client against the real stand-in under a private X server: click
# into the two fields, type the account's name and password, submit, reach the
# lobby, save screenshots, then leave through the exit button.
#
# usage: login_to_lobby.sh ORVANTA STAND_IN SHOTS_DIR
set -euo pipefail
client=$1 stand_in=$2
source "$(dirname "$0")/lib/session.sh"

ui_begin "$3" login
ui_stand_in "$stand_in" --games fun_rlt_america_on,fun_rlt_europen_on
ui_client "$client"
shot ui_login_empty
ui_type_log_in
shot ui_login_filled
ui_submit_to_lobby
shot ui_lobby
ui_exit
grep -q "$password" "$work/stand-in.log" "$work/client.log" && fail "a password reached a log"
echo "1 passed, 0 failed"
