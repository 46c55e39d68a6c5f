/*
 * Lays out the blue table's screen by calling the shared drawing helpers with this table's
 * positions, colours and object names. Objects are added from back to front: room, figures and
 * wheel, then board and buttons, and last the notices and panels that must lie over them. The
 * table code looks objects up by these names, so a rename has to be made on both sides.
 */
#include "games/live_roulette/blue_table_art.h"

#include "app/art.h"
#include "games/fun_roulette/single_zero_board_art.h"
#include "games/live_roulette/blue_table_racetrack_art.h"
#include "games/live_roulette/live_table_art.h"
#include "games/live_roulette/table_extras_art.h"
#include "platform/scene/stage.h"

namespace orv::games::blue_art {

using app::art::text;

void build_screen(DisplayObject& root) {
  live_art::room(root, {.top = 0x1d4f9c,
                        .bottom = 0x081a3d,
                        .bar = 0x050f26,
                        .title = "BLUE 60",
                        .subtitle = "Live Roulette  ·  Single Zero  ·  60-second rounds",
                        .inlay_bottom = 712});
  live_art::top_bar(root, {.balance = "rltBlue_40_balance_txt", .total = "totalBets_text",
                           .won = "Total_won_txt", .home = "home_btn", .player = "rltBlue_40_userName"});
  live_art::result_box(root, "winval_timer_txt");
  live_art::clock(root, "needle", 196, 176, 53);
  text(root, "display_txt", "", 136, 240, 120, 22, 15, 0xffffff);
  live_art::score_clip(root, "score", 448, 166);
  live_art::wheel(root, 196, 400, 0.78);
  live_art::history_column(root, "history", "rltBlue_40_hst_", 362, 226, 80);
  // The box ends at 552 + 144 = 696, short of the inlay_bottom of 712. Its height also sets the
  // track: 43.2 wide, with about 24.8 units along the centre line for each number.
  racetrack(root, 40, 552, 444, 144);

  single_zero_board_art::build_board(root);
  live_art::board_marker(root, "rltBlue_40_tip");

  live_art::chip_buttons(root, "", 592, 548, 84);
  // The four buttons step by 192, which leaves 16 between widths of 176.
  live_art::button(root, "rltBlue_40_clearAll_btn", "CLEAR ALL", 548, 604, 176, 50, 0xa33b2a);
  live_art::button(root, "rltBlue_40_rebet_btn", "REBET", 740, 604, 176, 50, 0x2c6fb5);
  live_art::button(root, "rltBlue_40_doubleUp_btn", "DOUBLE", 932, 604, 176, 50, 0x2e9e4f);
  live_art::button(root, "rltBlue_40_gamerules", "RULES", 1124, 604, 176, 50, 0x6b4a8c);
  live_art::info_line(root, "info_txt");
  app::art::amusement_line(root, Stage::kWidth / 2, 744);

  live_art::refund_notice(root, "refund");
  live_art::connect_notice(root, "table_connect");
  live_art::value_tip(root, "value_tip");
  live_art::rules_panel(root, "rltBlue_40_rules", "Game Rules", live_art::blue_table_rules());
  live_art::panel(root, "roulette_networkerror", "NETWORK ERROR", "The connection to the table was lost.",
                  "BACK TO LOBBY");
  live_art::panel(root, "gameunavailable", "GAME UNAVAILABLE", "This table cannot be played just now.",
                  "BACK TO LOBBY");
}

}  // namespace orv::games::blue_art
