// Draws screen 10 offscreen as a player sees it: each window zoomed with
// stakes on it, and the wheels during a spin; checks that the pictures were
// made. With ORVANTA_SHOTS set to a directory the pictures are kept there.

#include <gtest/gtest.h>

#include "tests/games/fun_wheels/triple_chance_fixture.h"
#include "platform/media/renderer.h"
#include "tests/support/stage_shot.h"

namespace orv::test {
namespace {

class TripleScreenshot : public TripleChanceFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }

  // The zoom-out control of the zoomed window, released away from it.
  void zoom_out(const std::string& window) {
    c.press(window + "/tripple_click");
    c.t.release_at({0, 0});
  }

  // Stakes in all three windows, and a history of five; ends with the triple
  // window zoomed.
  void stakes_everywhere() {
    enter({{"tripple_history_singles", json::array{7, 2, 9, 0, 4}},
           {"tripple_history_doubles", json::array{7, 52, 19, 80, 4}},
           {"tripple_history_tripples", json::array{307, 452, 919, 680, 4}},
           {"tripple_win_position", 307}});
    zoom("single_base");
    choose_chip(25);
    place(single(3));
    place(single(7), 2);
    zoom_out("single_base");
    zoom("double_window");
    choose_chip(10);
    c.click("double_window/tripple_row_4");
    place(dbl(7), 3);
    place(dbl(99));
    zoom_out("double_window");
    zoom("tripple_base");
    c.click(tab(3));
    choose_chip(5);
    c.click(grid_button("tripple_column_7"));
    place(grid(42), 4);
  }
};

TEST_F(TripleScreenshot, Screen10AtRest) {
  stakes_everywhere();
  zoom_out("tripple_base");
  shoot("screen10");
}

TEST_F(TripleScreenshot, Screen10EachWindowZoomed) {
  stakes_everywhere();
  shoot("screen10_triple_zoomed");
  zoom_out("tripple_base");
  zoom("double_window");
  shoot("screen10_double_zoomed");
  zoom_out("double_window");
  zoom("single_base");
  shoot("screen10_single_zoomed");
}

TEST_F(TripleScreenshot, Screen10DuringTheSpinAndAfter) {
  stakes_everywhere();
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  answer_win(742, orv::net::json_number(game().tripple_win_calculation(742)));
  seconds(5);
  c.t.advance(2200);  // grown, all three wheels turning
  shoot("screen10_spin");
  c.t.advance(7000);
  shoot("screen10_result");
}

// The client's renderer draws frame after frame and reuses what it drew at
// nearby scales: the grown wheel view must come out whole, not cut by seams
// where the pieces of a reused drawing meet.
TEST_F(TripleScreenshot, TheGrowingWheelViewDrawnFrameByFrameHasNoSeams) {
  enter();
  OffscreenRenderer out(1366, 768);
  to_seconds_left(5);
  answer_win(225, 0);
  seconds(5);
  for (int f = 0; f < 60; ++f) {
    c.t.advance(33);
    out.draw(c.t.stage);
  }
  // A row of the plate above the wheels' pointers, one colour end to end.
  const std::uint32_t plate = out.pixel(685, 160);
  for (int x = 228; x < 1142; ++x) ASSERT_EQ(out.pixel(x, 160), plate) << "at x " << x;
}

}  // namespace
}  // namespace orv::test
