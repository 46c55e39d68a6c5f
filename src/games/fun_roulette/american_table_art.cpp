/*
 * Draws the whole American roulette screen from vector shapes and names the objects that the game
 * code later looks up. build_screen adds the layers from back to front: backdrop, texts, wheel,
 * table, chips, buttons and the typed-stake box. The table's drawing and its press areas come from
 * the same set of board coordinates, so the printed cells and the clickable places agree. The
 * wheel's pockets, labels and ball marks are placed by angle through pocket_angle_deg and
 * mark_angle_deg. Names, frame numbers and resting places are shared with the betting code and
 * must change on both sides together.
 */
#include "games/fun_roulette/american_table_art.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/american_board.h"
#include "net/number_text.h"

namespace orv::games::american_art {

namespace {

using app::art::text;
using art_kit::drawing;

constexpr Color kFelt = 0x0d6b3a, kFeltDark = 0x07401f, kGold = 0xd4af37, kGoldLight = 0xf7d774;
constexpr Color kRed = 0xc0152f, kBlack = 0x151515, kGreen = 0x0a8f43, kWhite = 0xffffff;
constexpr double kPi = std::numbers::pi;

// Board geometry, in the board's own units, centred on its origin.
constexpr double kHeadLeft = -550, kLeft = -480, kCell = 80, kRight = 480, kColumnRight = 550;
// Downwards, three number rows of 50 fill -110 to 40, the dozens 40 to 75 and the even chances 75
// to 110. Across, twelve columns of 80 fill -480 to 480, with the zeros to the left and the 2 to 1
// cells to the right.
constexpr double kTop = -110, kRow = 50, kNumbersBottom = 40, kDozenBottom = 75, kBottom = 110;

// Numbers run up each column of three, so integer division gives the column. For 17, 16 / 3 is 5,
// and -480 + 400 + 40 puts the centre at x = -40.
double cell_x(int n) { return kLeft + kCell * ((n - 1) / 3) + kCell / 2; }
// The remainder gives the row, counted from the bottom because y grows downwards. 1 lies at 15, 2
// at -35 and 3 at -85. Valid for 1 to 36 only.
double cell_y(int n) { return kNumbersBottom - kRow * ((n - 1) % 3) - kRow / 2; }
Point cell_centre(int n) {
  // The zeros are outside the grid formulas, so they are handled first. Each takes half of the
  // head: 0 is centred at (-515, 2.5) and 00 at (-515, -72.5).
  if (n == 0) return {(kHeadLeft + kLeft) / 2, (kNumbersBottom + (kTop + kNumbersBottom) / 2) / 2};
  if (n == double_zero) return {(kHeadLeft + kLeft) / 2, (kTop + (kTop + kNumbersBottom) / 2) / 2};
  return {cell_x(n), cell_y(n)};
}

// The range test comes first, so is_red is asked only about 1 to 36.
bool red(int n) { return n >= 1 && n <= 36 && board_layout::is_red(n); }
Color number_colour(int n) { return n == 0 || n == double_zero ? kGreen : red(n) ? kRed : kBlack; }
std::string number_text(int n) { return n == double_zero ? "00" : std::to_string(n); }

// ---- the table ----

void draw_felt(DisplayObject& table) {
  // The felt is added before the position clips, so their press areas lie above the artwork.
  auto* felt = drawing(table, "felt");
  auto& g = felt->graphics();
  // Rail: a dark wooden edge with gold trim round the felt.
  g.begin_fill(0x3b2212).round_rect(kHeadLeft - 22, kTop - 22, kColumnRight - kHeadLeft + 44, kBottom - kTop + 44, 26)
      .end_fill();
  g.line_style(3, kGold).begin_linear_gradient({0, kTop}, {0, kBottom}, {{kFelt, 1, 0}, {kFeltDark, 1, 1}})
      .round_rect(kHeadLeft - 10, kTop - 10, kColumnRight - kHeadLeft + 20, kBottom - kTop + 20, 16)
      .end_fill();
  // Number cells.
  g.no_line();
  for (int n = 1; n <= 36; ++n) {
    const double x = cell_x(n) - kCell / 2, y = cell_y(n) - kRow / 2;
    g.begin_fill(number_colour(n)).rect(x, y, kCell, kRow).end_fill();
  }
  // The two zeros share the head; 00 above, 0 below.
  const double mid = (kTop + kNumbersBottom) / 2;
  // The head narrows to a point on the left: its outer edge is drawn in by 18 units at top and
  // bottom and reaches full width at mid, where the two zeros meet.
  g.begin_fill(kGreen).move_to(kLeft, kTop).line_to(kHeadLeft + 18, kTop).line_to(kHeadLeft, mid)
      .line_to(kLeft, mid).line_to(kLeft, kTop).end_fill();
  g.begin_fill(kGreen).move_to(kLeft, mid).line_to(kHeadLeft, mid).line_to(kHeadLeft + 18, kNumbersBottom)
      .line_to(kLeft, kNumbersBottom).line_to(kLeft, mid).end_fill();
  // Grid lines in white, outlined in gold.
  g.line_style(2, 0xf4f1e6, 0.9);
  for (int c = 0; c <= 12; ++c) g.move_to(kLeft + c * kCell, kTop).line_to(kLeft + c * kCell, kNumbersBottom);
  for (int r = 0; r <= 3; ++r) g.move_to(kLeft, kTop + r * kRow).line_to(kColumnRight, kTop + r * kRow);
  g.move_to(kRight, kTop).line_to(kRight, kNumbersBottom).move_to(kColumnRight, kTop).line_to(kColumnRight, kNumbersBottom);
  g.move_to(kHeadLeft + 18, kTop).line_to(kLeft, kTop).move_to(kHeadLeft, mid).line_to(kLeft, mid)
      .move_to(kHeadLeft + 18, kNumbersBottom).line_to(kLeft, kNumbersBottom);
  g.move_to(kHeadLeft + 18, kTop).line_to(kHeadLeft, mid).line_to(kHeadLeft + 18, kNumbersBottom);
  g.move_to(kLeft, kDozenBottom).line_to(kRight, kDozenBottom).move_to(kLeft, kBottom).line_to(kRight, kBottom);
  g.move_to(kLeft, kNumbersBottom).line_to(kLeft, kBottom).move_to(kRight, kNumbersBottom).line_to(kRight, kBottom);
  // A dozen spans four columns, 320 units, and an even chance two columns, 160 units; hence two
  // inner dividers for the dozens and five for the even chances.
  for (int d = 1; d < 3; ++d) g.move_to(kLeft + d * 320, kNumbersBottom).line_to(kLeft + d * 320, kDozenBottom);
  for (int e = 1; e < 6; ++e) g.move_to(kLeft + e * 160, kDozenBottom).line_to(kLeft + e * 160, kBottom);
  g.line_style(3, kGold).rect(kLeft, kTop, kColumnRight - kLeft, kNumbersBottom - kTop);
  g.rect(kLeft, kNumbersBottom, kRight - kLeft, kBottom - kNumbersBottom);

  // Numbers: white on their colour.
  for (int n = 1; n <= 36; ++n)
    text(*felt, "", number_text(n), cell_x(n) - kCell / 2, cell_y(n) - 14, kCell, 28, 22, kWhite);
  text(*felt, "", "00", kHeadLeft + 4, (kTop + mid) / 2 - 14, kLeft - kHeadLeft - 4, 28, 22, kWhite);
  text(*felt, "", "0", kHeadLeft + 4, (mid + kNumbersBottom) / 2 - 14, kLeft - kHeadLeft - 4, 28, 22, kWhite);
  for (int r = 0; r < 3; ++r)
    text(*felt, "", "2 to 1", kRight, kNumbersBottom - kRow * r - kRow / 2 - 10, kColumnRight - kRight, 20, 14,
         kGoldLight);
  const char* dozens[] = {"1st 12", "2nd 12", "3rd 12"};
  for (int d = 0; d < 3; ++d)
    text(*felt, "", dozens[d], kLeft + d * 320, kNumbersBottom + 7, 320, 22, 18, kGoldLight);
  const char* evens[] = {"1 to 18", "EVEN", "", "", "ODD", "19 to 36"};
  for (int e = 0; e < 6; ++e)
    if (*evens[e]) text(*felt, "", evens[e], kLeft + e * 160, kDozenBottom + 7, 160, 22, 18, kGoldLight);
  // The red and black diamonds.
  for (int e = 2; e <= 3; ++e) {
    // The diamonds fill the third and fourth even-chance cells, centred at x = -80 and x = 80.
    // family_spot uses the same centres for red and black.
    const double cx = kLeft + e * 160 + 80, cy = (kDozenBottom + kBottom) / 2;
    g.line_style(1.5, kGoldLight).begin_fill(e == 2 ? kRed : kBlack)
        .move_to(cx - 34, cy).line_to(cx, cy - 13).line_to(cx + 34, cy).line_to(cx, cy + 13).line_to(cx - 34, cy)
        .end_fill();
  }
}

// Finds the centre of a position on the board from its family and the numbers it covers. Some
// families read particular entries of covers, so the order of those numbers matters there; a name
// that matches no even chance falls back to the origin.
Point family_spot(std::size_t index) {
  const auto& p = american_board::positions[index];
  const auto& c = p.covers;
  const std::string_view name = p.name.view();
  const double mid = (kTop + kNumbersBottom) / 2;
  switch (p.family) {
    case bet_family::straight: return cell_centre(c[0]);
    case bet_family::row_split:
    case bet_family::column_split:
    case bet_family::corner: {
      // Averaging the covered cells gives the shared edge or crossing whatever their order. For 1,
      // 2, 4 and 5 the x values -440 and -360 average to -400, and the y values 15 and -35 to -10.
      Point s;
      for (auto n : c) {
        s.x += cell_x(n);
        s.y += cell_y(n);
      }
      return {s.x / c.size(), s.y / c.size()};
    }
    // The three numbers of a street share one x, so the first is enough; the spot is on the lower
    // edge of the number block.
    case bet_family::street: return {cell_x(c[0]), kNumbersBottom};
    // Needs the first and sixth numbers to lie in neighbouring columns: for 1 to 6 the spot is
    // midway between -440 and -360, at -400.
    case bet_family::line: return {(cell_x(c[0]) + cell_x(c[5])) / 2, kNumbersBottom};
    case bet_family::column: return {(kRight + kColumnRight) / 2, cell_y(c[0])};
    // Integer division finds the dozen from any of its numbers: 13 and 24 both give 1, which puts
    // the centre at x = 0.
    case bet_family::dozen: return {kLeft + 320 * ((c[0] - 1) / 12) + 160, (kNumbersBottom + kDozenBottom) / 2};
    case bet_family::even_chance: {
      // This left-to-right order must match the labels and diamonds drawn in draw_felt, or presses
      // would land on the wrong bet.
      constexpr std::string_view order[] = {"first_1to18", "even", "red", "black", "odd", "first_19to36"};
      for (int e = 0; e < 6; ++e)
        if (order[e] == name) return {kLeft + e * 160 + 80, (kDozenBottom + kBottom) / 2};
      return {};
    }
    case bet_family::trio:
      // Where 0, 1, 2 / 0, 2, 00 / 2, 3, 00 meet, on the head's edge.
      if (name == "trio_1") return {kLeft, cell_y(1) - kRow / 2};
      // The middle of the head's edge, y = -35, is also the middle of the cell of 2. The other two
      // trios sit on that cell's lower and upper edges, at -10 and -60.
      if (name == "trio_2") return {kLeft, mid};
      return {kLeft, cell_y(3) + kRow / 2};
    case bet_family::zero_split:
      if (name == "split_0_1") return {kLeft, cell_y(1)};
      // The 12.5 offsets keep these splits clear of the trios. With areas 10 high, the ones at
      // -22.5 and -47.5 leave gaps of 2.5 to the trios at -10, -35 and -60.
      if (name == "split_0_2") return {kLeft, mid + 12.5};
      if (name == "split_2_37") return {kLeft, mid - 12.5};
      if (name == "split_3_37") return {kLeft, cell_y(3)};
      return {(kHeadLeft + kLeft) / 2 + 4, mid};  // 0 and 00: on the line between them
  }
  return {};
}

// The rectangle is centred on the origin because add_positions moves the clip itself to the spot.
// Line and crossing areas are much smaller than the 80 by 50 cell, so the middle of a cell still
// takes the straight bet.
Rect family_area(std::size_t index) {
  const auto& p = american_board::positions[index];
  auto centred = [](double w, double h) { return Rect{-w / 2, -h / 2, w, h}; };
  switch (p.family) {
    case bet_family::straight:
      // Each zero gets half of the 150-unit height of the number block, the same split as in the
      // drawing.
      if (p.covers[0] == 0 || p.covers[0] == double_zero) return centred(kLeft - kHeadLeft, 75);
      return centred(kCell, kRow);
    case bet_family::row_split: return centred(44, 16);
    case bet_family::column_split: return centred(18, 30);
    case bet_family::corner: return centred(20, 18);
    case bet_family::street: return centred(48, 16);
    case bet_family::line: return centred(20, 16);
    case bet_family::column: return centred(kColumnRight - kRight, kRow);
    case bet_family::dozen: return centred(320, kDozenBottom - kNumbersBottom);
    case bet_family::even_chance: return centred(160, kBottom - kDozenBottom);
    case bet_family::trio: return centred(18, 10);
    case bet_family::zero_split:
      if (p.name == std::string_view("split_0_37")) return centred(44, 14);
      return centred(18, 10);
  }
  return {};
}

// Gives the stacking level for overlapping areas: whole cells lowest, then edges, then the line
// and trio spots, with corners on top. A press where two overlap goes to the smaller, more
// specific bet.
int layer(bet_family f) {
  switch (f) {
    case bet_family::straight:
    case bet_family::column:
    case bet_family::dozen:
    case bet_family::even_chance: return 0;
    case bet_family::street:
    case bet_family::row_split:
    case bet_family::column_split:
    case bet_family::zero_split: return 1;
    case bet_family::line:
    case bet_family::trio: return 2;
    case bet_family::corner: return 3;
  }
  return 0;
}

void add_positions(DisplayObject& table) {
  // Cells below, the small areas of the lines and crossings above them.
  for (int l = 0; l <= 3; ++l) {
    for (std::size_t i = 0; i < american_board::size; ++i) {
      const auto& p = american_board::positions[i];
      if (layer(p.family) != l) continue;
      // The clip carries the position's board name. Its origin is the centre of the bet, so a chip
      // marker added as a child at its own origin sits in the right place.
      auto* clip = table.add<Clip>(std::string(p.name.view()));
      const Point s = family_spot(i);
      const Rect a = family_area(i);
      clip->set_position(s.x, s.y);
      // Invisible, yet it takes presses.
      clip->graphics().begin_fill(0xffffff, 0).rect(a.x, a.y, a.w, a.h).end_fill();
    }
  }
}

void result_marker(DisplayObject& table, const std::string& name, double radius) {
  auto* tip = table.add<Clip>(name);
  // The ring lies above the position clips, so it must not take the mouse or it would block
  // presses on the cell it marks.
  tip->set_mouse_enabled(false);
  tip->graphics().line_style(4, kGoldLight).begin_fill(kWhite, 0.25).circle(0, 0, radius).end_fill();
  tip->graphics().line_style(2, kWhite, 0.9).circle(0, 0, radius - 6);
  tip->set_visible(false);
}

void build_table(DisplayObject& root) {
  auto* table = root.add<Clip>("roulette_table");
  // These figures repeat the normal view in move_views; if they differed, the board would settle
  // elsewhere after the first close of betting.
  table->set_position(702.2, 573.45);
  table->set_scale_x(0.956);
  table->set_scale_y(0.942);
  draw_felt(*table);
  add_positions(*table);
  result_marker(*table, "tip", 22);
  result_marker(*table, "tip_0", 26);
}

// ---- chips ----

struct chip_look {
  int value;
  Color face, edge, ink;
};
constexpr chip_look kChips[] = {{1, 0xf2f2f2, 0x2e86c1, 0x1b4f72}, {5, 0xc0392b, 0xf5f5f5, kWhite},
                                {10, 0x2e86c1, 0xf5f5f5, kWhite},  {50, 0xe67e22, 0xf5f5f5, kWhite},
                                {100, 0x1c1c1c, 0xd4af37, kWhite}, {500, 0x7d3c98, 0xf5f5f5, kWhite},
                                {1000, 0xf1c40f, 0x1c1c1c, 0x1c1c1c}, {5000, 0x6e2c00, 0xf7d774, 0xf7d774}};
// Paired by index with kChips, and equal to the chips' normal places in the betting code's view
// table.
constexpr double kChipXY[8][2] = {{56, 338}, {147, 338}, {240, 338}, {331, 338},
                                  {56, 391}, {147, 391}, {240, 391}, {331, 391}};

// Draws from the bottom up: shadow, disc, eight edge spots 45 degrees apart, then the inner disc.
// The spots reach from 0.66 to 0.94 of the radius, so they stay between the inner disc at 0.6 and
// the rim.
void draw_chip(DisplayObject& o, double cx, double cy, double r, Color face, Color edge) {
  auto& g = o.graphics();
  g.begin_fill(0x000000, 0.35).circle(cx + 2, cy + 3, r).end_fill();
  g.line_style(1, 0x000000, 0.5).begin_fill(face).circle(cx, cy, r).end_fill();
  g.no_line();
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    g.begin_fill(edge).circle(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.14).end_fill();
  }
  g.line_style(1.5, edge, 0.9).begin_fill(face).circle(cx, cy, r * 0.6).end_fill();
}

void build_chips(DisplayObject& root) {
  for (int i = 0; i < 8; ++i) {
    const auto& c = kChips[i];
    // Two frames: 1 at rest and 2 chosen. The name ends in the chip's value, which is how the
    // betting code finds the clip and tells which chip was pressed.
    auto* chip = root.add<Clip>("roulette_coin_" + std::to_string(c.value), 2);
    chip->set_position(kChipXY[i][0], kChipXY[i][1]);
    auto* glow = chip->add<DisplayObject>("selected");
    glow->graphics().line_style(4, kGoldLight).begin_fill(kGoldLight, 0.3).circle(24, 24, 29).end_fill();
    // The glow belongs to frame 2 alone and is added before the face, so it shows only as a halo
    // round the chip.
    chip->show_on(glow, 2);
    auto* face = chip->add<DisplayObject>("face");
    draw_chip(*face, 24, 24, 23, c.face, c.edge);
    text(*chip, "label", art_kit::chip_label(c.value), 0, 15, 48, 18, 14, c.ink);
    chip->goto_and_stop(1);
  }
}

// ---- buttons ----

// A clip button with two looks: at rest (frame 1) and lit, which pulses while
// the clip plays.
Clip* lit_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                 double w, double h, Color fill, int frames = 20) {
  auto* b = root.add<Clip>(name, frames);
  b->set_position(x, y);
  b->graphics().begin_fill(0x000000, 0.35).round_rect(3, 4, w, h, 12).end_fill();
  b->graphics().line_style(2, kGold).begin_linear_gradient({0, 0}, {0, h}, {{fill, 1, 0}, {0x1b1b1b, 1, 1}})
      .round_rect(0, 0, w, h, 12).end_fill();
  auto* glow = b->add<DisplayObject>("glow");
  glow->graphics().line_style(3, kGoldLight).begin_fill(kGoldLight, 0.35).round_rect(-3, -3, w + 6, h + 6, 14)
      .end_fill();
  text(*b, "label", label, 0, h / 2 - 11, w, 22, 17, kWhite);
  // The label and glow do not take the mouse, so the button itself is what gets pressed.
  b->set_mouse_children(false);
  b->set_frame_look([glow, frames](Clip& c) {
    // The pulse is half a sine wave. With 20 frames it is 0 at frame 1, nearly 1 at frames 10 and
    // 11, and back to about 0 at frame 20, so the loop joins without a jump.
    const int f = c.current_frame();
    // Frame 1 at rest; the later frames brighten and fade back.
    glow->set_alpha(f == 1 ? 0 : std::sin((f - 1) * std::numbers::pi / (frames - 1)));
  });
  b->goto_and_stop(2);
  b->goto_and_stop(1);
  return b;
}

void build_buttons(DisplayObject& root) {
  lit_button(root, "roulette_bet_ok_btn", "BET OK", 1281.95, 320, 78, 54, 0x1e8449);
  lit_button(root, "roulette_take_btn", "TAKE", 1281.95, 392, 78, 54, 0xb9770e);
  auto* cancel_all = lit_button(root, "roulette_cancel_bet", "CLEAR ALL", 505.2, 680, 150, 38, 0x922b21, 6);
  // Frame 6: pressed.
  cancel_all->set_frame_look([](Clip& c) {
    // This button does not pulse: it is dark on its other frames and lit at 0.8 on frame 6, where
    // roulette_cancel_mouse_down_fn sends it.
    if (auto* glow = c.try_find("glow")) glow->set_alpha(c.current_frame() == 6 ? 0.8 : 0);
  });
  lit_button(root, "roulette_cancel_spc", "UNDO", 854.95, 680, 150, 38, 0x7b241c, 2);
  auto* rebet = lit_button(root, "roulette_previous_btn", "REBET", 1281.95, 464, 78, 54, 0x1f618d, 2);
  // Hidden at first; build_screen knows nothing of an earlier round to repeat.
  rebet->set_visible(false);
  auto* exit = app::art::close_button(root, "roulette_exit_btn", 1326, 40);
  exit->set_scale(0.8);
}

// ---- texts ----

void value_box(DisplayObject& root, const std::string& label, const std::string& name, double x, double y,
               double w) {
  // The box holds only the frame and caption. The figure is added to the root, at root
  // coordinates, so it can be found there directly by its name.
  auto* box = drawing(root);
  box->set_position(x, y);
  box->graphics().line_style(2, kGold).begin_fill(0x000000, 0.45).round_rect(0, 0, w, 56, 10).end_fill();
  text(*box, "", label, 10, 4, w - 20, 18, 13, kGoldLight, TextAlign::left, true);
  text(root, name, "0", x + 10, y + 22, w - 20, 30, 22, kWhite, TextAlign::right, true);
}

void build_texts(DisplayObject& root) {
  text(root, "", "AMERICAN ROULETTE", 24, 12, 420, 36, 28, kGoldLight, TextAlign::left, true);
  text(root, "", "For Amusement Only. No Cash Value", 24, 46, 420, 20, 14, 0xd5e8dd, TextAlign::left, false);
  value_box(root, "BALANCE", "roulette_balance_txt", 24, 84, 380);
  value_box(root, "TOTAL BET", "roulette_total_bet_txt", 24, 150, 185);
  value_box(root, "WIN", "roulette_total_won_txt", 219, 150, 185);

  // The clock, with its blinking halo behind it.
  auto* blink = root.add<Clip>("time_blink", 12);
  blink->set_position(1040, 40);
  blink->set_mouse_enabled(false);
  blink->graphics().line_style(2, kGold).begin_fill(0x000000, 0.5).round_rect(0, 0, 170, 64, 12).end_fill();
  auto* alarm = blink->add<DisplayObject>("alarm");
  alarm->graphics().line_style(3, 0xff4d4d).begin_fill(0xc0152f, 0.6).round_rect(0, 0, 170, 64, 12).end_fill();
  // The alarm shows on frames 7 to 12 of 12, so a playing clip blinks half on and half off.
  blink->show_on(alarm, 7, 12);
  text(root, "", "TIME", 1040, 44, 170, 16, 12, kGoldLight);
  text(root, "roulette_time_txt", "0 : 0", 1040, 62, 170, 36, 28, kWhite);

  // The history strip of the last five results.
  auto* strip = drawing(root, "history");
  strip->set_position(1010, 128);
  strip->graphics().line_style(2, kGold).begin_fill(0x000000, 0.5).round_rect(0, 0, 230, 74, 12).end_fill();
  text(*strip, "", "LAST RESULTS", 0, 4, 230, 16, 12, kGoldLight);
  // Five fields of 44 units run from 1014 to 1234, within the strip's 1010 to 1240. The first is
  // set larger, and all belong to the root, not to the strip.
  for (int i = 0; i < 5; ++i) {
    auto* t = text(root, "hst_" + std::to_string(i), "", 1014 + i * 44, 152, 44, 40, i == 0 ? 30 : 24, kWhite);
    (void)t;
  }

  text(root, "roulette_info_txt", "", 160, 726, 1046, 32, 20, kWhite);
}

// ---- wheel ----

void build_wheel(DisplayObject& root) {
  auto* view = root.add<Clip>("container");
  view->set_position(672.6, 176);
  // The wheel is for show: neither it nor its parts take the mouse.
  view->set_mouse_enabled(false);
  view->set_mouse_children(false);

  auto* bg = view->add<DisplayObject>("roulette_wheel_bg");
  // The dark disc is wider than the 250-unit bowl, so it forms a border round the wheel when it is
  // shown.
  bg->graphics().begin_fill(0x000000, 0.55).circle(0, 0, 300).end_fill();
  bg->graphics().line_style(4, kGold, 0.8).circle(0, 0, 292);
  bg->set_visible(false);

  auto* wheel = view->add<Clip>("wheel");
  auto& g = wheel->graphics();
  // Wooden bowl and gold rim.
  g.begin_linear_gradient({0, -250}, {0, 250}, {{0x8b5a2b, 1, 0}, {0x3b2212, 1, 1}}).circle(0, 0, 250).end_fill();
  g.line_style(5, kGold).circle(0, 0, 236);
  g.no_line().begin_fill(0x2b1a0e).circle(0, 0, 226).end_fill();
  // Ball track.
  g.begin_fill(0x5c3a1e).circle(0, 0, 212).end_fill();
  // Pockets: wedges between the radii 150 and 200, one per number in wheel order.
  constexpr double step = 360.0 / 38;
  for (int k = 0; k < 38; ++k) {
    const int n = kWheelOrder[k];
    // The wedge starts half a step before the pocket's angle, which centres it there. A step is
    // 360 / 38, about 9.47 degrees.
    const double a0 = pocket_angle_deg(n) - step / 2, a1 = a0 + step;
    auto rad = [](double d) { return d * kPi / 180; };
    // The outline goes out along one side, round the outer arc, back along the other side and home
    // on the inner arc in reverse, so the shape closes without crossing itself.
    g.line_style(1, kGold, 0.9).begin_fill(number_colour(n))
        .move_to(std::cos(rad(a0)) * 150, std::sin(rad(a0)) * 150)
        .arc(0, 0, 202, a0, a1)
        .line_to(std::cos(rad(a1)) * 150, std::sin(rad(a1)) * 150)
        .arc(0, 0, 150, a1, a0)
        .end_fill();
  }
  // Cone and turret.
  g.line_style(3, kGold).begin_linear_gradient({-150, -150}, {150, 150}, {{0x9c6b3c, 1, 0}, {0x4a2c14, 1, 1}})
      .circle(0, 0, 148).end_fill();
  g.line_style(2, kGoldLight).begin_fill(kGold).circle(0, 0, 26).end_fill();
  g.line_style(6, kGoldLight);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2 + kPi / 4;
    g.move_to(0, 0).line_to(std::cos(a) * 78, std::sin(a) * 78);
  }
  g.line_style(1, 0xfff6d0).begin_fill(0xfff6d0).circle(0, 0, 10).end_fill();
  // Numbers on the pockets, upright towards the rim.
  for (int n = 0; n <= double_zero; ++n) {
    const double a = pocket_angle_deg(n) * kPi / 180;
    auto* t = text(*wheel, "", number_text(n), 0, 0, 30, 18, 14, kWhite);
    const double r = 188;
    // The field's box is rotated about its top-left corner: move it so the
    // box's centre lands on the pocket.
    const double rot = pocket_angle_deg(n) + 90;
    const double rr = rot * kPi / 180;
    const double cx = std::cos(a) * r, cy = std::sin(a) * r;
    t->set_rotation(rot);
    // Half the box, 15 by 9, is rotated by the same angle and taken off the centre. At rotation
    // 360 this is simply 15 to the left and 9 up.
    t->set_position(cx - (std::cos(rr) * 15 - std::sin(rr) * 9), cy - (std::sin(rr) * 15 + std::cos(rr) * 9));
  }
  // Where the ball comes to rest for each result.
  for (int n = 0; n <= double_zero; ++n) {
    // The marks draw nothing; they only hold positions. As children of the wheel they turn with
    // it, and the ball, also a child, shares their coordinates.
    auto* mark = wheel->add<DisplayObject>("mark" + std::to_string(n));
    const double a = mark_angle_deg(n) * kPi / 180;
    mark->set_position(std::cos(a) * kMarkRadius, std::sin(a) * kMarkRadius);
  }
  auto* ball = wheel->add<DisplayObject>("ball");
  ball->graphics().begin_fill(0x000000, 0.35).circle(1.5, 2, 9).end_fill();
  ball->graphics().line_style(1, 0xb0b0b0).begin_linear_gradient({-8, -8}, {8, 8}, {{kWhite, 1, 0}, {0xc8c8c8, 1, 1}})
      .circle(0, 0, 9).end_fill();

  // Diamonds round the bowl; they twinkle while the wheel spins.
  auto* diamond = view->add<Clip>("diamond", 16);
  // The diamonds hang on the container, not the wheel, so they stay in place when the wheel turns.
  for (int k = 0; k < 8; ++k) {
    const double a = k * kPi / 4;
    auto* d = diamond->add<DisplayObject>("d" + std::to_string(k));
    d->set_position(std::cos(a) * 219, std::sin(a) * 219);
    d->graphics().line_style(1, kGold).begin_fill(0xfff6d0).move_to(-6, 0).line_to(0, -10).line_to(6, 0)
        .line_to(0, 10).line_to(-6, 0).end_fill();
  }
  diamond->set_frame_look([](Clip& c) {
    // Two opposite diamonds are bright at a time: 3 and 7 on frame 1, 2 and 6 on frame 2. Sixteen
    // frames is a whole number of these four-step cycles, so the loop is seamless.
    const int f = c.current_frame();
    for (int k = 0; k < 8; ++k)
      if (auto* d = c.try_find("d" + std::to_string(k))) d->set_alpha((k + f) % 4 == 0 ? 1 : 0.55);
  });
  diamond->goto_and_stop(2);
  diamond->goto_and_stop(1);
}

// ---- the typed-stake box ----

void build_stake_box(DisplayObject& root) {
  // The frame runs from y = -44 to -4 and is centred on x = 0, so a box placed at a position's
  // centre appears just above it.
  auto* box = root.add<Clip>("add_text_bet");
  box->graphics().line_style(2, kGold).begin_fill(0x1b1b1b, 0.92).round_rect(-50, -44, 100, 40, 8).end_fill();
  auto* field = box->add<TextField>("inputText");
  field->set_position(-44, -38);
  field->set_size(88, 28);
  field->set_font_size(20);
  field->set_color(kWhite);
  field->set_align(TextAlign::center);
  field->set_editable(true);
  box->set_visible(false);
}

}  // namespace

// Adds the run to the result's start angle in radians, then reduces the sum to degrees within one
// turn. The result indexes the table unchecked, so it must be a valid pocket, with 00 given as
// double_zero.
double mark_angle_deg(int result) {
  const double a = (kBallStartAngles[static_cast<std::size_t>(result)] + kBallRun) * 180 / kPi;
  return std::fmod(a, 360.0);
}

double pocket_angle_deg(int result) {
  // The pockets are evenly spaced; the ball's rests are not quite, so the
  // pockets sit where every rest falls well inside its own pocket.
  constexpr double kZeroPocket = 254.3 - 2.7;
  // The first pocket in wheel order lies at 251.6 degrees and the rest follow in equal steps. The
  // one at index 12 comes to about 365.3, which wraps to 5.3.
  for (int k = 0; k < 38; ++k)
    if (kWheelOrder[k] == result) return std::fmod(kZeroPocket + k * 360.0 / 38, 360.0);
  return 0;
}

Point position_spot(std::size_t index) { return family_spot(index); }
Rect position_area(std::size_t index) { return family_area(index); }

// The caller takes ownership, normally by adding the marker to a position clip. It is drawn round
// its own origin, so it needs no placing.
std::unique_ptr<Clip> make_coin_marker() {
  auto marker = std::make_unique<Clip>("coinsss");
  // Presses go through the marker to the position beneath.
  marker->set_mouse_enabled(false);
  marker->set_mouse_children(false);
  draw_chip(*marker, 0, 0, 15, 0xf7d774, 0x7d5a00);
  // display_roulette_coins_fn finds the field by this name. It is wider than the 30-unit chip,
  // which leaves room for a four-figure stake.
  auto* t = marker->add<TextField>("txt");
  t->set_position(-22, -8);
  t->set_size(44, 16);
  t->set_font_size(11);
  t->set_bold(true);
  t->set_color(0x1b1b1b);
  t->set_align(TextAlign::center);
  t->set_mouse_enabled(false);
  return marker;
}

// Later layers cover earlier ones, so the stake box goes last to open above the board and buttons.
void build_screen(DisplayObject& root) {
  app::art::backdrop(root, 0x0f5132, 0x041c10);
  build_texts(root);
  build_wheel(root);
  build_table(root);
  build_chips(root);
  build_buttons(root);
  build_stake_box(root);
}

}  // namespace orv::games::american_art
