// Kept screens: a client that keeps each built screen and puts it back when
// it is shown again must show exactly what a client that builds every screen
// anew shows. Two clients play the same visit of each game (enter, bet, play
// the rounds, leave, enter again), one building, one keeping; after the
// lobby and after the second entry their whole stages must describe the same,
// down to every object's handlers, frame work and drawing, and their loops
// must hold as many timers.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_screen.h"
#include "platform/scene/scene_snapshot.h"
#include "tests/support/client_fixture.h"
#include "tests/support/table_messages.h"

namespace {

using namespace orv;
using test::ClientFixture;
namespace json = boost::json;

struct Visit {
  const char* game;
  const char* icon;
  std::uint16_t Settings::*port;  // the table's socket; null for none
  std::vector<std::pair<std::string, std::string>> answers;  // a good answer for each request
  std::vector<std::string> messages;                          // a round of the table's messages
  std::vector<std::string> presses;                           // chips, stakes, confirmations
};

const char* const kInit = R"({"status":true,"credit":1000,"user_id":17,"play_id":250,"setting":"low"})";
const std::vector<std::string> kRouletteRound = {
    R"({"messsage":"initial_start","time_left":20,"roll_no":-1})",
    R"({"messsage":"history","history":[17,0,32,50,36,5,12,1,2,3,4,5]})",
    R"({"messsage":"start_timer","history":[17,0,32,50,36,5,12,1,2,3,4,5]})",
    R"({"messsage":"roll_no","numb":17})",
};
const std::vector<std::string> kRouletteBoard = {"coin01", "pt17", "pt0", "red", "doublebt", "rebet"};

std::vector<Visit> visits() {
  const std::string round_ok = R"({"status":true})";
  const std::string time = R"({"seconds":3})";
  auto start = [](json::object o) { return json::serialize(o); };
  return {
      {"american roulette", "fun_rlt_america_icon", nullptr,
       {{"/api/start", start(test::american_start_answer({{"roulette_history", json::array{5, 37, 0, 12}}}))},
        {"/api/bet", round_ok}, {"/api/time", time},
        {"/api/win", R"({"status":true,"win_position":17,"roulette_won_amount":180,"bot_rotation_value":40})"}},
       {},
       {"roulette_coin_5", "roulette_table/pt17", "roulette_table/pt17", "roulette_bet_ok_btn"}},
      {"european roulette", "fun_rlt_europen_icon", nullptr,
       {{"/api/start", start(test::european_start_answer())},
        {"/api/bet", round_ok}, {"/api/time", time},
        {"/api/win", R"({"status":true,"win_position":17,"roulette_won_amount":360,"bot_rotation_value":40})"}},
       {},
       {"NewRoul_coin_10", "pt17", "NewRoul_bet_ok_btn"}},
      {"fun target", "funtarget_icon", nullptr,
       {{"/api/start", start(test::fun_target_start_answer())},
        {"/api/bet", round_ok}, {"/api/time", time},
        {"/api/win", R"({"status":true,"winNumber":4,"winAmount":90,"fortune_joker":2,"history":[4,5]})"}},
       {},
       {"fortune_coin_10", "fortune_bet4", "fortune_bet_ok_btn"}},
      {"triple chance", "triplechance_icon", nullptr,
       {{"/api/start", json::serialize(test::triple_chance_start_answer())}, {"/api/bet", round_ok}, {"/api/time", time}},
       {},
       {"tripple_coin_10", "single_base", "single_base/single_7", "tripple_bet_ok_btn"}},
      {"andar bahar", "andarbahar_icon", &Settings::andar_bahar_port,
       {},
       {json::serialize(test::andar_bahar_initial_start()), R"({"messsage":"bet_ok"})",
        R"({"messsage":"win_values","winning_card_no":7,"winning_side":"andar","winning_amount":19.5,)"
        R"("game_history":[53,12,40,7,7],"distributing_cards":[1,20,7]})",
        R"({"messsage":"reset_time"})"},
       {"andar_bahar_coin_10", "andar_bahar_bet_ok_btn", "andar_bahar_take_btn"}},
      {"green table", "rltGreen_60_icon", &Settings::green_port, {{"/api/init", kInit}}, kRouletteRound,
       kRouletteBoard},
      {"mini timer table", "rlt_miniTimer_icon", &Settings::mini_timer_port, {{"/api/init", kInit}},
       kRouletteRound, {"Mivra_40_coin01", "pt17", "red", "Mivra40_gameHistory", "Mivra40_doublebt"}},
      {"blue table", "rltBlue_60_icon", &Settings::blue_port, {{"/api/init", kInit}}, kRouletteRound,
       {"coin01", "pt17", "racetrack/nb_tier", "rltBlue_40_gamerules"}},
      {"roulette spin", "rouletteSpin_icon", nullptr,
       {{"/api/init", kInit}, {"/api/bet", R"({"status":true,"win_position":17})"}},
       {},
       {"coin01", "pt17", "rltSpin_spin_btn", "gamerules"}},
      {"ten-number wheel", "zorbit_icon", &Settings::ten_number_wheel_port,
       {{"/api/init", R"({"status":true,"credit":1000,"play_id":500})"}},
       {R"({"message":"Initial_start","time":30,"history":[3,1,4,1,5,9,2,6,5,3],"bonus":[1,2,1,3,1,1,5,1,1,2]})",
        R"({"message":"angle_no","win_no":2,"bonus":1,"win_amount":90})",
        R"({"message":"Start_game","history":[3,1,4,1,5,9,2,6,5,3],"bonus":[1,2,1,3,1,1,5,1,1,2]})"},
       {"zbtproTimer_coin_10", "zbtproTimer_bet2", "zbtproTimer_odd_btn", "zbtproTimer_double_btn", "info_btn"}},
  };
}

void answer_credit(ClientFixture& c) {
  for (auto* r : c.http.pending()) {
    if (r->path != "/api/credit") continue;
    json::object credit{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) credit[name] = 1;
    r->respond_json(credit);
  }
}

// Every pending request gets its good answer, or fails as on a lost link.
void answer(ClientFixture& c, const Visit& v) {
  answer_credit(c);
  for (auto* r : c.http.pending()) {
    for (const auto& [path, text] : v.answers)
      if (r->path == path) r->respond(text);
    if (r->pending()) r->fail_io();
  }
}

// A press at the centre of a named object, where a player aims; an object
// hidden by now is passed over.
void press(ClientFixture& c, const std::string& name) {
  auto* o = c.t.stage.try_find("screen/" + name);
  if (!o || !o->shown()) return;
  if (auto box = o->bounds()) c.t.click_at(box->centre());
}

test::RecordedSocket* table(ClientFixture& c, const Visit& v) {
  if (!v.port) return nullptr;
  auto all = c.sockets.created();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->port == c.settings.*v.port) return *it;
  return nullptr;
}

void enter(ClientFixture& c, const Visit& v) {
  press(c, v.icon);
  answer(c, v);
  if (auto* s = table(c, v)) {
    if (s->connecting()) s->connect_ok();
    if (s->connected() && !v.messages.empty()) s->receive(v.messages.front());
  }
  answer(c, v);
}

void play(ClientFixture& c, const Visit& v) {
  for (const auto& p : v.presses) {
    press(c, p);
    answer(c, v);
    c.t.advance(200);
  }
  for (std::size_t i = 1; i < v.messages.size(); ++i) {
    if (auto* s = table(c, v); s && s->connected()) s->receive(v.messages[i]);
    c.t.advance(3000);
    answer(c, v);
  }
  // Long enough for a round of every game to end and settle.
  for (int second = 0; second < 130; ++second) {
    c.t.advance(1000);
    answer(c, v);
  }
  // Something under way when the player leaves: a chip and a tween or two.
  for (const auto& p : v.presses) press(c, p);
  c.t.advance(100);
}

void leave(ClientFixture& c, const Visit& v) {
  if (c.screen() != 2) c.m().show_screen(2);
  answer(c, v);
  c.t.advance(1000);
}

std::string stage_text(ClientFixture& c) {
  return describe_tree(c.t.stage) + "timers: " + std::to_string(c.t.loop.timer_count()) + "\n";
}

// The first line where the two differ, which names the object's path.
std::string first_difference(const std::string& built, const std::string& kept) {
  std::istringstream a(built), b(kept);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a && !more_b) return {};
    if (la != lb || more_a != more_b)
      return "line " + std::to_string(line) + "\n  built: " + (more_a ? la : "(end)") +
             "\n  kept:  " + (more_b ? lb : "(end)");
  }
}

TEST(KeptScreens, EveryGameAndTheLobbyShowAsIfBuiltAnew) {
  for (const Visit& v : visits()) {
    SCOPED_TRACE(v.game);
    ClientFixture built, kept;
    kept.m().set_keep_screens(true);
    for (ClientFixture* c : {&built, &kept}) {
      c->log_in();
      answer_credit(*c);
      enter(*c, v);
      ASSERT_NE(c->screen(), 2) << "the game did not open";
      play(*c, v);
      leave(*c, v);
    }
    EXPECT_EQ(first_difference(stage_text(built), stage_text(kept)), "") << "the lobby, shown again";
    for (ClientFixture* c : {&built, &kept}) {
      enter(*c, v);
      ASSERT_NE(c->screen(), 2) << "the game did not open again";
    }
    EXPECT_EQ(first_difference(stage_text(built), stage_text(kept)), "") << "the game, entered again";
    // And the game plays on alike.
    for (ClientFixture* c : {&built, &kept}) play(*c, v);
    EXPECT_EQ(first_difference(stage_text(built), stage_text(kept)), "") << "the game, played again";
    EXPECT_EQ(built.http.requests().size(), kept.http.requests().size());
  }
}

}  // namespace
