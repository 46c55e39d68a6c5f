/*
 * Draws the pieces the roulette tables add to their shared board: the backdrop and top bar, the
 * result clip, the notices and panels, the history strip and the rules texts. Each builder hangs a
 * named object on its parent, and the tables later fill, show or move it by that name. Panels and
 * notices start hidden, and nothing here shows them again. The framed panels share one sheet
 * drawing, with their children placed in the panel's own coordinates.
 */
#include "games/live_roulette/table_extras_art.h"

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/board_layout.h"
#include "games/live_roulette/live_table_art.h"
#include "platform/scene/stage.h"

namespace orv::games::live_art {

namespace {

using app::art::text;
using namespace art_kit::roulette_colours;
constexpr Color kInk = 0xf4ecd6;
constexpr Color kSheetTop = 0x1c2a4a;
constexpr Color kSheetBottom = 0x0d1528;

// Zero is green, red numbers red and black numbers yellow, because a black figure would not show
// on the clip's near-black disc.
Color number_colour(int n) {
  if (n == 0) return 0x00cc00;
  return board_layout::is_red(n) ? 0xff3b30 : 0xffcc00;
}

// A framed sheet w x h at the parent's origin, with a drop shadow.
void sheet(DisplayObject& o, double w, double h) {
  // The shadow is filled first, 8 right and 10 down, so the sheet painted after it leaves only the
  // right and bottom edges of the shadow in view.
  o.graphics()
      .begin_fill(0x000000, 0.45)
      .round_rect(8, 10, w, h, 18)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, 0}, {0, h}, {{kSheetTop, 0.97, 0}, {kSheetBottom, 0.97, 1}})
      .round_rect(0, 0, w, h, 18)
      .end_fill()
      .line_style(1, kGold, 0.5)
      .round_rect(8, 8, w - 16, h - 16, 12);
}

}  // namespace

Button* panel_button(DisplayObject& parent, const std::string& name, const std::string& label, double x,
                     double y, double w, double h, Color fill) {
  return app::art::button(parent, name, label, x, y, w, h, fill, 0xffffff);
}

// The 111 frames are 37 numbers of three frames each, so a table stops the clip on frame (n + 1) x
// 3: frame 3 for 0, frame 54 for 17, frame 111 for 36. Changing kScoreFrames or the step of three
// breaks that mapping for every caller.
Clip* score_clip(DisplayObject& parent, const std::string& name, double x, double y) {
  auto* clip = parent.add<Clip>(name, kScoreFrames);
  clip->set_position(x, y);
  constexpr double r = 38;
  clip->graphics()
      .begin_fill(0x000000, 0.4)
      .circle(3, 4, r + 4)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, -r}, {0, r}, {{0x2b2b33, 1, 0}, {0x0c0c10, 1, 1}})
      .circle(0, 0, r)
      .end_fill()
      .line_style(1, kGold, 0.5)
      .circle(0, 0, r - 6);
  auto* number = text(*clip, "number", "", -r, -22, 2 * r, 44, 34, kInk);
  auto* emblem = clip->add<DisplayObject>("emblem");
  // A small wheel rosette: the look before the first result.
  for (int i = 0; i < 8; ++i) {
    // Angles are in degrees: eight arcs of 30 start 45 apart, which leaves gaps of 15 between
    // them.
    const double a = i * 45.0;
    emblem->set_mouse_enabled(false);
    emblem->graphics().line_style(2, kGold, 0.9).arc(0, 0, 18, a, a + 30);
  }
  emblem->graphics().begin_fill(kGold).circle(0, 0, 5).end_fill();
  // The emblem belongs to frames 1 and 2 alone, the same frames for which the look below empties
  // the number, so the two never overlap.
  clip->show_on(emblem, 1, 2);
  // The look holds a plain pointer to the text field, so that field must remain a child of the
  // clip for as long as the clip can change frames.
  clip->set_frame_look([number](Clip& c) {
    const int f = c.current_frame();
    if (f < 3) {
      number->set_text("");
      return;
    }
    // Integer division keeps a number for three frames: 54, 55 and 56 all give 17, and only 54
    // divides evenly, so only there is the figure at full strength.
    const int n = f / 3 - 1;
    number->set_text(std::to_string(n));
    number->set_color(number_colour(n));
    // Between the frames that show a number, the figure is dimmed: it flickers while the clip plays.
    number->set_alpha(f % 3 == 0 ? 1.0 : 0.45);
  });
  clip->set_mouse_children(false);
  // Done last, with the emblem's range and the look already in place, so the clip starts on the
  // emblem with no number.
  clip->goto_and_stop(1);
  return clip;
}

Clip* rules_panel(DisplayObject& parent, const std::string& name, const std::string& title,
                  const std::vector<std::string>& lines) {
  constexpr double w = 800, line_h = 26;
  // The sheet grows with the text: eight lines give 120 + 208 = 328. The rows start at y 70 and
  // end at 278, which leaves 50 free at the bottom.
  const double h = 120 + line_h * static_cast<double>(lines.size());
  auto* panel = parent.add<Clip>(name);
  // Centring uses the computed height, so a longer text extends the panel equally upwards and
  // downwards.
  panel->set_position((Stage::kWidth - w) / 2, (Stage::kHeight - h) / 2);
  sheet(*panel, w, h);
  text(*panel, "title", title, 0, 18, w, 40, 28, kGold);
  double y = 70;
  for (const auto& line : lines) {
    text(*panel, "", line, 40, y, w - 80, line_h, 17, kInk, TextAlign::left, false);
    y += line_h;
  }
  auto* close = app::art::close_button(*panel, "close_btn", w - 24, 24);
  close->set_scale(0.8);
  panel->set_visible(false);
  return panel;
}

Clip* results_board(DisplayObject& parent, const std::string& name, double x, double y) {
  constexpr double w = 410, h = 330;
  auto* board = parent.add<Clip>(name);
  board->set_position(x, y);
  sheet(*board, w, h);
  text(*board, "title", "Results", 0, 14, w, 34, 24, kGold);
  auto* notice = board->add<DisplayObject>("notice");
  notice->set_position(20, 52);
  const char* parts[][2] = {{"gameName", "Game"}, {"playerName", "Player"}, {"gameID", "Hand"}};
  // Three boxes of 118 at a step of 124 take 366, which fits above the grid's width of 370. Each
  // holds a field called `txt`, so a lookup has to go through the box's own name.
  double px = 0;
  for (auto& [part, caption] : parts) {
    auto* p = notice->add<DisplayObject>(part);
    p->set_position(px, 0);
    p->graphics().begin_fill(0x000000, 0.35).round_rect(0, 0, 118, 40, 6).end_fill();
    text(*p, "caption", caption, 0, 2, 118, 16, 11, kGold, TextAlign::center, false);
    text(*p, "txt", "", 2, 18, 114, 20, 13, kInk);
    px += 124;
  }
  // The grid leaves 20 free on both sides of the 410 wide board and ends at y 304, 26 above its
  // lower edge.
  auto* grid = board->add<DataGrid>("gameHistory_grid", 370, 200);
  grid->set_position(20, 104);
  app::art::close_button(*board, "closse", w - 22, 22)->set_scale(0.7);
  board->set_visible(false);
  return board;
}

Clip* message_box(DisplayObject& parent, const std::string& name, double x, double y) {
  constexpr double w = 360, h = 170;
  auto* box = parent.add<Clip>(name);
  box->set_position(x, y);
  sheet(*box, w, h);
  text(*box, "", "Insufficient Balance", 0, 30, w, 36, 26, kGold);
  text(*box, "", "Your balance does not cover this chip.", 0, 70, w, 24, 16, kInk, TextAlign::center, false);
  panel_button(*box, "okBtn", "OK", (w - 110) / 2, 108, 110, 42, 0x1f7a4d);
  box->set_visible(false);
  return box;
}

void room(DisplayObject& root, const room_style& style) {
  auto* room = art_kit::room(root, style.top, style.bottom, style.bar, kGoldDeep);
  // The inlay is drawn on the room object itself, so everything added to the root afterwards lies
  // over it. Its height is measured from y 116: an inlay_bottom of 712 gives 596.
  room->graphics()
      .line_style(2, kGoldDeep)
      .begin_fill(0x000000, 0.3)
      .round_rect(24, 116, 476, style.inlay_bottom - 116, 20)
      .end_fill();
  text(root, "", style.title, 28, 14, 480, 42, 34, kGold, TextAlign::left);
  text(root, "", style.subtitle, 30, 58, 480, 22, 14, 0xd5e0ee, TextAlign::left, false);
}

void top_bar(DisplayObject& root, const top_bar_names& names) {
  art_kit::stat_box(root, names.balance, "BALANCE", 540, 20, 190, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, names.total, "TOTAL BET", 744, 20, 150, art_kit::kRouletteFigureBox);
  art_kit::stat_box(root, names.won, "WON", 908, 20, 150, art_kit::kRouletteFigureBox);
  // Unlike the other boxes, this one has a fixed name, so code that writes the hand id can use the
  // same name on each table.
  art_kit::stat_box(root, "hand_id", "HAND", 1072, 20, 150, art_kit::kRouletteFigureBox)->set_font_size(16);
  button(root, names.home, "LOBBY", 1238, 28, 108, 42, 0x2c6fb5);
  // A table without a player name ends here, so anything that every table needs must be added
  // above this line.
  if (names.player.empty()) return;
  text(root, "", "PLAYER", 300, 16, 200, 16, 12, kGold, TextAlign::right, false);
  text(root, names.player, "", 300, 32, 200, 24, 18, 0xffffff, TextAlign::right);
}

TextField* result_box(DisplayObject& root, const std::string& name) {
  // The backing is a separate object added before the text, so it lies behind the figure; with its
  // mouse input off it takes no clicks.
  auto* box = root.add<DisplayObject>("");
  box->graphics().line_style(2, kGoldDeep).begin_fill(0x000000, 0.5).round_rect(40, 128, 84, 64, 12).end_fill();
  box->set_mouse_enabled(false);
  return text(root, name, "", 40, 136, 84, 50, 40, 0xffffff);
}

TextField* info_line(DisplayObject& root, const std::string& name) {
  auto* bg = root.add<DisplayObject>("");
  bg->graphics().line_style(1.5, kGoldDeep).begin_fill(0x000000, 0.4).round_rect(548, 670, 770, 44, 12).end_fill();
  bg->set_mouse_enabled(false);
  return text(root, name, "", 548, 678, 770, 28, 19, 0xfff2b0);
}

DisplayObject* refund_notice(DisplayObject& root, const std::string& name) {
  auto* r = root.add<DisplayObject>(name);
  r->graphics().line_style(3, kGold).begin_fill(0x3a0d0d, 0.92).round_rect(44, 226, 436, 120, 16).end_fill();
  text(*r, "", "NO RESULT THIS ROUND", 44, 248, 436, 32, 24, kGold);
  // Two short lines: one line of this text is wider than the panel.
  text(*r, "", "The table named no number:", 54, 286, 416, 24, 16, 0xffffff);
  text(*r, "", "your stakes are refunded.", 54, 312, 416, 24, 16, 0xffffff);
  // Both switches are needed, one for the notice and one for its texts, so that clicks pass
  // through to whatever lies beneath.
  r->set_mouse_enabled(false);
  r->set_mouse_children(false);
  r->set_visible(false);
  return r;
}

DisplayObject* connect_notice(DisplayObject& root, const std::string& name) {
  auto* r = root.add<DisplayObject>(name);
  r->graphics().line_style(3, kGold).begin_fill(0x0b1a2e, 0.92).round_rect(44, 256, 436, 72, 16).end_fill();
  text(*r, "", "Connecting to the table...", 44, 276, 436, 32, 24, kInk);
  r->set_mouse_enabled(false);
  r->set_mouse_children(false);
  r->set_visible(false);
  return r;
}

void history_column(DisplayObject& root, const std::string& name, const std::string& prefix, double x, double y,
                    double red_x) {
  auto* panel = root.add<DisplayObject>(name);
  panel->set_position(x, y);
  // A text moved to red_x is 36 wide, so the extra 44 leaves a margin of 8. The height is 34 + 260
  // + 8 = 302: heading, ten rows and a margin.
  const double w = red_x + 44, h = 34 + 10 * kHistoryRow + 8;
  panel->graphics()
      .line_style(1.5, kGoldDeep)
      .begin_fill(0x000000, 0.45)
      .round_rect(0, 0, w, h, 10)
      .end_fill()
      .no_line()
      .begin_fill(kGold, 0.18)
      .round_rect(4, 32, w - 8, kHistoryRow, 6)
      .end_fill();
  panel->set_mouse_enabled(false);
  text(*panel, "", "LAST 10", 0, 8, w, 18, 12, kGold);
  for (int i = 0; i < 10; ++i) {
    // Rows run upwards with the index: 9 is at y 34, on the highlighted band, and 0 is at 34 + 9 x
    // 26 = 268.
    const double row_y = 34 + (9 - i) * kHistoryRow;
    // All ten texts start in the left column at x 35; the table moves one to red_x when its number
    // calls for it.
    text(*panel, prefix + std::to_string(i), "", 35, row_y, 36, kHistoryRow - 2, i == 9 ? 19 : 16, 0xffffff);
  }
}

// These lines are plain text with no tie to the limits and times the table applies, so a change to
// either must be made in both places. Each entry takes one row of the panel, which is why the list
// of payouts is split by hand over two entries.
std::vector<std::string> mini_timer_rules() {
  return {
      "A round lasts 40 seconds; betting closes 30 seconds into it.",
      "Straight up pays 35; trio and street 12; split 17.5; corner 8.75;",
      "line 6; column and dozen 3; red, black, odd, even, 1-18, 19-36 pay 2.",
      "Straight up: 2 to 5000.  Trio: 10 to 5000.",
      "Split and corner: 10 to 6000.  Street and line: 10 to 8000.",
      "Column: 10 to 30000.  Dozen and even chances: 10 to 50000.",
      "At most 50000 in all on the board.",
      "Right click a position to take its chips back.",
      "Results shows every round of this visit.",
  };
}

std::vector<std::string> blue_table_rules() {
  return {
      "A round lasts 60 seconds; betting closes with 10 seconds left.",
      "Straight up pays 35; trio and street 12; split 17.5; corner 8.75;",
      "line 6; column and dozen 3; red, black, odd, even, 1-18, 19-36 pay 2.",
      "Every position takes chips from 2.  Straight up and trio: up to 5000.",
      "Split: 6000.  Corner: 6000 among 1 to 12, else 8000.",
      "Street and line: 8000.  Column: 30000.  Dozen and even chances: 50000.",
      "At most 50000 in all on the board.",
      "Racetrack: a number stakes it and its two wheel neighbours each side;",
      "Tier, Orphelins, Voisins and Zero stake the splits of their sector.",
  };
}

// Its eight entries make a panel 26 lower than the nine of the other two tables.
std::vector<std::string> roulette_spin_rules() {
  return {
      "Place your chips and press SPIN: the wheel spins for you alone.",
      "Straight up pays 35; trio and street 12; split 17.5; corner 8.75;",
      "line 6; column and dozen 3; red, black, odd, even, 1-18, 19-36 pay 2.",
      "Straight up and trio: 2 to 5000.  Split: 10 to 6000.",
      "Corner: 10 to 6000 among 1 to 12, else 10 to 8000.",
      "Street and line: 10 to 8000.  Column: 10 to 30000.",
      "Dozen and even chances: 10 to 50000.  At most 50000 in all.",
      "Right click a position to take its chips back.",
  };
}

}  // namespace orv::games::live_art
