#include "platform/media/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/media/painter.h"
#include "platform/media/resampler.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv {

namespace {

// Largest texture side; a larger drawing is rasterised at a lower scale.
constexpr int kMaxTextureSide = 4096;
// How far the on-screen scale may drift from the drawn scale before a redraw.
constexpr double kScaleSlack = 1.15;
// Draws an unused texture of a live object is kept for (a hidden object):
// long enough for a blink, short enough that a screen's leftovers go soon.
constexpr std::uint64_t kKeepUnusedFrames = 60;
// Texels outside the window a drawing must have before it is clipped to it.
constexpr double kClipTexels = 256 * 1024;
// Draws a child must have held still to go into its parent's layer.
constexpr std::uint64_t kStillFrames = 2;
// Draws an unused underlay is kept for, and the least area worth one.
constexpr std::uint64_t kKeepUnderlayFrames = 15;
constexpr std::int64_t kUnderlayMinPixels = 96 * 96;
// Rows of a resampled drawing measured together for what they show.
constexpr int kBandRows = 8;
// While an object zooms (its scale on screen changes draw after draw), its
// drawing is shown resampled up to this far from the scale it was drawn at,
// and drawn anew, crisp, once the zoom stops.
constexpr double kZoomDrift = 1.6;

// What a rasterised drawing covers, read off its pixels: whether it shows
// anything at all (if not, no texture is kept), and a rectangle of texels
// that are all opaque, which is copied without blending.
struct Coverage {
  bool any = true;
  SDL_Rect opaque{0, 0, 0, 0};
};

// A transform that is a turn of an axis-aligned scaling: what SDL_RenderCopyEx
// draws (scale x is positive; a negative scale y flips).
struct Turn {
  double degrees, sx, sy;
};

// `m` as a turn, if it is one to within a tenth of a pixel over `extent` units.
std::optional<Turn> as_turn(const Affine& m, double extent) {
  const double th = std::atan2(m.b, m.a);
  const double c = std::cos(th), s = std::sin(th);
  const double shear = m.c * c + m.d * s;
  if (std::abs(shear) * std::max(extent, 1.0) > 0.1) return std::nullopt;
  return Turn{th * 180 / 3.14159265358979323846, std::hypot(m.a, m.b), -m.c * s + m.d * c};
}

bool axis_aligned(const Affine& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

// For each pixel row from y0 that the convex polygon `hull` reaches into,
// the columns [first, last) it touches in that row, and a pixel beside them
// (room for the sampling's fixed-point steps); none where it reaches no row.
// `left` and `right` are scratch, kept by the caller from call to call.
void hull_rows(const std::vector<Point>& hull, int& y0, std::vector<std::pair<int, int>>& rows,
               std::vector<double>& left, std::vector<double>& right) {
  rows.clear();
  if (hull.size() < 3) return;
  double top = 1e300, bottom = -1e300;
  for (const Point& p : hull) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  if (!(bottom - top < 1 << 16)) return;
  y0 = static_cast<int>(std::floor(top));
  const int n = static_cast<int>(std::floor(bottom)) - y0 + 1;
  left.assign(static_cast<std::size_t>(n), 1e300);
  right.assign(static_cast<std::size_t>(n), -1e300);
  auto reach = [&](int row, double x) {
    if (row < 0 || row >= n) return;
    left[static_cast<std::size_t>(row)] = std::min(left[static_cast<std::size_t>(row)], x);
    right[static_cast<std::size_t>(row)] = std::max(right[static_cast<std::size_t>(row)], x);
  };
  // A row's part of the polygon reaches out to its corners inside the row and
  // to where its edges cross the row's top and bottom.
  for (const Point& p : hull) reach(static_cast<int>(std::floor(p.y)) - y0, p.x);
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Point& a = hull[i];
    const Point& b = hull[(i + 1) % hull.size()];
    if (a.y == b.y) continue;
    const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
    for (int y = static_cast<int>(std::ceil(lo)); y <= hi; ++y) {
      const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
      reach(y - y0 - 1, x);
      reach(y - y0, x);
    }
  }
  rows.resize(static_cast<std::size_t>(n));
  for (std::size_t r = 0; r < rows.size(); ++r)
    rows[r] = left[r] > right[r] ? std::pair{0, 0}
                                 : std::pair{static_cast<int>(std::floor(left[r] - 0.5)) - 1,
                                             static_cast<int>(std::ceil(right[r] - 0.5)) + 2};
}

// `points` replaced by their convex hull, anticlockwise (y down), by
// Andrew's monotone chain.
void convex_hull(std::vector<Point>& points) {
  if (points.size() < 3) return;
  std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto cross = [](const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Point> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  points = std::move(hull);
}

// An upright axis's length is its one term (as hypot gives it), without the
// cost of hypot, which a frame pays for every object.
double axis_x(const Affine& m) { return m.b == 0 ? std::abs(m.a) : std::hypot(m.a, m.b); }
double axis_y(const Affine& m) { return m.c == 0 ? std::abs(m.d) : std::hypot(m.c, m.d); }

class Hash {
 public:
  // Eight bytes a step: a frame hashes every quad's transform.
  void add(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (; n >= 8; b += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, b, 8);
      step(w);
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, b, n);
      step(w ^ (std::uint64_t{n} << 56));
    }
  }
  void add(double v) { add(&v, sizeof v); }
  void add(std::uint64_t v) { add(&v, sizeof v); }
  void add(const Affine& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
  }
  std::uint64_t value() const { return h_; }

 private:
  void step(std::uint64_t w) {
    h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 1469598103934665603ull;
};

// Where an object's own drawing stands: a text field's text and look, else
// its vector graphics. A clip's change of frame that changes neither (a pop-up
// growing by its frames' scale, a highlight blinking by its alpha) draws
// nothing anew; what it does to its children shows through theirs.
std::uint64_t drawing_version(const DisplayObject& o) {
  if (dynamic_cast<const TextField*>(&o)) return o.content_version();
  return o.graphics().version();
}

// Everything that shows in a subtree below its root: contents, transforms,
// alphas, visibility and order.
void hash_subtree(Hash& h, const DisplayObject& o, bool root) {
  h.add(reinterpret_cast<std::uint64_t>(&o));
  h.add(drawing_version(o));
  if (!root) {
    h.add(o.local_transform());
    h.add(o.alpha());
    h.add(std::uint64_t{o.visible()} | (std::uint64_t{o.is_mask()} << 1));
  }
  h.add(std::uint64_t{o.num_children()});
  for (auto& c : o.children()) hash_subtree(h, *c, false);
}

bool near_scale(double drawn, double needed) {
  if (drawn <= 0 || needed <= 0) return false;
  double r = needed / drawn;
  return r <= kScaleSlack && r >= 1 / kScaleSlack;
}

}  // namespace

struct Renderer::Entry {
  Ref<DisplayObject> ref;
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  Rect box;                 // the object's units the texture covers
  double sx = 1, sy = 1;    // texture pixels per object unit
  std::uint64_t version = 0;
  ScreenFit fit;
  std::uint64_t used = 0;
  // A flattened group: drawn in window pixels at (ox, oy) when the object's
  // translation was (tx0, ty0).
  bool device = false;
  int ox = 0, oy = 0;
  double tx0 = 0, ty0 = 0;
  double linear[4] = {1, 0, 0, 1};  // the transform's a, b, c, d when drawn
  Coverage cover;
  // Drawn only in part, as the rest lay outside the window.
  bool clipped = false;
  // A layer: each child's signature and the draw it last changed in.
  std::vector<std::uint64_t> child_sigs, child_changed;
  std::uint64_t bounds_key = 0;
  std::optional<Rect> bounds;
  // A layer last drawn turned (not upright).
  bool turning = false;
  // The scale it was last shown at, and the draw that scale last changed in.
  double seen_sx = 0, seen_sy = 0;
  std::uint64_t scale_moved = 0;
  // Drawn at the largest stretch of a sheared transform, on both axes.
  bool stretched = false;
  // Sheared on the software renderer: the drawing kept premultiplied for
  // cairo to warp, and the last warp with the transform it was made for.
  cairo_surface_t* source = nullptr;
  SDL_Texture* warped = nullptr;
  int warp_w = 0, warp_h = 0, warp_x = 0, warp_y = 0;
  Affine warp_m{0, 0, 0, 0, 0, 0};
  // Numbers the rasterisation the texture holds, renderer-wide: what a
  // frame's quad showed is told apart from what the next one shows by it.
  std::uint64_t gen = 0;
  // Turned on the software renderer with its pixels at hand: the drawing
  // premultiplied with a transparent border of one texel, for resampling.
  std::vector<std::uint32_t> padded;
  int pw = 0, ph = 0;
  // Of the padded drawing, kBandRows rows at a time, the columns [first,
  // last) that show anything (a disc's drawing has clear corners), and the
  // window box they made for the last transform asked.
  struct Band {
    int first, last;
  };
  std::vector<Band> bands;
  Affine shown_m{0, 0, 0, 0, 0, 0};
  Rect shown_box;
  // For each window row from shown_y0, the columns [first, last) the convex
  // hull of what those texels reach touches, with a pixel of room: a turned
  // disc's rows are resampled only across the disc.
  int shown_y0 = 0;
  std::vector<std::pair<int, int>> shown_rows;
  // The convex hull of those texels' reach, in the padded drawing's texels.
  std::vector<Point> band_hull;
  // The last quad record() made of it and what that followed from: the
  // same transform and alpha over the same drawing, window and state make
  // the same quad, without working it out again at every frame.
  struct Recorded {
    Affine m{0, 0, 0, 0, 0, 0};
    std::uint64_t gen = 0, frame = 0;
    int width = 0, height = 0;
    Uint8 alpha = 0;
    bool direct = false, padded = false, bands = false, shown = false;
    SDL_Rect box{0, 0, 0, 0};
    std::uint64_t sig = 0;
    bool copy = true;
    SDL_Rect solid{0, 0, 0, 0};
  } recorded;
  // The last draw content_entry() found this drawing good for `m` as it
  // stands (not resampled through a zoom), with the window it had then.
  std::uint64_t accepted_frame = 0;
  Affine accepted_m{0, 0, 0, 0, 0, 0};
  int accepted_w = 0, accepted_h = 0;
  // Its object is a text field, whose drawing is known by its content.
  bool text = false;

  ~Entry() {
    if (texture) SDL_DestroyTexture(texture);
    drop_warp();
  }
  void drop_warp() {
    if (source) cairo_surface_destroy(source);
    source = nullptr;
    if (warped) SDL_DestroyTexture(warped);
    warped = nullptr;
    padded.clear();
    padded.shrink_to_fit();
    bands.clear();
    band_hull.clear();
    shown_m = Affine{0, 0, 0, 0, 0, 0};
  }
  // Whether this texture still shows `o` drawn with `m`.
  bool matches(const DisplayObject& o, std::uint64_t v, const ScreenFit& f, const Affine& m, bool in_pixels) const;
  // Whether it shows `o`'s drawing `v` for this window, at whatever scale.
  bool same_drawing(const DisplayObject& o, std::uint64_t v, const ScreenFit& f) const {
    return ref.get() == &o && version == v && !device && fit.scale_x == f.scale_x && fit.scale_y == f.scale_y;
  }
};

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* target) : sdl_(sdl), given_target_(target) {
  // The software renderer samples textures without filtering.
  SDL_RendererInfo info;
  smooth_ = !(SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
}

Renderer::~Renderer() = default;

void Renderer::forget() {
  content_order_.clear();
  last_content_order_.clear();
  content_.clear();
  groups_.clear();
  layers_.clear();
  stats_.textures = 0;
  shown_.clear();
  full_next_ = true;
}

void Renderer::draw(const Stage& stage, int width, int height) {
  ++stats_.frames;
  stats_.quads = 0;
  settling_ = false;
  fit_ = fit_screen(width, height);
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  target_ = direct_target();
  ops_.clear();
  std::swap(last_content_order_, content_order_);
  content_order_.clear();
  compose(stage, fit_.transform(), nullptr, 1);

  std::vector<SDL_Rect>& rects = damaged_;
  rects.clear();
  const bool same_place = !full_next_ && !resized && background_ == drawn_background_;
  if (same_place && !target_ && target_ == last_target_ && same_as_shown()) {
    // Nothing shows otherwise than it did: the picture on screen stands.
    stats_.redrawn_pixels = 0;
    sweep();
    return;
  }
  const bool partial = target_ && target_ == last_target_ && same_place && damage(rects);
  const SDL_Rect all{0, 0, width, height};
  if (!partial) {
    rects.assign(1, all);
    ++stats_.full_frames;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, (background_ >> 16) & 0xff, (background_ >> 8) & 0xff, background_ & 0xff, 255);
  stats_.redrawn_pixels = 0;
  if (!partial) {
    underlays_.clear();
    SDL_RenderClear(sdl_);
    draw_ops(0, ops_.size(), all);
    stats_.redrawn_pixels = static_cast<std::int64_t>(width) * height;
  }
  if (partial)
    for (const SDL_Rect& r : rects) recompose(r);
  if (partial) SDL_RenderSetClipRect(sdl_, nullptr);
  std::erase_if(underlays_, [&](const Underlay& u) { return stats_.frames - u.used > kKeepUnderlayFrames; });

  shown_.clear();
  for (const Op& op : ops_) shown_.push_back({op.e, op.sig, op.box});
  last_target_ = target_;
  full_next_ = false;
  drawn_background_ = background_;
  sweep();
}

bool Renderer::same_as_shown() const {
  if (ops_.size() != shown_.size()) return false;
  for (std::size_t i = 0; i < ops_.size(); ++i)
    if (ops_[i].e != shown_[i].e || ops_[i].sig != shown_[i].sig || !SDL_RectEquals(&ops_[i].box, &shown_[i].box))
      return false;
  return true;
}

SDL_Surface* Renderer::direct_target() {
  if (smooth_ || SDL_GetRenderTarget(sdl_)) return nullptr;
  SDL_Surface* s = given_target_;
  if (!s) {
    if (SDL_Window* w = SDL_RenderGetWindow(sdl_)) s = SDL_GetWindowSurface(w);
  }
  if (!s || s->w != width_ || s->h != height_ || !s->format) return nullptr;
  const Uint32 f = s->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
  return s;
}

namespace {

// Rectangles that touch or lie close are one: a few larger rectangles cost
// less than many small ones that each replay the frame's quads.
// Pairs are merged in order, the first pair that merges first, until none
// does. After a merge only pairs with the rectangle that grew can merge anew,
// so the search goes on from there, not from the first pair again.
void merge(std::vector<SDL_Rect>& rects) {
  constexpr std::int64_t kSlack = 48 * 48;
  auto area = [](const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; };
  // Merges rects[j] into rects[i] if they merge.
  auto join = [&](std::size_t i, std::size_t j) {
    SDL_Rect u;
    SDL_UnionRect(&rects[i], &rects[j], &u);
    if (!SDL_HasIntersection(&rects[i], &rects[j]) && area(u) > area(rects[i]) + area(rects[j]) + kSlack) return false;
    rects[i] = u;
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
    return true;
  };
  std::size_t grown = 0;  // pairs before row `grown` merge only with it
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t k = 0; k < grown && !merged; ++k)
      if (join(k, grown)) grown = k, merged = true;
    for (std::size_t i = grown; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (join(i, j)) {
          grown = i, merged = true;
          break;
        }
  }
}

}  // namespace

void Renderer::recompose(SDL_Rect r) {
  // Where the same quads lie beneath what changes, frame after frame (the
  // felt and the wheel's shade under the turning wheel), what they compose
  // to is kept and copied back instead of composed again. The kept area
  // grows to hold every rectangle it serves, so a turning square's changing
  // box soon always fits.
  Underlay* u = nullptr;
  for (Underlay& k : underlays_)
    if (SDL_HasIntersection(&k.area, &r)) {
      u = &k;
      break;
    }
  const std::int64_t r_area = static_cast<std::int64_t>(r.w) * r.h;
  SDL_Rect area = r;
  if (u) SDL_UnionRect(&u->area, &r, &area);
  auto touches = [&](const Op& op, const SDL_Rect& in) { return SDL_HasIntersection(&op.box, &in); };
  // The quads beneath the first one that changed.
  Hash key;
  key.add(std::uint64_t{background_});
  std::size_t first_changed = ops_.size(), beneath = 0;
  for (std::size_t i = 0; i < ops_.size(); ++i) {
    if (!touches(ops_[i], area)) continue;
    if (ops_[i].changed && i >= settled_below_) {
      first_changed = i;
      break;
    }
    key.add(ops_[i].sig);
    key.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(ops_[i].box.x)) << 32 |
            static_cast<std::uint32_t>(ops_[i].box.y));
    ++beneath;
  }
  const bool worth = beneath > 0 && first_changed < ops_.size() && r_area >= kUnderlayMinPixels;
  if (worth && u && first_changed < u->split && settled_below_ == 0 && repair(*u, r)) {
    // The kept pixels stand for the quads beneath its split again: what is
    // above them is composed as on any other frame.
    settled_below_ = u->split;
    recompose(r);
    settled_below_ = 0;
    return;
  }
  SDL_Surface* s = target_;
  auto rows = [&](const SDL_Rect& in, auto&& each) {
    for (int y = in.y; y < in.y + in.h; ++y)
      each(reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch) + in.x, y);
  };
  if (worth && u && u->key == key.value() && SDL_RectEquals(&u->area, &area)) {
    // Copied back; what changed and all above it composed again. Where one
    // of those covers the window opaquely (a turning wheel's inside), its
    // pixels replace whatever lies there, so nothing is copied back beneath.
    SDL_RenderFlush(sdl_);
    std::vector<SDL_Rect>& pieces = copied_pieces_;
    pieces.assign(1, r);
    uncovered(first_changed, ops_.size(), pieces);
    for (const SDL_Rect& p : pieces)
      rows(p, [&](std::uint32_t* row, int y) { std::memcpy(row, u->at(p.x, y), static_cast<std::size_t>(p.w) * 4); });
    u->used = stats_.frames;
    u->split = first_changed;
    stats_.redrawn_pixels += r_area;
    SDL_RenderSetClipRect(sdl_, &r);
    draw_ops(first_changed, ops_.size(), r);
    return;
  }
  if (worth) r = area;
  // Keeps what the quads below the first changed one made of `fresh` (all of
  // r but what it kept already), to be copied back while they stay as they are.
  auto keep = [&](Underlay& kept, const SDL_Rect* fresh, std::size_t n_fresh) {
    kept.area = r;
    kept.key = key.value();
    kept.split = first_changed;
    kept.used = stats_.frames;
    SDL_RenderFlush(sdl_);
    for (std::size_t k = 0; k < n_fresh; ++k) {
      const SDL_Rect& f = fresh[k];
      if (f.w <= 0 || f.h <= 0) continue;
      rows(f, [&](std::uint32_t* row, int y) { std::memcpy(kept.at(f.x, y), row, static_cast<std::size_t>(f.w) * 4); });
    }
  };
  // What the quads [0, end) make of the kept area alone: the same as when it
  // was kept, if it is still good.
  auto kept_key = [&](std::size_t end) { return key_of(u->area, end); };
  if (worth && u && u->split <= first_changed && kept_key(u->split) == u->key) {
    // The same quads beneath a rectangle that grew (a view zooming in), or
    // beneath more of them that are still now (the view has stopped
    // zooming): the kept part is copied back, only the new margin is
    // composed, the quads now still are composed over it, and the whole is
    // kept again. With no quads come to rest, the kept part stays as it is
    // and only the margin is taken in; then nothing need be copied back under
    // what the quads above cover opaquely (a growing view's opaque plate).
    const SDL_Rect old = u->area;
    const std::size_t split = u->split;
    const bool in_place = split == first_changed;
    stats_.redrawn_pixels += static_cast<std::int64_t>(r.w) * r.h;
    SDL_RenderFlush(sdl_);
    std::vector<SDL_Rect>& pieces = copied_pieces_;
    pieces.assign(1, old);
    if (in_place) uncovered(first_changed, ops_.size(), pieces);
    for (const SDL_Rect& p : pieces)
      rows(p, [&](std::uint32_t* row, int y) { std::memcpy(row, u->at(p.x, y), static_cast<std::size_t>(p.w) * 4); });
    hold(*u, r, in_place, true);
    const SDL_Rect margins[4] = {
        {r.x, r.y, r.w, old.y - r.y},
        {r.x, old.y + old.h, r.w, r.y + r.h - old.y - old.h},
        {r.x, old.y, old.x - r.x, old.h},
        {old.x + old.w, old.y, r.x + r.w - old.x - old.w, old.h},
    };
    for (const SDL_Rect& m : margins) {
      if (m.w <= 0 || m.h <= 0) continue;
      SDL_RenderSetClipRect(sdl_, &m);
      SDL_RenderFillRect(sdl_, &m);
      draw_ops(0, split, m);
    }
    if (split < first_changed) {
      SDL_RenderSetClipRect(sdl_, &r);
      draw_ops(split, first_changed, r);
    }
    if (in_place) keep(*u, margins, 4);
    else keep(*u, &r, 1);
    SDL_RenderSetClipRect(sdl_, &r);
    draw_ops(first_changed, ops_.size(), r);
    return;
  }
  stats_.redrawn_pixels += static_cast<std::int64_t>(r.w) * r.h;
  SDL_RenderSetClipRect(sdl_, &r);
  SDL_RenderFillRect(sdl_, &r);
  std::size_t i = 0;
  if (worth) {
    // The kept part is composed whole: what hides it now may move away.
    draw_ops(0, first_changed, r);
    i = first_changed;
    if (!u) {
      underlays_.emplace_back();
      u = &underlays_.back();
    }
    hold(*u, r, false, false);
    keep(*u, &r, 1);
  }
  draw_ops(i, ops_.size(), r);
}

void Renderer::hold(Underlay& u, const SDL_Rect& r, bool keep_old, bool grows) const {
  const SDL_Rect& h = u.room;
  if (u.pixels && r.x >= h.x && r.y >= h.y && r.x + r.w <= h.x + h.w && r.y + r.h <= h.y + h.h) return;
  // A growing area is given an eighth of its size more on each side (within
  // the window), so that a view zooming in is moved to new memory a few
  // times, not at every frame. More room moves it less often but holds more
  // at the move, when the old and the new memory are both alive: with a
  // quarter, the peak resident set after a round of each game rose by 3 MiB.
  SDL_Rect room = r;
  if (grows) {
    const int gx = r.w / 8, gy = r.h / 8;
    room = {std::max(0, r.x - gx), std::max(0, r.y - gy), 0, 0};
    room.w = std::min(width_, r.x + r.w + gx) - room.x;
    room.h = std::min(height_, r.y + r.h + gy) - room.y;
  }
  // What it holds need not stay: its memory serves again where large
  // enough (a kept area that moves or shrinks), without fresh pages.
  const std::size_t need = static_cast<std::size_t>(room.w) * room.h;
  if (!keep_old && u.pixels && u.capacity >= need) {
    u.room = room;
    return;
  }
  // Left uninitialised: every pixel is written before it is read.
  std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[need]);
  if (keep_old && u.pixels) {
    const SDL_Rect& a = u.area;
    for (int y = a.y; y < a.y + a.h; ++y)
      std::memcpy(&pixels[static_cast<std::size_t>(y - room.y) * room.w + (a.x - room.x)], u.at(a.x, y),
                  static_cast<std::size_t>(a.w) * 4);
  }
  u.pixels = std::move(pixels);
  u.capacity = need;
  u.room = room;
}

std::uint64_t Renderer::key_of(const SDL_Rect& area, std::size_t end) const {
  Hash k;
  k.add(std::uint64_t{background_});
  for (std::size_t i = 0; i < end; ++i) {
    if (!SDL_HasIntersection(&ops_[i].box, &area)) continue;
    k.add(ops_[i].sig);
    k.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(ops_[i].box.x)) << 32 |
          static_cast<std::uint32_t>(ops_[i].box.y));
  }
  return k.value();
}

bool Renderer::repair(Underlay& u, const SDL_Rect& r) {
  // Quads beneath the kept ones' split changed where they stand (the round's
  // clock under a zooming view): the kept pixels are composed again only
  // where those were and are, not the whole area with everything above.
  // Only when the quads beneath are the very same, in the same order, and
  // what is repaired lies in `r`, which is then composed whole.
  if (u.split > ops_.size() || ops_.size() != shown_.size()) return false;
  std::vector<SDL_Rect> boxes;
  for (std::size_t i = 0; i < u.split; ++i) {
    if (ops_[i].e != shown_[i].e) return false;
    if (!ops_[i].changed) continue;
    for (const SDL_Rect& b : {shown_[i].box, ops_[i].box}) {
      SDL_Rect in, within;
      if (!SDL_IntersectRect(&b, &u.area, &in)) continue;
      if (!SDL_IntersectRect(&in, &r, &within) || !SDL_RectEquals(&within, &in)) return false;
      boxes.push_back(in);
    }
  }
  constexpr std::size_t kMostRepairs = 8;
  if (boxes.empty() || boxes.size() > kMostRepairs) return false;
  merge(boxes);
  SDL_Surface* s = target_;
  for (const SDL_Rect& b : boxes) {
    SDL_RenderSetClipRect(sdl_, &b);
    SDL_RenderFillRect(sdl_, &b);
    draw_ops(0, u.split, b);
    SDL_RenderFlush(sdl_);
    for (int y = b.y; y < b.y + b.h; ++y)
      std::memcpy(u.at(b.x, y),
                  reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch) + b.x,
                  static_cast<std::size_t>(b.w) * 4);
  }
  u.key = key_of(u.area, u.split);
  return true;
}

bool Renderer::damage(std::vector<SDL_Rect>& rects) {
  // What changed since the last frame: a quad that came, went, moved, turned,
  // faded or shows another drawing, at both its old and its new place; and a
  // quad that now lies above one it lay under.
  // Each quad is looked for where the last frame's next one stood (frames
  // mostly show the same quads in the same order); only when it is not there
  // are the last frame's quads mapped.
  std::unordered_map<const Entry*, std::size_t> before;
  bool mapped = false;
  std::vector<char>& seen = seen_;
  seen.assign(shown_.size(), 0);
  std::size_t last = 0, next = 0;
  bool any = false;
  for (Op& op : ops_) {
    std::size_t i = shown_.size();
    if (next < shown_.size() && shown_[next].e == op.e) {
      i = next;
    } else {
      if (!mapped) {
        before.reserve(shown_.size());
        for (std::size_t k = 0; k < shown_.size(); ++k) before.emplace(shown_[k].e, k);
        mapped = true;
      }
      if (auto it = before.find(op.e); it != before.end()) i = it->second;
    }
    if (i == shown_.size() || seen[i]) {
      rects.push_back(op.box);
      op.changed = true;
      continue;
    }
    next = i + 1;
    seen[i] = 1;
    const Shown& was = shown_[i];
    if (was.sig != op.sig || !SDL_RectEquals(&was.box, &op.box)) {
      rects.push_back(was.box);
      rects.push_back(op.box);
      op.changed = true;
    } else if (any && i < last) {
      rects.push_back(op.box);
      op.changed = true;
    }
    if (!any || i > last) last = i, any = true;
  }
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (!seen[i]) rects.push_back(shown_[i].box);
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  merge(rects);
  std::int64_t area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<std::int64_t>(r.w) * r.h;
  // Mostly changed: one clear and one pass are cheaper.
  return area * 10 < static_cast<std::int64_t>(width_) * height_ * 6;
}

void Renderer::record(Entry& e, const Affine& m, double alpha) {
  ++stats_.quads;
  Op op{&e, m, static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)), {}, 0, true, false, {}};
  // Most quads stand as they stood: their last working out holds.
  Entry::Recorded& was = e.recorded;
  if (was.frame + 1 == stats_.frames && was.gen == e.gen && was.alpha == op.alpha && was.width == width_ &&
      was.height == height_ && was.direct == (target_ != nullptr) && was.padded == e.padded.empty() &&
      was.bands == e.bands.empty() && std::memcmp(&was.m, &m, sizeof m) == 0) {
    was.frame = stats_.frames;
    if (!was.copy && !smooth_ && (target_ || (e.source && sheared_here(m, std::max(e.box.w, e.box.h))))) ++stats_.warps;
    if (!was.shown) return;
    op.box = was.box;
    op.sig = was.sig;
    op.copy = was.copy;
    op.solid = was.solid;
    ops_.push_back(op);
    return;
  }
  was = Entry::Recorded{m, e.gen, stats_.frames, width_, height_, op.alpha, target_ != nullptr, e.padded.empty(),
                        e.bands.empty()};
  Rect dev;
  if (e.device) {
    dev = {static_cast<double>(e.ox + std::lround(m.tx - e.tx0)), static_cast<double>(e.oy + std::lround(m.ty - e.ty0)),
           static_cast<double>(e.w), static_cast<double>(e.h)};
  } else {
    const Affine to_window = m * Affine{1 / e.sx, 0, 0, 1 / e.sy, e.box.x, e.box.y};
    dev = to_window.apply(Rect{0, 0, static_cast<double>(e.w), static_cast<double>(e.h)});
    // SDL copies a texture one texel a pixel; anything else (a zoom, a flip,
    // a turn) is resampled where the pixels are at hand, as SDL's scaled
    // copies would shift their texels under a clip.
    const bool copy = axis_aligned(m) && to_window.a > 0 && to_window.d > 0 &&
                      std::abs(to_window.a - 1) * e.w < 1e-3 && std::abs(to_window.d - 1) * e.h < 1e-3;
    op.copy = copy;
    was.copy = copy;
    if (!copy && !smooth_ && (target_ || (e.source && sheared_here(m, std::max(e.box.w, e.box.h))))) ++stats_.warps;
    if (!copy && target_ && !e.bands.empty()) {
      // Resampled, it changes no pixel beyond what its shown texels reach:
      // the box of those, not of the whole drawing (a turning disc's stays
      // the same, its square's does not).
      if (std::memcmp(&to_window, &e.shown_m, sizeof to_window) != 0) {
        // The hull is found once, among the texels; a transform keeps it one.
        if (e.band_hull.empty()) {
          for (std::size_t b = 0; b < e.bands.size(); ++b) {
            const Entry::Band& band = e.bands[b];
            if (band.first >= band.last) continue;
            // A sample within half a texel of a shown texel's centre may
            // touch it; padded texel i covers [i - 1, i) of the drawing.
            const double left = band.first - 1.5, right = band.last - 0.5;
            const double top = static_cast<double>(b) * kBandRows - 1.5;
            const double bottom = std::min<double>(e.ph, static_cast<double>(b + 1) * kBandRows) - 0.5;
            for (const Point c : {Point{left, top}, Point{right, top}, Point{left, bottom}, Point{right, bottom}})
              e.band_hull.push_back(c);
          }
          convex_hull(e.band_hull);
        }
        // The box of those texels' reach is the box of its hull's corners:
        // a transform takes the hull's corners to the corners of its hull.
        double lx = 1e300, ly = 1e300, hx = -1e300, hy = -1e300;
        std::vector<Point>& corners = hull_;
        corners.clear();
        for (const Point& c : e.band_hull) {
          const Point q = to_window.apply(c);
          lx = std::min(lx, q.x), hx = std::max(hx, q.x), ly = std::min(ly, q.y), hy = std::max(hy, q.y);
          corners.push_back(q);
        }
        hull_rows(corners, e.shown_y0, e.shown_rows, hull_left_, hull_right_);
        e.shown_box = hx < lx ? Rect{dev.x, dev.y, 0, 0} : Rect{lx, ly, hx - lx, hy - ly};
        e.shown_m = to_window;
      }
      const double lx = std::max(dev.x, e.shown_box.x), ly = std::max(dev.y, e.shown_box.y);
      const double hx = std::min(dev.x + dev.w, e.shown_box.x + e.shown_box.w);
      const double hy = std::min(dev.y + dev.h, e.shown_box.y + e.shown_box.h);
      dev = Rect{lx, ly, std::max(0.0, hx - lx), std::max(0.0, hy - ly)};
    }
  }
  // A pixel of room for rounding and for filtering at the edges.
  const int x0 = std::max(0, static_cast<int>(std::floor(dev.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(dev.y)) - 1);
  const int x1 = std::min(width_, static_cast<int>(std::ceil(dev.x + dev.w)) + 1);
  const int y1 = std::min(height_, static_cast<int>(std::ceil(dev.y + dev.h)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  op.box = {x0, y0, x1 - x0, y1 - y0};
  Hash h;
  h.add(e.gen);
  h.add(m);
  h.add(std::uint64_t{op.alpha});
  op.sig = h.value();
  op.solid = solid_box(e, m, op);
  ops_.push_back(op);
  was.shown = true;
  was.box = op.box;
  was.sig = op.sig;
  was.copy = op.copy;
  was.solid = op.solid;
}

SDL_Rect Renderer::solid_box(const Entry& e, const Affine& m, const Op& op) const {
  // Only where this renderer composes the pixels itself: there a fully
  // opaque sample or texel replaces the pixel beneath, bit for bit.
  const SDL_Rect& o = e.cover.opaque;
  if (!target_ || smooth_ || op.alpha != 255 || o.w < 3 || o.h < 3) return {};
  SDL_Rect solid;
  if (op.copy) {
    // As blend_onto places it.
    if (!e.texture || texture_access() != SDL_TEXTUREACCESS_STREAMING || e.source) return {};
    int x = 0, y = 0;
    if (e.device) {
      x = e.ox + static_cast<int>(std::lround(m.tx - e.tx0));
      y = e.oy + static_cast<int>(std::lround(m.ty - e.ty0));
    } else {
      x = static_cast<int>(std::round(m.a * e.box.x + m.tx));
      y = static_cast<int>(std::round(m.d * e.box.y + m.ty));
    }
    solid = {x + o.x, y + o.y, o.w, o.h};
  } else {
    // Resampled: a pixel is opaque when its four texels are. Those lie within
    // half a texel of its sample, so the opaque texels less a texel round
    // them are safe; in the window, the largest upright rectangle about their
    // centre that fits in the (turned) shape they make, less a pixel round it
    // for the sampling's fixed-point steps.
    if (e.padded.empty() || e.device) return {};
    const Affine w = m * Affine{1 / e.sx, 0, 0, 1 / e.sy, e.box.x, e.box.y};
    const double hw = o.w / 2.0 - 1, hh = o.h / 2.0 - 1;
    const Point c = w.apply(Point{o.x + o.w / 2.0, o.y + o.h / 2.0});
    const double ux = w.a * hw, uy = w.b * hw, vx = w.c * hh, vy = w.d * hh;
    const double det = ux * vy - vx * uy;
    if (std::abs(det) < 1e-9) return {};
    const double bx = std::abs(ux) + std::abs(vx), by = std::abs(uy) + std::abs(vy);
    const double k = std::max(std::abs(vy) * bx + std::abs(vx) * by, std::abs(uy) * bx + std::abs(ux) * by) / std::abs(det);
    if (k <= 0) return {};
    const double rx = bx / k, ry = by / k;
    const int x0 = static_cast<int>(std::ceil(c.x - rx - 0.5)) + 1, x1 = static_cast<int>(std::floor(c.x + rx - 0.5)) - 1;
    const int y0 = static_cast<int>(std::ceil(c.y - ry - 0.5)) + 1, y1 = static_cast<int>(std::floor(c.y + ry - 0.5)) - 1;
    solid = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }
  // Hiding little is not worth cutting what lies beneath into pieces.
  constexpr int kLeast = 16;
  SDL_Rect out;
  if (!SDL_IntersectRect(&solid, &op.box, &out) || out.w < kLeast || out.h < kLeast) return {};
  return out;
}

namespace {

// Cut into more pieces than this, the rest is drawn though hidden.
constexpr std::size_t kMostPieces = 24;

// `pieces` less `hide`.
void cut_out(std::vector<SDL_Rect>& pieces, const SDL_Rect& hide) {
  for (std::size_t p = pieces.size(); p-- > 0;) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&pieces[p], &hide, &cut)) continue;
    const SDL_Rect a = pieces[p];
    pieces[p] = pieces.back();
    pieces.pop_back();
    // Above, below, left and right of the hidden part.
    const SDL_Rect parts[4] = {{a.x, a.y, a.w, cut.y - a.y},
                               {a.x, cut.y + cut.h, a.w, a.y + a.h - cut.y - cut.h},
                               {a.x, cut.y, cut.x - a.x, cut.h},
                               {cut.x + cut.w, cut.y, a.x + a.w - cut.x - cut.w, cut.h}};
    for (const SDL_Rect& q : parts)
      if (q.w > 0 && q.h > 0) pieces.push_back(q);
  }
}

}  // namespace

void Renderer::uncovered(std::size_t from, std::size_t to, std::vector<SDL_Rect>& pieces) const {
  if (!target_) return;
  for (std::size_t i = from; i < to && !pieces.empty() && pieces.size() <= kMostPieces; ++i)
    if (ops_[i].solid.w > 0) cut_out(pieces, ops_[i].solid);
}

void Renderer::draw_ops(std::size_t from, std::size_t to, const SDL_Rect& clip) {
  std::vector<std::size_t>& cover = covering_;
  cover.clear();
  if (target_)
    for (std::size_t i = from; i < to; ++i)
      if (ops_[i].solid.w > 0 && SDL_HasIntersection(&ops_[i].solid, &clip)) cover.push_back(i);
  std::size_t next = 0;
  for (std::size_t i = from; i < to; ++i) {
    Op& op = ops_[i];
    SDL_Rect in;
    if (!SDL_IntersectRect(&op.box, &clip, &in)) continue;
    while (next < cover.size() && cover[next] <= i) ++next;
    if (next == cover.size()) {
      draw_op(op, clip);
      continue;
    }
    std::vector<SDL_Rect>& pieces = pieces_;
    pieces.assign(1, in);
    for (std::size_t k = next; k < cover.size() && !pieces.empty() && pieces.size() <= kMostPieces; ++k)
      cut_out(pieces, ops_[cover[k]].solid);
    for (const SDL_Rect& q : pieces) draw_op(op, q);
  }
}

void Renderer::draw_op(Op& op, const SDL_Rect& clip) {
  if (target_ && !op.copy) return warp_onto(*op.e, op.m, op.alpha, clip);
  if (target_ && blend_onto(*op.e, op.m, op.alpha, clip)) return;
  draw_quad(*op.e, op.m, op.alpha);
}

bool Renderer::blend_onto(Entry& e, const Affine& m, Uint8 alpha, const SDL_Rect& clip) {
  // A copy one texel a pixel, blended here as SDL would, several pixels a
  // step: SDL's own blend goes one pixel at a time.
  if (!e.texture || texture_access() != SDL_TEXTUREACCESS_STREAMING || e.source) return false;
  int x = 0, y = 0;
  if (e.device) {
    x = e.ox + static_cast<int>(std::lround(m.tx - e.tx0));
    y = e.oy + static_cast<int>(std::lround(m.ty - e.ty0));
  } else {
    // Where draw_quad puts it, to the pixel.
    const double x0 = e.box.x, y0 = e.box.y, x1 = e.box.x + e.w / e.sx, y1 = e.box.y + e.h / e.sy;
    if (!axis_aligned(m) || std::abs(m.a * (x1 - x0) - e.w) >= 1e-3 || std::abs(m.d * (y1 - y0) - e.h) >= 1e-3)
      return false;
    x = static_cast<int>(std::round(m.a * x0 + m.tx));
    y = static_cast<int>(std::round(m.d * y0 + m.ty));
  }
  SDL_Surface* s = target_;
  const SDL_Rect dst{x, y, e.w, e.h}, whole{0, 0, s->w, s->h};
  SDL_Rect bound, out;
  if (!SDL_IntersectRect(&clip, &whole, &bound) || !SDL_IntersectRect(&dst, &bound, &out)) return true;
  // What SDL has queued lies beneath.
  SDL_RenderFlush(sdl_);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(e.texture);
    return false;
  }
  for (int row = out.y; row < out.y + out.h; ++row) {
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + row * s->pitch) + out.x;
    const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels) +
                                                             (row - y) * pitch) + (out.x - x);
    resampler::blend_row(to, from, out.w, alpha);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(e.texture);
  return true;
}

namespace {

// A premultiplied pixel times `a` / 255.
inline std::uint32_t times(std::uint32_t p, std::uint32_t a) {
  const std::uint32_t k = a + (a >> 7);
  return ((((p & 0xff00ffu) * k) >> 8) & 0xff00ffu) | ((((p >> 8) & 0xff00ffu) * k) & 0xff00ff00u);
}

// Narrows [lo, hi) to the columns x where 0 <= a + d * x < limit.
void span_inside(std::int64_t a, std::int64_t d, std::int64_t limit, std::int64_t& lo, std::int64_t& hi) {
  auto floor_div = [](std::int64_t n, std::int64_t m) { return n / m - (n % m != 0 && n < 0); };
  auto ceil_div = [&](std::int64_t n, std::int64_t m) { return -floor_div(-n, m); };
  if (d == 0) {
    if (a < 0 || a >= limit) hi = lo;
    return;
  }
  if (d > 0) {
    lo = std::max(lo, ceil_div(-a, d));
    hi = std::min(hi, ceil_div(limit - a, d));
  } else {
    lo = std::max(lo, floor_div(a - limit, -d) + 1);
    hi = std::min(hi, floor_div(a, -d) + 1);
  }
}

}  // namespace

void Renderer::warp_onto(Entry& e, const Affine& m, Uint8 alpha, const SDL_Rect& clip) {
  if (e.padded.empty()) {
    // The drawing premultiplied, from cairo's own copy where one is kept, else
    // read back from the texture (the software renderer's are in memory).
    const int pw = e.w + 2, ph = e.h + 2;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(pw) * ph, 0);
    if (e.source) {
      cairo_surface_flush(e.source);
      const unsigned char* data = cairo_image_surface_get_data(e.source);
      const int stride = cairo_image_surface_get_stride(e.source);
      if (!data || cairo_image_surface_get_width(e.source) != e.w || cairo_image_surface_get_height(e.source) != e.h)
        return;
      for (int y = 0; y < e.h; ++y)
        std::memcpy(&px[static_cast<std::size_t>(y + 1) * pw + 1], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(e.w) * 4);
    } else {
      void* pixels = nullptr;
      int pitch = 0;
      if (!e.texture || SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) return;
      for (int y = 0; y < e.h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(pixels) + y * pitch);
        std::uint32_t* out = &px[static_cast<std::size_t>(y + 1) * pw + 1];
        for (int x = 0; x < e.w; ++x) out[x] = (in[x] & 0xff000000u) | (times(in[x], in[x] >> 24) & 0x00ffffffu);
      }
      SDL_UnlockTexture(e.texture);
    }
    e.bands.clear();
    e.band_hull.clear();
    for (int y0 = 0; y0 < ph; y0 += kBandRows) {
      Entry::Band b{pw, 0};
      for (int y = y0; y < std::min(ph, y0 + kBandRows); ++y) {
        const std::uint32_t* row = &px[static_cast<std::size_t>(y) * pw];
        int x = 0;
        while (x < b.first && row[x] == 0) ++x;
        b.first = std::min(b.first, x);
        int end = pw;
        while (end > b.last && row[end - 1] == 0) --end;
        b.last = std::max(b.last, end);
      }
      e.bands.push_back(b);
    }
    e.padded = std::move(px);
    e.pw = pw;
    e.ph = ph;
  }
  SDL_Surface* s = target_;
  // Texture pixels to window pixels, and back.
  const Affine to_window = m * Affine{1 / e.sx, 0, 0, 1 / e.sy, e.box.x, e.box.y};
  const Affine back = to_window.inverse();
  // Shown under a pixel for a thousand texels: nothing to see.
  if (std::abs(back.a) > 1024 || std::abs(back.b) > 1024) return;
  const Rect dev = to_window.apply(Rect{-1, -1, static_cast<double>(e.w + 2), static_cast<double>(e.h + 2)});
  const int x0 = std::max({0, clip.x, static_cast<int>(std::floor(dev.x))});
  const int y0 = std::max({0, clip.y, static_cast<int>(std::floor(dev.y))});
  const int x1 = std::min({s->w, clip.x + clip.w, static_cast<int>(std::ceil(dev.x + dev.w))});
  const int y1 = std::min({s->h, clip.y + clip.h, static_cast<int>(std::ceil(dev.y + dev.h))});
  if (x1 <= x0 || y1 <= y0) return;
  // What SDL has queued lies beneath.
  SDL_RenderFlush(sdl_);
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  const std::uint32_t* src = e.padded.data();
  const int pw = e.pw, ph = e.ph;
  // Each pixel's texel coordinates, in 16.16 fixed point, follow from its
  // window column alone (a row's start at column 0 plus a step a column), so
  // a clip shows the same pixels a whole redraw does.
  constexpr double kOne = 65536;
  const std::int64_t du = std::llround(back.a * kOne), dv = std::llround(back.b * kOne);
  const std::int64_t lu = std::int64_t{pw - 1} << 16, lv = std::int64_t{ph - 1} << 16;
  upright_.forget();
  // Turned, only the columns of each row that reach what the drawing shows.
  const bool rows_shown =
      dv != 0 && !e.shown_rows.empty() && std::memcmp(&to_window, &e.shown_m, sizeof to_window) == 0;
  for (int y = y0; y < y1; ++y) {
    // The texel coordinates at column 0 of the row, in the padded drawing
    // (texel centres at whole numbers).
    const std::int64_t u0 = std::llround((back.c * (y + 0.5) + back.a * 0.5 + back.tx + 0.5) * kOne);
    const std::int64_t v0 = std::llround((back.d * (y + 0.5) + back.b * 0.5 + back.ty + 0.5) * kOne);
    // The columns whose four texels lie inside: 0 <= u < pw - 1, 0 <= v < ph - 1.
    std::int64_t lo = x0, hi = x1;
    span_inside(u0, du, lu, lo, hi);
    span_inside(v0, dv, lv, lo, hi);
    if (rows_shown) {
      const std::size_t r = static_cast<std::size_t>(y - e.shown_y0);
      if (y < e.shown_y0 || r >= e.shown_rows.size()) continue;
      lo = std::max<std::int64_t>(lo, e.shown_rows[r].first);
      hi = std::min<std::int64_t>(hi, e.shown_rows[r].second);
    }
    if (hi <= lo) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
    if (dv == 0) {
      // Upright (a zoom, no turn): the rows of the drawing are mixed across
      // once for all the window rows that sample them.
      upright_.compose_row(row + lo, static_cast<int>(hi - lo), src, pw, static_cast<std::int32_t>(u0 + du * lo),
                           static_cast<std::int32_t>(v0), static_cast<std::int32_t>(du), alpha);
      continue;
    }
    resampler::compose_row(row + lo, static_cast<int>(hi - lo), src, pw, static_cast<std::int32_t>(u0 + du * lo),
                           static_cast<std::int32_t>(v0 + dv * lo), static_cast<std::int32_t>(du),
                           static_cast<std::int32_t>(dv), alpha);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void Renderer::compose(const DisplayObject& o, const Affine& parent, const Affine* parent_ahead, double alpha) {
  if (!o.visible() || o.is_mask()) return;
  const double a = alpha * o.alpha();
  if (a <= 0) return;
  const Affine m = parent * o.local_transform();
  if (std::abs(m.determinant()) < 1e-12) return;
  // Where a scale tween on the way up (a view zooming in) will leave it.
  std::optional<Affine> ahead;
  if (parent_ahead) ahead = *parent_ahead * o.settled_transform();
  else if (o.tweening()) {
    const Affine settled = parent * o.settled_transform();
    if (std::memcmp(&settled, &m, sizeof m) != 0) ahead = settled;
  }
  const Affine* to_come = ahead ? &*ahead : nullptr;
  if (o.mask()) {
    if (Entry* e = group_entry(o, m)) record(*e, m, a);
    return;
  }
  std::size_t live_from = 0;
  if (Entry* layer = layer_entry(o, m, to_come, live_from)) {
    record(*layer, m, a);
  } else if (live_from == 0) {
    if (Entry* e = content_entry(o, m, to_come)) record(*e, m, a);
  }
  const auto& children = o.children();
  for (std::size_t i = live_from; i < children.size(); ++i) compose(*children[i], m, to_come, a);
}

namespace {

// Opaque rectangles are looked for only where blending costs something.
constexpr int kOpaqueSearchArea = 128 * 128;

Coverage coverage_of(const unsigned char* data, int w, int h, int stride) {
  auto alpha = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] >> 24; };
  Coverage c;
  c.any = false;
  for (int y = 0; y < h && !c.any; ++y)
    for (int x = 0; x < w; ++x)
      if (alpha(x, y) != 0) {
        c.any = true;
        break;
      }
  if (!c.any || w * h < kOpaqueSearchArea) return c;
  // Grown from the middle while each new row or column stays opaque.
  int x0 = w / 2, y0 = h / 2, x1 = x0 + 1, y1 = y0 + 1;
  if (alpha(x0, y0) != 255) return c;
  auto row_opaque = [&](int y) {
    for (int x = x0; x < x1; ++x)
      if (alpha(x, y) != 255) return false;
    return true;
  };
  auto col_opaque = [&](int x) {
    for (int y = y0; y < y1; ++y)
      if (alpha(x, y) != 255) return false;
    return true;
  };
  for (bool grew = true; grew;) {
    grew = false;
    if (y0 > 0 && row_opaque(y0 - 1)) --y0, grew = true;
    if (y1 < h && row_opaque(y1)) ++y1, grew = true;
    if (x0 > 0 && col_opaque(x0 - 1)) --x0, grew = true;
    if (x1 < w && col_opaque(x1)) ++x1, grew = true;
  }
  if (x0 < x1 && y0 < y1) c.opaque = {x0, y0, x1 - x0, y1 - y0};
  return c;
}

// A cairo drawing of `box` (object units) at `sx` x `sy` pixels per unit,
// uploaded into `texture` (made or remade to fit). With `keep`, the drawing is
// also kept there, premultiplied, for warping.
template <class Paint>
bool rasterise(SDL_Renderer* sdl, int access, SDL_Texture*& texture, int& tw, int& th, Coverage& cover, const Rect& box,
               double sx, double sy, cairo_surface_t** keep, Paint paint) {
  const int w = std::max(1, static_cast<int>(std::ceil(box.w * sx)));
  const int h = std::max(1, static_cast<int>(std::ceil(box.h * sy)));
  if (access == SDL_TEXTUREACCESS_STREAMING) {
    // The software renderer's textures are memory of ours to write: cairo
    // draws straight into the texture, with no picture between to fill,
    // copy and drop.
    if (texture && (tw != w || th != h)) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
    const bool fresh = !texture;
    if (!texture) {
      texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, access, w, h);
      if (!texture) return false;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    tw = w;
    th = h;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    auto* data = static_cast<unsigned char*>(pixels);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, pitch);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      SDL_UnlockTexture(texture);
      return false;
    }
    // A new texture starts cleared; a reused one holds its last drawing.
    if (!fresh)
      for (int y = 0; y < h; ++y) std::memset(data + static_cast<std::ptrdiff_t>(y) * pitch, 0, static_cast<std::size_t>(w) * 4);
    cairo_t* cr = cairo_create(surface);
    paint(cr, Affine{sx, 0, 0, sy, -box.x * sx, -box.y * sy});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (keep) {
      if (*keep) cairo_surface_destroy(*keep);
      *keep = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      unsigned char* copy = cairo_image_surface_get_data(*keep);
      const int copy_stride = cairo_image_surface_get_stride(*keep);
      for (int y = 0; y < h; ++y)
        std::memcpy(copy + static_cast<std::ptrdiff_t>(y) * copy_stride, data + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * 4);
      cairo_surface_mark_dirty(*keep);
    }
    unpremultiply(data, w, h, pitch);
    cover = coverage_of(data, w, h, pitch);
    SDL_UnlockTexture(texture);
    if (!cover.any) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
    return true;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  paint(cr, Affine{sx, 0, 0, sy, -box.x * sx, -box.y * sy});
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> straight;
  if (keep) {
    if (*keep) cairo_surface_destroy(*keep);
    *keep = cairo_surface_reference(surface);
    straight.assign(data, data + static_cast<std::size_t>(stride) * h);
    data = straight.data();
  }
  unpremultiply(data, w, h, stride);
  cover = coverage_of(data, w, h, stride);
  const bool resized = tw != w || th != h;
  tw = w;
  th = h;
  if (!cover.any) {
    // Nothing shows (a fill that only takes presses): nothing to compose.
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    cairo_surface_destroy(surface);
    return true;
  }
  if (texture && resized) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  bool ok = texture && SDL_UpdateTexture(texture, nullptr, data, stride) == 0;
  cairo_surface_destroy(surface);
  return ok;
}

// The box to rasterise: the drawing's box and a pixel of room for its edges,
// at a scale whose texture fits.
void plan(const Rect& bounds, double& sx, double& sy, Rect& box) {
  sx = std::max(sx, 1e-3);
  sy = std::max(sy, 1e-3);
  if (bounds.w * sx + 2 > kMaxTextureSide) sx = (kMaxTextureSide - 2) / std::max(bounds.w, 1e-6);
  if (bounds.h * sy + 2 > kMaxTextureSide) sy = (kMaxTextureSide - 2) / std::max(bounds.h, 1e-6);
  box = {bounds.x - 1 / sx, bounds.y - 1 / sy, bounds.w + 2 / sx, bounds.h + 2 / sy};
}

// The scale to rasterise at for `m`. Axis-aligned or a plain turn: each
// axis's own. Sheared (turning inside an uneven scaling): the largest stretch
// for both axes, which stays the same as the object turns, so turning it
// never calls for a new drawing.
// The largest stretch of `m`: its larger singular value.
double largest_stretch(const Affine& m) {
  const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  const double q = std::abs(m.determinant());
  return std::sqrt((p + std::sqrt(std::max(0.0, p * p - 4 * q * q))) / 2);
}

// Whether `m` is sheared, by the scale drawn_scale() gives it.
bool drawn_scale(const Affine& m, double extent, double& sx, double& sy) {
  if (axis_aligned(m) || as_turn(m, extent)) {
    sx = axis_x(m);
    sy = axis_y(m);
    return false;
  }
  sx = sy = largest_stretch(m);
  return true;
}

std::optional<Rect> overlap(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (!a || !b) return std::nullopt;
  double x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
  double x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool Renderer::Entry::matches(const DisplayObject& o, std::uint64_t v, const ScreenFit& f, const Affine& m,
                              bool in_pixels) const {
  if (ref.get() != &o || version != v || device != in_pixels || fit.scale_x != f.scale_x ||
      fit.scale_y != f.scale_y) {
    return false;
  }
  if (device) return linear[0] == m.a && linear[1] == m.b && linear[2] == m.c && linear[3] == m.d;
  double nx, ny;
  if (!drawn_scale(m, std::max(box.w, box.h), nx, ny) && stretched) {
    // Drawn for a shear, at its largest stretch: a turning object that
    // passes an angle where it is not sheared (a wheel in perspective passing
    // a quarter turn) is shown from the same drawing, not drawn again twice.
    const double s = largest_stretch(m);
    return near_scale(sx, s) && near_scale(sy, s);
  }
  return near_scale(sx, nx) && near_scale(sy, ny);
}

Renderer::Entry& Renderer::reset_entry(std::unique_ptr<Entry>& slot, const DisplayObject& o, std::uint64_t v,
                                       const Affine& m, bool in_pixels) {
  if (!slot || slot->ref.get() != &o) slot = std::make_unique<Entry>();
  Entry& e = *slot;
  e.ref = const_cast<DisplayObject&>(o).ref();
  e.text = dynamic_cast<const TextField*>(&o) != nullptr;
  e.version = v;
  e.fit = fit_;
  e.used = stats_.frames;
  e.device = in_pixels;
  e.linear[0] = m.a, e.linear[1] = m.b, e.linear[2] = m.c, e.linear[3] = m.d;
  e.sx = axis_x(m);
  e.sy = axis_y(m);
  e.drop_warp();
  return e;
}

bool Renderer::place_in_pixels(Entry& e, const Rect& local, const Affine& m) {
  const Rect dev = m.apply(local);
  e.ox = static_cast<int>(std::floor(dev.x)) - 1;
  e.oy = static_cast<int>(std::floor(dev.y)) - 1;
  const double right = std::min<double>(std::ceil(dev.x + dev.w) + 1, e.ox + kMaxTextureSide);
  const double bottom = std::min<double>(std::ceil(dev.y + dev.h) + 1, e.oy + kMaxTextureSide);
  e.tx0 = m.tx;
  e.ty0 = m.ty;
  e.sx = e.sy = 1;
  e.box = {static_cast<double>(e.ox), static_cast<double>(e.oy), right - e.ox, bottom - e.oy};
  return e.box.w > 0 && e.box.h > 0;
}

namespace {

bool within_drift(double drawn, double needed) {
  const double r = needed / drawn;
  return drawn > 0 && r <= kZoomDrift && r >= 1 / kZoomDrift;
}

}  // namespace

bool Renderer::zooming(Entry& e, const Affine& m, double extent, bool* beyond) {
  double nx, ny;
  drawn_scale(m, extent, nx, ny);
  const bool moved = nx != e.seen_sx || ny != e.seen_sy;
  const bool was_moving = e.scale_moved + 1 == stats_.frames;
  if (moved) {
    e.seen_sx = nx, e.seen_sy = ny;
    e.scale_moved = stats_.frames;
  }
  // Resampled smoothly only where the renderer filters or the pixels are at hand.
  if (!moved || !was_moving || !(smooth_ || target_)) return false;
  if (!within_drift(e.sx, nx) || !within_drift(e.sy, ny)) {
    if (beyond) *beyond = true;
    return false;
  }
  settling_ = true;
  return true;
}

const Affine& Renderer::zoom_target(const Affine& m, const Affine* ahead, double extent) const {
  // Drawn for the scale the zoom ends at, the drawing is shown resampled for
  // the rest of the zoom and one texel a pixel, crisp, once it stops: one
  // drawing for the zoom's second half instead of one at each stretch and
  // another when it stops. Only a zoom within the drift of its end, and
  // neither end sheared.
  if (!ahead) return m;
  double nx, ny, ax, ay;
  if (drawn_scale(m, extent, nx, ny) || drawn_scale(*ahead, extent, ax, ay)) return m;
  if (!within_drift(ax, nx) || !within_drift(ay, ny)) return m;
  return *ahead;
}

bool Renderer::sheared_here(const Affine& m, double extent) const {
  return !smooth_ && !axis_aligned(m) && !as_turn(m, extent);
}

Renderer::Entry* Renderer::rasterise_in_units(Entry& e, const Rect& bounds, const Affine& m, bool sheared,
                                              const std::function<void(cairo_t*, const Affine&)>& paint) {
  ++stats_.rasterisations;
  e.stretched = drawn_scale(m, std::max(bounds.w, bounds.h), e.sx, e.sy);
  plan(bounds, e.sx, e.sy, e.box);
  // Where the window's pixels are at hand the drawing is read back from its
  // texture when it is first resampled; cairo's copy is kept only for cairo.
  const bool ok = rasterise(sdl_, texture_access(), e.texture, e.w, e.h, e.cover, e.box, e.sx, e.sy,
                            sheared && !target_ ? &e.source : nullptr, paint);
  e.gen = ++generation_;
  return ok && e.texture ? &e : nullptr;
}

Renderer::Entry* Renderer::content_entry(const DisplayObject& o, const Affine& m, const Affine* ahead) {
  // The objects come in the order they came in the last frame, mostly: each
  // one's cache slot is looked for there before it is looked up.
  const std::size_t seq = content_order_.size();
  std::unique_ptr<Entry>* at = seq < last_content_order_.size() && last_content_order_[seq].first == &o
                                   ? last_content_order_[seq].second
                                   : &content_[&o];
  content_order_.emplace_back(&o, at);
  auto& slot = *at;
  // Found good for the very same transform in the last draw, for the same
  // window and drawing into its pixels, it is good again (what follows would
  // find the same). Its entry knows whether it is a text field's.
  const bool known = slot && slot->ref.get() == &o;
  const std::uint64_t version =
      known ? (slot->text ? o.content_version() : o.graphics().version()) : drawing_version(o);
  if (known && target_ && !slot->clipped && slot->accepted_frame + 1 == stats_.frames &&
      slot->accepted_w == width_ && slot->accepted_h == height_ && slot->same_drawing(o, version, fit_) &&
      std::memcmp(&slot->accepted_m, &m, sizeof m) == 0) {
    slot->used = slot->accepted_frame = stats_.frames;
    return slot->texture ? slot.get() : nullptr;
  }
  const auto bounds = o.content_bounds();
  const bool sheared = bounds && sheared_here(m, std::max(bounds->w, bounds->h));
  // A large drawing that reaches far outside the window (a backdrop's pattern)
  // is rasterised only where the window shows it, and again if a move shows
  // more of it.
  std::optional<Rect> shown;
  if (bounds && axis_aligned(m)) {
    shown = overlap(bounds, m.inverse().apply(Rect{0, 0, static_cast<double>(width_), static_cast<double>(height_)}));
    const double hidden_texels = (bounds->w * bounds->h - (shown ? shown->w * shown->h : 0)) * std::abs(m.a * m.d);
    if (hidden_texels < kClipTexels) shown = bounds;
  }
  auto covers = [&](const Entry& e) {
    if (!e.clipped || !shown) return true;
    return shown->x >= e.box.x && shown->y >= e.box.y && shown->x + shown->w <= e.box.x + e.box.w &&
           shown->y + shown->h <= e.box.y + e.box.h;
  };
  const bool same = slot && slot->same_drawing(o, version, fit_);
  bool beyond = false;
  const bool zoom = same && bounds && zooming(*slot, m, std::max(bounds->w, bounds->h), &beyond);
  if (same && (zoom || slot->matches(o, version, fit_, m, false)) && (slot->source || target_ || !sheared) &&
      covers(*slot)) {
    slot->used = stats_.frames;
    if (!zoom) {
      slot->accepted_frame = stats_.frames;
      slot->accepted_m = m;
      slot->accepted_w = width_, slot->accepted_h = height_;
    }
    return slot->texture ? slot.get() : nullptr;
  }
  Entry& e = reset_entry(slot, o, version, m, false);
  e.clipped = bounds && axis_aligned(m) && (!shown || shown->w < bounds->w || shown->h < bounds->h);
  const auto* field = dynamic_cast<const TextField*>(&o);
  const bool draws = !o.graphics().empty() || (field && !field->display_text().empty());
  if (!draws || !bounds || bounds->w <= 0 || bounds->h <= 0 || (e.clipped && !shown)) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return nullptr;
  }
  if (field) ++stats_.text_rasterisations;
  const Rect area = e.clipped ? *shown : *bounds;
  if (area.w <= 0 || area.h <= 0) return nullptr;
  const Affine& draw_for =
      beyond && !e.clipped && !sheared ? zoom_target(m, ahead, std::max(bounds->w, bounds->h)) : m;
  return rasterise_in_units(e, area, draw_for, sheared, [&](cairo_t* cr, const Affine& to_device) {
    painter::set_matrix(cr, to_device);
    painter::paint_content(cr, o, 1);
  });
}

Renderer::Entry* Renderer::layer_entry(const DisplayObject& o, const Affine& m, const Affine* ahead,
                                       std::size_t& live_from) {
  // A turned object's own drawing and the children before the first one that
  // moved or changed lately are flattened into one texture at the scale they
  // show at, so that turning them (a wheel with its numbers) costs one quad and
  // no rasterising. A child that keeps changing (the ball) and the ones after
  // it are composed on their own.
  live_from = 0;
  if (o.num_children() == 0) return nullptr;
  // Upright, a group is composed object by object, each drawn crisp at its
  // own scale. A turning group that only passes an upright angle stays one
  // layer for that frame, resampled as at any other angle, rather than have
  // all its children rasterised for one frame.
  const bool upright = axis_aligned(m);
  if (upright) {
    auto it = layers_.find(&o);
    if (it == layers_.end() || !it->second->turning || it->second->used + 1 != stats_.frames ||
        !(smooth_ || target_)) {
      return nullptr;
    }
  }
  auto& slot = layers_[&o];
  if (!slot || slot->ref.get() != &o) {
    slot = std::make_unique<Entry>();
    slot->ref = const_cast<DisplayObject&>(o).ref();
  }
  Entry& e = *slot;
  e.used = stats_.frames;
  const auto& children = o.children();
  if (e.child_sigs.size() != children.size()) {
    e.child_sigs.assign(children.size(), 0);
    e.child_changed.assign(children.size(), stats_.frames);
  }
  std::size_t still = 0;
  bool counting = true;
  for (std::size_t i = 0; i < children.size(); ++i) {
    Hash h;
    hash_subtree(h, *children[i], false);
    if (h.value() != e.child_sigs[i]) {
      e.child_sigs[i] = h.value();
      e.child_changed[i] = stats_.frames;
    }
    if (counting && stats_.frames - e.child_changed[i] >= kStillFrames) ++still;
    else counting = false;
  }
  if (still == 0) return nullptr;
  Hash h;
  h.add(drawing_version(o));
  h.add(std::uint64_t{still});
  for (std::size_t i = 0; i < still; ++i) h.add(e.child_sigs[i]);
  // The layer's box follows from what the signature covers: measured again
  // only when that changes, not at every turn.
  if (h.value() != e.bounds_key) {
    e.bounds = o.content_bounds();
    for (std::size_t i = 0; i < still; ++i) e.bounds = unite(e.bounds, children[i]->bounds(&o));
    e.bounds_key = h.value();
  }
  const std::optional<Rect> bounds = e.bounds;
  if (!bounds) return nullptr;
  live_from = still;
  const bool sheared = sheared_here(m, std::max(bounds->w, bounds->h));
  e.turning = !upright;
  const bool same = e.same_drawing(o, h.value(), fit_);
  bool beyond = false;
  const bool zoom = same && zooming(e, m, std::max(bounds->w, bounds->h), &beyond);
  if (same && (zoom || e.matches(o, h.value(), fit_, m, false)) && (e.source || target_ || !sheared))
    return e.texture ? &e : nullptr;
  e.version = h.value();
  e.fit = fit_;
  e.device = false;
  e.drop_warp();
  if (bounds->w <= 0 || bounds->h <= 0) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return nullptr;
  }
  ++stats_.layer_rasterisations;
  const Affine& draw_for = beyond && !sheared ? zoom_target(m, ahead, std::max(bounds->w, bounds->h)) : m;
  return rasterise_in_units(e, *bounds, draw_for, sheared, [&](cairo_t* cr, const Affine& to_device) {
    painter::set_matrix(cr, to_device);
    painter::paint_content(cr, o, 1);
    for (std::size_t i = 0; i < still; ++i) painter::paint_tree(cr, *children[i], to_device, 1);
  });
}

Renderer::Entry* Renderer::group_entry(const DisplayObject& o, const Affine& m) {
  // A flattened group is drawn in window pixels, axis-aligned, so its edges
  // (the mask's) stay as smooth as cairo drew them on every renderer; moving
  // the group reuses it, turning or scaling it draws it again.
  const DisplayObject* mask = o.mask();
  Hash h;
  hash_subtree(h, o, true);
  h.add(o.global_transform().inverse() * mask->global_transform());
  hash_subtree(h, *mask, true);
  const std::uint64_t signature = h.value();

  auto& slot = groups_[&o];
  if (slot && slot->matches(o, signature, fit_, m, true)) {
    slot->used = stats_.frames;
    return slot->texture ? slot.get() : nullptr;
  }
  Entry& e = reset_entry(slot, o, signature, m, true);
  // What shows is where the subtree and the mask's shape overlap.
  const auto both = overlap(o.bounds(&o), mask->bounds(&o));
  if (!both || !place_in_pixels(e, *both, m)) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return nullptr;
  }
  ++stats_.group_rasterisations;
  e.gen = ++generation_;
  if (!rasterise(sdl_, texture_access(), e.texture, e.w, e.h, e.cover, e.box, 1, 1, nullptr,
                 [&](cairo_t* cr, const Affine& to_pixels) { painter::paint_masked_group(cr, o, to_pixels * m); })) {
    return nullptr;
  }
  return e.texture ? &e : nullptr;
}

void Renderer::draw_warped(Entry& e, const Affine& m, Uint8 alpha) {
  // Texture pixels to window pixels.
  const Affine to_window = m * Affine{1 / e.sx, 0, 0, 1 / e.sy, e.box.x, e.box.y};
  if (!e.warped || std::memcmp(&to_window, &e.warp_m, sizeof to_window) != 0) {
    const Rect dev = to_window.apply(Rect{0, 0, static_cast<double>(e.w), static_cast<double>(e.h)});
    const int x0 = std::max(0, static_cast<int>(std::floor(dev.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dev.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(dev.x + dev.w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(dev.y + dev.h)));
    if (x1 <= x0 || y1 <= y0) return;
    const int w = x1 - x0, h = y1 - y0;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    painter::set_matrix(cr, Affine{1, 0, 0, 1, static_cast<double>(-x0), static_cast<double>(-y0)} * to_window);
    cairo_set_source_surface(cr, e.source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    unpremultiply(data, w, h, stride);
    if (e.warped && (e.warp_w != w || e.warp_h != h)) {
      SDL_DestroyTexture(e.warped);
      e.warped = nullptr;
    }
    if (!e.warped) {
      e.warped = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (e.warped) SDL_SetTextureBlendMode(e.warped, SDL_BLENDMODE_BLEND);
    }
    if (e.warped) SDL_UpdateTexture(e.warped, nullptr, data, stride);
    cairo_surface_destroy(out);
    e.warp_w = w, e.warp_h = h, e.warp_x = x0, e.warp_y = y0;
    e.warp_m = to_window;
  }
  if (!e.warped) return;
  const SDL_FRect dst{static_cast<float>(e.warp_x), static_cast<float>(e.warp_y), static_cast<float>(e.warp_w),
                      static_cast<float>(e.warp_h)};
  blit(e, e.warped, dst, alpha);
}

void Renderer::blit(Entry& e, SDL_Texture* texture, const SDL_FRect& dst, Uint8 alpha) {
  SDL_SetTextureAlphaMod(texture, alpha);
  const SDL_Rect& o = e.cover.opaque;
  // Pieces of a stretched texture land on fractions of pixels, and the seams
  // between them show what lies behind: only a copy one texel a pixel is cut.
  const bool one_to_one = dst.w == static_cast<float>(e.w) && dst.h == static_cast<float>(e.h);
  if (alpha != 255 || o.w == 0 || texture != e.texture || !one_to_one) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
    return;
  }
  // The opaque inside is copied, the rest round it blended.
  auto piece = [&](int x, int y, int w, int h, SDL_BlendMode mode) {
    if (w <= 0 || h <= 0) return;
    const SDL_Rect src{x, y, w, h};
    const SDL_FRect to{dst.x + x, dst.y + y, static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderCopyF(sdl_, texture, &src, &to);
  };
  piece(o.x, o.y, o.w, o.h, SDL_BLENDMODE_NONE);
  piece(0, 0, e.w, o.y, SDL_BLENDMODE_BLEND);
  piece(0, o.y + o.h, e.w, e.h - o.y - o.h, SDL_BLENDMODE_BLEND);
  piece(0, o.y, o.x, o.h, SDL_BLENDMODE_BLEND);
  piece(o.x + o.w, o.y, e.w - o.x - o.w, o.h, SDL_BLENDMODE_BLEND);
}

void Renderer::draw_quad(Entry& e, const Affine& m, Uint8 a) {
  if (e.source && sheared_here(m, std::max(e.box.w, e.box.h))) return draw_warped(e, m, a);
  if (e.device) {
    const SDL_FRect dst{static_cast<float>(e.ox + std::lround(m.tx - e.tx0)),
                        static_cast<float>(e.oy + std::lround(m.ty - e.ty0)), static_cast<float>(e.w),
                        static_cast<float>(e.h)};
    return blit(e, e.texture, dst, a);
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  // Object units of the texture's corners.
  const double x0 = e.box.x, y0 = e.box.y, x1 = e.box.x + e.w / e.sx, y1 = e.box.y + e.h / e.sy;
  // Without filtering, a turn goes through SDL's smooth rotation.
  const std::optional<Turn> turn = axis_aligned(m) || smooth_ ? std::nullopt : as_turn(m, std::max(e.box.w, e.box.h));
  if (axis_aligned(m) || turn) {
    // A plain copy, flipped for a negative scale, turned about the object's
    // origin. Drawn at the scale it was rasterised at, it lands on whole
    // pixels, one texel each.
    const double sx = turn ? turn->sx : m.a, sy = turn ? turn->sy : m.d;
    double left = turn ? m.tx + sx * x0 : m.a * x0 + m.tx, top = turn ? m.ty + sy * y0 : m.d * y0 + m.ty;
    double w = sx * (x1 - x0), h = sy * (y1 - y0);
    int flip = SDL_FLIP_NONE;
    if (w < 0) left += w, w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) top += h, h = -h, flip |= SDL_FLIP_VERTICAL;
    if (std::abs(w - e.w) < 1e-3 && std::abs(h - e.h) < 1e-3) {
      // One texel a pixel: whole numbers, or SDL would scale it.
      left = std::round(left);
      top = std::round(top);
      w = e.w;
      h = e.h;
    }
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)};
    if (!turn && flip == SDL_FLIP_NONE) return blit(e, e.texture, dst, a);
    const SDL_FPoint centre{static_cast<float>(m.tx - left), static_cast<float>(m.ty - top)};
    SDL_SetTextureAlphaMod(e.texture, a);
    SDL_RenderCopyExF(sdl_, e.texture, nullptr, &dst, turn ? turn->degrees : 0, turn ? &centre : nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  SDL_SetTextureAlphaMod(e.texture, 255);
  const SDL_Color c{255, 255, 255, a};
  auto vertex = [&](double x, double y, float u, float v) {
    Point p = m.apply(Point{x, y});
    return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
  };
  const SDL_Vertex v[4] = {vertex(x0, y0, 0, 0), vertex(x1, y0, 1, 0), vertex(x1, y1, 1, 1), vertex(x0, y1, 0, 1)};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl_, e.texture, v, 4, kIndices, 6);
}

void Renderer::sweep() {
  // One pass over each cache: what stays is counted as it is kept.
  int textures = 0;
  for (auto* map : {&content_, &groups_, &layers_})
    for (auto it = map->begin(); it != map->end();) {
      Entry& e = *it->second;
      if (stats_.frames - e.used > kKeepUnusedFrames || !e.ref.get()) {
        // The slots this frame's objects came to go with it.
        if (map == &content_) content_order_.clear();
        it = map->erase(it);
      } else {
        textures += (e.texture != nullptr) + (e.warped != nullptr);
        ++it;
      }
    }
  stats_.textures = textures;
}

// --- offscreen -------------------------------------------------------------

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::draw(const Stage& stage) {
  if (!renderer_) return;
  renderer_->draw(stage, width_, height_);
  SDL_RenderFlush(sdl_);
}

std::uint32_t OffscreenRenderer::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t v;
  std::memcpy(&v, row + x * 4, 4);
  return v;
}

bool OffscreenRenderer::save_png(const std::filesystem::path& file, std::string* error) const {
  if (!surface_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return write_png(file, surface_->pixels, width_, height_, surface_->pitch, error);
}

bool write_png(const std::filesystem::path& file, const void* argb, int width, int height, int pitch,
               std::string* error) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(dst + y * stride);
    auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb) + y * pitch);
    for (int x = 0; x < width; ++x) out[x] = in[x] | 0xff000000u;
  }
  cairo_surface_mark_dirty(s);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  cairo_status_t st = cairo_surface_write_to_png(s, file.string().c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(st);
    return false;
  }
  return true;
}

bool render_stage_png(const Stage& stage, int width, int height, const std::filesystem::path& file,
                      std::string* error) {
  OffscreenRenderer r(width, height);
  if (r.width() <= 0) return false;
  r.draw(stage);
  return r.save_png(file, error);
}

}  // namespace orv
