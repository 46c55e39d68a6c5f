#pragma once
// Points, boxes and 2D affine transforms of the display list.

#include <algorithm>
#include <cmath>
#include <optional>

namespace orv {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool contains(Point p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const Rect&) const = default;
};

// The smallest box holding both; an empty optional is "nothing".
inline std::optional<Rect> unite(std::optional<Rect> a, std::optional<Rect> b) {
  if (!a) return b;
  if (!b) return a;
  double x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
  double x1 = std::max(a->x + a->w, b->x + b->w), y1 = std::max(a->y + a->h, b->y + b->h);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// x' = a x + c y + tx, y' = b x + d y + ty (the layout cairo and Flash use).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This after `inner`: (this * inner)(p) = this(inner(p)).
  Affine operator*(const Affine& in) const {
    return {a * in.a + c * in.b,  b * in.a + d * in.b,  a * in.c + c * in.d,
            b * in.c + d * in.d,  a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  double determinant() const { return a * d - b * c; }
  // The inverse; a degenerate transform (a zero scale) maps everything far away.
  Affine inverse() const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 1e12, 1e12};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The box holding the transformed corners of `r`.
  Rect apply(const Rect& r) const {
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.x + r.w, r.y}), apply(Point{r.x, r.y + r.h}),
                  apply(Point{r.x + r.w, r.y + r.h})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // Scale, then rotate (degrees, clockwise on screen since y points down), then move.
  static Affine compose(double x, double y, double sx, double sy, double rotation_deg) {
    // Most objects stand upright, and a hit test composes every object it
    // passes: the cosine and sine of no turn are 1 and the zero itself.
    const double r = rotation_deg * M_PI / 180.0;
    const bool upright = rotation_deg == 0;
    const double cs = upright ? 1.0 : std::cos(r), sn = upright ? r : std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
};

}  // namespace orv
