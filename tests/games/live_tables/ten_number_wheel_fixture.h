#pragma once
// A logged-in client launching the ten-number wheel from the lobby, with the
// test playing the API and the table: the balance answer, the table's round
// messages and results, and helpers to run the clock and the frames and to
// place chips.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>

#include "games/live_tables/ten_number_wheel.h"
#include "net/wire_value.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"

namespace orv::test {

namespace json = boost::json;

class TenNumberWheelFixture : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kPort = 10417;
  ClientFixture c;

  void SetUp() override {
    c.log_in();
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  games::ten_number_wheel& g() { return *c.m().game<games::ten_number_wheel>(); }
  RecordedSocket& table() { return c.sockets.last(kPort); }

  void launch() {
    c.press("zorbit_icon");
    ASSERT_EQ(c.screen(), 19);
  }
  void answer_init(double credit = 1000, double play_id = 500) {
    c.http.last("/api/init").respond_json(json::object{{"status", true}, {"credit", credit}, {"play_id", play_id}});
  }
  static json::array ten(int v) {
    json::array a;
    for (int i = 0; i < 10; ++i) a.push_back(v);
    return a;
  }
  void initial_start(double time, json::array history = ten(0), json::array bonus = ten(1)) {
    table().receive_json(json::object{{"message", "Initial_start"}, {"time", time}, {"history", history}, {"bonus", bonus}});
  }
  void start_game(json::array history = ten(0), json::array bonus = ten(1)) {
    table().receive_json(json::object{{"message", "Start_game"}, {"history", history}, {"bonus", bonus}});
  }
  void angle_no(json::value number, json::value bonus, json::value win) {
    table().receive_json(json::object{{"message", "angle_no"}, {"win_no", number}, {"bonus", bonus}, {"win_amount", win}});
  }
  // Launches, answers the balance, connects and announces a round with
  // `time` seconds left: betting is open when more than 5 are left.
  void enter(double time = 30, double credit = 1000) {
    launch();
    answer_init(credit);
    table().connect_ok();
    initial_start(time);
  }

  // Back to the lobby: through the failure panel when one is up, else the close button.
  void leave() {
    for (const char* panel : {"network_error", "game_unavailable"})
      if (c.visible(panel)) {
        c.press(panel);
        return;
      }
    c.press("zbtproTimer_close_btn");
  }

  void seconds(int n) { c.t.advance(n * 1000); }
  // Plays exactly n stage frames.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const auto target = c.t.loop.frame_count() + 1;
      while (c.t.loop.frame_count() < target) c.t.advance(1);
    }
  }
  // Plays time until `done` holds (at most `ms`).
  template <class F>
  bool until(F done, int ms = 20000) {
    for (int i = 0; i < ms && !done(); ++i) c.t.advance(1);
    return done();
  }

  void choose(double chip) { c.click("zbtproTimer_coin_" + net_text(chip)); }
  void place(int number, int times = 1) {
    for (int i = 0; i < times; ++i) c.press("zbtproTimer_bet" + std::to_string(number));
  }
  static std::string net_text(double v) {
    const auto s = std::to_string(static_cast<long long>(v));
    return s;
  }
  orv::net::money stake(int n) { return g().zbtproTimer_positions_array[static_cast<std::size_t>(n)].value; }
  orv::net::money balance() { return c.m().record.game_balance; }
  bool open() { return g().game_started == 1 && c.visible("zbtproTimer_odd_btn"); }
  double rotation() { return c.t.get("screen/ZBPT_wheel")->rotation(); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }

  // The last message sent to the table, as JSON.
  json::object last_sent() { return table().last_sent_json().as_object(); }
  static double num(const json::object& o, std::string_view key) { return net::number_at(o, key); }
};

}  // namespace orv::test
