#pragma once
// A logged-in client on the European fun roulette's screen, with the test
// playing the server: the start answer, and helpers to run the round clock,
// place chips and read the board.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "games/fun_roulette/european_board.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace orv::test {

namespace json = boost::json;

class EuropeanFixture : public ::testing::Test {
 protected:
  ClientFixture c;
  RecordedSocket* login_socket = nullptr;

  void SetUp() override {
    c.log_in();
    login_socket = &c.sockets.last();
    answer_credit();
  }

  // The lobby's credit answer, every game offered.
  void answer_credit() {
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  // A good start answer: a fresh round of 60 seconds, 1000 points, an empty board.
  static json::object start_answer(json::object overrides = {}) {
    return test::european_start_answer(std::move(overrides));
  }

  void launch() { c.press("fun_rlt_europen_icon"); }
  void answer_start(json::object overrides = {}) {
    c.http.last("/api/start").respond_json(start_answer(std::move(overrides)));
  }
  // Launches from the lobby and answers the start; ends on screen 17.
  void enter(json::object overrides = {}) {
    launch();
    answer_start(std::move(overrides));
    ASSERT_EQ(c.screen(), 17);
  }

  void seconds(int n) { c.t.advance(n * 1000); }
  Clip* clip(const std::string& name) { return c.t.get_as<Clip>("screen/" + name); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  bool lit(const std::string& name) { return clip(name)->playing(); }
  orv::net::money balance() { return c.m().record.game_balance; }
  // The stake shown on a position: its chip's text, or "" without a chip.
  std::string chip(const std::string& position) {
    auto* pos = c.t.get("screen/" + position);
    if (!pos || !pos->try_find("coinsss")) return "";
    return c.text(position + "/coinsss/txt");
  }
  void place(const std::string& position, int times = 1) {
    for (int i = 0; i < times; ++i) c.click(position);
  }
  void choose_chip(int value) { c.click("NewRoul_coin_" + std::to_string(value)); }
  std::vector<std::string> lit_straights() {
    std::vector<std::string> out;
    for (int n = 0; n <= 36; ++n)
      if (frame("pt" + std::to_string(n)) == 2) out.push_back("pt" + std::to_string(n));
    return out;
  }
  Point ball() { return c.t.position("screen/container/wheel/ball"); }
  Point mark(int n) { return c.t.position("screen/container/wheel/mark" + std::to_string(n)); }
  static void expect_near(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
  }

  // Plays the round clock to `left` seconds left (from a fresh 60-second round).
  void to_seconds_left(int left, int from = 60) { seconds(from - left); }

  // The win answer for a result, with the client's own figure unless given.
  void answer_win(int number, json::value win, json::array history = {}) {
    c.http.last("/api/win").respond_json(json::object{
        {"status", true}, {"winNumber", number}, {"winAmount", win}, {"roulette_bot_rotation", 0},
        {"history", history}});
  }
  // Plays the spin to its stop (118 frames at 30 per second).
  void finish_spin() { c.t.advance(4000); }
};

}  // namespace orv::test
