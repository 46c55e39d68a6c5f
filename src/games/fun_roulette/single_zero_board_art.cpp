#include "games/fun_roulette/single_zero_board_art.h"

#include <string>
#include <string_view>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/board_layout.h"

namespace orv::games::single_zero_board_art {

namespace {

using app::art::mix;
using app::art::text;

constexpr Color kFeltLight = 0x1b7a4a;
using namespace art_kit::roulette_colours;
using art_kit::kWhite;

// --- table geometry (stage units) ------------------------------------------
// Numbers run left to right in twelve columns of three, 3 at the top and 1 at
// the bottom of each column, as the table faces a player seated below it.
constexpr double kCellW = 54, kCellH = 66;
constexpr double kGridX = 602, kGridY = 150;  // top-left of the column of 1, 2, 3
constexpr double kZeroX = kGridX - kCellW;
constexpr double kGridBottom = kGridY + 3 * kCellH;
constexpr double kGridRight = kGridX + 12 * kCellW;
constexpr double kOutsideH = 52;

double column_of(int n) { return (n - 1) / 3; }
double row_of(int n) { return (n - 1) % 3; }  // 0 at the bottom
double cell_left(int n) { return kGridX + column_of(n) * kCellW; }
double cell_top(int n) { return kGridY + (2 - row_of(n)) * kCellH; }

// --- positions -------------------------------------------------------------

// The lit look of a position: a gold wash over its box (cells) or a gold spot
// (the small positions on the lines).
void lit_box(Clip& pos, double w, double h) {
  auto* glow = pos.add<DisplayObject>("glow");
  glow->graphics()
      .line_style(3, 0xfff2b0)
      .begin_fill(kGold, 0.45)
      .rect(-w / 2 + 2, -h / 2 + 2, w - 4, h - 4)
      .end_fill();
  glow->set_mouse_enabled(false);
  pos.show_on(glow, 2);
}

void lit_spot(Clip& pos) {
  auto* glow = pos.add<DisplayObject>("glow");
  glow->graphics().line_style(2, 0xfff2b0).begin_fill(kGold, 0.85).circle(0, 0, 7).end_fill();
  glow->set_mouse_enabled(false);
  pos.show_on(glow, 2);
}

// A position clip centred on (cx, cy): frame 1 unlit, frame 2 lit.
Clip* position(DisplayObject& root, std::string_view name, double cx, double cy) {
  auto* pos = root.add<Clip>(std::string(name), 2);
  pos->set_position(cx, cy);
  return pos;
}

void number_cell(DisplayObject& root, int n) {
  const double x = cell_left(n), y = cell_top(n);
  auto* pos = position(root, "pt" + std::to_string(n), x + kCellW / 2, y + kCellH / 2);
  const Color fill = board_layout::is_red(n) ? kRed : kBlack;
  pos->graphics()
      .line_style(2, kGold)
      .begin_fill(kFeltLight, 0.0)
      .rect(-kCellW / 2, -kCellH / 2, kCellW, kCellH)
      .end_fill()
      .no_line()
      .begin_fill(0x000000, 0.35)
      .ellipse(-19, -21, 40, 46)
      .end_fill()
      .line_style(1.5, mix(fill, kWhite, 0.35))
      .begin_linear_gradient({0, -23}, {0, 23}, {{mix(fill, kWhite, 0.18), 1, 0}, {fill, 1, 1}})
      .ellipse(-20, -23, 40, 46)
      .end_fill();
  text(*pos, "label", std::to_string(n), -kCellW / 2, -13, kCellW, 26, 19, kWhite);
  lit_box(*pos, kCellW, kCellH);
}

void zero_cell(DisplayObject& root) {
  const double h = 3 * kCellH;
  auto* pos = position(root, "pt0", kZeroX + kCellW / 2, kGridY + h / 2);
  const double l = -kCellW / 2, r = kCellW / 2, t = -h / 2, b = h / 2;
  // The zero's box ends in a point towards the wheel, as on a real layout.
  pos->graphics()
      .line_style(2, kGold)
      .begin_fill(kGreen)
      .move_to(r, t)
      .line_to(l + 16, t)
      .line_to(l, 0)
      .line_to(l + 16, b)
      .line_to(r, b)
      .line_to(r, t)
      .end_fill();
  text(*pos, "label", "0", l, -16, kCellW, 32, 26, kWhite);
  auto* glow = pos->add<DisplayObject>("glow");
  glow->graphics()
      .line_style(3, 0xfff2b0)
      .begin_fill(kGold, 0.45)
      .move_to(r - 2, t + 2)
      .line_to(l + 17, t + 2)
      .line_to(l + 2, 0)
      .line_to(l + 17, b - 2)
      .line_to(r - 2, b - 2)
      .line_to(r - 2, t + 2)
      .end_fill();
  glow->set_mouse_enabled(false);
  pos->show_on(glow, 2);
}

// A cell of the outside bets, centred, with a label.
Clip* outside_cell(DisplayObject& root, std::string_view name, double x, double y, double w, double h,
                   const std::string& label) {
  auto* pos = position(root, name, x + w / 2, y + h / 2);
  pos->graphics().line_style(2, kGold).begin_fill(kFeltLight, 0.0).rect(-w / 2, -h / 2, w, h).end_fill();
  if (!label.empty()) text(*pos, "label", label, -w / 2, -11, w, 24, 17, kWhite);
  lit_box(*pos, w, h);
  return pos;
}

// A diamond for the colour bets.
void colour_cell(DisplayObject& root, std::string_view name, double x, double y, double w, double h, Color c) {
  auto* pos = outside_cell(root, name, x, y, w, h, "");
  pos->graphics()
      .line_style(1.5, kWhite, 0.8)
      .begin_fill(c)
      .move_to(-30, 0)
      .line_to(0, -15)
      .line_to(30, 0)
      .line_to(0, 15)
      .line_to(-30, 0)
      .end_fill();
  // Keep the glow above the diamond.
  if (auto* glow = pos->try_find("glow")) glow->bring_to_front();
}

// A small position on a line or a crossing: its box only takes presses.
void line_spot(DisplayObject& root, std::string_view name, double cx, double cy, double w, double h) {
  auto* pos = position(root, name, cx, cy);
  pos->graphics().begin_fill(0x000000, 0.0).rect(-w / 2, -h / 2, w, h).end_fill();
  lit_spot(*pos);
}


}  // namespace

void build_board(DisplayObject& root) {
  // Felt of the layout with its gold trim.
  auto* felt = root.add<DisplayObject>("board_felt");
  const double fx = kZeroX - 14, fy = kGridY - 14;
  const double fw = kGridRight + kCellW - kZeroX + 28, fh = 3 * kCellH + 2 * kOutsideH + 28;
  felt->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(fx + 5, fy + 7, fw, fh, 18)
      .end_fill()
      .line_style(4, kGoldDeep)
      .begin_linear_gradient({0, fy}, {0, fy + fh}, {{0x1f8a55, 1, 0}, {0x146b3e, 1, 1}})
      .round_rect(fx, fy, fw, fh, 18)
      .end_fill();
  felt->graphics().line_style(1.5, kGold, 0.9).round_rect(fx + 6, fy + 6, fw - 12, fh - 12, 13);
  felt->set_mouse_enabled(false);

  // The cells, in the order that keeps the smaller positions on top.
  zero_cell(root);
  for (int n = 1; n <= 36; ++n) number_cell(root, n);
  for (int c = 1; c <= 3; ++c) {
    // Column c holds c, c + 3, ...: row c - 1 counted from the bottom.
    const double y = kGridY + (3 - c) * kCellH;
    auto* col = outside_cell(root, "column_" + std::to_string(c), kGridRight, y, kCellW, kCellH, "2 to 1");
    if (auto* label = dynamic_cast<TextField*>(col->try_find("label"))) label->set_font_size(13);
  }
  const char* dozens[] = {"1st 12", "2nd 12", "3rd 12"};
  for (int d = 1; d <= 3; ++d)
    outside_cell(root, "twelve_" + std::to_string(d), kGridX + (d - 1) * 4 * kCellW, kGridBottom, 4 * kCellW,
                 kOutsideH, dozens[d - 1]);
  const double ey = kGridBottom + kOutsideH, ew = 2 * kCellW;
  outside_cell(root, "first_1to18", kGridX + 0 * ew, ey, ew, kOutsideH, "1 to 18");
  outside_cell(root, "even", kGridX + 1 * ew, ey, ew, kOutsideH, "EVEN");
  colour_cell(root, "red", kGridX + 2 * ew, ey, ew, kOutsideH, kRed);
  colour_cell(root, "black", kGridX + 3 * ew, ey, ew, kOutsideH, kBlack);
  outside_cell(root, "odd", kGridX + 4 * ew, ey, ew, kOutsideH, "ODD");
  outside_cell(root, "first_19to36", kGridX + 5 * ew, ey, ew, kOutsideH, "19 to 36");

  // Splits on the lines between two numbers.
  for (int n = 1; n <= 36; ++n) {
    if (row_of(n) < 2)  // n and n + 1 share a column: the line above n
      line_spot(root, "split_" + std::to_string(n) + "_" + std::to_string(n + 1), cell_left(n) + kCellW / 2,
                cell_top(n), 30, 14);
    if (n + 3 <= 36)  // n and n + 3 side by side: the line to the right of n
      line_spot(root, "split_" + std::to_string(n) + "_" + std::to_string(n + 3), cell_left(n) + kCellW,
                cell_top(n) + kCellH / 2, 14, 34);
  }
  for (int n = 1; n <= 3; ++n)
    line_spot(root, "split_0_" + std::to_string(n), kGridX, cell_top(n) + kCellH / 2, 14, 34);
  // Corners on the crossings.
  for (int a = 1; a + 4 <= 36; ++a) {
    if (row_of(a) == 2) continue;
    line_spot(root,
              "corner_" + std::to_string(a) + "_" + std::to_string(a + 1) + "_" + std::to_string(a + 3) + "_" +
                  std::to_string(a + 4),
              cell_left(a) + kCellW, cell_top(a), 18, 18);
  }
  // Streets and lines on the outer edge of the row of 1, 4, 7...
  for (int k = 1; k <= 12; ++k)
    line_spot(root, "street_" + std::to_string(k), kGridX + (k - 0.5) * kCellW, kGridBottom, 30, 16);
  for (int k = 1; k <= 11; ++k)
    line_spot(root, "line_" + std::to_string(k), kGridX + k * kCellW, kGridBottom, 18, 18);
  // The trios where the zero meets the lines between 1, 2 and 3.
  line_spot(root, "trio_1", kGridX, cell_top(1), 18, 18);
  line_spot(root, "trio_2", kGridX, cell_top(2), 18, 18);
}

}  // namespace orv::games::single_zero_board_art
