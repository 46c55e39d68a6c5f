/*
 * Draws the game's screen as a tree of named display objects: build_screen adds the backdrop first
 * and then the clock, the history, the wheels, the three windows, the chips, the buttons and the
 * figures, so that later parts lie over earlier ones. The game finds its parts by these names, or
 * by a path where a part sits in a holder, so a renamed part must be renamed there too. What a
 * part shows is switched by the visibility of its child clips, by drawings tied to a frame number,
 * or by a look function that restyles the clip for its current frame. Repeating parts are placed
 * by arithmetic on one origin and one pitch, and buttons along a grid repeat the pitch of its
 * cells.
 */
#include "games/fun_wheels/triple_chance_art.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/art.h"
#include "games/art_kit.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::triple_chance_art {

namespace {

using app::art::mix;
using app::art::text;

// --- palette ---------------------------------------------------------------
constexpr Color kNightTop = 0x241552;
constexpr Color kNightBottom = 0x0a0722;
constexpr Color kGold = 0xf0c75e;
constexpr Color kGoldDeep = 0xa9822c;
constexpr Color kWhite = 0xffffff;
// The dark text colour for gold faces, used wherever white would not stand out: the stake face,
// marked buttons and the gold chip.
constexpr Color kInk = 0x1c1204;
constexpr Color kCellBlue = 0x203e8c;
constexpr Color kCellRed = 0x8e1f2d;
constexpr Color kStake = 0xf6cf55;
constexpr Color kWinner = 0xe8352e;
constexpr Color kPink = 0xff5fa8;
constexpr Color kBlue = 0x4fb0ff;

// --- cells -------------------------------------------------------------------

// A cell of one window, w x h about its top-left corner. Its faces:
// `no_txt` (empty), `frm2` (stake: label and value) and `frm3` (winner);
// frame 3 of the clip rings the winner of the last spin in gold.
Clip* cell(DisplayObject& parent, const std::string& name, const std::string& label, double x, double y,
           double w, double h, Color base, double size) {
  // The frame governs the ring alone. The stake and winner faces are children switched by
  // visibility, so the two mechanisms are independent and resetting a cell means resetting both.
  auto* c = parent.add<Clip>(name, kCellFrames);
  c->set_position(x, y);
  c->graphics()
      .line_style(1, mix(base, kWhite, 0.45))
      .begin_linear_gradient({0, 0}, {0, h}, {{mix(base, kWhite, 0.22), 1, 0}, {base, 1, 1}})
      .round_rect(0, 0, w, h, 4)
      .end_fill();
  // The text box is 1.4 times the font size high and starts 0.7 of it above the middle, which
  // centres it. With h 22 and size 10 it runs from 4 to 18, about the middle at 11.
  text(*c, "no_txt", label, 0, h / 2 - size * 0.7, w, size * 1.4, size, kWhite);

  // This face has the full size of the cell and is added after the plain label, so showing it
  // covers that label. Each face holds a `no_txt` of its own, which means a changed label has to
  // be written to the cell and to both faces.
  auto* stake = c->add<Clip>("frm2", 1);
  stake->graphics()
      .line_style(1.2, 0xfff6cf)
      .begin_linear_gradient({0, 0}, {0, h}, {{0xffe58a, 1, 0}, {kStake, 1, 0.6}, {0xd99a1f, 1, 1}})
      .round_rect(0, 0, w, h, 4)
      .end_fill();
  text(*stake, "no_txt", label, 0, 1, w, h * 0.42, size * 0.72, mix(kInk, kStake, 0.3));
  // The value takes the lower part of the face, under the smaller label. In a cell 22 high the
  // label's box runs from 1 to about 10 and the value's from about 9 to 21.5. It is empty until a
  // stake is written.
  text(*stake, "value_txt", "", 0, h * 0.4, w, h * 0.58, size * 0.95, kInk);
  stake->set_visible(false);

  // Added after the stake face, so it covers the stake when both are visible. It has no value
  // text.
  auto* winner = c->add<Clip>("frm3", 1);
  winner->graphics()
      .line_style(1.5, 0xffe0a0)
      .begin_linear_gradient({0, 0}, {0, h}, {{0xff7a5c, 1, 0}, {kWinner, 1, 0.55}, {0x9c1010, 1, 1}})
      .round_rect(0, 0, w, h, 4)
      .end_fill();
  text(*winner, "no_txt", label, 0, h / 2 - size * 0.7, w, size * 1.4, size, kWhite);
  winner->set_visible(false);

  auto* ring = art_kit::drawing(*c, "winner_ring");
  // The ring stands 2 units outside the cell on each side. For a cell 28 wide it runs from -2 to
  // 30, just across the gap to a neighbour at a pitch of 30, so a larger ring would run into the
  // next cell.
  ring->graphics().line_style(2.5, kGold).round_rect(-2, -2, w + 4, h + 4, 5);
  c->show_on(ring, 3);
  return c;
}

// The single window's cells: red, larger.
Clip* tripple_fun_red_point2_63(DisplayObject& parent, const std::string& name, const std::string& label, double x,
                                double y) {
  // The single window sets these cells 35 apart, which leaves 3 units between them at this width.
  return cell(parent, name, label, x, y, 32, 40, kCellRed, 16);
}

// The double window's and the grid's cells: blue.
Clip* tripple_fun_blue_point3_82(DisplayObject& parent, const std::string& name, const std::string& label, double x,
                                 double y) {
  // The size belongs to the 30 by 24 pitch of both grids and of their row and column buttons; it
  // leaves a gap of 2 in each direction. A larger cell would need a new pitch in all of those
  // places.
  return cell(parent, name, label, x, y, 28, 22, kCellBlue, 10);
}

// --- window parts --------------------------------------------------------------

// A small two-look button: frame 1 idle, frame 2 marked.
Clip* mark_button(DisplayObject& parent, const std::string& name, const std::string& label, double x, double y,
                  double w, double h, Color fill) {
  auto* b = parent.add<Clip>(name, 2);
  b->set_position(x, y);
  b->graphics().line_style(1, mix(fill, kWhite, 0.5)).begin_fill(fill).round_rect(0, 0, w, h, 4).end_fill();
  // Added before the label, so on frame 2 the gold covers the button's fill but leaves the text on
  // top.
  auto* marked = art_kit::drawing(*b, "marked");
  marked->graphics().line_style(1.5, kWhite).begin_fill(kGold).round_rect(0, 0, w, h, 4).end_fill();
  b->show_on(marked, 2);
  text(*b, "no_txt", label, 0, h / 2 - 7, w, 14, 9.5, kWhite);
  // The white label would be hard to read on the gold of frame 2, so its colour follows the frame.
  // The function looks the label up on the clip it is given and captures nothing, so it holds no
  // pointer that could go stale.
  b->set_frame_look([](Clip& c) {
    if (auto* t = dynamic_cast<TextField*>(c.try_find("no_txt"))) t->set_color(c.current_frame() == 2 ? kInk : kWhite);
  });
  return b;
}

// A pill-shaped control with a label.
Clip* pill(DisplayObject& parent, const std::string& name, const std::string& label, double x, double y, double w,
           double h, Color fill) {
  // One frame is enough for a plain control; a caller that wants a lit look must raise the frame
  // count afterwards, as build_screen does for the two zoom switches.
  auto* b = parent.add<Clip>(name, 1);
  b->set_position(x, y);
  b->graphics()
      .line_style(1, mix(fill, kWhite, 0.5))
      .begin_linear_gradient({0, 0}, {0, h}, {{mix(fill, kWhite, 0.25), 1, 0}, {fill, 1, 1}})
      .round_rect(0, 0, w, h, h / 2)
      .end_fill();
  text(*b, "label", label, 0, h / 2 - h * 0.36, w, h * 0.72, h * 0.52, kWhite);
  return b;
}

// The zoom-out control: a round button with a minus, hidden until its window is zoomed.
void zoom_out_control(DisplayObject& window, double x, double y) {
  // The same child name is used in each of the three windows, so a lookup has to start from the
  // window meant. Unlike the pills, its origin is its centre.
  auto* b = window.add<Clip>("tripple_click", 1);
  b->set_position(x, y);
  b->graphics().line_style(1.5, kWhite).begin_fill(0x3a2a7a).circle(0, 0, 9).end_fill();
  b->graphics().line_style(2.5, kWhite).move_to(-4.5, 0).line_to(4.5, 0);
  b->set_visible(false);
}

// Adds the two cancel buttons of a window, whose names also repeat from window to window. Side by
// side they span 104 units (50, a gap of 4, 50); stacked they span 38 in height. The single window
// needs the stacked form, because its cells leave just a narrow strip at the right.
void cancel_controls(DisplayObject& window, double x, double y, bool stacked) {
  pill(window, "tripple_cancel_bet", "CLEAR", x, y, 50, 17, 0xa3272f);
  if (stacked) pill(window, "tripple_cancel_spc", "UNDO", x, y + 21, 50, 17, 0x2f5da8);
  else pill(window, "tripple_cancel_spc", "UNDO", x + 54, y, 50, 17, 0x2f5da8);
}

// The frame and title of a window, w x h about its centre.
Clip* window_clip(DisplayObject& root, const std::string& name, double x, double y, double w, double h, Color accent,
                  const std::string& title, const std::string& payout) {
  // The origin is the window's centre, so scaling the clip grows it evenly about its middle.
  // Children therefore use signed coordinates: a window of 342 by 300 reaches from -171 to 171 and
  // from -150 to 150.
  auto* win = root.add<Clip>(name, 1);
  win->set_position(x, y);
  win->graphics()
      .no_line()
      .begin_fill(0x000000, 0.45)
      .round_rect(-w / 2 + 4, -h / 2 + 5, w, h, 10)
      .end_fill()
      .line_style(2, accent)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2},
                             {{mix(0x1d1545, accent, 0.18), 0.97, 0}, {0x100b2c, 0.97, 1}})
      .round_rect(-w / 2, -h / 2, w, h, 10)
      .end_fill();
  text(*win, "", title, -w / 2 + 8, -h / 2 + 3, 150, 16, 11.5, accent, TextAlign::left);
  text(*win, "", payout, -w / 2 + 120, -h / 2 + 3, 100, 16, 11.5, kGold, TextAlign::left);
  return win;
}

// The ten row buttons at the left and the ten column buttons on top of a
// 10 x 10 grid whose top-left cell stands at (gx, gy).
void row_and_column_buttons(DisplayObject& parent, double gx, double gy, Color fill) {
  // Button d of a row stands beside the cells 10d to 10d + 9, and button d of a column stands over
  // the cells whose last digit is d. For d = 3 these are 30 to 39, and 3, 13 up to 93. The labels
  // "3_" and "_3" show which digit is fixed.
  for (int d = 0; d < 10; ++d) {
    mark_button(parent, "tripple_row_" + std::to_string(d), std::to_string(d) + "_", gx - 28, gy + d * 24, 24, 22,
                fill);
    mark_button(parent, "tripple_column_" + std::to_string(d), "_" + std::to_string(d), gx + d * 30, gy - 22, 28,
                19, fill);
  }
}

void double_window(DisplayObject& root) {
  constexpr double w = 342, h = 300;
  auto* win = window_clip(root, "double_window", 205, 368, w, h, kBlue, "DOUBLE  00-99", "pays 90x");
  // With this origin the row buttons start at -165 and the last cell ends at 161, inside the half
  // width of 171. The last row ends at 140, inside the half height of 150.
  constexpr double gx = -137, gy = -98;
  for (int i = 0; i < 100; ++i) {
    const std::string label = (i < 10 ? "0" : "") + std::to_string(i);
    // The units digit gives the column and the tens digit the row: cell 47 stands at x = -137 + 7
    // * 30 = 73 and y = -98 + 4 * 24 = -2. The name carries the plain index and the label two
    // digits, so cell 7 is `point_7` but reads "07".
    tripple_fun_blue_point3_82(*win, "point_" + std::to_string(i), label, gx + (i % 10) * 30, gy + (i / 10) * 24);
  }
  row_and_column_buttons(*win, gx, gy, 0x2b3f78);
  cancel_controls(*win, 40, -h / 2 + 3, false);
  zoom_out_control(*win, w / 2 - 13, -h / 2 + 12);
}

void triple_window(DisplayObject& root) {
  // This is 30 higher than the double window, to make room for the row of tabs above a grid of the
  // same size.
  constexpr double w = 342, h = 330;
  auto* win = window_clip(root, "tripple_base", 1170, 368, w, h, kPink, "TRIPLE  000-999", "pays 900x");
  // The hundred tabs.
  for (int d = 0; d < 10; ++d) {
    // Zero is spelled out because to_string(0) would give a single "0" among labels of three
    // digits.
    const std::string label = d == 0 ? "000" : std::to_string(d * 100);
    auto* tab = mark_button(*win, "tripple_select_" + std::to_string(d), label, -165 + d * 33, -139, 31, 22,
                            d % 2 ? 0x1f5a9a : 0x9a2a66);
    if (auto* t = dynamic_cast<TextField*>(tab->try_find("no_txt"))) t->set_font_size(10.5);
  }
  // The grid of the chosen hundred.
  auto* grid = win->add<DisplayObject>("tripple_window");
  // The shift of 15 keeps the grid clear of the tabs, which end at -117: the marker frame's top
  // comes to -124 + 15 = -109. Its bottom comes to 145 + 15 = 160, still inside the window's 165.
  grid->set_position(0, 15);
  constexpr double gx = -137, gy = -98;
  // Makes an outline round the cells together with their row and column buttons. Both markers
  // share one outline and are added before the cells, so they stay behind them.
  auto marker = [&](const char* name, Color c) {
    auto* line = art_kit::drawing(*grid, name);
    line->graphics().line_style(3, c).round_rect(gx - 33, gy - 26, 10 * 30 + 36, 10 * 24 + 29, 6);
    return line;
  };
  // Pink is the one shown at first, in keeping with tab 0: the even tabs have a pink fill and the
  // odd ones a blue fill.
  marker("pink_line", kPink);
  marker("blue_line", kBlue)->set_visible(false);
  for (int i = 0; i < 100; ++i) {
    // These are the labels of hundred 0, such as "007" and "042". The same hundred clips serve
    // each tab, so choosing another tab has to rewrite the labels rather than build new cells.
    const std::string label = std::string(i < 10 ? "00" : "0") + std::to_string(i);
    tripple_fun_blue_point3_82(*grid, "point_" + std::to_string(i), label, gx + (i % 10) * 30, gy + (i / 10) * 24);
  }
  row_and_column_buttons(*grid, gx, gy, 0x4a2a6a);
  // Fills the corner where the line of row buttons and the line of column buttons would meet.
  auto* all = mark_button(*grid, "hundred", "ALL", gx - 28, gy - 22, 24, 19, 0x8a2a5e);
  if (auto* t = dynamic_cast<TextField*>(all->try_find("no_txt"))) t->set_font_size(8);
  cancel_controls(*win, 40, -h / 2 + 3, false);
  zoom_out_control(*win, w / 2 - 13, -h / 2 + 12);
}

void single_window(DisplayObject& root) {
  constexpr double w = 420, h = 74;
  auto* win = window_clip(root, "single_base", 685, 575, w, h, 0xff7a59, "SINGLE  0-9", "pays 9x");
  // Ten cells at a pitch of 35 run from -202 to 145, which leaves the strip from 152 to 202 for
  // the stacked cancel buttons.
  for (int d = 0; d < 10; ++d)
    tripple_fun_red_point2_63(*win, "single_" + std::to_string(d), std::to_string(d), -202 + d * 35, -17);
  cancel_controls(*win, 152, -16, true);
  zoom_out_control(*win, w / 2 - 12, -h / 2 + 10);
}

// --- the wheels -------------------------------------------------------------------

constexpr double kWheelR = 46;
// From left to right hundreds, tens and units. A wheel with its rim is 102 across, so centres 104
// apart leave a gap of 2; a larger radius needs wider spacing.
constexpr double kWheelCentres[3] = {-104, 0, 104};

// One digit wheel: ten numbered segments, digit d at 36d degrees clockwise
// from the top, so that turning the wheel to -36d brings d under the pointer.
void digit_wheel(DisplayObject& base, int n, Color a, Color b) {
  // n counts from 1 and must be 1 to 3, as it picks both the name and the centre. The rest angles
  // follow this layout: for digit 3, wheels 1 and 3 rest at 1332, which is four turns less 108,
  // and wheel 2 at -828, which is two turns back and 108 more. Both bring the segment at 108
  // degrees to the top.
  auto* wheel = base.add<DisplayObject>("tripple_wheel" + std::to_string(n));
  wheel->set_position(kWheelCentres[n - 1], 0);
  wheel->set_mouse_enabled(false);
  auto& g = wheel->graphics();
  // The rims are whole discs painted one over the other; the segments then cover the middle and
  // leave two rings in view.
  g.no_line().begin_fill(kGoldDeep).circle(0, 0, kWheelR + 5).end_fill();
  g.line_style(1.5, 0xfff0b8).begin_fill(kGold).circle(0, 0, kWheelR + 2).end_fill();
  for (int d = 0; d < 10; ++d) {
    // The segment is centred on its digit's angle, so digit 0 spans -18 to 18 and digit 3 spans 90
    // to 126. Because ten is even, the alternating colours also differ where 9 meets 0.
    const double from = 36 * d - 18, to = 36 * d + 18;
    g.line_style(1, 0xfff0b8, 0.8).begin_fill(d % 2 ? a : b).move_to(0, 0);
    // The outer edge is drawn as six short chords of 6 degrees, which needs seven points; for
    // digit 3 they lie at 90, 96 and so on up to 126.
    for (int k = 0; k <= 6; ++k) {
      const Point p = art_kit::polar_from_top(kWheelR, from + (to - from) * k / 6);
      g.line_to(p.x, p.y);
    }
    g.line_to(0, 0).end_fill();
  }
  g.no_line().begin_fill(0x000000, 0.25).circle(0, 0, kWheelR * 0.42).end_fill();
  for (int d = 0; d < 10; ++d) {
    // A turned holder carries each digit to its segment: the text is placed as if at the top, and
    // the rotation about the wheel's centre does the rest. A digit therefore reads upright when
    // its segment reaches the pointer.
    auto* arm = wheel->add<DisplayObject>("");
    arm->set_rotation(36 * d);
    arm->set_mouse_enabled(false);
    text(*arm, "", std::to_string(d), -10, -kWheelR + 3, 20, 18, 15, kWhite);
  }
}

void wheel_view(DisplayObject& root) {
  auto* base = root.add<DisplayObject>("wheel_base");
  base->set_position(kWheelX, kWheelY);
  // The view's origin is the centre of the middle wheel, so a change of scale grows or shrinks the
  // three wheels about that point.
  base->set_scale(kWheelRestScale);
  base->set_mouse_enabled(false);

  auto* bg = art_kit::drawing(*base, "wheel_bg");
  bg->graphics()
      .line_style(2, kGold, 0.9)
      .begin_linear_gradient({0, -80}, {0, 96}, {{0x2d1a6e, 0.94, 0}, {0x0d0926, 0.94, 1}})
      .round_rect(-172, -80, 344, 176, 18)
      .end_fill();
  // This larger panel behind the plate starts hidden and has to be switched on by name.
  bg->set_visible(false);

  auto* plate = art_kit::drawing(*base, "plate");
  plate->graphics()
      .no_line()
      .begin_fill(0x000000, 0.4)
      .round_rect(-158, -62, 320, 128, 16)
      .end_fill()
      .line_style(1.5, kGoldDeep)
      .begin_linear_gradient({0, -64}, {0, 64}, {{0x3b2a86, 1, 0}, {0x170f3d, 1, 1}})
      .round_rect(-160, -64, 320, 128, 16)
      .end_fill();
  const char* captions[3] = {"HUNDREDS", "TENS", "UNITS"};
  for (int i = 0; i < 3; ++i) text(*base, "", captions[i], kWheelCentres[i] - 45, 50, 90, 12, 8.5, 0xcfc4ff);

  digit_wheel(*base, 1, 0x7a1f4f, 0x4a1550);
  digit_wheel(*base, 2, 0x1d4f8f, 0x15306a);
  digit_wheel(*base, 3, 0x1f7a5a, 0x154a3f);

  // A pointer over the top of each wheel.
  for (double cx : kWheelCentres) {
    // Added to the view and not to the wheel, so the pointer stays still while the wheel turns.
    // Its tip reaches 2 units inside the segments' edge.
    auto* p = art_kit::drawing(*base, "");
    p->graphics()
        .line_style(1, 0x5a3c00)
        .begin_fill(kGold)
        .move_to(cx - 7, -kWheelR - 9)
        .line_to(cx + 7, -kWheelR - 9)
        .line_to(cx, -kWheelR + 2)
        .line_to(cx - 7, -kWheelR - 9)
        .end_fill();
  }

  // The centre: a light that runs round the middle hub during a spin.
  auto* centre = base->add<Clip>("triple_center", kCentreFrames);
  centre->set_mouse_enabled(false);
  centre->graphics().line_style(2, kGold).begin_fill(0x241552).circle(0, 0, 15).end_fill();
  auto* spark = art_kit::drawing(*centre, "spark");
  spark->graphics().no_line().begin_fill(0xfff2b0).circle(0, -10, 3.5).end_fill();
  spark->graphics().begin_fill(0xfff2b0, 0.5).circle(0, 10, 2.5).end_fill();
  auto* star = art_kit::drawing(*centre, "star");
  star->graphics().no_line().begin_fill(kGold).circle(0, 0, 5).end_fill();
  // The captured pointers are children of this same clip, so they are meant to last as long as the
  // look that uses them.
  centre->set_frame_look([spark, star](Clip& c) {
    const int f = c.current_frame();
    // The spark makes two full turns over the clip's frames, so it is back at its starting angle
    // after half of them.
    spark->set_rotation(f * 360.0 / kCentreFrames * 2);
    // The last frame is the rest look: the spark is hidden and the star has its full size. On the
    // other frames the star's scale swings between 0.4 and 1.
    spark->set_visible(f != kCentreFrames);
    star->set_scale(f == kCentreFrames ? 1 : 0.7 + 0.3 * std::sin(f * 0.7));
  });
  // A spin that stops this clip must leave it on the last frame too, or the spark stays in view.
  centre->goto_and_stop(kCentreFrames);

  // The result arrow: a lens over each pointer and the number below.
  auto* arrow = base->add<DisplayObject>("wheel_arrow");
  arrow->set_mouse_enabled(false);
  for (int i = 0; i < 3; ++i) {
    const double cx = kWheelCentres[i];
    auto* lens = art_kit::drawing(*arrow, "");
    lens->graphics().line_style(2, kWhite).begin_fill(kWinner, 0.92).circle(cx, -kWheelR + 12, 11).end_fill();
    // The lens has its own text over the wheel's digit, so the digits of the result must be
    // written here before the arrow is shown; turning the wheels does not fill them. Names count
    // from 1, to match the wheels.
    text(*arrow, "wheel_" + std::to_string(i + 1) + "_txt", "", cx - 11, -kWheelR + 3, 22, 18, 14, kWhite);
  }
  auto* ribbon = art_kit::drawing(*arrow, "");
  ribbon->graphics()
      .line_style(1.5, kWhite)
      .begin_linear_gradient({0, 62}, {0, 86}, {{0xff6a4d, 1, 0}, {0xb3161c, 1, 1}})
      .round_rect(-36, 62, 72, 24, 12)
      .end_fill();
  text(*arrow, "main_txt", "", -36, 63, 72, 22, 17, kWhite);
  // The arrow hides as a whole, lenses, ribbon and texts together, so one switch shows or clears
  // the result.
  arrow->set_visible(false);
}

// --- chips, buttons, texts -------------------------------------------------------

struct chip_style {
  Color face;
  Color ink;
};
// Matched to the chip values by position, so the two lists must keep the same order, and a ninth
// value would need a ninth style.
constexpr chip_style kChipStyles[8] = {{0xc62828, kWhite}, {0x1e63c4, kWhite}, {0x2e9e4f, kWhite},
                                       {0xef7d1a, kWhite}, {0x222222, kWhite}, {0x7b3fb5, kWhite},
                                       {0xe5b73b, kInk},   {0x0f8c8c, kWhite}};

void chips(DisplayObject& root) {
  constexpr double y = 706, x0 = 48, dx = 62;
  for (std::size_t i = 0; i < kChipValues.size(); ++i) {
    // The name ends in the chip's value as net::shortest_decimal writes it, while the printed
    // label comes from chip_label. Code that looks a chip up must build the name with the same
    // number format.
    auto [chip, face] = art_kit::chip_button(root, "tripple_fun_coin_" + net::shortest_decimal(kChipValues[i]),
                                             x0 + static_cast<double>(i) * dx, y, {31, 3.5, 0xfff2b0, kGold}, 5);
    app::art::chip_face(face->graphics(), 26, kChipStyles[i].face);
    text(*chip, "label", art_kit::chip_label(kChipValues[i]), -21, -10, 42, 20, 15, kChipStyles[i].ink);
  }
}

// An action button: frame 1 at rest, dimmed; while lit it plays a glow round its frames.
void action_button(DisplayObject& root, const std::string& name, const std::string& label, double x, double y,
                   double w, double h, Color fill, int frames) {
  // A button with one frame has no lit state, so it gets no veil and does not look dimmed at rest.
  const art_kit::button_look look = {
      .rim = kGold, .shadow = 0.4, .glow = 0xfff2b0, .glow_alpha = 0.55, .glow_pad = 6, .glow_round = 4,
      .label_h = 24, .label_size = 18, .veil = frames > 1 ? 0.42 : 0};
  const auto b = art_kit::lit_button(root, name, label, x, y, w, h, fill, frames, look);
  if (frames > 1) {
    art_kit::pulse(b, 0.55, 0.45);
    // Going to frame 2 first makes the step to frame 1 a real change of frame, after which the
    // button rests with the look of frame 1.
    b.clip->goto_and_stop(2);
    b.clip->goto_and_stop(1);
  } else {
    // With a single frame no pulse is set up to drive the glow, so it is put out for good here.
    b.glow->set_visible(false);
  }
}

// A boxed figure with a caption; the box is a container of `holder` when named.
void figure_box(DisplayObject& root, const std::string& holder, const std::string& name, const std::string& caption,
                double x, double y, double w) {
  // With a holder, the box is drawn at 0, 0 inside a container placed at x, y; without one it is
  // drawn straight on the root at x, y. Both look alike, but the first figure is reached as
  // "winner_box/tripple_balance_txt" and the second by its bare name.
  DisplayObject* box = &root;
  double bx = x, by = y;
  if (!holder.empty()) {
    box = root.add<DisplayObject>(holder);
    box->set_position(x, y);
    bx = by = 0;
  }
  auto* face = art_kit::drawing(*box, "");
  face->graphics().line_style(2, kGoldDeep).begin_fill(0x000000, 0.45).round_rect(bx, by, w, 56, 10).end_fill();
  text(*box, "", caption, bx, by + 4, w, 16, 12, kGold);
  text(*box, name, "0", bx, by + 21, w, 30, 21, kWhite);
}

void clock(DisplayObject& root) {
  auto* blink = root.add<Clip>("time_blink", kBlinkFrames);
  blink->set_position(690, 140);
  blink->set_mouse_enabled(false);
  auto* face = art_kit::drawing(*blink, "face");
  face->graphics().line_style(2.5, kGold).begin_fill(0x000000, 0.55).round_rect(-62, -26, 124, 52, 14).end_fill();
  // Added between the face and the time text, so the red flash never covers the digits.
  auto* alarm = art_kit::drawing(*blink, "alarm");
  alarm->graphics().line_style(3, 0xff5a4a).begin_fill(0xc0261d, 0.55).round_rect(-62, -26, 124, 52, 14).end_fill();
  text(*blink, "tripple_time_txt", "", -60, -17, 120, 34, 28, kWhite);
  blink->set_frame_look([alarm](Clip& c) {
    const int f = c.current_frame();
    alarm->set_visible(f > 1);
    // The flash swells and fades once in a pass: the sine is 0 on frame 1, 1 halfway and 0 again
    // on the last frame. The division needs kBlinkFrames to be greater than 1.
    alarm->set_alpha(std::sin(std::numbers::pi * (f - 1) / (kBlinkFrames - 1)));
  });
  blink->goto_and_stop(2);
  blink->goto_and_stop(1);
}

void history(DisplayObject& root) {
  auto* panel = art_kit::drawing(root, "");
  panel->graphics()
      .line_style(1.5, kGoldDeep)
      .begin_fill(0x000000, 0.4)
      .round_rect(962, 10, 322, 180, 12)
      .end_fill();
  text(root, "", "LAST 5 RESULTS", 962, 16, 322, 18, 13, kGold);
  const char* rows[3] = {"single", "double", "tripple"};
  const char* captions[3] = {"SINGLE", "DOUBLE", "TRIPLE"};
  const Color fills[3] = {0xff7a59, kBlue, kPink};
  for (int r = 0; r < 3; ++r) {
    const double y = 44 + r * 48;
    text(root, "", captions[r], 970, y + 10, 64, 16, 11, fills[r], TextAlign::left);
    // Column 0 stands out with a brighter fill and larger digits, so the order in which results
    // are written to the columns decides which one is stressed. The last chip ends at 1036 + 4 *
    // 48 + 44 = 1272, inside the panel's edge at 1284.
    for (int i = 0; i < 5; ++i) {
      const double x = 1036 + i * 48;
      auto* chip = art_kit::drawing(root, "");
      chip->graphics()
          .line_style(1.2, mix(fills[r], kWhite, 0.4))
          .begin_fill(mix(fills[r], 0x000000, i == 0 ? 0.35 : 0.6))
          .round_rect(x, y, 44, 36, 8)
          .end_fill();
      text(root, std::string(rows[r]) + "_hst_" + std::to_string(i), "", x, y + 8, 44, 22, i == 0 ? 18 : 16,
           kWhite);
    }
  }
}

}  // namespace

// Expects a root without these parts, since a second call would add a second set under the same
// names. The backdrop must stay first, or it would cover what was drawn before it.
void build_screen(DisplayObject& root) {
  app::art::backdrop(root, kNightTop, kNightBottom);
  // The room's light: a soft glow behind the wheels, the bars top and bottom.
  auto* room = art_kit::drawing(root, "room");
  // The two discs overlap, so the light is stronger near the wheels: inside radius 210 the two
  // layers of 0.10 add up to 1 - 0.9 * 0.9 = 0.19.
  room->graphics()
      .no_line()
      .begin_fill(0x6a4ad0, 0.10)
      .circle(kWheelX, kWheelY, 300)
      .end_fill()
      .begin_fill(0x6a4ad0, 0.10)
      .circle(kWheelX, kWheelY, 210)
      .end_fill()
      .begin_linear_gradient({0, 650}, {0, 768}, {{0x05030f, 0.3, 0}, {0x05030f, 0.85, 1}})
      .rect(0, 650, Stage::kWidth, 118)
      .end_fill()
      .line_style(2, kGoldDeep)
      .move_to(0, 650)
      .line_to(Stage::kWidth, 650);

  text(root, "", "TRIPLE CHANCE", 24, 14, 420, 42, 34, kGold, TextAlign::left);
  text(root, "", "Three wheels  ·  000 to 999  ·  tap a window to bet", 26, 58, 460, 20, 13, 0xcfc4ff,
       TextAlign::left, false);

  clock(root);
  auto* info_bg = art_kit::drawing(root, "");
  info_bg->graphics().line_style(1.2, kGoldDeep).begin_fill(0x000000, 0.4).round_rect(415, 180, 540, 32, 10).end_fill();
  text(root, "tripple_info_txt", "", 415, 185, 540, 24, 15.5, 0xfff2b0);
  history(root);

  // The pill is made with one frame; the second is added here so that the switch has a frame on
  // which to show its lit look.
  pill(root, "wheelZoom_ONbtn", "ZOOM ON", 896, 236, 74, 24, 0x3a2a7a)->set_total_frames(2);
  pill(root, "wheelZoom_OFFbtn", "ZOOM OFF", 896, 266, 74, 24, 0x3a2a7a)->set_total_frames(2);
  for (const char* name : {"wheelZoom_ONbtn", "wheelZoom_OFFbtn"}) {
    // The result is used without a test, so the names in this loop must be those of the two pills
    // created just above.
    auto* b = dynamic_cast<Clip*>(root.try_find(name));
    auto* lit = art_kit::drawing(*b, "lit");
    lit->graphics().line_style(2, kWhite).begin_fill(kGold).round_rect(0, 0, 74, 24, 12).end_fill();
    b->show_on(lit, 2);
    // The lit face is added after the pill's label and would cover it on frame 2, so the label is
    // moved back on top.
    if (auto* label = b->try_find("label")) label->bring_to_front();
    b->set_frame_look([](Clip& c) {
      if (auto* t = dynamic_cast<TextField*>(c.try_find("label"))) t->set_color(c.current_frame() == 2 ? kInk : kWhite);
    });
  }

  wheel_view(root);
  double_window(root);
  triple_window(root);
  single_window(root);

  chips(root);
  action_button(root, "tripple_previous_btn", "PREV BET", 540, 680, 124, 48, 0x2c6fb5, 1);
  action_button(root, "tripple_bet_ok_btn", "BET OK", 678, 680, 124, 48, 0x2e9e4f, art_kit::kLitButtonFrames);
  action_button(root, "tripple_take_btn", "TAKE", 816, 680, 124, 48, 0xc0392b, art_kit::kLitButtonFrames);
  // Two of the three figures get a holder and the middle one does not; the names passed here fix
  // the paths by which the balance and the win are written. The boxes stand 8 apart: 958 + 150 =
  // 1108 and 1116 + 116 = 1232.
  figure_box(root, "winner_box", "tripple_balance_txt", "BALANCE", 958, 672, 150);
  figure_box(root, "", "tripple_total_bet_txt", "TOTAL BET", 1116, 672, 116);
  figure_box(root, "score_box", "tripple_total_won_txt", "WIN", 1240, 672, 116);
  app::art::close_button(root, "tripple_exit_btn", 1326, 40);
  text(root, "", "For Amusement Only. No Cash Value", 0, 744, Stage::kWidth, 20, 13, 0xb8aee0, TextAlign::center,
       false);
}

}  // namespace orv::games::triple_chance_art
