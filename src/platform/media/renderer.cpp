#include "platform/media/renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/media/painter.h"
#include "platform/scene/stage.h"
#include "platform/scene/text_field.h"

namespace orv {

namespace {

// Largest texture side; a larger drawing is rasterised at a lower scale.
constexpr int kMaxTextureSide = 4096;
// How far the on-screen scale may drift from the drawn scale before a redraw.
constexpr double kScaleSlack = 1.15;
// Draws an unused texture of a live object is kept for (a hidden object).
constexpr std::uint64_t kKeepUnusedFrames = 600;

double axis_x(const Affine& m) { return std::hypot(m.a, m.b); }
double axis_y(const Affine& m) { return std::hypot(m.c, m.d); }

class Hash {
 public:
  void add(const void* p, std::size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  void add(double v) { add(&v, sizeof v); }
  void add(std::uint64_t v) { add(&v, sizeof v); }
  void add(const Affine& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) add(v);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

// Everything that shows in a subtree below its root: contents, transforms,
// alphas, visibility and order.
void hash_subtree(Hash& h, const DisplayObject& o, bool root) {
  h.add(reinterpret_cast<std::uint64_t>(&o));
  h.add(o.content_version());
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

  ~Entry() {
    if (texture) SDL_DestroyTexture(texture);
  }
  // Whether this texture still shows `o` drawn with `m`.
  bool matches(const DisplayObject& o, std::uint64_t v, const ScreenFit& f, const Affine& m, bool in_pixels) const;
};

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  // The software renderer samples textures without filtering.
  SDL_RendererInfo info;
  smooth_ = !(SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
}

Renderer::~Renderer() = default;

void Renderer::forget() {
  content_.clear();
  groups_.clear();
  stats_.textures = 0;
}

void Renderer::draw(const Stage& stage, int width, int height) {
  ++stats_.frames;
  stats_.quads = 0;
  fit_ = fit_screen(width, height);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, (background_ >> 16) & 0xff, (background_ >> 8) & 0xff, background_ & 0xff, 255);
  SDL_RenderClear(sdl_);
  compose(stage, fit_.transform(), 1);
  sweep();
}

void Renderer::compose(const DisplayObject& o, const Affine& parent, double alpha) {
  if (!o.visible() || o.is_mask()) return;
  const double a = alpha * o.alpha();
  if (a <= 0) return;
  const Affine m = parent * o.local_transform();
  if (std::abs(m.determinant()) < 1e-12) return;
  if (o.mask()) {
    if (Entry* e = group_entry(o, m)) draw_quad(*e, m, a);
    return;
  }
  if (Entry* e = content_entry(o, m)) draw_quad(*e, m, a);
  for (auto& c : o.children()) compose(*c, m, a);
}

namespace {

// A cairo drawing of `box` (object units) at `sx` x `sy` pixels per unit,
// uploaded into `texture` (made or remade to fit).
template <class Paint>
bool rasterise(SDL_Renderer* sdl, SDL_Texture*& texture, int& tw, int& th, const Rect& box, double sx,
               double sy, Paint paint) {
  const int w = std::max(1, static_cast<int>(std::ceil(box.w * sx)));
  const int h = std::max(1, static_cast<int>(std::ceil(box.h * sy)));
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
  unpremultiply(data, w, h, stride);
  if (texture && (tw != w || th != h)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (!texture) {
    texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  }
  bool ok = texture && SDL_UpdateTexture(texture, nullptr, data, stride) == 0;
  cairo_surface_destroy(surface);
  tw = w;
  th = h;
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

}  // namespace

namespace {

bool axis_aligned(const Affine& m) { return std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9; }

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
  return near_scale(sx, axis_x(m)) && near_scale(sy, axis_y(m));
}

Renderer::Entry& Renderer::reset_entry(std::unique_ptr<Entry>& slot, const DisplayObject& o, std::uint64_t v,
                                       const Affine& m, bool in_pixels) {
  if (!slot || slot->ref.get() != &o) slot = std::make_unique<Entry>();
  Entry& e = *slot;
  e.ref = const_cast<DisplayObject&>(o).ref();
  e.version = v;
  e.fit = fit_;
  e.used = stats_.frames;
  e.device = in_pixels;
  e.linear[0] = m.a, e.linear[1] = m.b, e.linear[2] = m.c, e.linear[3] = m.d;
  e.sx = axis_x(m);
  e.sy = axis_y(m);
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

Renderer::Entry* Renderer::content_entry(const DisplayObject& o, const Affine& m) {
  // Without texture filtering a turned quad shows jagged edges; there the
  // drawing is made in window pixels instead, again whenever it turns.
  const bool in_pixels = !smooth_ && !axis_aligned(m);
  auto& slot = content_[&o];
  if (slot && slot->matches(o, o.content_version(), fit_, m, in_pixels)) {
    slot->used = stats_.frames;
    return slot->texture ? slot.get() : nullptr;
  }
  Entry& e = reset_entry(slot, o, o.content_version(), m, in_pixels);
  auto bounds = o.content_bounds();
  const auto* field = dynamic_cast<const TextField*>(&o);
  const bool draws = !o.graphics().empty() || (field && !field->display_text().empty());
  if (!draws || !bounds || bounds->w <= 0 || bounds->h <= 0) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    return nullptr;
  }
  ++stats_.rasterisations;
  if (field) ++stats_.text_rasterisations;
  bool ok;
  if (in_pixels) {
    if (!place_in_pixels(e, *bounds, m)) return nullptr;
    ok = rasterise(sdl_, e.texture, e.w, e.h, e.box, 1, 1, [&](cairo_t* cr, const Affine& to_pixels) {
      painter::set_matrix(cr, to_pixels * m);
      painter::paint_content(cr, o, 1);
    });
  } else {
    plan(*bounds, e.sx, e.sy, e.box);
    ok = rasterise(sdl_, e.texture, e.w, e.h, e.box, e.sx, e.sy, [&](cairo_t* cr, const Affine& to_device) {
      painter::set_matrix(cr, to_device);
      painter::paint_content(cr, o, 1);
    });
  }
  return ok ? &e : nullptr;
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
  if (!rasterise(sdl_, e.texture, e.w, e.h, e.box, 1, 1, [&](cairo_t* cr, const Affine& to_pixels) {
        painter::paint_masked_group(cr, o, to_pixels * m);
      })) {
    return nullptr;
  }
  return &e;
}

void Renderer::draw_quad(Entry& e, const Affine& m, double alpha) {
  ++stats_.quads;
  const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  if (e.device) {
    SDL_Rect dst{e.ox + static_cast<int>(std::lround(m.tx - e.tx0)), e.oy + static_cast<int>(std::lround(m.ty - e.ty0)),
                 e.w, e.h};
    SDL_SetTextureAlphaMod(e.texture, a);
    SDL_RenderCopy(sdl_, e.texture, nullptr, &dst);
    return;
  }
  // Object units of the texture's corners.
  const double x0 = e.box.x, y0 = e.box.y, x1 = e.box.x + e.w / e.sx, y1 = e.box.y + e.h / e.sy;
  if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) {
    // Axis-aligned: a plain copy, flipped for a negative scale. Drawn at the
    // scale it was rasterised at, it lands on whole pixels, one texel each.
    double left = m.a * x0 + m.tx, top = m.d * y0 + m.ty;
    double w = m.a * (x1 - x0), h = m.d * (y1 - y0);
    int flip = SDL_FLIP_NONE;
    if (w < 0) left += w, w = -w, flip |= SDL_FLIP_HORIZONTAL;
    if (h < 0) top += h, h = -h, flip |= SDL_FLIP_VERTICAL;
    if (std::abs(w - e.w) < 1e-6 && std::abs(h - e.h) < 1e-6) {
      left = std::round(left);
      top = std::round(top);
    }
    SDL_FRect dst{static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)};
    SDL_SetTextureAlphaMod(e.texture, a);
    SDL_RenderCopyExF(sdl_, e.texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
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
  auto drop = [&](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      Entry& e = *it->second;
      if (!e.ref.get() || stats_.frames - e.used > kKeepUnusedFrames) it = map.erase(it);
      else ++it;
    }
  };
  drop(content_);
  drop(groups_);
  int textures = 0;
  for (auto& [k, e] : content_) textures += e->texture != nullptr;
  for (auto& [k, e] : groups_) textures += e->texture != nullptr;
  stats_.textures = textures;
}

// --- offscreen -------------------------------------------------------------

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_);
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
