/*
 * Moves properties of a display object from their current values to end values over time. The
 * constructor turns the given end values into channels, at most one per property, and step()
 * writes each channel's eased value for the current time. release() removes a channel so that
 * another tween can take the property over. step() only reports the end; calling on_complete is
 * left to its caller.
 */
#include "platform/scene/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/display_object.h"

namespace orv {

namespace ease {
double linear(double t) { return t; }
double quad_in(double t) { return t * t; }
double quad_out(double t) { return t * (2 - t); }
double quad_in_out(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double cubic_in(double t) { return t * t * t; }
double cubic_out(double t) { double u = t - 1; return u * u * u + 1; }
double cubic_in_out(double t) {
  return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}
double sine_in_out(double t) { return -(std::cos(M_PI * t) - 1) / 2; }
// Overshoots before settling: at t = 0.5 it gives about 1.088, so a property passes its end value
// and comes back.
double back_out(double t) {
  const double s = 1.70158;
  double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}
// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 2.75² = 1, and the next
// dips to 0.75.
double bounce_out(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
}  // namespace ease

namespace {
double read(const DisplayObject& o, TweenProp p) {
  switch (p) {
    case TweenProp::x: return o.x();
    case TweenProp::y: return o.y();
    case TweenProp::scale_x: return o.scale_x();
    case TweenProp::scale_y: return o.scale_y();
    case TweenProp::alpha: return o.alpha();
    case TweenProp::rotation: return o.rotation();
  }
  return 0;
}
void write(DisplayObject& o, TweenProp p, double v) {
  switch (p) {
    case TweenProp::x: o.set_x(v); break;
    case TweenProp::y: o.set_y(v); break;
    case TweenProp::scale_x: o.set_scale_x(v); break;
    case TweenProp::scale_y: o.set_scale_y(v); break;
    case TweenProp::alpha: o.set_alpha(v); break;
    case TweenProp::rotation: o.set_rotation(v); break;
  }
}
}  // namespace

Tween::Tween(Ms duration, const TweenTo& to, TweenOptions options)
    : on_complete(std::move(options.on_complete)),
      duration_(std::max<Ms>(duration, 0)),
      delay_(std::max<Ms>(options.delay, 0)),
      ease_(options.ease ? options.ease : ease::linear) {
  auto add = [&](TweenProp p, const std::optional<double>& v) {
    if (!v) return;
    // A later add replaces an earlier one, so scale 2 with scale_x 3 ends at scale_x 3 and scale_y
    // 2.
    release(p);
    channels_.push_back({p, 0, *v});
  };
  add(TweenProp::x, to.x);
  add(TweenProp::y, to.y);
  add(TweenProp::scale_x, to.scale);
  add(TweenProp::scale_y, to.scale);
  add(TweenProp::scale_x, to.scale_x);
  add(TweenProp::scale_y, to.scale_y);
  add(TweenProp::alpha, to.alpha);
  add(TweenProp::rotation, to.rotation);
}

bool Tween::moves(TweenProp p) const {
  return std::any_of(channels_.begin(), channels_.end(), [&](auto& c) { return c.prop == p; });
}

std::optional<double> Tween::end_value(TweenProp p) const {
  for (const Channel& c : channels_)
    if (c.prop == p) return c.to;
  return std::nullopt;
}

bool Tween::release(TweenProp p) {
  channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.prop == p; }),
                  channels_.end());
  // Also false for a tween that never had a channel, so false alone does not mean that p was
  // released.
  return !channels_.empty();
}

bool Tween::step(DisplayObject& target, Ms now) {
  if (!start_) start_ = now + delay_;
  if (now < *start_) return false;
  if (!begun_) {
    begun_ = true;
    for (auto& c : channels_) c.from = read(target, c.prop);
  }
  // With duration 200, delay 50 and a first step at 1000, the start is 1050 and a step at 1100
  // gives t = 0.25. A zero duration skips the division and ends at once.
  double t = duration_ == 0 ? 1.0 : std::min(1.0, double(now - *start_) / double(duration_));
  double e = t >= 1.0 ? 1.0 : ease_(t);
  // The last step writes the end value itself, free of rounding and of the easing's result.
  for (auto& c : channels_) write(target, c.prop, t >= 1.0 ? c.to : c.from + (c.to - c.from) * e);
  return t >= 1.0;
}

}  // namespace orv
