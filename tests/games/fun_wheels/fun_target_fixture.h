#pragma once
// A logged-in client on fun target's screen, with the test playing the
// server: the start answer, and helpers to run the clock, place chips and
// answer the result.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>

#include "games/fun_wheels/fun_target.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace orv::test {

class FunTargetFixture : public ::testing::Test {
 protected:
  ClientFixture c;
  RecordedSocket* login_socket = nullptr;

  void SetUp() override {
    c.log_in();
    login_socket = &c.sockets.last();
    answer_credit();
  }

  void answer_credit() {
    boost::json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  // A good start answer: a fresh round of 60 seconds, 1000 points, no stake.
  static boost::json::object start_answer(boost::json::object overrides = {}) {
    return test::fun_target_start_answer(std::move(overrides));
  }

  games::fun_target& g() { return *c.m().game<games::fun_target>(); }
  void launch() { c.press("funtarget_icon"); }
  // Launches from the lobby and answers the start; ends on screen 16.
  void enter(boost::json::object overrides = {}) {
    if (c.screen() != 2) c.m().show_screen(2);
    launch();
    c.http.last("/api/start").respond_json(start_answer(std::move(overrides)));
    ASSERT_EQ(c.screen(), 16);
  }

  void seconds(int n) { c.t.advance(n * 1000); }
  // Plays the clock from a fresh 60-second round to `left` seconds left.
  void to_seconds_left(int left, int from = 60) { seconds(from - left); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  bool playing(const std::string& name) { return c.t.get_as<Clip>("screen/" + name)->playing(); }
  double wheel() { return c.t.get("screen/fortune_wheel")->rotation(); }
  orv::net::money balance() { return c.m().record.game_balance; }
  void choose_chip(int value) { c.click("fortune_coin_" + std::to_string(value)); }
  void place(int spot, int times = 1) {
    for (int i = 0; i < times; ++i) c.click("fortune_bet" + std::to_string(spot));
  }
  // A bet placed with BET OK and accepted.
  void accepted_bet(int spot, int chip, int times = 1) {
    choose_chip(chip);
    place(spot, times);
    c.click("fortune_bet_ok_btn");
    c.http.last("/api/bet").respond(R"({"status":true})");
    ASSERT_TRUE(g().bet_accepted);
  }
  void answer_win(int number, boost::json::value amount, int joker = 8, boost::json::array history = {}) {
    c.http.last("/api/win").respond_json(boost::json::object{
        {"status", true}, {"winNumber", number}, {"winAmount", amount}, {"fortune_joker", joker},
        {"history", history}});
  }
  // Plays a spin to its landing (121 frames at 30 a second).
  void finish_spin() { c.t.advance(4200); }
};

}  // namespace orv::test
