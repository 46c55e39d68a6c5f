/*
 * Draws the whole andar bahar table in code and gives its parts the names and frames by which the
 * round and show code drive them. build_screen adds the fixtures to the root in a fixed order,
 * while add_chip makes the small slanted chips for a stake. Nothing here keeps game state: a
 * clip's look depends on its current frame alone, and the game code picks the frame. The child
 * names, the frame numbers and the places of the shoe and the two piles are therefore a contract
 * with that code, and a change to one needs the same change on the other side.
 */
#include "games/live_tables/andar_bahar_table_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/live_tables/andar_bahar_board.h"
#include "games/live_tables/andar_bahar_cards_art.h"
#include "net/number_text.h"
#include "platform/scene/stage.h"

namespace orv::games::andar_bahar_art {

namespace {

using app::art::mix;
using app::art::polar;
using app::art::text;
namespace board = andar_bahar_board;
using art_kit::kWhite;

// --- palette ---------------------------------------------------------------
constexpr Color kFeltTop = 0x6a1b2d;
constexpr Color kFeltBottom = 0x2a0812;
constexpr Color kGoldBright = 0xfff0b8;
constexpr Color kBoxFill = 0x3b0c19;

// --- chips -------------------------------------------------------------------

Color chip_colour(double value) {
  // The bounds are tested from the highest down and the first that fits wins, so their order
  // matters: 750 falls through to the 500 colour, and a value below 25 gets the last one.
  if (value >= 10000) return 0x0f9a9a;
  if (value >= 5000) return 0xc8102e;
  if (value >= 1000) return 0xd39b00;
  if (value >= 500) return 0x7b3fb8;
  if (value >= 100) return 0x262626;
  if (value >= 50) return 0xe0731a;
  if (value >= 25) return 0x1e9e4a;
  return 0x2f6fd6;
}

// A round chip of radius r seen from above, centred on (0, 0).
void draw_chip_top(DisplayObject& o, double value, double r) {
  const Color c = chip_colour(value);
  auto& g = o.graphics();
  g.begin_fill(0x000000, 0.35).circle(1.5, 2.5, r).end_fill();
  g.line_style(1.2, mix(c, 0x000000, 0.45)).begin_fill(c).circle(0, 0, r).end_fill();
  // Edge marks.
  g.no_line();
  // Eight marks of 18 degrees, one every 45: the second runs from 36 to 54.
  for (int i = 0; i < 8; ++i) {
    const double a0 = i * 45.0 - 9, a1 = i * 45.0 + 9;
    // The outer edge starts at a0 and the inner one at a1, because the outline runs forward along
    // the rim and back along the inner arc. Starting both at the same angle would make the shape
    // cross itself.
    const Point outer = polar(r, a0), inner = polar(0.72 * r, a1);
    g.begin_fill(kWhite, 0.9)
        .move_to(outer.x, outer.y)
        .arc(0, 0, r, a0, a1)
        .line_to(inner.x, inner.y)
        .arc(0, 0, 0.72 * r, a1, a0)
        .end_fill();
  }
  g.line_style(1, kWhite, 0.8).begin_fill(mix(c, kWhite, 0.15)).circle(0, 0, 0.62 * r).end_fill();
  text(o, "label", art_kit::chip_label(value), -r, -r * 0.36, 2 * r, r * 0.8, r * 0.55, kWhite);
}

// --- positions ---------------------------------------------------------------

// A bet position centred on (cx, cy), w x h, with the children the board
// needs: `symbol` (frame 1 plain, 2 to 11 the win blink, 12 a stake stands),
// `base` (the chips) and `bet_text` (the stake). `base_at` is chosen so that
// the tallest stack drawn, at either end of its random offset across, stays
// inside the box and above the stake text.
Clip* position(DisplayObject& root, std::string_view name, double cx, double cy, double w, double h,
               Color accent, Point base_at, double text_y) {
  auto* pos = root.add<Clip>(std::string(name), 1);
  pos->set_position(cx, cy);
  pos->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(-w / 2 + 2, -h / 2 + 3, w, h, 10)
      .end_fill()
      .line_style(2, kGold)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2}, {{mix(kBoxFill, accent, 0.22), 0.92, 0}, {kBoxFill, 0.92, 1}})
      .round_rect(-w / 2, -h / 2, w, h, 10)
      .end_fill();
  auto* symbol = pos->add<Clip>("symbol", 12);
  // The symbol spans nearly the whole box; it takes no mouse input, so that it does not stand
  // between a press and the position beneath.
  symbol->set_mouse_enabled(false);
  // The look is run again for later frames, after this call has returned, so the sizes are
  // captured by value. It clears first and redraws from nothing, which leaves frame 1 empty.
  symbol->set_frame_look([w, h](Clip& s) {
    auto& g = s.graphics();
    g.clear();
    const int f = s.current_frame();
    if (f == 12) {
      g.line_style(2, kGoldBright, 0.9).round_rect(-w / 2 + 3, -h / 2 + 3, w - 6, h - 6, 8);
    } else if (f >= 2) {
      // Even frames are bright and odd ones dim, so playing from 2 to 11 gives five flashes.
      const double a = f % 2 == 0 ? 0.55 : 0.2;
      g.line_style(4, kGoldBright).begin_fill(kGold, a).round_rect(-w / 2 + 1, -h / 2 + 1, w - 2, h - 2, 9).end_fill();
    }
  });
  // Starts empty; only its place is fixed here.
  auto* base = pos->add<DisplayObject>("base");
  base->set_position(base_at.x, base_at.y);
  auto* stake = text(*pos, "bet_text", "", -w / 2, text_y, w, 18, 14, kGoldBright);
  stake->set_bold(true);
  return pos;
}

void card_positions(DisplayObject& root) {
  constexpr double w = 64, h = 86, y = 598;
  for (int v = 1; v <= 13; ++v) {
    // The ace stands at 275 and the king at 275 + 68 * 12 = 1091, which centres the row on 683,
    // the middle of the 1366 wide table. Boxes 64 wide at steps of 68 leave gaps of 4.
    const double x = 275 + 68 * (v - 1);
    // The name is looked up through the board's own order, so a box goes by the name the board has
    // for that card value, whatever its place in the row.
    auto* pos = position(root, board::kScreenOrder[board::card_position(v)].name, x, y, w, h, kWhite, {0, 6},
                         h / 2 - 19);
    text(*pos, "", rank_text(v), -w / 2, -h / 2 + 4, w, 34, 28, kWhite);
    text(*pos, "", "x12", -w / 2, -h / 2 + 36, w, 18, 13, kGold, TextAlign::center, false);
  }
}

void outside_positions(DisplayObject& root) {
  // The index points into the board's screen order and only supplies the name. The place in the
  // row is the entry's place in the list below, so entries can be reordered without changing which
  // bet they stand for.
  struct look {
    std::size_t index;
    std::string top, bottom;
    Color ink;
  };
  const look looks[] = {
      {board::kHearts, "\u2665", "HEARTS x3.75", 0xff5a6e},
      {board::kDice, "\u2666", "DIAMONDS x3.75", 0xff5a6e},
      {board::kSpade, "\u2660", "SPADES x3.75", 0xe8e8e8},
      {board::kClubs, "\u2663", "CLUBS x3.75", 0xe8e8e8},
      {board::kRed, "RED", "x1.95", 0xff5a6e},
      {board::kBlack, "BLACK", "x1.95", 0xe8e8e8},
      {board::kSmall, "SMALL", "A-6  x2", kWhite},
      {board::kSeven, "7", "SEVEN x12", kGoldBright},
      {board::kBig, "BIG", "8-K  x2", kWhite},
  };
  constexpr double w = 94, h = 76, y = 690;
  // Nine boxes at steps of 98, from x 290 to 290 + 98 * 8 = 1074.
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    const auto& l = looks[i];
    auto* pos = position(root, board::kScreenOrder[l.index].name, 290 + 98 * i, y, w, h, l.ink, {18, 1}, h / 2 - 19);
    // Suit signs get the larger type. Each is three bytes in UTF-8, so the length test alone would
    // also let in "RED", "BIG" and "7", which are named as exceptions; "BLACK" and "SMALL" fail on
    // length. Another label of up to three bytes that is not a sign has to be added to the
    // exceptions.
    const bool glyph = l.top.size() <= 3 && l.top != "RED" && l.top != "BIG" && l.top != "7";
    text(*pos, "", l.top, -w / 2, -h / 2 + 4, w, 34, glyph ? 30 : 19, l.ink);
    text(*pos, "", l.bottom, -w / 2, -h / 2 + 36, w, 16, 11, kGold, TextAlign::center, false);
  }
}

// Draws one of the two large boxes that the deal fills. The centre given here has to agree with
// the pile point in the show code, since the dealt cards are children of the screen and not of
// this box. The chips stand at (86, 58), to the right of the pile's outline, which reaches 54 from
// the centre.
void side_position(DisplayObject& root, std::size_t index, const std::string& label, double cx) {
  constexpr double w = 240, h = 200;
  auto* pos = position(root, board::kScreenOrder[index].name, cx, 440, w, h, kGold, {86, 58}, h / 2 - 22);
  // The pile's place, where the dealt cards land.
  pos->graphics().line_style(1.5, kGold, 0.55).round_rect(-kCardW / 2 - 4, -kCardH / 2 - 4, kCardW + 8, kCardH + 8, 10);
  text(*pos, "", label, -w / 2, -h / 2 + 4, w, 28, 22, kGoldBright);
  text(*pos, "", "x1.95", -w / 2, h / 2 - 40, 70, 18, 13, kGold, TextAlign::center, false);
}

// --- buttons -----------------------------------------------------------------

// A clip used as a button that blinks while it plays: frame 1 at rest, lit on
// frames 2 to 10 of its 20.
Clip* blink_button(DisplayObject& root, const std::string& name, const std::string& label, double cx, double cy,
                   double w, double h, Color fill) {
  auto* b = root.add<Clip>(name, 20);
  b->set_position(cx, cy);
  b->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(-w / 2 + 2, -h / 2 + 4, w, h, h / 2)
      .end_fill()
      .line_style(2, kGold)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2}, {{mix(fill, kWhite, 0.2), 1, 0}, {mix(fill, 0x000000, 0.3), 1, 1}})
      .round_rect(-w / 2, -h / 2, w, h, h / 2)
      .end_fill();
  // The lit face is a child of its own, added before the label so that the text stays readable
  // over it.
  auto* lit = b->add<DisplayObject>("lit");
  lit->graphics()
      .line_style(4, kGoldBright)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2}, {{mix(fill, kWhite, 0.55), 1, 0}, {fill, 1, 1}})
      .round_rect(-w / 2, -h / 2, w, h, h / 2)
      .end_fill();
  lit->set_mouse_enabled(false);
  // Of 20 frames, nine are lit, so a playing button is lit a little under half the time, and
  // stopping it on frame 1 puts it out.
  b->show_on(lit, 2, 10);
  text(*b, "label", label, -w / 2, -h * 0.3, w, h * 0.6, h * 0.42, kWhite);
  // The children take no mouse input of their own, so a press on the label counts as one on the
  // button.
  b->set_mouse_children(false);
  return b;
}

// --- fixtures ----------------------------------------------------------------

void table(DisplayObject& root) {
  app::art::backdrop(root, kFeltTop, kFeltBottom);
  auto* t = root.add<DisplayObject>("table");
  t->set_mouse_enabled(false);
  auto& g = t->graphics();
  // The dealer's arc of the table and its gold trim.
  g.line_style(10, 0x3a1d0d).begin_fill(0x000000, 0.0).ellipse(70, 250, 1226, 760).end_fill();
  g.line_style(3, kGold, 0.8).ellipse(80, 260, 1206, 740);
  // The top bar.
  g.no_line().begin_linear_gradient({0, 0}, {0, 64}, {{0x1a0309, 0.95, 0}, {0x2e0711, 0.95, 1}}).rect(0, 0, 1366, 64).end_fill();
  g.line_style(2, kGold, 0.9).move_to(0, 64).line_to(1366, 64);
  // The shoe the cards come from.
  auto* shoe = root.add<DisplayObject>("shoe");
  // The same point as the show code's shoe, where each dealt card begins its flight.
  shoe->set_position(122, 600);
  shoe->set_mouse_enabled(false);
  shoe->graphics()
      .begin_fill(0x000000, 0.4)
      .round_rect(-46, -38, 96, 82, 10)
      .end_fill()
      .line_style(2, kGold)
      .begin_linear_gradient({0, -40}, {0, 40}, {{0x4a4a52, 1, 0}, {0x1d1d22, 1, 1}})
      .move_to(-48, -34)
      .line_to(40, -40)
      .line_to(48, 40)
      .line_to(-44, 40)
      .line_to(-48, -34)
      .end_fill()
      .no_line()
      .begin_fill(0x9b1b30)
      .move_to(-30, -30)
      .line_to(28, -34)
      .line_to(30, -14)
      .line_to(-30, -12)
      .end_fill();
  text(*shoe, "", "SHOE", -44, 10, 92, 20, 14, kGold);
}

// Captions have empty names because nothing looks them up; the amounts carry the names that the
// shared names header lists, and a difference in spelling would leave an amount at its starting
// text.
void top_bar(DisplayObject& root) {
  text(root, "", "BALANCE", 24, 6, 220, 18, 13, kGold, TextAlign::left, false);
  text(root, "andar_bahar_score_txt", "0.00", 24, 24, 240, 32, 24, kWhite, TextAlign::left);
  text(root, "", "WIN", 264, 6, 160, 18, 13, kGold, TextAlign::left, false);
  text(root, "andar_bahar_total_win_txt", "0.00", 264, 24, 180, 32, 24, kGoldBright, TextAlign::left);
  text(root, "", "TOTAL BET", 444, 6, 160, 18, 13, kGold, TextAlign::left, false);
  text(root, "andar_bahar_total_bet_txt", "0", 444, 24, 160, 32, 24, kWhite, TextAlign::left);
  text(root, "", "ANDAR BAHAR", 583, 4, 400, 40, 32, kGold);
  text(root, "", "FOR AMUSEMENT ONLY. NO CASH VALUE.", 583, 42, 400, 18, 12, 0xd8c8b0, TextAlign::center, false);
  app::art::close_button(root, "ab_close_btn", 1326, 32);
  text(root, "andar_bahar_msg_txt", "", 233, 74, 900, 28, 19, kWhite);
}

void history(DisplayObject& root) {
  app::art::panel(root, 20, 104, 300, 120);
  text(root, "", "LAST RESULTS", 20, 110, 300, 20, 14, kGold);
  // The show code finds these by name and index. Index 4, at x 66 + 52 * 4 = 274, is the newest
  // result, which is why the "latest" label sits under the right end.
  for (int i = 0; i < 5; ++i) {
    auto* c = add_card(root, "ab_history" + std::to_string(i));
    c->set_position(66 + 52 * i, 176);
    // The dealt card's stretch, 1.4 by 0.95, reduced to 42 percent; both factors must shrink alike
    // to keep the card's proportions.
    c->set_scale_x(1.4 * 0.42);
    c->set_scale_y(0.95 * 0.42);
    // Hidden until the history is displayed, so an empty place shows no card.
    c->set_visible(false);
  }
  text(root, "", "latest", 246, 204, 80, 16, 11, kGold, TextAlign::center, false);
}

void clock(DisplayObject& root) {
  constexpr double r = 52;
  auto* ring = root.add<Clip>("ab_timer", 45);
  ring->set_position(1210, 168);
  ring->set_mouse_enabled(false);
  ring->set_frame_look([](Clip& c) {
    auto& g = c.graphics();
    // The share of the ring still to run, from the frame alone. Frame 30 gives 15 / 45 = 0.33,
    // which is amber, and an arc of 120 degrees.
    const double left = (45.0 - c.current_frame()) / 45.0;
    const Color col = left > 0.5 ? 0x3fd47a : left > 0.2 ? 0xf5c542 : 0xff4b4b;
    g.clear()
        .begin_fill(0x000000, 0.45)
        .circle(0, 0, r + 10)
        .end_fill()
        .line_style(2, kGold)
        .circle(0, 0, r + 10)
        .line_style(10, 0xffffff, 0.12)
        .circle(0, 0, r);
    // On frame 45 nothing is left and the arc is skipped, leaving the bare ring.
    if (left > 0) {
      // Angles start at -90, the top of the ring, which is also where the pen is moved first;
      // otherwise a stray line would lead to the arc.
      const double to = -90 + 360 * left;
      g.line_style(10, col).move_to(0, -r).arc(0, 0, r, -90, to);
    }
  });
  ring->goto_and_stop(2);
  // The ring waits on its empty last frame until a tick of the round clock picks another.
  ring->goto_and_stop(45);
  text(root, "andar_bahar_timer_text", "0:45", 1210 - 50, 168 - 16, 100, 34, 26, kWhite);
  text(root, "", "TIME", 1210 - 50, 168 + 16, 100, 18, 12, kGold, TextAlign::center, false);
}

// The dealer's frames hold two gestures: 2 to 12 swing the left arm and 13 to 23 the right one.
// The show code starts them at 2 and 13, so those numbers, the ranges in the look and the two stop
// actions must change together.
void dealer(DisplayObject& root) {
  auto* d = root.add<Clip>("andar_bahar_dealer", 23);
  d->set_position(683, 200);
  d->set_mouse_enabled(false);
  d->set_mouse_children(false);
  auto& g = d->graphics();
  // Body: a white shirt under a black waistcoat, a red bow tie.
  g.begin_fill(0xf4f1ea).move_to(-58, -30).line_to(58, -30).line_to(70, 70).line_to(-70, 70).end_fill();
  g.begin_fill(0x1c1c22).move_to(-58, -30).line_to(-14, -30).line_to(0, 40).line_to(14, -30).line_to(58, -30)
      .line_to(70, 70).line_to(-70, 70).end_fill();
  g.begin_fill(0xb5122b).move_to(-16, -30).line_to(0, -22).line_to(16, -30).line_to(16, -14).line_to(0, -22)
      .line_to(-16, -14).end_fill();
  g.begin_fill(0xd9a0a0).circle(0, -22, 3).end_fill();
  // Head.
  g.begin_fill(0xd6a06b).rect(-10, -44, 20, 16).end_fill();
  g.line_style(1, 0x8a5a33).begin_fill(0xe2ad78).circle(0, -70, 30).end_fill().no_line();
  g.begin_fill(0x1b120c).move_to(-31, -72).curve_to(-30, -106, 0, -104).curve_to(30, -106, 31, -72)
      .curve_to(14, -92, -31, -72).end_fill();
  g.begin_fill(0x1b120c).circle(-11, -70, 3).circle(11, -70, 3).end_fill();
  g.line_style(2, 0x8a3b2a).move_to(-10, -56).curve_to(0, -48, 10, -56).no_line();
  // The table edge in front of the dealer.
  g.line_style(2, kGold).begin_fill(0x3a1d0d).round_rect(-120, 62, 240, 18, 6).end_fill();
  auto arm = [&](const char* name, double sx) {
    auto* a = d->add<DisplayObject>(name);
    // The origin lies at the shoulder and the arm is drawn downward from it, so that rotating the
    // child swings the arm instead of spinning it about its middle.
    a->set_position(sx * 50, -24);
    a->graphics()
        .line_style(1, 0x0e0e12)
        .begin_fill(0x1c1c22)
        .round_rect(-10, 0, 20, 70, 9)
        .end_fill()
        .begin_fill(0xf4f1ea)
        .rect(-9, 64, 18, 8)
        .end_fill()
        .begin_fill(0xe2ad78)
        .circle(0, 80, 10)
        .end_fill();
    return a;
  };
  auto* left = arm("arm_left", -1);
  auto* right = arm("arm_right", 1);
  // The look holds references and checks them on each run, instead of relying on raw pointers to
  // the arms.
  Ref<DisplayObject> lref = left->ref(), rref = right->ref();
  d->set_frame_look([lref, rref](Clip& c) {
    const int f = c.current_frame();
    double l = 0, r = 0;
    // Half a sine wave: 0 at frame 2, the full 62 degrees at frame 7 and 0 again at frame 12.
    // Frame 2 is thus a rest pose as well, which the round code uses when it stops the dealer
    // there on an accepted bet.
    if (f >= 2 && f <= 12) l = 62 * std::sin(std::numbers::pi * (f - 2) / 10.0);
    if (f >= 13) r = -62 * std::sin(std::numbers::pi * (f - 13) / 10.0);
    if (auto* a = lref.get()) a->set_rotation(l);
    if (auto* a = rref.get()) a->set_rotation(r);
  });
  // Each gesture ends at rest.
  d->set_frame_action(12, [](Clip& c) { c.stop(); });
  d->set_frame_action(23, [](Clip& c) { c.stop(); });
}

// A wheel that only shows that a result is being awaited: it is never set to the winning rank. It
// covers the winning card's spot, and start_deal takes it away.
void slot_wheel(DisplayObject& root) {
  constexpr double r = 50;
  auto* s = root.add<Clip>("andar_bahar_slot_wheel_base", 24);
  s->set_position(683, 410);
  s->set_mouse_enabled(false);
  s->set_mouse_children(false);
  s->graphics().begin_fill(0x000000, 0.45).circle(3, 4, r + 10).end_fill().line_style(4, kGold).begin_fill(0x3a1d0d)
      .circle(0, 0, r + 8).end_fill();
  // The sectors and their ranks sit on a child, so that they turn while the base stays still.
  auto* rotor = s->add<DisplayObject>("rotor");
  constexpr int n = 13;
  for (int i = 0; i < n; ++i) {
    const double a0 = i * 360.0 / n, a1 = (i + 1) * 360.0 / n;
    const Color c = i % 2 == 0 ? 0x9b1b30 : 0x1c1c22;
    // The label goes to the middle angle of its sector; for the first that is half of 360 / 13,
    // about 13.8 degrees.
    const Point edge = polar(r, a0), label = polar(0.72 * r, (a0 + a1) / 2);
    rotor->graphics()
        .line_style(1, kGold, 0.7)
        .begin_fill(c)
        .move_to(0, 0)
        .line_to(edge.x, edge.y)
        .arc(0, 0, r, a0, a1)
        .line_to(0, 0)
        .end_fill();
    text(*rotor, "", rank_text(i + 1), label.x - 12, label.y - 8, 24, 16, 11, kWhite);
  }
  rotor->graphics().line_style(2, kGold).begin_fill(kGoldDeep).circle(0, 0, 12).end_fill();
  // Added to the wheel and not to the rotor, so it keeps pointing from the top as the ranks pass
  // below.
  auto* pointer = s->add<DisplayObject>("pointer");
  pointer->graphics().line_style(1.5, 0x5a3a10).begin_fill(kGoldBright).move_to(-9, -r - 14).line_to(9, -r - 14)
      .line_to(0, -r + 6).end_fill();
  Ref<DisplayObject> rref = rotor->ref();
  s->set_frame_look([rref](Clip& c) {
    // Each frame turns the rotor by 22.5 degrees, and frame 1 is the unturned position.
    if (auto* o = rref.get()) o->set_rotation((c.current_frame() - 1) * 360.0 / 24 * 1.5);
  });
}

void winning_card_spot(DisplayObject& root) {
  text(root, "", "JOKER", 683 - 60, 330, 120, 20, 15, kGold);
  auto* g = root.add<DisplayObject>("joker_spot");
  g->set_mouse_enabled(false);
  // Drawn in the screen's coordinates, as this child is never moved: the 92 x 126 outline is
  // centred on (683, 410), the card's own place.
  g->graphics().line_style(1.5, kGold, 0.5).round_rect(683 - 46, 410 - 63, 92, 126, 9);
  auto* c = add_card(root, "winning_card");
  c->set_position(683, 410);
  c->set_scale_x(1.4 * 0.82);
  c->set_scale_y(0.95 * 0.82);
  c->set_mouse_enabled(false);
  c->set_mouse_children(false);
}

void chips(DisplayObject& root) {
  text(root, "", "CHIPS", 1290 - 40, 244, 80, 18, 13, kGold);
  for (std::size_t i = 0; i < board::kChipValues.size(); ++i) {
    const double v = board::kChipValues[i];
    // The name has to come out the same as chip_name in the names header, which formats the value
    // in the same way.
    auto* chip = root.add<Clip>("andar_bahar_coin_" + net::shortest_decimal(v), 2);
    chip->set_position(1290, 300 + 56 * i);
    chip->set_scale_x(kChipRestScaleX);
    auto* ring = chip->add<DisplayObject>("ring");
    // Undoes the clip's resting stretch across: the two factors multiply to 1, so the circle stays
    // round. The face below needs the same.
    ring->set_scale_x(1 / kChipRestScaleX);
    ring->graphics().line_style(4, kGoldBright).begin_fill(kGold, 0.35).circle(0, 0, 28).end_fill();
    ring->set_mouse_enabled(false);
    // Frame 2 is the marked state and frame 1 the plain one.
    chip->show_on(ring, 2);
    auto* face = chip->add<DisplayObject>("face");
    face->set_scale_x(1 / kChipRestScaleX);
    draw_chip_top(*face, v, 22);
    chip->set_mouse_children(false);
  }
}

void buttons(DisplayObject& root) {
  blink_button(root, "andar_bahar_bet_ok_btn", "BET OK", 95, 300, 140, 44, 0x1e7a46);
  auto* rebet = blink_button(root, "andar_bahar_rebet", "REBET", 95, 356, 140, 44, 0x2f5fb0);
  rebet->set_visible(false);
  // These two are placed by their top left corner, unlike the blink buttons, which are placed by
  // their centre: x 25 with a width of 140 covers the same column as a centre of 95.
  auto* last = app::art::button(root, "andar_bahar_cancel_specific", "UNDO", 25, 390, 140, 44, 0x7a5a1e, kWhite);
  last->set_mouse_children(false);
  auto* all = app::art::button(root, "andar_bahar_clear_all", "CLEAR", 25, 446, 140, 44, 0x8a2a2a, kWhite);
  all->set_mouse_children(false);
  blink_button(root, "andar_bahar_take_btn", "TAKE", 683, 510, 170, 44, 0xb07a12);
}

}  // namespace


// Adds one chip at the parent's origin and returns it, so that the caller can place it.
DisplayObject* add_chip(DisplayObject& parent, double value) {
  auto* chip = parent.add<DisplayObject>("andar_bahar_child_coin_" + net::shortest_decimal(value));
  constexpr double r = 16;
  const Color c = chip_colour(value);
  // A chip seen at a slant: a side band beneath an elliptic top, so that
  // chips five units apart read as a stack.
  auto& g = chip->graphics();
  g.begin_fill(0x000000, 0.35).ellipse(-r + 1, -r * 0.5 + 4, 2 * r, r + 4).end_fill();
  // The band is 5 high, the step between stacked chips; the ellipse after it rounds off the lower
  // edge, and the top is drawn last to cover the band's upper edge.
  g.line_style(1, mix(c, 0x000000, 0.5)).begin_fill(mix(c, 0x000000, 0.3)).rect(-r, 0, 2 * r, 5).end_fill();
  g.begin_fill(mix(c, 0x000000, 0.3)).ellipse(-r, -r * 0.5 + 5, 2 * r, r).end_fill();
  g.begin_fill(c).ellipse(-r, -r * 0.5, 2 * r, r).end_fill();
  g.line_style(1.5, kWhite, 0.85).ellipse(-r * 0.68, -r * 0.34, 2 * r * 0.68, r * 0.68);
  text(*chip, "label", art_kit::chip_label(value), -r, -7, 2 * r, 14, 9, kWhite);
  return chip;
}

namespace {

// The notice of a lost table: a dimmed stage with a box; a press anywhere on
// it leads to the lobby. Hidden.
void network_error(DisplayObject& root) {
  auto* panel = root.add<DisplayObject>("ab_network_error");
  panel->graphics().begin_fill(0x000000, 0.6).rect(0, 0, Stage::kWidth, Stage::kHeight).end_fill();
  // With its children out of play, a press on the box or its text reaches the panel, as one on the
  // dimmed area does.
  panel->set_mouse_children(false);
  auto* box = panel->add<DisplayObject>("");
  box->set_position(Stage::kWidth / 2, Stage::kHeight / 2);
  box->graphics()
      .begin_fill(0x000000, 0.4)
      .round_rect(-280 + 4, -125 + 6, 560, 250, 18)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, -125}, {0, 125}, {{0x9b1b30, 1, 0}, {kFeltBottom, 1, 1}})
      .round_rect(-280, -125, 560, 250, 18)
      .end_fill();
  text(*box, "", "NETWORK ERROR", -280, -80, 560, 52, 40, kWhite);
  text(*box, "", "The connection to the table was lost.", -280, -6, 560, 30, 20, kGoldBright, TextAlign::center,
       false);
  text(*box, "", "Tap to return to the lobby", -280, 50, 560, 30, 20, kGold);
  panel->set_visible(false);
}

}  // namespace

// Builds the screen on an empty root, once: the parts add their children without looking for
// earlier ones, so a second call would double every name. The order is that of the layers, with
// the backdrop first, the wheel after the winning card it covers, and the network notice last,
// over everything.
void build_screen(DisplayObject& root) {
  table(root);
  top_bar(root);
  history(root);
  clock(root);
  dealer(root);
  // The two boxes mirror each other about x 683, each 375 away from it.
  side_position(root, board::kAndar, "ANDAR", 308);
  side_position(root, board::kBahar, "BAHAR", 1058);
  card_positions(root);
  outside_positions(root);
  winning_card_spot(root);
  slot_wheel(root);
  chips(root);
  buttons(root);
  network_error(root);
}

}  // namespace orv::games::andar_bahar_art
