/*
 * Lays out the green table's screen, with the clock and result in the left column, the board and
 * buttons on the right, and the figures along the top. The wheel has no place of its own: it sits
 * on a hidden stand that covers the left column when made visible. Drawing order matters, since
 * the stand must come after what it covers and before the notices and panels.
 */
#include "games/live_roulette/green_table_art.h"

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/single_zero_board_art.h"
#include "games/live_roulette/live_table_art.h"
#include "games/live_roulette/table_extras_art.h"
#include "platform/scene/stage.h"

namespace orv::games::green_art {

namespace {

using app::art::text;
using namespace art_kit::roulette_colours;
using art_kit::kWhite;

void room(DisplayObject& root) {
  auto* room = art_kit::room(root, 0x188a4c, 0x0a3b22, 0x08210f, kGoldDeep);
  // The left column's table: the clock and the result on a dark inlay.
  room->graphics()
      .line_style(2, kGoldDeep)
      .begin_fill(0x000000, 0.3)
      .round_rect(24, 116, 476, 356, 20)
      .end_fill();
}

// Repeats the inlay rectangle from room, so the nearly opaque stand hides the clock and result
// exactly; move both together. The wheel's centre is the rectangle's: 24 + 476 / 2 = 262 and 116 +
// 356 / 2 = 294. As a child of the stand, the wheel is shown and hidden with it.
void wheel_stand(DisplayObject& root) {
  auto* stand = root.add<DisplayObject>("wheel_stand");
  stand->graphics()
      .line_style(3, kGold)
      .begin_linear_gradient({0, 110}, {0, 480}, {{0x0d3a22, 0.97, 0}, {0x06200f, 0.97, 1}})
      .round_rect(24, 116, 476, 356, 20)
      .end_fill();
  stand->set_mouse_enabled(false);
  live_art::wheel(*stand, 262, 294, 1.0);
  stand->set_visible(false);
}

}  // namespace

void build_screen(DisplayObject& root) {
  room(root);
  text(root, "", "GREEN 60", 28, 14, 300, 42, 34, kGold, TextAlign::left);
  text(root, "", "Live Roulette  ·  Single Zero  ·  60-second rounds", 30, 58, 480, 22, 14, 0xd5e8dd,
       TextAlign::left);
  // The top row keeps gaps of 12: this box ends at 530 + 176 = 706 and the next starts at 718.
  // Widening one means shifting those to its right.
  art_kit::stat_box(root, "balance_txt", "BALANCE", 530, 20, 176, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, "total_bets_text", "TOTAL BET", 718, 20, 138, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, "Total_won_txt", "WON", 868, 20, 138, art_kit::kRouletteFigureBox);
  // A hand id grows with the player's and the play's ids.
  art_kit::stat_box(root, "hand_id", "HAND", 1018, 20, 208, art_kit::kRouletteFigureBox)->set_font_size(17);
  live_art::button(root, "home_btn", "LOBBY", 1238, 28, 108, 42, 0x2c6fb5);

  // The clock and the result.
  live_art::clock(root, "needle", 150, 236, 53);
  text(root, "display_txt", "", 50, 312, 200, 28, 20, kWhite);
  text(root, "", "RESULT", 300, 150, 170, 20, 14, kGold);
  auto* result = root.add<DisplayObject>("");
  result->graphics().line_style(2, kGoldDeep).begin_fill(0x000000, 0.5).circle(385, 236, 58).end_fill();
  result->set_mouse_enabled(false);
  // Centred on the circle drawn above: 315 + 140 / 2 = 385 and 206 + 60 / 2 = 236.
  text(root, "winval_timer_txt", "", 315, 206, 140, 60, 52, kWhite);
  text(root, "", "LAST 10", 44, 380, 420, 20, 14, kGold);
  live_art::history_strip(root, "hst_", 60, 426, 44);

  single_zero_board_art::build_board(root);
  live_art::board_marker(root, "tip");

  live_art::chip_buttons(root, "", 592, 548, 84);
  live_art::button(root, "clear_all", "CLEAR ALL", 580, 604, 176, 50, 0xa33b2a);
  live_art::button(root, "rebet", "REBET", 776, 604, 176, 50, 0x2c6fb5);
  live_art::button(root, "doublebt", "DOUBLE", 972, 604, 176, 50, 0x2e9e4f);

  auto* info_bg = root.add<DisplayObject>("");
  info_bg->graphics().line_style(1.5, kGoldDeep).begin_fill(0x000000, 0.4).round_rect(548, 670, 770, 44, 12).end_fill();
  // The backing is decoration, so it is kept from taking the pointer.
  info_bg->set_mouse_enabled(false);
  text(root, "info_txt", "", 548, 678, 770, 28, 19, 0xfff2b0);
  app::art::amusement_line(root, Stage::kWidth / 2, 744);

  // Comes after the clock, result and history so that it covers them, and before the notices so
  // that they still show over the wheel.
  wheel_stand(root);
  live_art::refund_notice(root, "refund");
  live_art::connect_notice(root, "table_connect");
  live_art::value_tip(root, "value_tip");
  live_art::panel(root, "roulette_networkerror", "NETWORK ERROR", "The connection to the table was lost.",
                  "BACK TO LOBBY");
  live_art::panel(root, "gameunavailable", "GAME UNAVAILABLE", "This table cannot be played just now.",
                  "BACK TO LOBBY");
}

}  // namespace orv::games::green_art
