/*
 * Records drawing calls as commands and answers hit tests and bounds from polygons made out of
 * them. Each drawing call appends one command and goes through changed(), which drops the
 * flattened copy and tells the owner, at once or when the last batch ends. flat() replays the list
 * from the start on the first question after a change, carrying pen, line width and fill state
 * along, and caches the result. bounds() stores its box in that same cache, and hit() asks for the
 * box before it walks any polygon.
 */
#include "platform/scene/graphics.h"

#include <cmath>

#include "platform/scene/display_object.h"

namespace orv {

namespace {

constexpr int kCurveSteps = 12;

// 48 points, one every 7.5 degrees, without repeating the first: in_rings joins last to first by
// itself, and a closed stroke adds the first point again.
std::vector<Point> ellipse_points(Rect box) {
  std::vector<Point> pts;
  double cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  int n = 48;
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    pts.push_back({cx + box.w / 2 * std::cos(t), cy + box.h / 2 * std::sin(t)});
  }
  return pts;
}

std::vector<Point> round_rect_points(Rect r, double radius) {
  // Half the shorter side is the most a corner can take: a 100 x 20 box asked for radius 30 gets
  // 10. A negative radius becomes 0 and gives the plain four corners.
  radius = std::max(0.0, std::min({radius, r.w / 2, r.h / 2}));
  if (radius == 0) return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  std::vector<Point> pts;
  // Top right, bottom right, bottom left, top left: the order in which the angle below grows from
  // -90 (up, as y points down). Seven points per corner make 28, and the straight sides come from
  // joining one corner's last point to the next one's first.
  Point centres[4] = {{r.x + r.w - radius, r.y + radius},
                      {r.x + r.w - radius, r.y + r.h - radius},
                      {r.x + radius, r.y + r.h - radius},
                      {r.x + radius, r.y + radius}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= 6; ++i) {
      double t = (-90 + 90 * c + 15 * i) * M_PI / 180;
      pts.push_back({centres[c].x + radius * std::cos(t), centres[c].y + radius * std::sin(t)});
    }
  }
  return pts;
}

// Even-odd over all rings together, so a ring inside another cuts a hole. Each edge crossed to the
// right of the point flips the answer. The uneven comparison (one end above, the other not) counts
// a shared corner once and skips level edges, which would divide by zero.
bool in_rings(const std::vector<std::vector<Point>>& rings, Point p) {
  bool inside = false;
  for (auto& ring : rings) {
    std::size_t n = ring.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point& a = ring[i];
      const Point& b = ring[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
  }
  return inside;
}

double segment_distance(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point between the ends; a segment of no length is measured as the
  // point a.
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Graphics& Graphics::clear() {
  commands_.clear();
  return changed();
}

Graphics& Graphics::replace(const std::vector<Command>& commands) {
  commands_ = commands;
  return changed();
}

Graphics& Graphics::changed() {
  ++version_;
  // Dropped before the owner hears of it, so bounds asked for from there would be fresh.
  // References handed out by flat() end here.
  flat_.reset();
  if (batching_ > 0) owner_pending_ = true;
  else tell_owner();
  return *this;
}

void Graphics::tell_owner() {
  owner_pending_ = false;
  if (owner_) owner_->touch_content();
}

Graphics& Graphics::line_style(double t, Color c, double a) { return add(LineStyle{t, c, a}); }
Graphics& Graphics::move_to(double x, double y) { return add(MoveTo{{x, y}}); }
Graphics& Graphics::line_to(double x, double y) { return add(LineTo{{x, y}}); }
Graphics& Graphics::curve_to(double cx, double cy, double x, double y) {
  return add(CurveTo{{cx, cy}, {x, y}});
}
Graphics& Graphics::begin_fill(Color c, double a) { return add(BeginFill{c, a}); }
Graphics& Graphics::begin_linear_gradient(Point from, Point to, std::vector<GradientStop> stops) {
  return add(BeginLinearGradient{from, to, std::move(stops)});
}
Graphics& Graphics::end_fill() { return add(EndFill{}); }
Graphics& Graphics::rect(double x, double y, double w, double h) { return add(DrawRect{{x, y, w, h}}); }
Graphics& Graphics::round_rect(double x, double y, double w, double h, double r) {
  return add(DrawRoundRect{{x, y, w, h}, r});
}
Graphics& Graphics::circle(double x, double y, double r) { return add(DrawCircle{{x, y}, r}); }
Graphics& Graphics::ellipse(double x, double y, double w, double h) { return add(DrawEllipse{{x, y, w, h}}); }
Graphics& Graphics::arc(double cx, double cy, double r, double from, double to) {
  return add(Arc{{cx, cy}, r, from, to});
}

const Graphics::Flat& Graphics::flat() const {
  if (flat_) return *flat_;
  Flat out;
  // Doubles as the switch for stroking: negative means segments leave no stroke.
  double half = -1;          // no line
  bool filling = false;
  Point pen{0, 0};
  std::vector<Point> ring;   // open ring of the current fill
  std::vector<Point> line;   // open polyline of the current line
  auto add_stroke = [&](const std::vector<Point>& points, bool closed) {
    const std::size_t begin = out.stroke_points.size();
    out.stroke_points.insert(out.stroke_points.end(), points.begin(), points.end());
    if (closed) out.stroke_points.push_back(points.front());
    out.strokes.push_back({begin, out.stroke_points.size(), half});
  };
  // A stroke takes the width in force when it is flushed, so this must run before `half` changes.
  auto flush_line = [&] {
    if (line.size() > 1 && half >= 0) add_stroke(line, false);
    line.clear();
  };
  // Fewer than three points enclose nothing and are dropped. While `filling` is set, fills has a
  // last element to add to.
  auto flush_ring = [&] {
    if (filling && ring.size() > 2) out.fills.back().push_back(ring);
    ring.clear();
  };
  // The pen's place is added only when a ring or line starts, so a move_to with no segment after
  // it leaves nothing.
  auto segment_to = [&](Point p) {
    if (filling) {
      if (ring.empty()) ring.push_back(pen);
      ring.push_back(p);
    }
    if (half >= 0) {
      if (line.empty()) line.push_back(pen);
      line.push_back(p);
    }
    pen = p;
  };
  // Whole shapes neither move the pen nor break off an open ring or line.
  auto closed_shape = [&](std::vector<Point> pts) {
    if (half >= 0 && !pts.empty()) add_stroke(pts, true);
    if (filling) out.fills.back().push_back(std::move(pts));
  };
  for (const Command& cmd : commands_) {
    std::visit(
        [&](auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, LineStyle>) {
            flush_line();
            // Thickness 3 gives 1.5; thickness 0 still gives 0.5, so a hairline can be hit.
            half = c.thickness < 0 ? -1 : std::max(c.thickness / 2, 0.5);
          } else if constexpr (std::is_same_v<T, MoveTo>) {
            flush_line();
            flush_ring();
            pen = c.to;
          } else if constexpr (std::is_same_v<T, LineTo>) {
            segment_to(c.to);
          } else if constexpr (std::is_same_v<T, CurveTo>) {
            Point from = pen;
            for (int i = 1; i <= kCurveSteps; ++i) {
              double t = double(i) / kCurveSteps, u = 1 - t;
              segment_to({u * u * from.x + 2 * u * t * c.control.x + t * t * c.to.x,
                          u * u * from.y + 2 * u * t * c.control.y + t * t * c.to.y});
            }
          } else if constexpr (std::is_same_v<T, BeginFill> || std::is_same_v<T, BeginLinearGradient>) {
            // The open ring belongs to the earlier fill, so it goes in before the new one is
            // added.
            flush_ring();
            filling = true;
            out.fills.emplace_back();
          } else if constexpr (std::is_same_v<T, EndFill>) {
            flush_ring();
            filling = false;
          } else if constexpr (std::is_same_v<T, DrawRect>) {
            Rect r = c.box;
            closed_shape({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
          } else if constexpr (std::is_same_v<T, DrawRoundRect>) {
            closed_shape(round_rect_points(c.box, c.radius));
          } else if constexpr (std::is_same_v<T, DrawCircle>) {
            closed_shape(ellipse_points({c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius}));
          } else if constexpr (std::is_same_v<T, DrawEllipse>) {
            closed_shape(ellipse_points(c.box));
          } else if constexpr (std::is_same_v<T, Arc>) {
            // A quarter turn gives 90 / 7.5 + 1 = 13 steps; the first point, at i = 0, draws the
            // joining line from the pen.
            int steps = std::max(2, int(std::abs(c.to_deg - c.from_deg) / 7.5) + 1);
            for (int i = 0; i <= steps; ++i) {
              double t = (c.from_deg + (c.to_deg - c.from_deg) * i / steps) * M_PI / 180;
              Point p{c.centre.x + c.radius * std::cos(t), c.centre.y + c.radius * std::sin(t)};
              if (i == 0 && !filling && half < 0) pen = p;
              segment_to(p);
            }
          }
        },
        cmd);
  }
  // A drawing may stop without end_fill; its last ring and line count all the same.
  flush_ring();
  flush_line();
  flat_ = std::move(out);
  return *flat_;
}

bool Graphics::hit(Point p) const {
  // Outside the box of it all (lines included) nothing can take the point;
  // a press tests every shape of a screen on its way down, most far off.
  // The margin covers the rounding of the box's sides.
  constexpr double kMargin = 1e-6;
  const std::optional<Rect> box = bounds();
  if (!box || p.x < box->x - kMargin || p.x > box->x + box->w + kMargin || p.y < box->y - kMargin ||
      p.y > box->y + box->h + kMargin)
    return false;
  const Flat& f = flat();
  for (auto& fill : f.fills) {
    if (in_rings(fill, p)) return true;
  }
  for (auto& s : f.strokes) {
    // Pairs of neighbouring points within one run, so separate strokes are never joined.
    for (std::size_t i = s.begin + 1; i < s.end; ++i) {
      if (segment_distance(p, f.stroke_points[i - 1], f.stroke_points[i]) <= s.half_width) return true;
    }
  }
  return false;
}

std::optional<Rect> Graphics::bounds() const {
  const Flat& f = flat();
  // A flag of its own, since an empty box is also a valid answer, for a drawing with nothing in
  // it.
  if (f.measured) return f.box;
  std::optional<Rect> box;
  // Padding by the half width covers the line's thickness: a line from (0, 0) to (10, 0) of
  // thickness 2 gives x -1, y -1, 12 wide, 2 high.
  auto add_point = [&](Point p, double pad) {
    box = unite(box, Rect{p.x - pad, p.y - pad, 2 * pad, 2 * pad});
  };
  for (auto& fill : f.fills)
    for (auto& ring : fill)
      for (auto& p : ring) add_point(p, 0);
  for (auto& s : f.strokes)
    for (std::size_t i = s.begin; i < s.end; ++i) add_point(f.stroke_points[i], s.half_width);
  flat_->measured = true;
  flat_->box = box;
  return box;
}

}  // namespace orv
