/*
 * Draws the playing cards as vector graphics, each card being a clip whose frame number is its
 * card number. add_card builds the clip on the back's frame, with a face and four text fields, and
 * registers card_look as its frame look. card_look reads the current frame, has the face drawn as
 * a back or a front, and fills the texts to match. Values above 10 also get a court figure, made
 * of one half drawn twice, the second time turned about the centre. The shapes are laid out around
 * the face's origin, so the card's middle is (0, 0).
 */
#include "games/live_tables/andar_bahar_cards_art.h"

#include <initializer_list>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/live_tables/andar_bahar_board.h"
#include "games/live_tables/andar_bahar_table_art.h"

namespace orv::games::andar_bahar_art {

namespace {

using app::art::mix;
using app::art::text;
namespace board = andar_bahar_board;
using art_kit::kWhite;

// The inks of the two colours, used for the texts, the pips and the court figures' robes.
constexpr Color kCardRed = 0xc8102e;
constexpr Color kCardBlack = 0x171717;

// The suit called dice is shown as the diamond.
std::string suit_glyph(board::suit s) {
  switch (s) {
    case board::suit::hearts: return "\u2665";
    case board::suit::dice: return "\u2666";
    case board::suit::spade: return "\u2660";
    case board::suit::clubs: return "\u2663";
  }
  return "";
}

// Paints from the bottom up: shadow, card, gold frame, lattice, centre diamond. The frame lies 7
// inside each edge, hence a width and height smaller by 14.
void draw_back(Graphics& g) {
  g.clear()
      .begin_fill(0x000000, 0.3)
      .round_rect(-kCardW / 2 + 2, -kCardH / 2 + 3, kCardW, kCardH, 9)
      .end_fill()
      .line_style(2, kWhite)
      .begin_linear_gradient({0, -kCardH / 2}, {0, kCardH / 2}, {{0x9b1b30, 1, 0}, {0x5a0c1b, 1, 1}})
      .round_rect(-kCardW / 2, -kCardH / 2, kCardW, kCardH, 9)
      .end_fill()
      .line_style(1.5, kGold, 0.8)
      .round_rect(-kCardW / 2 + 7, -kCardH / 2 + 7, kCardW - 14, kCardH - 14, 6);
  // A lattice of small diamonds.
  g.line_style(1, kGold, 0.45);
  // The diamonds reach 5 from their centres and stand 14 apart, which leaves gaps of 4. Starting
  // 16 from the edge keeps the first ones 4 inside the gold frame.
  for (double y = -kCardH / 2 + 16; y < kCardH / 2 - 10; y += 14) {
    for (double x = -kCardW / 2 + 16; x < kCardW / 2 - 10; x += 14) {
      g.move_to(x, y - 5).line_to(x + 5, y).line_to(x, y + 5).line_to(x - 5, y).line_to(x, y - 5);
    }
  }
  g.no_line().begin_fill(kGold).move_to(0, -16).line_to(12, 0).line_to(0, 16).line_to(-12, 0).end_fill();
}

// A suit's pip of height about `size`, centred on (cx, cy), filled with the
// current fill.
void suit_pip(Graphics& g, board::suit s, double cx, double cy, double size) {
  // All shapes are built from a quarter of the size, so the diamond runs from -2r to 2r: for size
  // 11, r is 2.75 and it is 11 high. The caller begins and ends the fill.
  const double r = size / 4;
  switch (s) {
    case board::suit::hearts:
      // Two circles make the lobes and a triangle the point below them; the spade is the same idea
      // upside down, with a stem added.
      g.circle(cx - r, cy - r * 0.6, r).circle(cx + r, cy - r * 0.6, r);
      g.move_to(cx - 2 * r, cy - r * 0.35)
          .line_to(cx, cy + 2 * r)
          .line_to(cx + 2 * r, cy - r * 0.35)
          .line_to(cx - 2 * r, cy - r * 0.35);
      break;
    case board::suit::dice:
      g.move_to(cx, cy - 2 * r)
          .line_to(cx + 1.5 * r, cy)
          .line_to(cx, cy + 2 * r)
          .line_to(cx - 1.5 * r, cy)
          .line_to(cx, cy - 2 * r);
      break;
    case board::suit::spade:
      g.circle(cx - r, cy + r * 0.3, r).circle(cx + r, cy + r * 0.3, r);
      g.move_to(cx - 2 * r, cy + r * 0.05)
          .line_to(cx, cy - 2 * r)
          .line_to(cx + 2 * r, cy + r * 0.05)
          .line_to(cx - 2 * r, cy + r * 0.05);
      g.move_to(cx, cy + r * 0.5)
          .line_to(cx + r * 0.7, cy + 2 * r)
          .line_to(cx - r * 0.7, cy + 2 * r)
          .line_to(cx, cy + r * 0.5);
      break;
    case board::suit::clubs:
      g.circle(cx, cy - r, r * 0.95).circle(cx - r, cy + r * 0.3, r * 0.95).circle(cx + r, cy + r * 0.3, r * 0.95);
      g.move_to(cx, cy).line_to(cx + r * 0.7, cy + 2 * r).line_to(cx - r * 0.7, cy + 2 * r).line_to(cx, cy);
      break;
  }
}

// One half of a court figure, from the waist (y 0) up; `flip` turns it about
// the centre, so that the two halves make the double-headed figure of a
// playing card.
void court_half(Graphics& g, int value, board::suit s, Color ink, bool flip) {
  // Negating both x and y is a half turn, not a mirror image, so what one half holds on the right
  // the other holds on the left. Any point of the figure has to pass through P to land in the
  // right half.
  const double k = flip ? -1 : 1;
  auto P = [k](double x, double y) { return Point{k * x, k * y}; };
  auto poly = [&](std::initializer_list<Point> pts) {
    bool first = true;
    Point start{};
    for (Point p : pts) {
      const Point q = P(p.x, p.y);
      if (first) {
        g.move_to(q.x, q.y);
        start = q;
        first = false;
      } else {
        g.line_to(q.x, q.y);
      }
    }
    // Goes back to the first point so that the outline is closed as well as the fill.
    g.line_to(start.x, start.y);
  };
  constexpr Color kSkin = 0xf6d7a7;
  constexpr Color kBlue = 0x2b4fa8;
  constexpr Color kYellow = 0xf2c230;
  const Color outline = 0x1c1c1c;
  // The robe: shoulders and chest, with a gold band and a blue panel.
  g.line_style(1, outline).begin_fill(ink);
  poly({{-24, 0}, {24, 0}, {19, -15}, {8, -19}, {-8, -19}, {-19, -15}});
  g.end_fill();
  g.begin_fill(kBlue);
  poly({{-8, 0}, {8, 0}, {6, -16}, {-6, -16}});
  g.end_fill();
  g.begin_fill(kYellow);
  poly({{-24, -2}, {24, -2}, {23.3, -5}, {-23.3, -5}});
  g.end_fill();
  // The collar.
  g.begin_fill(kWhite);
  poly({{-8, -19}, {8, -19}, {0, -13}});
  g.end_fill();
  // The head.
  const Point head = P(0, -25);
  // A circle looks the same when turned, so only its centre goes through P.
  g.begin_fill(kSkin).circle(head.x, head.y, 6.5).end_fill();
  // Eyes and mouth, small and dark.
  g.no_line().begin_fill(outline);
  for (double ex : {-2.4, 2.4}) {
    const Point e = P(ex, -26);
    g.circle(e.x, e.y, 0.9);
  }
  g.end_fill();
  g.line_style(0.8, 0x8a2a2a);
  {
    const Point a = P(-2, -22.3), b = P(2, -22.3);
    g.move_to(a.x, a.y).line_to(b.x, b.y);
  }
  g.line_style(1, outline);
  // Later shapes cover earlier ones, so the beard, hair and headgear come after the head and the
  // robe they lie on.
  if (value == 13) {
    // The king: a beard, a crown of three points and a sword.
    g.begin_fill(mix(ink, outline, 0.4));
    poly({{-6, -23}, {6, -23}, {0, -15.5}});
    g.end_fill();
    g.begin_fill(kYellow);
    poly({{-7.5, -30}, {7.5, -30}, {8, -40}, {4, -34}, {0, -41}, {-4, -34}, {-8, -40}});
    g.end_fill();
    g.line_style(1.6, 0x6b6b6b);
    const Point a = P(18, -3), b = P(18, -37);
    g.move_to(a.x, a.y).line_to(b.x, b.y);
    g.line_style(1.6, kGoldDeep);
    const Point c1 = P(14, -11), c2 = P(22, -11);
    g.move_to(c1.x, c1.y).line_to(c2.x, c2.y);
  } else if (value == 12) {
    // The queen: hair falling to the shoulders, a crown of pearls and a flower.
    g.begin_fill(0x7a4a1c);
    // The two locks of hair are separate shapes with mirrored x values; a change to one needs the
    // same change in the other.
    poly({{-7, -30}, {-9, -18}, {-5, -19}, {-5.5, -27}});
    g.end_fill();
    g.begin_fill(0x7a4a1c);
    poly({{7, -30}, {9, -18}, {5, -19}, {5.5, -27}});
    g.end_fill();
    g.begin_fill(kYellow);
    poly({{-7, -30}, {7, -30}, {6, -36}, {-6, -36}});
    g.end_fill();
    g.begin_fill(kWhite);
    for (double px : {-6.0, -2.0, 2.0, 6.0}) {
      const Point q = P(px, -37);
      g.circle(q.x, q.y, 1.3);
    }
    g.end_fill();
    g.line_style(1.2, 0x2e7d32);
    const Point a = P(-17, -4), b = P(-17, -27);
    g.move_to(a.x, a.y).line_to(b.x, b.y);
    g.line_style(1, outline).begin_fill(ink);
    const Point f = P(-17, -29);
    g.circle(f.x, f.y, 3.2).end_fill();
    g.begin_fill(kYellow).circle(f.x, f.y, 1.2).end_fill();
  } else {
    // The jack: a cap with a feather and a staff.
    g.begin_fill(kBlue);
    // The jack is whatever is neither 13 nor 12; draw_face calls for a figure only above 10, which
    // leaves 11.
    poly({{-8, -29}, {8, -29}, {6, -35}, {-4, -36}});
    g.end_fill();
    g.begin_fill(kYellow);
    poly({{-9, -28}, {9, -28}, {9, -30.5}, {-9, -30.5}});
    g.end_fill();
    g.begin_fill(ink);
    poly({{4, -34}, {13, -42}, {9, -33}});
    g.end_fill();
    g.line_style(1.6, 0x8a5a2b);
    const Point a = P(18, -2), b = P(18, -36);
    g.move_to(a.x, a.y).line_to(b.x, b.y);
    g.line_style(1, outline).begin_fill(0x9a9a9a);
    poly({{18, -42}, {21, -36}, {15, -36}});
    g.end_fill();
  }
  // The suit's pip in the panel's corner, on the side the figure leaves free.
  g.no_line().begin_fill(ink);
  // The queen's flower stands at x -17, so her pip goes to 21; the king's sword and the jack's
  // staff stand at 18, so theirs goes to -21. With a size of 11 the pip reaches 26.5 and stays
  // just inside the inner frame at 27.
  const Point pip = P(value == 12 ? 21 : -21, -35);
  suit_pip(g, s, pip.x, pip.y, 11);
  g.end_fill();
}

// A court card's middle: a framed panel holding the double-headed figure.
void draw_court(Graphics& g, int value, board::suit s, Color ink) {
  g.line_style(1.5, ink, 0.8)
      .begin_fill(0xfbf6e8)
      .rect(-30, -44, 60, 88)
      .end_fill()
      .line_style(1, kGoldDeep, 0.8)
      .rect(-27, -41, 54, 82);
  // Both halves are drawn over the panel, and the waist line comes last to cover the seam where
  // they meet at y 0. It sets its own line style because court_half ends with none.
  court_half(g, value, s, ink, false);
  court_half(g, value, s, ink, true);
  g.line_style(1, kGoldDeep, 0.9).move_to(-27, 0).line_to(27, 0);
}

void draw_face(Graphics& g, int card) {
  const board::suit s = board::suit_of(card);
  const Color ink = board::is_red(s) ? kCardRed : kCardBlack;
  // The same graphics held the card's former look, so they are cleared before the new face is
  // drawn.
  g.clear()
      .begin_fill(0x000000, 0.3)
      .round_rect(-kCardW / 2 + 2, -kCardH / 2 + 3, kCardW, kCardH, 9)
      .end_fill()
      .line_style(1.5, 0xb9b2a0)
      .begin_linear_gradient({0, -kCardH / 2}, {0, kCardH / 2}, {{0xffffff, 1, 0}, {0xf1ece0, 1, 1}})
      .round_rect(-kCardW / 2, -kCardH / 2, kCardW, kCardH, 9)
      .end_fill();
  const int v = board::value_of(card);
  // Card 24 has value 11 and suit dice, so it gets a red jack; card 23, with value 10, gets no
  // figure and relies on the centre text.
  if (v > 10) draw_court(g, v, s, ink);
}

// Brings the whole card in line with its frame. Frame 26, for example, gives value 13 and suit
// dice: a red K in two corners and a king in the middle. A text field that is not found is left
// out without stopping the rest.
void card_look(Clip& card) {
  auto* face = card.find("face");
  if (!face) return;
  const int f = card.current_frame();
  auto* tl = face->find_as<TextField>("rank_tl");
  auto* stl = face->find_as<TextField>("suit_tl");
  auto* mid = face->find_as<TextField>("centre");
  auto* br = face->find_as<TextField>("rank_br");
  // Any frame outside 1 to 52 shows the back, so a number that is no card never reaches draw_face.
  const bool back = f < 1 || f > board::kCards;
  for (TextField* t : {tl, stl, mid, br})
    if (t) t->set_visible(!back);
  // The texts are hidden, not emptied, so turning the card over has to make them visible again,
  // which the loop above does on each call.
  if (back) {
    draw_back(face->graphics());
    return;
  }
  draw_face(face->graphics(), f);
  const board::suit s = board::suit_of(f);
  const int v = board::value_of(f);
  const Color ink = board::is_red(s) ? kCardRed : kCardBlack;
  for (TextField* t : {tl, stl, mid, br})
    if (t) t->set_color(ink);
  if (tl) tl->set_text(rank_text(v));
  if (br) br->set_text(rank_text(v));
  if (stl) stl->set_text(suit_glyph(s));
  // A court card's middle is its figure; a number card's, its suit.
  if (mid) mid->set_text(v > 10 ? "" : suit_glyph(s));
}

}  // namespace

// Takes a value from 1 to 13, not a card number: card 14 must first go through value_of, which
// makes it 1 and so an A.
std::string rank_text(int value) {
  switch (value) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
  }
  return std::to_string(value);
}

// The new card shows its back until the caller moves it to another frame. The parent creates the
// clip, and the pointer returned is for placing and turning it.
Clip* add_card(DisplayObject& parent, const std::string& name) {
  auto* card = parent.add<Clip>(name, board::kBack);
  auto* face = card->add<DisplayObject>("face");
  // The face has its own scale, so the sizes and offsets below are in the face's units: a width of
  // kCardW covers kCardW / 1.4 on the card's clip.
  face->set_scale_x(1 / 1.4);
  face->set_scale_y(1 / 0.95);
  text(*face, "rank_tl", "", -kCardW / 2 + 4, -kCardH / 2 + 4, 30, 26, 22, kCardBlack);
  text(*face, "suit_tl", "", -kCardW / 2 + 4, -kCardH / 2 + 27, 30, 22, 18, kCardBlack);
  text(*face, "centre", "", -kCardW / 2, -36, kCardW, 70, 58, kCardBlack);
  // Starting 34 from the right edge with a width of 30 leaves a margin of 4, the same as at the
  // top left; right alignment then sets the rank against it.
  auto* br = text(*face, "rank_br", "", kCardW / 2 - 34, kCardH / 2 - 30, 30, 26, 22, kCardBlack);
  br->set_align(TextAlign::right);
  // Comes after the face and its fields, because card_look finds them by name and draws nothing
  // without the face.
  card->set_frame_look(card_look);
  card_look(*card);
  return card;
}

}  // namespace orv::games::andar_bahar_art
