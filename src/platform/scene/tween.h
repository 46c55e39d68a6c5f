#pragma once
// Tweens: a property of a display object moved to a value over a time.
//
// A tween belongs to the object it moves and dies with it, silently: leaving a
// screen (destroying its objects) ends its tweens without their callbacks.
// Tweens advance at stage frames, from the loop's clock, and only while their
// object is on the stage (one made off the stage starts its time at its first
// frame there). A new tween of a property takes that property from the
// tween that was moving it; a tween left with nothing to move ends without its
// callback. Start values are read when the tween begins, after its delay. A
// tween of nothing (TweenTo{}) is a timed callback: it replaces nothing.

#include <functional>
#include <optional>
#include <vector>

#include "platform/loop/clock.h"

namespace orv {

class DisplayObject;

// An easing maps progress 0..1 to eased progress (0 -> 0, 1 -> 1).
using Ease = double (*)(double);

namespace ease {
double linear(double t);
double quad_in(double t);
double quad_out(double t);
double quad_in_out(double t);
double cubic_in(double t);
double cubic_out(double t);
double cubic_in_out(double t);
double sine_in_out(double t);
double back_out(double t);
double bounce_out(double t);
}  // namespace ease

// The end values of a tween; properties left empty are not moved.
// `scale` sets both scales.
struct TweenTo {
  std::optional<double> x = {}, y = {}, scale = {}, scale_x = {}, scale_y = {}, alpha = {},
      rotation = {};
};

struct TweenOptions {
  Ms delay = 0;
  Ease ease = ease::linear;
  std::function<void()> on_complete = {};
};

enum class TweenProp { x, y, scale_x, scale_y, alpha, rotation };

// One running tween; made by DisplayObject::tween(), not by hand.
class Tween {
 public:
  Tween(Ms duration, const TweenTo& to, TweenOptions options);

  // Brings the target to its state at `now`; true when the tween has ended.
  bool step(DisplayObject& target, Ms now);
  // Gives up a property (a newer tween moves it); false if nothing is left.
  bool release(TweenProp p);
  bool moves(TweenProp p) const;
  // The value it brings `p` to, if it moves it.
  std::optional<double> end_value(TweenProp p) const;
  bool moves_anything() const { return !channels_.empty(); }
  // Pins the start time; until then the tween starts at its first step.
  void start_at(Ms now) { start_ = now + delay_; }

  std::function<void()> on_complete;

 private:
  struct Channel {
    TweenProp prop;
    double from = 0, to = 0;
  };
  Ms duration_, delay_;
  Ease ease_;
  std::optional<Ms> start_;
  bool begun_ = false;
  std::vector<Channel> channels_;
};

}  // namespace orv
