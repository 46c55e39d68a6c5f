// Draws screen 18 offscreen as a player sees it while betting (stakes on the
// board, the history, a chip chosen) and during a deal, and checks that the
// pictures were made. With ORVANTA_SHOTS set to a directory the pictures are
// kept there for a look.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/media/renderer.h"
#include "tests/games/live_tables/andar_bahar_fixture.h"

namespace orv::test {
namespace {

// Draws the andar bahar table at four moments: betting, a deal under way, tall stacks with court
// cards, and a lost connection. Each test enters with a prepared table state, moves the clock and
// calls shoot, which fails if the picture cannot be made or is suspiciously small. Without a
// directory in ORVANTA_SHOTS the picture goes to the temporary directory and is deleted after the
// check.
class AndarBaharScreenshot : public AndarBaharFixture {
 protected:
  void shoot(const std::string& name) {
    const char* dir = std::getenv("ORVANTA_SHOTS");
    const std::filesystem::path out = dir ? std::filesystem::path(dir) / (name + ".png")
                                          : std::filesystem::temp_directory_path() / ("orvanta-" + name + ".png");
    std::string error;
    ASSERT_TRUE(render_stage_png(c.t.stage, 1366, 768, out, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(out), 10000u);
    if (!dir) std::filesystem::remove(out);
  }
  // Stakes 300 + 50 + 25 + 500 + 40 = 915, then waits for the flying chips to land so the stacks
  // are drawn at rest.
  void bets() {
    choose_chip(100);
    place("andar_bahar_andar", 3);
    choose_chip(25);
    place("andar_bahar_card7", 2);
    place("andar_bahar_hearts");
    choose_chip(500);
    place("andar_bahar_black");
    choose_chip(10);
    place("andar_bahar_small", 4);
    land();
  }
};

TEST_F(AndarBaharScreenshot, Screen18Betting) {
  enter({{"andar_bahar_history", json::array{33, 2, 51, 20, 7}}, {"game_balance", 25000}});
  bets();
  seconds(2);
  c.t.advance(150);
  shoot("screen18");
}

TEST_F(AndarBaharScreenshot, Screen18DuringTheDeal) {
  enter({{"andar_bahar_history", json::array{33, 2, 51, 20, 7}}, {"game_balance", 25000}});
  bets();
  to_left(5);
  table().receive(R"({"messsage":"bet_ok"})");
  to_left(1);
  send_result(20, "andar", {3, 45, 29, 11, 33});
  seconds(1);
  // Waits 320 * 4 + 120 = 1400 ms, less than the 345 * 5 + 50 = 1775 ms that the fixture's deal(5)
  // allows for five cards to land.
  c.t.advance(320 * 4 + 120);
  shoot("screen18_deal");
}

TEST_F(AndarBaharScreenshot, Screen18CourtCardsAndTallStacks) {
  json::array bets(24, json::value(0));
  // Eight of the 24 positions get a stake high enough for the tallest stack; total_bet below has
  // to count the same eight.
  for (std::size_t w : {0u, 6u, 12u, 13u, 17u, 19u, 20u, 22u}) bets[w] = 70000;
  enter({{"andar_bahar_history", json::array{11, 25, 39, 50, 13}},
         {"game_balance", 25000},
         {"total_bet", 8 * 70000},
         {"andar_bahar_bets", bets},
         {"andar_bahar_timeleft", 20}});
  to_left(5);
  to_left(1);
  send_result(24, "andar", {12, 13, 24});
  seconds(1);
  c.t.advance(320 * 3 + 200);
  shoot("screen18_court");
}

TEST_F(AndarBaharScreenshot, Screen18NetworkError) {
  enter({{"andar_bahar_history", json::array{33, 2, 51, 20, 7}}, {"game_balance", 25000}});
  bets();
  table().fail_io();
  shoot("screen18_network_error");
}

}  // namespace
}  // namespace orv::test
