/*
 * Builds the whole scene of the table on the root it is given, out of the shared live_art and
 * single-zero board pieces. The names passed here are what ties the drawing to the code:
 * mini_timer_table finds its clips by the same strings, in its profile and its constants, so a
 * name has to change in both places.
 */
#include "games/live_roulette/mini_timer_art.h"

#include "app/art.h"
#include "games/fun_roulette/single_zero_board_art.h"
#include "games/live_roulette/live_table_art.h"
#include "games/live_roulette/table_extras_art.h"
#include "platform/scene/stage.h"

namespace orv::games::mini_timer_art {

using app::art::text;

void build_screen(DisplayObject& root) {
  live_art::room(root, {.top = 0x0f6e6a,
                        .bottom = 0x052b2a,
                        .bar = 0x031a19,
                        .title = "MINI TIMER",
                        .subtitle = "Live Roulette  ·  Single Zero  ·  40-second rounds",
                        .inlay_bottom = 712});
  live_art::top_bar(root, {.balance = "Mivra40_balance_txt", .total = "Mivra40_total_bets_text",
                           .won = "Mivra40_Total_won_txt", .home = "mivra40_home_btn", .player = ""});
  // The result, the clock and the result clip over the wheel.
  live_art::result_box(root, "Mivra40_winval_timer_txt");
  // The radius of 37 is also the profile's ring_radius, so the two should change together.
  live_art::clock(root, "Mivra_40_needle", 190, 168, 37);
  text(root, "Mivra40_display_txt", "", 240, 154, 130, 28, 17, 0xffffff, TextAlign::left);
  live_art::score_clip(root, "Mivra_40_score", 448, 166);
  // The profile reaches the wheel and the ball by path through this name, as in
  // "Mivra_40_container/wheel/ball".
  live_art::wheel(root, 200, 408, 0.85)->set_name("Mivra_40_container");
  // The table adds a slot number to "history/Mivra_40_hst_" to find each field of this column.
  live_art::history_column(root, "history", "Mivra_40_hst_", 362, 226, 85);
  live_art::button(root, "Mivra40_gamerules", "RULES", 40, 640, 150, 46, 0x6b4a8c);
  live_art::button(root, "Mivra40_gameHistory", "RESULTS", 206, 640, 150, 46, 0x8c6a2a);

  single_zero_board_art::build_board(root);
  live_art::board_marker(root, "Mivra40_tip");

  live_art::chip_buttons(root, "Mivra_40_", 592, 548, 84);
  // Starts hidden; open_betting() shows it and wires its press.
  live_art::button(root, "Mivra40_clear_all", "CLEAR ALL", 580, 604, 176, 50, 0xa33b2a)->set_visible(false);
  live_art::button(root, "Mivra40_rebet", "REBET", 776, 604, 176, 50, 0x2c6fb5);
  live_art::button(root, "Mivra40_doublebt", "DOUBLE", 972, 604, 176, 50, 0x2e9e4f);
  live_art::info_line(root, "Mivra40_info_txt");
  app::art::amusement_line(root, Stage::kWidth / 2, 744);

  live_art::refund_notice(root, "mivra40_refund");
  live_art::connect_notice(root, "table_connect");
  live_art::value_tip(root, "Mivra40_value_tip");
  live_art::rules_panel(root, "Mivra_40_rules", "Game Rules", live_art::mini_timer_rules());
  // Half of the width left over beside 410 becomes the left margin, which centres a board that
  // wide. A stage 1000 wide would give 295.
  live_art::results_board(root, "Mivra40_historyBoard", (Stage::kWidth - 410) / 2, 200);
  live_art::message_box(root, "msgBox", (Stage::kWidth - 360) / 2, 290);
  live_art::panel(root, "Mivra40_networkerror", "NETWORK ERROR", "The connection to the table was lost.",
                  "BACK TO LOBBY");
  live_art::panel(root, "Mivra40_gameunavailable", "GAME UNAVAILABLE", "This table cannot be played just now.",
                  "BACK TO LOBBY");
}

}  // namespace orv::games::mini_timer_art
