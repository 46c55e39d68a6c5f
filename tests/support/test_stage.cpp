/*
 * Drives a stage through its own hit test and dispatch, so a test presses what a user could
 * actually reach. A path is resolved to an object, aim() turns the object into a stage point, and
 * the named pointer helpers hand that point to the *_at methods, which dispatch it. Failures are
 * recorded without stopping the test, so lookups go on to return null, an empty value or a
 * default.
 */
#include "tests/support/test_stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::test {

TestStage::TestStage() {
  // The handler captures this, so the destructor has to unhook it before traces goes away.
  set_scene_trace([this](const std::string& m) { traces.push_back(m); });
}

TestStage::~TestStage() { set_scene_trace(nullptr); }

void TestStage::fail(const std::string& message) { ADD_FAILURE() << message; }

DisplayObject* TestStage::get(std::string_view path) {
  DisplayObject* o = stage.try_find(path);
  if (!o) fail("no object '" + std::string(path) + "' on the stage");
  return o;
}

namespace {
// Whether a press that reaches `hit` counts as a press on `object`.
bool reaches(DisplayObject* hit, DisplayObject* object) {
  // A hit on a descendant counts: pressing a label inside a button presses the button.
  for (DisplayObject* o = hit; o; o = o->parent()) {
    if (o == object) return true;
  }
  // A press on an object inside a parent that takes its children's hits.
  for (DisplayObject* o = object->parent(); o; o = o->parent()) {
    if (o == hit && !o->mouse_children()) return true;
  }
  return false;
}
}  // namespace

std::optional<Point> TestStage::aim(std::string_view path) {
  DisplayObject* o = get(path);
  if (!o) return std::nullopt;
  auto box = o->bounds();
  if (!o->shown() || !box) {
    fail("'" + std::string(path) + "' is hidden or draws nothing, so it takes no press");
    return std::nullopt;
  }
  Point centre = box->centre();
  if (reaches(stage.hit(centre), o)) return centre;
  // The nearest point of a 21 x 21 grid over the box that reaches it.
  std::optional<Point> best;
  double best_d = 0;
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 20; ++j) {
      // Samples run from 2.5% to 97.5% of each side, keeping off the edges: a box 200 wide is
      // tried from 5 to 195 in steps of 9.5.
      Point p{box->x + box->w * (0.025 + 0.95 * i / 20), box->y + box->h * (0.025 + 0.95 * j / 20)};
      if (!reaches(stage.hit(p), o)) continue;
      double d = std::hypot(p.x - centre.x, p.y - centre.y);
      if (!best || d < best_d) best = p, best_d = d;
    }
  }
  if (!best) fail("'" + std::string(path) + "' is covered or has no hit area");
  return best;
}

void TestStage::press_at(Point p) { stage.dispatch({PointerAction::press, p}); }
void TestStage::release_at(Point p) { stage.dispatch({PointerAction::release, p}); }
void TestStage::right_press_at(Point p) { stage.dispatch({PointerAction::right_press, p}); }
void TestStage::move_to(Point p) { stage.dispatch({PointerAction::move, p}); }
void TestStage::click_at(Point p) {
  press_at(p);
  release_at(p);
}

void TestStage::press(std::string_view path) {
  if (auto p = aim(path)) press_at(*p);
}
void TestStage::release(std::string_view path) {
  if (auto p = aim(path)) release_at(*p);
}
// Aims once, so the release lands where the press did even if the press moved or covered the
// object; separate press() and release() calls each aim afresh.
void TestStage::click(std::string_view path) {
  if (auto p = aim(path)) click_at(*p);
}
void TestStage::right_press(std::string_view path) {
  if (auto p = aim(path)) right_press_at(*p);
}
void TestStage::hover(std::string_view path) {
  if (auto p = aim(path)) move_to(*p);
}
void TestStage::wheel(std::string_view path, double amount) {
  if (auto p = aim(path)) stage.dispatch({PointerAction::wheel, *p, amount});
}

bool TestStage::visible(std::string_view path) {
  DisplayObject* o = get(path);
  return o && o->shown();
}

int TestStage::frame(std::string_view path) {
  auto* c = get_as<Clip>(path);
  return c ? c->current_frame() : 0;
}

std::string TestStage::text(std::string_view path) {
  auto* t = get_as<TextField>(path);
  return t ? t->text() : std::string();
}

// Gives the object's own origin in stage coordinates, which need not be the centre that aim()
// tries first.
Point TestStage::position(std::string_view path) {
  DisplayObject* o = get(path);
  return o ? o->local_to_global({0, 0}) : Point{};
}

}  // namespace orv::test
