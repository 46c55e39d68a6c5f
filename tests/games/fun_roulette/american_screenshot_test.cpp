// Screen 15 as the real renderer draws it, under a display (scripts/test-env
// gives an Xvfb one): the table with stakes at entry, the big view, and the
// wheel enlarged during a spin. The pictures go to the screenshots folder.

#include <gtest/gtest.h>

#include <filesystem>

#include <boost/json.hpp>

#include "games/fun_roulette/american_roulette.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"
#include "tests/support/window_harness.h"

namespace {

namespace json = boost::json;
namespace fs = std::filesystem;

TEST(AmericanScreenshots, NormalBigAndSpinningViews) {
  if (!orv::test::WindowHarness::available()) GTEST_SKIP() << "no display (run under scripts/test-env)";
  orv::test::ClientFixture c;
  c.log_in();
  c.press("fun_rlt_america_icon");
  const json::object start = orv::test::american_start_answer(
      {{"credit", 2500}, {"roulette_history", json::array{5, 37, 0, 12, 2}}, {"roulette_time", 18}});
  c.http.last("/api/start").respond_json(start);
  ASSERT_EQ(c.screen(), 15);
  auto& g = *c.m().game<orv::games::american_roulette>();

  orv::test::WindowHarness ui(c.t.loop, c.t.stage);
  c.click("roulette_coin_100");
  c.click("roulette_table/pt20");
  c.t.advance(600);
  for (const char* p : {"pt20", "pt17", "split_0_37", "corner_8_9_11_12", "street_4", "line_6", "red", "twelve_3",
                        "column_2", "split_20_23", "trio_2"})
    c.click(std::string("roulette_table/") + p);
  ui.settle();
  ASSERT_FALSE(ui.screenshot("american_big").empty());

  c.click("roulette_bet_ok_btn");
  c.t.advance(600);
  ui.settle();
  const fs::path normal = ui.screenshot("american_normal");
  ASSERT_FALSE(normal.empty());
  EXPECT_GT(fs::file_size(normal), 20'000u);

  // A result at 5 seconds left, and the spin at the round end.
  for (int i = 0; i < 1000 && g.round_time_remaining != 5; ++i) c.t.advance(50);
  c.http.last("/api/bet").respond(R"({"status":true})");
  const auto stakes = g.stakes();
  const orv::net::money expected = orv::games::american_board::roulette_win_calculation(stakes, 20.0);
  c.http.last("/api/win").respond_json(json::object{{"status", true}, {"winNumber", 20}, {"winAmount", orv::net::json_number(expected)},
                                                    {"roulette_bot_rotation", 0}, {"history", json::array{20, 5, 37}}});
  for (int i = 0; i < 200 && !g.spinning(); ++i) c.t.advance(50);
  c.t.advance(1500);
  ui.settle();
  ASSERT_FALSE(ui.screenshot("american_spin").empty());
  c.t.advance(3000);
  ui.settle();
  ASSERT_FALSE(ui.screenshot("american_landed").empty());
}

}  // namespace
