#pragma once
// Graphics: the vector layer of a display object, kept as a list of drawing
// commands (Flash's drawing API). The renderer replays the commands with cairo;
// hit testing and bounds flatten them into polygons here, so the scene needs no
// renderer. Colours are 0xRRGGBB, alphas 0..1, angles in degrees.
//
// Fill rules follow Flash: shapes and segments drawn between begin_fill and
// end_fill form one even-odd fill; rect, circle and the like drawn without a
// fill only stroke with the line style. A fill of alpha 0 still takes presses.

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/geometry.h"

namespace orv {

class DisplayObject;

using Color = std::uint32_t;

struct GradientStop {
  Color color = 0;
  double alpha = 1;
  double ratio = 0;  // 0 at `from`, 1 at `to`
};

class Graphics {
 public:
  struct LineStyle { double thickness; Color color; double alpha; };  // thickness < 0: no line
  struct MoveTo { Point to; };
  struct LineTo { Point to; };
  struct CurveTo { Point control, to; };  // quadratic
  struct BeginFill { Color color; double alpha; };
  struct BeginLinearGradient { Point from, to; std::vector<GradientStop> stops; };
  struct EndFill {};
  struct DrawRect { Rect box; };
  struct DrawRoundRect { Rect box; double radius; };
  struct DrawCircle { Point centre; double radius; };
  struct DrawEllipse { Rect box; };
  // An arc of the circle (centre, radius) from one angle to another, clockwise
  // for growing angles, joined to the pen by a line.
  struct Arc { Point centre; double radius, from_deg, to_deg; };
  using Command = std::variant<LineStyle, MoveTo, LineTo, CurveTo, BeginFill, BeginLinearGradient,
                               EndFill, DrawRect, DrawRoundRect, DrawCircle, DrawEllipse, Arc>;

  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Graphics& clear();
  Graphics& line_style(double thickness, Color color = 0, double alpha = 1);
  Graphics& no_line() { return line_style(-1); }
  Graphics& move_to(double x, double y);
  Graphics& line_to(double x, double y);
  Graphics& curve_to(double cx, double cy, double x, double y);
  Graphics& begin_fill(Color color, double alpha = 1);
  Graphics& begin_linear_gradient(Point from, Point to, std::vector<GradientStop> stops);
  Graphics& end_fill();
  Graphics& rect(double x, double y, double w, double h);
  Graphics& round_rect(double x, double y, double w, double h, double radius);
  Graphics& circle(double x, double y, double radius);
  Graphics& ellipse(double x, double y, double w, double h);
  Graphics& arc(double cx, double cy, double radius, double from_deg, double to_deg);

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // Goes up at every change.
  std::uint64_t version() const { return version_; }

  // Replaces every command by `commands` (a drawing kept earlier).
  Graphics& replace(const std::vector<Command>& commands);

  // While a batch lives, the owner hears of the drawing's changes once, when
  // the batch ends, instead of at every command: a drawing redrawn whole at
  // every tick is a thousand commands, each marking the stage changed. The
  // version and the flattening still follow every command.
  class Batch {
   public:
    explicit Batch(Graphics& g) : g_(g) { ++g_.batching_; }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() {
      if (--g_.batching_ == 0 && g_.owner_pending_) g_.tell_owner();
    }

   private:
    Graphics& g_;
  };

  // Whether a local point lies in a fill or on a line.
  bool hit(Point p) const;
  // The box of everything drawn, lines included; nothing when empty.
  std::optional<Rect> bounds() const;

 private:
  struct Flat {
    std::vector<std::vector<std::vector<Point>>> fills;  // fill -> rings -> points
    // Every stroke's points lie in one list, each stroke a run of it: a
    // drawing of hundreds of short lines costs two lists, not one per line.
    struct Stroke { std::size_t begin, end; double half_width; };  // stroke_points[begin, end)
    std::vector<Point> stroke_points;
    std::vector<Stroke> strokes;
    // The box of it all, measured once (the renderer asks at every frame).
    bool measured = false;
    std::optional<Rect> box;
  };
  // Each command is made in place in the list: moving a whole command (a
  // variant that may hold a gradient's stops) costs more than the command.
  template <class C>
  Graphics& add(C&& c) {
    // A shape is a handful of commands: room for them at the first one spares
    // the growth by ones and twos that building a screen paid for every shape.
    if (commands_.capacity() == 0) commands_.reserve(8);
    commands_.emplace_back(std::forward<C>(c));
    return changed();
  }
  // After any change of the commands: a new version, the flattening dropped,
  // the owner's drawing marked changed.
  Graphics& changed();
  void tell_owner();
  const Flat& flat() const;

  DisplayObject* owner_;
  std::vector<Command> commands_;
  std::uint64_t version_ = 0;
  int batching_ = 0;            // batches alive
  bool owner_pending_ = false;  // a change in a batch the owner has not heard of
  mutable std::optional<Flat> flat_;
};

}  // namespace orv
