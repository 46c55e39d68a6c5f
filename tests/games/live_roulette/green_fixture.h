#pragma once
// A logged-in client at the green 60-second table, with the test playing the
// table server and the API: the table's socket, the /api/init answer and the
// round messages, and helpers to place chips and read the board.

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>
#include <vector>

#include "games/fun_roulette/european_board.h"
#include "games/live_roulette/green_60_table.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"

namespace orv::test {

namespace json = boost::json;

class GreenFixture : public ::testing::Test {
 protected:
  ClientFixture c;
  RecordedSocket* table = nullptr;

  void SetUp() override {
    c.log_in();
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  games::green_60_table& g() { return *c.m().game<games::green_60_table>(); }

  // Launches from the lobby and accepts the table's connection (the init
  // request is left pending).
  void launch() {
    c.press("rltGreen_60_icon");
    ASSERT_EQ(c.screen(), 9);
    table = &c.sockets.last(c.settings.green_port);
    table->connect_ok();
  }
  static json::object init_answer(json::object overrides = {}) {
    json::object a{{"status", true}, {"credit", 1000}, {"user_id", 17}, {"play_id", 250}, {"setting", "low"}};
    for (auto& [k, v] : overrides) a[k] = v;
    return a;
  }
  void answer_init(json::object overrides = {}) {
    c.http.last("/api/init").respond_json(init_answer(std::move(overrides)));
  }
  void receive(const json::object& o) { table->receive_json(o); }
  void initial_start(double time_left, double roll = -1) {
    receive({{"messsage", "initial_start"}, {"time_left", time_left}, {"roll_no", roll}});
  }
  void start_timer(json::array history = {}) { receive({{"messsage", "start_timer"}, {"history", history}}); }
  void roll_no(json::value n) { receive({{"messsage", "roll_no"}, {"numb", n}}); }

  // Enters with the init answered and a fresh round begun: betting open.
  void enter_betting(double credit = 1000) {
    launch();
    answer_init({{"credit", credit}});
    start_timer();
    ASSERT_TRUE(g().betting_open);
  }
  void seconds(int n) { c.t.advance(n * 1000); }

  void choose_chip(int value) {
    for (std::size_t i = 0; i < games::live_board::chip_values.size(); ++i)
      if (games::live_board::chip_values[i] == value) c.press(games::live_board::chip_buttons[i]);
  }
  void place(const std::string& position, int chip, int times = 1) {
    choose_chip(chip);
    for (int i = 0; i < times; ++i) c.click(position);
  }
  orv::net::money stake(const std::string& position) {
    return g().positions[*games::european_board::index_of(position)].value;
  }
  // The chips of a position's stack, bottom first, by name.
  std::vector<std::string> chips(const std::string& position) {
    std::vector<std::string> out;
    for (auto& chip : g().positions[*games::european_board::index_of(position)].array)
      if (auto* o = chip.get()) out.push_back(o->name());
    return out;
  }
  orv::net::money balance() { return c.m().record.game_balance; }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  std::vector<int> lit_numbers() {
    std::vector<int> out;
    for (int n = 0; n <= 36; ++n)
      if (frame("pt" + std::to_string(n)) == 2) out.push_back(n);
    return out;
  }
  // The "values" messages sent so far.
  std::vector<json::object> values_sent() {
    std::vector<json::object> out;
    for (auto& v : table->sent_json())
      if (v.is_object() && v.as_object().contains("hello") && v.as_object().at("hello") == "values")
        out.push_back(v.as_object());
    return out;
  }
  Point ball() { return c.t.position("screen/wheel_stand/container/wheel/ball"); }
  Point mark(int n) { return c.t.position("screen/wheel_stand/container/wheel/mark" + std::to_string(n)); }
};

}  // namespace orv::test
