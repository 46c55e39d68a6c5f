#pragma once
// Renderer: the display list composed by SDL_Renderer.
//
// Each object's own drawing (its vector layer, its text) is rasterised with
// cairo into a texture of its own, and only again when its content changes
// (the scene's content version), when the window's scale changes, or when the
// object's on-screen scale drifts far from the scale it was drawn at (so text
// stays crisp without redrawing at every frame of a zoom). Every frame the
// textures are composed with their full transform and alpha: an axis-aligned
// quad by SDL_RenderCopyEx, any other (rotated, or sheared by the stage's
// uneven stretch) by SDL_RenderGeometry.
//
// Masks: a masked object is flattened with its subtree into one texture by
// cairo, clipped exactly by the mask's shape (any shape and rotation; the
// mask's fills and text boxes count, its lines do not), and composed as one
// quad. The flattening is redone whenever anything inside or the mask moves or
// changes, so a masked subtree that animates every frame costs a cairo redraw
// of its area per frame.
//
// Turning is never a reason to rasterise again. A turned texture is drawn by
// SDL_RenderGeometry where the renderer filters textures. The software
// renderer does not filter, so there a plain turn goes through
// SDL_RenderCopyEx's smooth rotation, and a sheared one (turning inside an
// uneven scaling, like a wheel seen in perspective) is warped from the kept
// drawing by cairo's bilinear filter into a window-sized piece, again only when
// its transform changes. A sheared drawing is rasterised at its largest
// stretch, which turning does not change.
//
// Layers: a turned object's own drawing and its leading children that have
// held still for a couple of draws are flattened into one texture (a wheel and
// its numbers), so a turning group costs one quad; a child that keeps changing
// and those after it are composed on their own.
//
// A drawing that shows nothing (a fill that only takes presses) keeps no
// texture, and the opaque inside of a large one is copied without blending.
//
// Textures hold straight (not premultiplied) alpha so that every SDL renderer,
// the software one included, blends them with its standard blend mode.
//
// Software renderer drawing into pixels it can reach (a window's surface, or
// the surface given): the window keeps what the last frame drew, so a frame
// re-composes only the rectangles where something changed (an object moved,
// turned, faded, came, went or was drawn anew); the rest is left as it was.
// There a turned or sheared drawing is not drawn through SDL: its kept
// drawing is resampled bilinearly, in fixed point, straight onto the window's
// pixels inside the rectangle being re-composed.

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/resampler.h"
#include "platform/scene/display_object.h"
#include "platform/scene/fit_screen.h"
#include "platform/scene/graphics.h"

namespace orv {

class Stage;

class Renderer {
 public:
  struct Stats {
    std::uint64_t rasterisations = 0;        // objects' own drawings rasterised, texts included
    std::uint64_t text_rasterisations = 0;   // of which text fields
    std::uint64_t group_rasterisations = 0;  // masked subtrees flattened
    std::uint64_t layer_rasterisations = 0;  // turned objects flattened with their still children
    std::uint64_t warps = 0;                 // sheared drawings warped by cairo
    std::uint64_t frames = 0;                // draw() calls
    int quads = 0;                           // textured quads in the last frame
    int textures = 0;                        // textures held
    std::uint64_t full_frames = 0;           // draws that re-composed the whole window
    std::int64_t redrawn_pixels = 0;         // pixels re-composed by the last draw
  };

  // Draws with `sdl`, which must outlive this renderer. `target`, for a
  // software renderer made over a surface, is that surface (a window's is
  // found on its own).
  explicit Renderer(SDL_Renderer* sdl, SDL_Surface* target = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the target and draws the stage stretched over `width` x `height`
  // pixels, as fit_screen says. Does not present.
  void draw(const Stage& stage, int width, int height);

  // The colour behind everything.
  void set_background(Color c) { background_ = c; }
  // Drops every texture (the renderer lost them); the next draw rasterises anew.
  void forget();
  // The next draw re-composes the whole window (what it showed may be gone).
  void invalidate() { full_next_ = true; }

  const Stats& stats() const { return stats_; }
  // The window rectangles the last draw changed: none when it showed what was
  // already shown, the whole window when it drew it whole.
  const std::vector<SDL_Rect>& damaged() const { return damaged_; }
  // Whether the last draw went straight into the window's own pixels (the
  // software renderer on a window surface): then presenting the damaged
  // rectangles alone shows the whole new frame.
  bool drew_in_place() const { return last_target_ != nullptr && last_target_ != given_target_; }
  // Whether the last draw showed a zooming drawing resampled from another
  // scale: one more draw once the zoom has stopped shows it crisp.
  bool settling() const { return settling_; }

 private:
  struct Entry;
  // One textured quad of a frame, in drawing order.
  struct Op {
    Entry* e;
    Affine m;
    Uint8 alpha;
    SDL_Rect box;         // the window pixels it may touch
    std::uint64_t sig;    // what it shows there
    bool copy;            // one texel a pixel, not turned, zoomed or flipped
    bool changed;         // not as the last frame showed it
    SDL_Rect solid;       // window pixels it surely covers opaquely, whatever lies beneath
  };
  // The window's pixels of `area` with only the quads of `key` composed.
  struct Underlay {
    SDL_Rect area;
    std::uint64_t key = 0;
    std::size_t split = 0;  // the quads [0, split) of its frame made it
    std::uint64_t used = 0;
    // The window pixels of `room`, which holds `area`: room to grow in
    // place, so a growing area keeps what it held and takes in only its
    // margin.
    SDL_Rect room{0, 0, 0, 0};
    std::unique_ptr<std::uint32_t[]> pixels;
    std::size_t capacity = 0;
    std::uint32_t* at(int x, int y) {
      return &pixels[static_cast<std::size_t>(y - room.y) * static_cast<std::size_t>(room.w) + static_cast<std::size_t>(x - room.x)];
    }
  };
  // Makes `u` hold the window pixels of `r`, with what it keeps of its area
  // where `keep_old`, and room beyond `r` to grow where `grows`.
  void hold(Underlay& u, const SDL_Rect& r, bool keep_old, bool grows) const;
  void recompose(SDL_Rect r);
  // What the quads [0, end) that touch `area` show there, as a key.
  std::uint64_t key_of(const SDL_Rect& area, std::size_t end) const;
  // Brings the kept pixels of `u` up to date where quads beneath its split
  // changed in place, all within `r`; false (nothing done) where it cannot.
  bool repair(Underlay& u, const SDL_Rect& r);
  struct Shown {
    const Entry* e;
    std::uint64_t sig;
    SDL_Rect box;
  };
  void record(Entry& e, const Affine& m, double alpha);
  SDL_Surface* direct_target();
  bool damage(std::vector<SDL_Rect>& rects);
  bool same_as_shown() const;
  void draw_op(Op& op, const SDL_Rect& clip);
  // Ops [from, to) that touch `clip`, each left out where one above it in
  // that range covers it opaquely.
  void draw_ops(std::size_t from, std::size_t to, const SDL_Rect& clip);
  // `pieces` less what the ops [from, to) surely cover opaquely.
  void uncovered(std::size_t from, std::size_t to, std::vector<SDL_Rect>& pieces) const;
  SDL_Rect solid_box(const Entry& e, const Affine& to_window, const Op& op) const;
  void warp_onto(Entry& e, const Affine& m, Uint8 alpha, const SDL_Rect& clip);
  bool blend_onto(Entry& e, const Affine& m, Uint8 alpha, const SDL_Rect& clip);
  // `parent_ahead`: the parent's transform once the running scale tweens on
  // its way up have ended, where that differs from `parent`.
  void compose(const DisplayObject& o, const Affine& parent, const Affine* parent_ahead, double alpha);
  Entry* content_entry(const DisplayObject& o, const Affine& m, const Affine* ahead);
  Entry* group_entry(const DisplayObject& o, const Affine& m);
  Entry* layer_entry(const DisplayObject& o, const Affine& m, const Affine* ahead, std::size_t& live_from);
  // Rasterises `bounds` (object units) into `e` at the scale `m` shows it at.
  Entry* rasterise_in_units(Entry& e, const Rect& bounds, const Affine& m, bool sheared,
                            const std::function<void(cairo_t*, const Affine&)>& paint);
  Entry& reset_entry(std::unique_ptr<Entry>& slot, const DisplayObject& o, std::uint64_t version, const Affine& m,
                     bool in_pixels);
  static bool place_in_pixels(Entry& e, const Rect& local, const Affine& m);
  void draw_quad(Entry& e, const Affine& m, Uint8 alpha);
  void draw_warped(Entry& e, const Affine& m, Uint8 alpha);
  void blit(Entry& e, SDL_Texture* texture, const SDL_FRect& dst, Uint8 alpha);
  bool sheared_here(const Affine& m, double extent) const;
  // Whether `e` is shown resampled as it zooms; `beyond`, whether it zooms
  // past the scales it may be shown at from its drawing.
  bool zooming(Entry& e, const Affine& m, double extent, bool* beyond = nullptr);
  // The transform to draw a zooming drawing for: where the zoom is going, if
  // it is shown from there up to its end, else `m`.
  const Affine& zoom_target(const Affine& m, const Affine* ahead, double extent) const;
  // Software textures are kept where their pixels can be read back.
  int texture_access() const { return smooth_ ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING; }
  void sweep();

  SDL_Renderer* sdl_;
  SDL_Surface* given_target_ = nullptr;
  SDL_Surface* target_ = nullptr;       // this frame's pixels, when reachable
  SDL_Surface* last_target_ = nullptr;  // the surface the last frame went to
  bool full_next_ = true;
  bool settling_ = false;
  Color drawn_background_ = 0;
  std::uint64_t generation_ = 0;        // numbers every rasterisation
  std::vector<Op> ops_;
  std::vector<Shown> shown_;            // the last frame's quads
  std::vector<Underlay> underlays_;
  // recompose's: the quads below it are as the kept pixels show them.
  std::size_t settled_below_ = 0;
  std::vector<SDL_Rect> damaged_;
  // draw_ops' scratch: the covering ops, and the pieces of a clip left to draw.
  std::vector<std::size_t> covering_;
  std::vector<SDL_Rect> pieces_;
  // record's scratch: the corners of what a resampled drawing shows.
  std::vector<Point> hull_;
  // and hull_rows' scratch: each window row's reach to the left and right.
  std::vector<double> hull_left_, hull_right_;
  // damage's scratch: which of the last frame's quads this one shows again.
  std::vector<char> seen_;
  // recompose's scratch: the pieces of a kept underlay copied back.
  std::vector<SDL_Rect> copied_pieces_;
  // warp_onto's rows of an upright zoom, mixed across once each.
  resampler::UprightRows upright_;
  bool smooth_ = true;  // the renderer filters textures
  Color background_ = 0x000000;
  ScreenFit fit_;
  int width_ = 0, height_ = 0;
  std::unordered_map<const DisplayObject*, std::unique_ptr<Entry>> content_;
  // The objects content_entry was asked for, in order, with their slots in
  // content_: this frame's, and the last one's.
  std::vector<std::pair<const DisplayObject*, std::unique_ptr<Entry>*>> content_order_, last_content_order_;
  std::unordered_map<const DisplayObject*, std::unique_ptr<Entry>> groups_;
  std::unordered_map<const DisplayObject*, std::unique_ptr<Entry>> layers_;
  Stats stats_;
};

// An SDL software renderer drawing into memory: the stage as a picture, for
// tests, screenshots and benchmarks, with no window or display.
class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  void draw(const Stage& stage);
  // 0xAARRGGBB of a pixel of the last draw.
  std::uint32_t pixel(int x, int y) const;
  // Writes the last draw as a PNG file; false (with `error`) if it cannot.
  bool save_png(const std::filesystem::path& file, std::string* error = nullptr) const;

  int width() const { return width_; }
  int height() const { return height_; }
  Renderer& renderer() { return *renderer_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// Writes 32-bit ARGB pixels (`pitch` bytes a row) as an opaque PNG file.
bool write_png(const std::filesystem::path& file, const void* argb, int width, int height, int pitch,
               std::string* error = nullptr);

// The stage drawn offscreen at `width` x `height` into a PNG file.
bool render_stage_png(const Stage& stage, int width, int height, const std::filesystem::path& file,
                      std::string* error = nullptr);

}  // namespace orv
