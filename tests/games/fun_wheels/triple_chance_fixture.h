#pragma once
// A logged-in client on triple chance's screen, with the test playing the
// server: the start answer, and helpers to zoom a window, place chips, run
// the round clock and read the cells.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "games/fun_wheels/triple_chance.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace orv::test {

namespace json = boost::json;

class TripleChanceFixture : public ::testing::Test {
 protected:
  ClientFixture c;

  void SetUp() override {
    c.log_in();
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  games::triple_chance& game() { return *c.m().game<games::triple_chance>(); }

  // A good start answer: a fresh round of 120 seconds, 1000 points, no stakes.
  static json::object start_answer(json::object overrides = {}) {
    return triple_chance_start_answer(std::move(overrides));
  }

  void launch() { c.press("triplechance_icon"); }
  void enter(json::object overrides = {}) {
    launch();
    c.http.last("/api/start").respond_json(start_answer(std::move(overrides)));
    ASSERT_EQ(c.screen(), 10);
  }

  void seconds(int n) { c.t.advance(n * 1000); }
  // Plays a fresh 120-second round's clock to `left` seconds left.
  void to_seconds_left(int left, int from = 120) { seconds(from - left); }
  Clip* clip(const std::string& name) { return c.t.get_as<Clip>("screen/" + name); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  bool lit(const std::string& name) { return clip(name)->playing(); }
  orv::net::money balance() { return c.m().record.game_balance; }
  orv::net::money total() { return game().total_bet; }

  static std::string single(int d) { return "single_base/single_" + std::to_string(d); }
  static std::string dbl(int i) { return "double_window/point_" + std::to_string(i); }
  static std::string grid(int i) { return "tripple_base/tripple_window/point_" + std::to_string(i); }
  static std::string tab(int h) { return "tripple_base/tripple_select_" + std::to_string(h); }
  static std::string grid_button(const std::string& name) { return "tripple_base/tripple_window/" + name; }

  // Zooms a window by a click on its frame (its title strip, clear of cells).
  void zoom(const std::string& window) {
    auto* w = c.t.get("screen/" + window);
    auto box = w->bounds();
    ASSERT_TRUE(box);
    c.t.click_at({box->x + 30, box->y + 6});
  }
  void choose_chip(int value) { c.click("tripple_fun_coin_" + std::to_string(value)); }
  void place(const std::string& cell, int times = 1) {
    for (int i = 0; i < times; ++i) c.click(cell);
  }
  // What a cell shows: "" on its empty face, else the stake on its stake face.
  std::string stake(const std::string& cell) {
    if (!c.visible(cell + "/frm2")) return "";
    return c.text(cell + "/frm2/value_txt");
  }
  bool winner_face(const std::string& cell) { return c.visible(cell + "/frm3"); }
  double wheel(int n) { return c.t.get("screen/wheel_base/tripple_wheel" + std::to_string(n))->rotation(); }

  // The win answer for a result.
  void answer_win(int number, json::value win, json::object extra = {}) {
    json::object a{{"status", true}, {"winNumber", number}, {"winAmount", win}};
    for (auto& [k, v] : extra) a[k] = v;
    c.http.last("/api/win").respond_json(a);
  }
  // Plays the 167-frame spin to its end and a little more.
  void finish_spin() { c.t.advance(6000); }
};

}  // namespace orv::test
