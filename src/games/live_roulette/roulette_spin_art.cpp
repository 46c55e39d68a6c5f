/*
 * Lays out the whole roulette screen in one pass, from the room backdrop through the wheel, board,
 * chips and buttons up to the notices and panels. Child order is stacking order, so what is added
 * last covers what came before. The names given to the pieces are what the table's code finds them
 * by, so a rename here must be matched there.
 */
#include "games/live_roulette/roulette_spin_art.h"

#include "app/art.h"
#include "games/fun_roulette/single_zero_board_art.h"
#include "games/live_roulette/live_table_art.h"
#include "games/live_roulette/table_extras_art.h"
#include "platform/scene/stage.h"

namespace orv::games::roulette_spin_art {

using app::art::text;

void build_screen(DisplayObject& root) {
  live_art::room(root, {.top = 0x7a1f33,
                        .bottom = 0x2e0a14,
                        .bar = 0x1e060c,
                        .title = "ROULETTE SPIN",
                        .subtitle = "Single Zero  ·  your own spin, whenever you like",
                        .inlay_bottom = 712});
  live_art::top_bar(root, {.balance = "rltSpin_balance_txt", .total = "totalBets_text",
                           .won = "Total_won_txt", .home = "home_btn", .player = "rltSpin_userName"});
  // The wheel always shows; the result clip and number beside it.
  live_art::wheel(root, 212, 372, 0.95);
  live_art::score_clip(root, "score", 448, 166);
  live_art::result_box(root, "winval_timer_txt");
  // With red_x 80 the panel is 80 + 44 = 124 wide and ends at x 494, just inside the inlay's right
  // edge at 500.
  live_art::history_column(root, "history", "hst_", 370, 226, 80);
  live_art::button(root, "gamerules", "RULES", 40, 640, 150, 46, 0x6b4a8c);

  single_zero_board_art::build_board(root);
  live_art::board_marker(root, "tip");

  live_art::chip_buttons(root, "", 592, 548, 84);
  live_art::button(root, "rltSpin_clearAll_btn", "CLEAR ALL", 548, 604, 176, 50, 0xa33b2a);
  live_art::button(root, "rltSpin_rebet_btn", "REBET", 740, 604, 176, 50, 0x2c6fb5);
  live_art::button(root, "rltSpin_doubleUp_btn", "DOUBLE", 932, 604, 176, 50, 0x2e9e4f);
  // The four buttons are 176 wide at a step of 192, so the row runs from 548 to 1300 with gaps of
  // 16.
  live_art::button(root, "rltSpin_spin_btn", "SPIN", 1124, 604, 176, 50, 0xd08a12);
  live_art::info_line(root, "info_txt");
  app::art::amusement_line(root, Stage::kWidth / 2, 744);

  live_art::refund_notice(root, "refund");
  live_art::value_tip(root, "value_tip");
  live_art::rules_panel(root, "rules", "Game Rules", live_art::roulette_spin_rules());
  live_art::panel(root, "roulette_networkerror", "NETWORK ERROR", "The connection to the game was lost.",
                  "BACK TO LOBBY");
  live_art::panel(root, "gameunavailable", "GAME UNAVAILABLE", "The roulette spin cannot be played just now.",
                  "BACK TO LOBBY");
}

}  // namespace orv::games::roulette_spin_art
