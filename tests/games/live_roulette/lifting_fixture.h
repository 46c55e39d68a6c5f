#pragma once
// A logged-in client in the lobby, with the test playing the servers, and the
// helpers the scenario tests of the "Mini Timer", spin and blue tables share:
// the /api/init answer, chips, positions, the ball and the sounds.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "games/fun_roulette/european_board.h"
#include "platform/scene/clip.h"
#include "tests/support/client_fixture.h"

namespace orv::test {

namespace json = boost::json;

class LiftingFixture : public ::testing::Test {
 protected:
  ClientFixture c;

  void SetUp() override {
    c.log_in();
    json::object a{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) a[name] = 1;
    c.http.last("/api/credit").respond_json(a);
  }

  // A good /api/init answer: user 17, play 250.
  static json::object init_answer(double credit, double play_id = 250) {
    return {{"status", true}, {"credit", credit}, {"user_id", 17}, {"play_id", play_id}, {"setting", "high"}};
  }
  void answer_init(double credit, double play_id = 250) {
    c.http.last("/api/init").respond_json(init_answer(credit, play_id));
  }

  void seconds(double n) { c.t.advance(static_cast<Ms>(n * 1000)); }
  Clip* clip(const std::string& name) { return c.t.get_as<Clip>("screen/" + name); }
  int frame(const std::string& name) { return c.t.frame("screen/" + name); }
  orv::net::money balance() { return c.m().record.game_balance; }
  // Picks the chip of that value (the button's name, after `prefix`).
  void choose_chip(int value, const std::string& prefix = "") {
    const char* names[] = {"coin01", "coin11", "coin12", "coin13", "coin14", "coin15", "coin16", "coin17"};
    const int values[] = {2, 5, 10, 50, 100, 500, 1000, 3000};
    for (int i = 0; i < 8; ++i)
      if (values[i] == value) c.press(prefix + names[i]);
  }
  void place(const std::string& position, int times = 1) {
    for (int i = 0; i < times; ++i) c.click(position);
  }
  // The chips a position shows, bottom first, by their names.
  std::vector<std::string> chips(const std::string& position) {
    std::vector<std::string> out;
    for (auto& child : c.t.get("screen/" + position)->children())
      if (child->name().starts_with("Coin")) out.push_back(child->name());
    return out;
  }
  // The chips lying on the screen itself (lifted off the board).
  std::size_t chips_on_screen() {
    std::size_t n = 0;
    for (auto& child : c.t.get("screen")->children())
      if (child->name().starts_with("Coin")) ++n;
    return n;
  }
  std::vector<std::string> sounds_played() {
    std::vector<std::string> out;
    for (auto& line : c.sounds.lines())
      if (line.starts_with("play ")) out.push_back(line.substr(5));
    return out;
  }
  // The ball's run: 120 moving frames at 30 a second, and the frame of its end.
  void finish_run() { c.t.advance(4100); }
};

}  // namespace orv::test
