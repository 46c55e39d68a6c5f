/*
 * Draws a tree of display objects into a cairo context, each object's own drawing beneath its
 * children. paint_tree works out an object's device matrix and alpha, then paints it directly or
 * through its mask; either way paint_content replays the object's graphics and adds the text if it
 * is a text field. Matrices replace the context's instead of being multiplied onto it, so
 * paint_content and the painters it calls draw under whichever was set last. Alpha is multiplied
 * into each colour as it is painted. unpremultiply stands apart and rewrites a buffer of pixels in
 * place.
 */
#include "platform/media/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/text_field.h"

namespace orv {
namespace painter {

namespace {

// The colour is read as 0xRRGGBB and higher bits are ignored: 0xff8000 gives 1, 0.502 and 0.
// Opacity comes only from `alpha`.
void set_rgba(cairo_t* cr, Color c, double alpha) {
  cairo_set_source_rgba(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0,
                        alpha);
}

// A path kept in object units, replayed into cairo when painted.
struct Path {
  enum Op { move, line, curve, close };
  // How much of `p` counts depends on `op`: a curve uses all three points (two controls, then the
  // end), a move or line only the first, a close none.
  struct Step {
    Op op;
    Point p[3];
  };
  std::vector<Step> steps;
  bool empty() const { return steps.empty(); }

  void move_to(Point p) { steps.push_back({move, {p}}); }
  void line_to(Point p) { steps.push_back({line, {p}}); }
  void curve_to(Point a, Point b, Point c) { steps.push_back({curve, {a, b, c}}); }
  void close_path() { steps.push_back({close, {}}); }

  // Starts by dropping cairo's current path, so nothing left there joins in. The points are
  // transformed by the matrix set at this moment, not when the steps were recorded.
  void replay(cairo_t* cr) const {
    cairo_new_path(cr);
    for (auto& s : steps) {
      switch (s.op) {
        case move: cairo_move_to(cr, s.p[0].x, s.p[0].y); break;
        case line: cairo_line_to(cr, s.p[0].x, s.p[0].y); break;
        case curve: cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y); break;
        case close: cairo_close_path(cr); break;
      }
    }
  }
};

constexpr double kPi = 3.14159265358979323846;

void add_rect(Path& p, const Rect& r) {
  p.move_to({r.x, r.y});
  p.line_to({r.x + r.w, r.y});
  p.line_to({r.x + r.w, r.y + r.h});
  p.line_to({r.x, r.y + r.h});
  p.close_path();
}

// An elliptic arc as cubic pieces of at most 90 degrees; angles in radians,
// clockwise on screen for growing angles.
void add_arc(Path& p, Point c, double rx, double ry, double from, double to, bool join) {
  // The small subtraction keeps rounding noise from adding a piece: a full circle is 4 quarter
  // turns, and 4.0000000001 would otherwise round up to 5. At least one piece is made, so equal
  // angles don't divide by zero.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / (kPi / 2) - 1e-9)));
  const double step = (to - from) / pieces;
  // Length of the control handles relative to the radius, about 0.552 for a quarter turn. It takes
  // the sign of `step`, so an arc with falling angles bends correctly too.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  Point start{c.x + rx * std::cos(from), c.y + ry * std::sin(from)};
  if (join) p.line_to(start); else p.move_to(start);
  double a = from;
  for (int i = 0; i < pieces; ++i) {
    double b = a + step;
    Point p0{c.x + rx * std::cos(a), c.y + ry * std::sin(a)};
    Point p3{c.x + rx * std::cos(b), c.y + ry * std::sin(b)};
    Point p1{p0.x - k * rx * std::sin(a), p0.y + k * ry * std::cos(a)};
    Point p2{p3.x + k * rx * std::sin(b), p3.y - k * ry * std::cos(b)};
    p.curve_to(p1, p2, p3);
    a = b;
  }
}

void add_ellipse(Path& p, const Rect& box) {
  add_arc(p, box.centre(), box.w / 2, box.h / 2, 0, 2 * kPi, false);
  p.close_path();
}

void add_round_rect(Path& p, const Rect& r, double radius) {
  // Opposite corners may meet but not overlap: a 100 by 20 box asked for radius 15 gets min(15,
  // 50, 10) = 10. A radius of zero or less falls back to a plain rectangle.
  double rad = std::min({radius, r.w / 2, r.h / 2});
  if (rad <= 0) return add_rect(p, r);
  p.move_to({r.x + rad, r.y});
  p.line_to({r.x + r.w - rad, r.y});
  add_arc(p, {r.x + r.w - rad, r.y + rad}, rad, rad, -kPi / 2, 0, true);
  p.line_to({r.x + r.w, r.y + r.h - rad});
  add_arc(p, {r.x + r.w - rad, r.y + r.h - rad}, rad, rad, 0, kPi / 2, true);
  p.line_to({r.x + rad, r.y + r.h});
  add_arc(p, {r.x + rad, r.y + r.h - rad}, rad, rad, kPi / 2, kPi, true);
  p.line_to({r.x, r.y + rad});
  add_arc(p, {r.x + rad, r.y + rad}, rad, rad, kPi, 3 * kPi / 2, true);
  p.close_path();
}

// Replays a command list the way Flash draws it: each fill block (begin to end
// fill) is one even-odd fill painted first, the lines drawn meanwhile on top;
// shapes drawn outside a fill only stroke.
class Replay {
 public:
  Replay(cairo_t* cr, double alpha, bool mask_only) : cr_(cr), alpha_(alpha), mask_only_(mask_only) {}

  void run(const Graphics& g) {
    for (const auto& cmd : g.commands()) std::visit([this](const auto& c) { on(c); }, cmd);
    // A fill the commands left open is still painted here. end_fill returns early when no fill is
    // open, so lines drawn since the last one need their own flush.
    end_fill();
    flush_line();
  }

 private:
  using G = Graphics;
  void on(const G::LineStyle& s) {
    // A path is stroked in a single style, so what was drawn in the old style must be painted
    // before `line_` changes.
    flush_line();
    line_ = s;
    line_path_.move_to(pen_);
  }
  void on(const G::MoveTo& m) {
    pen_ = m.to;
    if (filling_) fill_path_.move_to(pen_);
    line_path_.move_to(pen_);
  }
  void on(const G::LineTo& l) {
    if (filling_) fill_path_.line_to(l.to);
    line_path_.line_to(l.to);
    pen_ = l.to;
  }
  void on(const G::CurveTo& q) {
    // The quadratic as a cubic: control points two thirds of the way to the control.
    Point c1{pen_.x + 2.0 / 3 * (q.control.x - pen_.x), pen_.y + 2.0 / 3 * (q.control.y - pen_.y)};
    // With the pen at 0, the control at 30 and the end at 60, the cubic's controls fall at 20 and
    // 40. `pen_` is the curve's start, so it may move only after both are worked out.
    Point c2{q.to.x + 2.0 / 3 * (q.control.x - q.to.x), q.to.y + 2.0 / 3 * (q.control.y - q.to.y)};
    if (filling_) fill_path_.curve_to(c1, c2, q.to);
    line_path_.curve_to(c1, c2, q.to);
    pen_ = q.to;
  }
  void on(const G::BeginFill& f) {
    // The open fill has to be painted first, because start_fill discards its path. The colour is
    // set last, because start_fill clears both kinds; that way a solid and a gradient are never
    // set together.
    end_fill();
    start_fill();
    solid_ = f;
  }
  void on(const G::BeginLinearGradient& f) {
    end_fill();
    start_fill();
    gradient_ = &f;
  }
  void on(const G::EndFill&) { end_fill(); }
  void on(const G::DrawRect& r) { shape([&](Path& p) { add_rect(p, r.box); }); }
  void on(const G::DrawRoundRect& r) { shape([&](Path& p) { add_round_rect(p, r.box, r.radius); }); }
  void on(const G::DrawCircle& c) {
    shape([&](Path& p) {
      add_ellipse(p, {c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius});
    });
  }
  void on(const G::DrawEllipse& e) { shape([&](Path& p) { add_ellipse(p, e.box); }); }
  void on(const G::Arc& a) {
    const double from = a.from_deg * kPi / 180, to = a.to_deg * kPi / 180;
    // The arc is joined to the pen by a straight line, in the fill as well as in the outline, and
    // the pen ends at the arc's far end.
    if (filling_) add_arc(fill_path_, a.centre, a.radius, a.radius, from, to, true);
    add_arc(line_path_, a.centre, a.radius, a.radius, from, to, true);
    pen_ = {a.centre.x + a.radius * std::cos(to), a.centre.y + a.radius * std::sin(to)};
  }

  template <class F>
  void shape(F add) {
    if (filling_) add(fill_path_);
    add(line_path_);
    // The pen stays where it was: the next segment starts there.
    line_path_.move_to(pen_);
    if (filling_) fill_path_.move_to(pen_);
  }

  void start_fill() {
    filling_ = true;
    fill_path_ = Path();
    fill_path_.move_to(pen_);
    solid_.reset();
    gradient_ = nullptr;
    // Lines drawn before the fill go beneath it.
    flush_line();
    line_path_.move_to(pen_);
  }

  void end_fill() {
    if (!filling_) return;
    filling_ = false;
    fill_path_.replay(cr_);
    cairo_close_path(cr_);
    // Even-odd makes overlapping shapes of one fill cut holes: a point inside both a large
    // rectangle and a small one within it is crossed twice and stays empty.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    if (mask_only_) {
      cairo_set_source_rgba(cr_, 0, 0, 0, 1);
      cairo_fill(cr_);
    } else if (gradient_) {
      cairo_pattern_t* pat = cairo_pattern_create_linear(gradient_->from.x, gradient_->from.y,
                                                         gradient_->to.x, gradient_->to.y);
      for (auto& s : gradient_->stops) {
        cairo_pattern_add_color_stop_rgba(pat, s.ratio, ((s.color >> 16) & 0xff) / 255.0,
                                          ((s.color >> 8) & 0xff) / 255.0, (s.color & 0xff) / 255.0,
                                          s.alpha * alpha_);
      }
      // The gradient's line is in object units and is fixed to the matrix in force here. The
      // context takes its own reference to the pattern, so ours can be dropped right after the
      // fill.
      cairo_set_source(cr_, pat);
      cairo_fill(cr_);
      cairo_pattern_destroy(pat);
    } else if (solid_) {
      set_rgba(cr_, solid_->color, solid_->alpha * alpha_);
      cairo_fill(cr_);
    }
    cairo_new_path(cr_);
    fill_path_ = Path();
    // Only now are the lines gathered during the fill stroked, which puts them on top of it.
    flush_line();
    line_path_.move_to(pen_);
  }

  void flush_line() {
    // A path of moves alone has nothing to stroke. A negative thickness, or no line style yet,
    // also draws nothing, but the path is cleared in every case.
    const bool has_segments = std::any_of(line_path_.steps.begin(), line_path_.steps.end(),
                                          [](auto& s) { return s.op != Path::move; });
    if (has_segments && line_ && line_->thickness >= 0 && !mask_only_) {
      line_path_.replay(cr_);
      double w = line_->thickness;
      if (w == 0) {
        // A hairline: one device pixel whatever the scale.
        double dx = 1, dy = 0;
        // Measures one device pixel in object units: at a scale of 2 the vector (1, 0) becomes
        // (0.5, 0), so the width is 0.5.
        cairo_device_to_user_distance(cr_, &dx, &dy);
        w = std::hypot(dx, dy);
      }
      cairo_set_line_width(cr_, w);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      set_rgba(cr_, line_->color, line_->alpha * alpha_);
      cairo_stroke(cr_);
    }
    line_path_ = Path();
  }

  cairo_t* cr_;
  double alpha_;
  // For masks: fills go down fully opaque whatever their colour or alpha, and lines are left out.
  bool mask_only_;
  Point pen_;
  std::optional<G::LineStyle> line_;
  bool filling_ = false;
  std::optional<G::BeginFill> solid_;
  // Points at the command itself, which must stay alive and unchanged until end_fill has used it.
  const G::BeginLinearGradient* gradient_ = nullptr;
  // Kept apart because one segment can belong to both a fill and a line, while cairo holds a
  // single current path.
  Path fill_path_, line_path_;
};

// Lines of a field's text: its own line breaks, and for a multiline field the
// words wrapped to the box.
std::vector<std::string> layout_lines(cairo_t* cr, const TextField& f, const std::string& text, double room) {
  std::vector<std::string> lines;
  std::stringstream ss(text);
  std::string para;
  while (std::getline(ss, para, '\n')) {
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (!f.multiline()) {
      lines.push_back(para);
      continue;
    }
    std::string line;
    std::size_t at = 0;
    // Greedy wrapping: if "aa bb" fits and "aa bb cc" doesn't, "aa bb" is pushed and "cc" starts
    // the next line. A single word wider than `room` stays whole on its own line. `<=` lets an
    // empty paragraph through once, which keeps blank lines.
    while (at <= para.size()) {
      std::size_t sp = para.find(' ', at);
      std::string word = para.substr(at, sp == std::string::npos ? std::string::npos : sp - at);
      std::string trial = line.empty() ? word : line + " " + word;
      cairo_text_extents_t e;
      // Measures with the font set on `cr`, so the caller must select font, size and options
      // before asking for a layout.
      cairo_text_extents(cr, trial.c_str(), &e);
      if (!line.empty() && e.x_advance > room) {
        lines.push_back(line);
        line = word;
      } else {
        line = trial;
      }
      if (sp == std::string::npos) break;
      at = sp + 1;
    }
    lines.push_back(line);
  }
  if (text.empty()) lines.clear();
  return lines;
}

void paint_mask_shape(cairo_t* cr, const DisplayObject& m, const Affine& to_device) {
  // Visibility and alpha are not consulted here, so a hidden or faded object still masks in full.
  // A text field counts as its whole box, not as its letters.
  set_matrix(cr, to_device);
  Replay(cr, 1, true).run(m.graphics());
  if (auto* f = dynamic_cast<const TextField*>(&m)) {
    cairo_rectangle(cr, 0, 0, f->width(), f->height());
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
  }
  for (auto& c : m.children()) paint_mask_shape(cr, *c, to_device * c->local_transform());
}

void paint_unmasked(cairo_t* cr, const DisplayObject& o, const Affine& m, double alpha) {
  set_matrix(cr, m);
  paint_content(cr, o, alpha);
  for (auto& c : o.children()) paint_tree(cr, *c, m, alpha);
}

// Paints `o` through its mask: the object into a group, the mask's shape into
// an alpha group, one through the other.
void paint_through_mask(cairo_t* cr, const DisplayObject& o, const DisplayObject& mask, const Affine& m,
                        double alpha) {
  cairo_save(cr);
  cairo_push_group(cr);
  paint_unmasked(cr, o, m, alpha);
  cairo_pattern_t* art = cairo_pop_group(cr);
  cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
  // The mask stands where the stage shows it, whatever its place in the tree.
  const Affine mask_to_device = m * o.global_transform().inverse() * mask.global_transform();
  // Read from the right, the matrix takes the mask's units to the stage, then into `o`'s units,
  // then to the device. With `o` at stage x 30 and the mask at 50, both unscaled there, and `m`
  // doubling and placing `o` at 60, the mask lands at 60 + 2 * 20 = 100.
  paint_mask_shape(cr, mask, mask_to_device);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_identity_matrix(cr);
  cairo_set_source(cr, art);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
  cairo_pattern_destroy(art);
  cairo_restore(cr);
}

}  // namespace

void set_matrix(cairo_t* cr, const Affine& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  // A zero scale makes no invertible matrix; such an object shows nothing.
  if (std::abs(m.determinant()) < 1e-12) cairo_matrix_init(&cm, 1e-6, 0, 0, 1e-6, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

void paint_graphics(cairo_t* cr, const Graphics& g, double alpha) {
  if (g.empty()) return;
  Replay(cr, alpha, false).run(g);
}

void warm_up_text(const std::string& face) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16);
  cairo_t* cr = cairo_create(surface);
  // Each weight is a separate face, so both are drawn once. The picture is thrown away; only what
  // cairo's font caches keep outlasts the call.
  for (bool bold : {false, true}) {
    cairo_select_font_face(cr, face.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, 0, 12);
    cairo_show_text(cr, "0123456789 Aa:.");
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void paint_text(cairo_t* cr, const TextField& f, double alpha) {
  const std::string text = f.display_text();
  if (text.empty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, f.width(), f.height());
  cairo_clip(cr);
  cairo_select_font_face(cr, f.font().c_str(), CAIRO_FONT_SLANT_NORMAL,
                         f.bold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, f.font_size());
  // Unhinted metrics: the layout is the same at every scale the field is drawn at.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  constexpr double kGutter = 2;  // between the box and the text, as Flash keeps it
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  set_rgba(cr, f.color(), alpha);
  // cairo places text by its baseline, so the first line sits one ascent below the gutter. Lines
  // past the bottom are still drawn, and the clip cuts them off.
  double baseline = kGutter + fe.ascent;
  for (const auto& line : layout_lines(cr, f, text, f.width() - 2 * kGutter)) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    double x = kGutter;
    if (f.align() == TextAlign::center) x = (f.width() - e.x_advance) / 2;
    if (f.align() == TextAlign::right) x = f.width() - kGutter - e.x_advance;
    // A typed line longer than its box shows its end, where the typing goes on.
    if (f.editable() && !f.multiline() && e.x_advance > f.width() - 2 * kGutter)
      x = f.width() - kGutter - e.x_advance;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, line.c_str());
    baseline += fe.height;
  }
  cairo_restore(cr);
}

void paint_content(cairo_t* cr, const DisplayObject& o, double alpha) {
  paint_graphics(cr, o.graphics(), alpha);
  if (auto* f = dynamic_cast<const TextField*>(&o)) paint_text(cr, *f, alpha);
}

void paint_tree(cairo_t* cr, const DisplayObject& o, const Affine& parent_to_device, double alpha) {
  // A mask is skipped on its own account; it shows only through the object that names it.
  // Returning here, or at zero alpha below, drops the children as well.
  if (!o.visible() || o.is_mask()) return;
  // Alpha multiplies down the tree, 0.5 within 0.5 giving 0.25. It reaches each fill separately,
  // so overlapping children of a faded parent show through one another.
  const double a = alpha * o.alpha();
  if (a <= 0) return;
  const Affine m = parent_to_device * o.local_transform();
  if (const DisplayObject* mask = o.mask()) {
    paint_through_mask(cr, o, *mask, m, a);
  } else {
    paint_unmasked(cr, o, m, a);
  }
}

// `to_device` is the full matrix of `o` itself, not its parent's. The object's own visibility,
// alpha and local transform are ignored, while its children still go through paint_tree.
void paint_masked_group(cairo_t* cr, const DisplayObject& o, const Affine& to_device) {
  if (const DisplayObject* mask = o.mask()) {
    paint_through_mask(cr, o, *mask, to_device, 1);
  } else {
    paint_unmasked(cr, o, to_device, 1);
  }
}

}  // namespace painter

namespace {

// c * 255 / a as c * kUnpremultiply[a] >> 16, for every c <= a: the same
// result as the division, at a multiply's cost.
struct UnpremultiplyTable {
  std::uint32_t by[256];
  constexpr UnpremultiplyTable() : by() {
    // Rounded up, since rounding down can lose one: for a = 7 the exact quotient is 2387382.86,
    // and 7 * 2387382 >> 16 gives 254, whereas 2387383 gives 255. Entry 0 stays zero.
    for (std::uint32_t a = 1; a < 256; ++a) by[a] = (255u * 65536u + a - 1) / a;
  }
};
constexpr UnpremultiplyTable kUnpremultiply;

}  // namespace

void unpremultiply(unsigned char* data, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    // `stride` is in bytes and may exceed 4 * width. Pixels are read as native 32-bit words with
    // alpha in the top byte, as cairo's ARGB32 stores them.
    auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = px[x];
      std::uint32_t a = v >> 24;
      // Opaque pixels are the same in both forms, and clear ones have no colour to recover.
      if (a == 0 || a == 255) continue;
      const std::uint32_t k = kUnpremultiply.by[a];
      std::uint32_t r = (((v >> 16) & 0xff) * k) >> 16, g = (((v >> 8) & 0xff) * k) >> 16, b = ((v & 0xff) * k) >> 16;
      // A channel larger than its alpha would come out above 255 and spill into its neighbour,
      // hence the clamp: 2 at alpha 1 gives 510. Even 255 times the largest factor still fits in
      // 32 bits.
      px[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
    }
  }
}

}  // namespace orv
