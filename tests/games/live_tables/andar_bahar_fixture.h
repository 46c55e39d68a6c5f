#pragma once
// A logged-in client in the lobby, with the test playing the andar bahar
// table: the join, the table's state message, and helpers to run the clock,
// place chips, send results and read the board.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "games/live_tables/andar_bahar.h"
#include "games/live_tables/andar_bahar_board.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace orv::test {

namespace json = boost::json;

class AndarBaharFixture : public ::testing::Test {
 protected:
  static constexpr std::uint16_t kPort = 3059;
  ClientFixture c;

  void SetUp() override {
    c.log_in();
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  games::andar_bahar& g() { return *c.m().game<games::andar_bahar>(); }
  RecordedSocket& table() { return c.sockets.last(kPort); }

  // The table's state: a fresh join with `left` seconds left and 1000 points.
  static json::object initial_start(json::object overrides = {}) {
    return andar_bahar_initial_start(std::move(overrides));
  }

  // Presses the icon and connects the table's socket (the join goes out).
  void join() {
    c.press("andarbahar_icon");
    table().connect_ok();
  }
  // Joins and enters screen 18 with the table's state.
  void enter(json::object overrides = {}) {
    join();
    table().receive_json(initial_start(std::move(overrides)));
    ASSERT_EQ(c.screen(), 18);
  }

  void seconds(int n) { c.t.advance(n * 1000); }
  // Runs the clock until the given seconds are left in the running round.
  void to_left(int left) {
    const int now = static_cast<int>(g().andar_bahar_remaining_timer);
    ASSERT_GE(now, left);
    seconds(now - left);
  }
  orv::net::money balance() { return c.m().record.game_balance; }
  orv::net::money stake(const std::string& position) {
    for (auto& p : g().andar_bahar_positions)
      if (games::andar_bahar_board::kScreenOrder[p.index].name == position) return p.bet;
    ADD_FAILURE() << "no position " << position;
    return 0;
  }
  void choose_chip(int value) { c.press("andar_bahar_coin_" + std::to_string(value)); }
  void place(const std::string& position, int times = 1) {
    for (int i = 0; i < times; ++i) c.press(position);
  }
  // Lets flying chips land.
  void land() { c.t.advance(600); }
  Clip* clip(const std::string& name) { return c.t.get_as<Clip>("screen/" + name); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  bool playing(const std::string& name) { return clip(name)->playing(); }

  // The messages the client sent on the table socket with this action.
  std::vector<json::object> sent(const std::string& action) {
    std::vector<json::object> out;
    for (auto& v : table().sent_json())
      if (v.is_object() && v.as_object().contains("action") && v.as_object().at("action") == action.c_str())
        out.push_back(v.as_object());
    return out;
  }

  static json::object win_values(int card, const std::string& side, json::value amount, json::array cards,
                                 json::array history = {53, 12, 40, 7, 0}) {
    if (history.size() == 5 && history[4] == 0) history[4] = card;
    return {{"messsage", "win_values"},     {"winning_card_no", card},     {"winning_side", side},
            {"winning_amount", amount},     {"game_history", history},     {"distributing_cards", cards}};
  }
  // Sends a result whose amount is the client's own figure for the board.
  void send_result(int card, const std::string& side, json::array cards) {
    const orv::net::money mine = games::andar_bahar_board::returns(g().board_stakes(), card, side);
    table().receive_json(win_values(card, side, orv::net::json_number(mine), std::move(cards)));
  }
  // Lets every card of a deal land (0.3 s each).
  void deal(int cards) { c.t.advance(345 * cards + 50); }
};

}  // namespace orv::test
