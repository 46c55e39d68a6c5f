#include "games/live_roulette/blue_table_racetrack_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/art.h"
#include "games/art_kit.h"
#include "games/fun_roulette/board_layout.h"
#include "games/live_roulette/racetrack.h"
#include "platform/scene/clip.h"

namespace orv::games::blue_art {

namespace {

using app::art::text;
constexpr double kPi = std::numbers::pi;

constexpr Color kRed = 0xb3202a;
constexpr Color kBlack = 0x15181f;
constexpr Color kGreen = 0x138a3c;
constexpr Color kSector = 0x0e3a78;
constexpr Color kLine = 0xd9c27a;
constexpr Color kGlow = 0xffe9a0;

// The stadium: straight sides of half-length a between two half circles; a
// point is given by its place t along the centre line of the track (0 at the
// middle of the right end, growing clockwise) and its distance from the axis.
struct stadium {
  double a, r;  // half-length of the straights; radius of the track's centre line

  double length() const { return 4 * a + 2 * kPi * r; }

  Point at(double t, double radius) const {
    const double quarter = kPi * r / 2, straight = 2 * a, half = kPi * r;
    t = std::fmod(t, length());
    if (t < 0) t += length();
    if (t < quarter) return arc(a, t / r, radius);
    t -= quarter;
    if (t < straight) return {a - t, radius};
    t -= straight;
    if (t < half) return arc(-a, kPi / 2 + t / r, radius);
    t -= half;
    if (t < straight) return {-a + t, -radius};
    t -= straight;
    return arc(a, 3 * kPi / 2 + t / r, radius);
  }
  static Point arc(double cx, double angle, double radius) {
    return {cx + radius * std::cos(angle), radius * std::sin(angle)};
  }
};

// A filled band of the track between two places along it.
std::vector<Point> band(const stadium& s, double from, double to, double inner, double outer) {
  constexpr int steps = 8;
  std::vector<Point> pts;
  for (int i = 0; i <= steps; ++i) pts.push_back(s.at(from + (to - from) * i / steps, outer));
  for (int i = steps; i >= 0; --i) pts.push_back(s.at(from + (to - from) * i / steps, inner));
  return pts;
}

// The inside of the track between two x positions.
std::vector<Point> inner_slice(const stadium& s, double inner, double x0, double x1) {
  auto half_height = [&](double x) {
    const double d = std::fabs(x) - s.a;
    if (d <= 0) return inner;
    return d >= inner ? 0.0 : std::sqrt(inner * inner - d * d);
  };
  constexpr int steps = 24;
  std::vector<Point> pts;
  for (int i = 0; i <= steps; ++i) {
    const double x = x0 + (x1 - x0) * i / steps;
    pts.push_back({x, -half_height(x)});
  }
  for (int i = steps; i >= 0; --i) {
    const double x = x0 + (x1 - x0) * i / steps;
    pts.push_back({x, half_height(x)});
  }
  return pts;
}

void polygon(Graphics& g, const std::vector<Point>& pts) {
  for (std::size_t i = 0; i < pts.size(); ++i) i == 0 ? g.move_to(pts[i].x, pts[i].y) : g.line_to(pts[i].x, pts[i].y);
  g.line_to(pts[0].x, pts[0].y);
}

// A clip of the racetrack: its shape in its colour, a lit wash on frame 2.
Clip* track_clip(DisplayObject& root, std::size_t index, const std::vector<Point>& shape, Color fill) {
  auto* clip = root.add<Clip>(racetrack::clip_name(index), 2);
  auto& g = clip->graphics();
  g.line_style(1.5, kLine).begin_fill(fill);
  polygon(g, shape);
  g.end_fill();
  auto* glow = art_kit::drawing(*clip, "glow");
  glow->graphics().line_style(2.5, kGlow).begin_fill(kGlow, 0.5);
  polygon(glow->graphics(), shape);
  glow->graphics().end_fill();
  clip->show_on(glow, 2);
  clip->goto_and_stop(1);
  return clip;
}

Point centre_of(const std::vector<Point>& pts) {
  Point c{0, 0};
  for (auto p : pts) c.x += p.x, c.y += p.y;
  return {c.x / static_cast<double>(pts.size()), c.y / static_cast<double>(pts.size())};
}

}  // namespace

void racetrack(DisplayObject& parent, double x, double y, double w, double h) {
  auto* root = parent.add<DisplayObject>("racetrack");
  root->set_position(x + w / 2, y + h / 2);
  const double outer = h / 2, width = h * 0.3, inner = outer - width;
  const stadium s{(w - h) / 2, outer - width / 2};
  const double slot = s.length() / 37;

  // The rail around the track.
  root->graphics()
      .begin_fill(0x000000, 0.35)
      .round_rect(-w / 2 + 4, -h / 2 + 6, w, h, h / 2)
      .end_fill()
      .line_style(3, kLine)
      .begin_fill(0x081a3a)
      .round_rect(-w / 2 - 3, -h / 2 - 3, w + 6, h + 6, h / 2 + 3)
      .end_fill();

  // The numbers, zero in the middle of the right end.
  std::array<Point, 37> centre{};
  for (std::size_t k = 0; k < 37; ++k) {
    const int n = racetrack::kWheelOrder[k];
    const double t = static_cast<double>(k) * slot;
    const Color fill = n == 0 ? kGreen : board_layout::is_red(n) ? kRed : kBlack;
    auto* clip = track_clip(*root, static_cast<std::size_t>(n), band(s, t - slot / 2, t + slot / 2, inner, outer), fill);
    const Point c = s.at(t, (inner + outer) / 2);
    centre[static_cast<std::size_t>(n)] = c;
    text(*clip, "label", std::to_string(n), c.x - 14, c.y - 9, 28, 18, 13, 0xffffff);
    if (auto* glow = clip->try_find("glow")) glow->bring_to_front();
  }

  // The named bets inside, left to right as their sectors lie along the
  // straights: each boundary halfway between the neighbouring sectors' numbers.
  const std::size_t order[] = {racetrack::kTier, racetrack::kOrphelins, racetrack::kVoisins, racetrack::kZeroSpiel};
  const char* captions[] = {"TIER", "ORPHELINS", "VOISINS", "ZERO"};
  auto extent = [&](std::size_t bet, bool top) {
    double lo = 1e9, hi = -1e9;
    for (auto n : racetrack::lists()[bet].Neighbours) {
      const Point c = centre[n];
      if ((c.y < 0) != top) continue;
      lo = std::min(lo, c.x), hi = std::max(hi, c.x);
    }
    return std::pair{lo, hi};
  };
  std::vector<double> edges = {-(s.a + inner)};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    double sum = 0;
    int count = 0;
    for (bool top : {true, false}) {
      auto [llo, lhi] = extent(order[i], top);
      auto [rlo, rhi] = extent(order[i + 1], top);
      if (lhi < -1e8 || rlo > 1e8) continue;
      sum += (lhi + rlo) / 2, ++count;
    }
    edges.push_back(count ? sum / count : edges.back() + slot);
  }
  edges.push_back(s.a + inner);
  for (std::size_t i = 0; i < std::size(order); ++i) {
    const auto shape = inner_slice(s, inner - 2, edges[i] + 1, edges[i + 1] - 1);
    auto* clip = track_clip(*root, order[i], shape, kSector);
    const Point c = centre_of(shape);
    const double span = edges[i + 1] - edges[i];
    // The narrow zero-spiel end still needs room for its caption inside the curve.
    const double size = span < 50 ? 9 : span < 90 ? 11 : 14;
    text(*clip, "label", captions[i], c.x - span / 2, c.y - 10, span, 20, size, 0xf4ecd6);
    if (auto* glow = clip->try_find("glow")) glow->bring_to_front();
  }
}

}  // namespace orv::games::blue_art
