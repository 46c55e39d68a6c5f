// Draws screen 19 offscreen as a player sees it while betting, during a spin,
// with the you-win pop-up and with the info window open, and checks that the
// pictures were made. With ORVANTA_SHOTS set to a directory the pictures are
// kept there for a look.

#include <gtest/gtest.h>

#include "tests/support/stage_shot.h"
#include "tests/games/live_tables/ten_number_wheel_fixture.h"

namespace orv::test {
namespace {

class TenNumberWheelScreenshot : public TenNumberWheelFixture {
 protected:
  void shoot(const std::string& name) { shoot_stage(c.t.stage, name); }
  // A table with a history, betting open and stakes on four numbers.
  void betting() {
    c.m().record.user_name = "ann";
    launch();
    answer_init(1000);
    table().connect_ok();
    initial_start(30, json::array{4, 7, 0, 2, 9, 5, 5, 1, 8, 3}, json::array{1, 3, 1, 1, 2, 1, 5, 1, 1, 4});
    choose(50);
    place(3);
    choose(10);
    place(3, 2);
    place(7, 3);
    choose(5);
    place(0);
    place(9, 2);
    seconds(8);
  }
};

TEST_F(TenNumberWheelScreenshot, Betting) {
  betting();
  shoot("screen19_betting");
}

TEST_F(TenNumberWheelScreenshot, SpinAndWin) {
  betting();
  seconds(22);
  frames(20);
  shoot("screen19_spin");
  angle_no(7, 3, 30 * 9 * 3);
  frames(181);
  shoot("screen19_result");
  ASSERT_TRUE(until([&] { return c.visible("youwin_base3"); }));
  frames(30);
  shoot("screen19_youwin");
}

TEST_F(TenNumberWheelScreenshot, InfoWindow) {
  betting();
  seconds(22);
  angle_no(7, 3, 30 * 9 * 3);
  frames(181);
  seconds(6);
  answer_init(1500, 600);
  start_game();
  // The opening of betting puts the you-win pop-up away first.
  frames(6);
  c.press("info_btn");
  shoot("screen19_rules");
  c.press("zorbit_infowindow/history");
  shoot("screen19_history");
}

TEST_F(TenNumberWheelScreenshot, InsufficientBalance) {
  launch();
  answer_init(3);
  table().connect_ok();
  initial_start(30);
  place(1);
  frames(12);
  shoot("screen19_insufficient");
}

}  // namespace
}  // namespace orv::test
