/*
 * Checks the icon grid's arithmetic on its own, then the lobby screen through a whole client that
 * ClientFixture runs against recorded HTTP requests. The lobby tests log in first, with overrides
 * for single fields of the login answer. The lobby then has a /api/credit request waiting, which a
 * test may answer by hand before it reads texts, icon positions and the player record.
 * credit_answer builds such an answer, and shown_icons reads the visible icons back from the
 * stage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_screen.h"
#include "lobby/lobby_screen.h"
#include "tests/support/client_fixture.h"

namespace {

using orv::app::icon_layout;
using orv::app::lobby_screen;
using orv::test::ClientFixture;
namespace json = boost::json;

TEST(IconLayout, TableForZeroToTenIcons) {
  // The full row's x positions serve twice: as the single row of six icons and as the upper row
  // for seven to ten.
  const double six[6] = {136, 361.7, 581.5, 803.05, 1021.5, 1228.4};
  struct Row {
    std::size_t n;
    std::vector<double> xs;
  };
  const std::vector<Row> single = {{0, {}},
                                   {1, {683}},
                                   {2, {570.15, 795.85}},
                                   {3, {460.25, 685.95, 905.75}},
                                   {4, {349.5, 575.2, 795, 1016.55}},
                                   {5, {240.25, 465.95, 685.75, 907.3, 1125.75}},
                                   {6, {six, six + 6}}};
  for (const auto& r : single) {
    auto got = icon_layout(r.n);
    // The size is asserted before the loop, since a shorter result would be indexed past its end.
    ASSERT_EQ(got.size(), r.n);
    for (std::size_t i = 0; i < r.n; ++i) {
      EXPECT_EQ(got[i].x, r.xs[i]) << r.n << " icons, #" << i;
      EXPECT_EQ(got[i].y, 418) << r.n << " icons, #" << i;
    }
  }
  const std::vector<Row> second = {{7, {683}},
                                   {8, {572.05, 793.45}},
                                   {9, {460.85, 682.25, 905.15}},
                                   {10, {347.8, 569.2, 792.1, 1018.2}}};
  // From seven icons on, the first six move up from 418 to 338 and the rest form a second row at
  // 554.25. With eight, icon 6 is compared with 572.05 and icon 7 with 793.45.
  for (const auto& r : second) {
    auto got = icon_layout(r.n);
    ASSERT_EQ(got.size(), r.n);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(got[i].x, six[i]);
      EXPECT_EQ(got[i].y, 338);
    }
    for (std::size_t i = 6; i < r.n; ++i) {
      EXPECT_EQ(got[i].x, r.xs[i - 6]) << r.n << " icons, #" << i;
      EXPECT_EQ(got[i].y, 554.25);
    }
  }
}

// Starts from an accepted answer with every flag on and applies the overrides last, so a test
// names only what differs from it.
json::object credit_answer(std::initializer_list<std::pair<const char*, json::value>> overrides = {}) {
  json::object a{{"status", true}, {"credit", 321.5}};
  for (auto name : orv::app::lobby_flags::kNames) a[name] = 1;
  for (auto& [k, v] : overrides) a[k] = v;
  return a;
}

// The result follows the order of kIcons, not the places on the stage.
std::vector<std::string> shown_icons(ClientFixture& c) {
  std::vector<std::string> out;
  for (const char* icon : lobby_screen::kIcons)
    if (c.visible(icon)) out.push_back(icon);
  return out;
}

TEST(Lobby, SetUpShowsNameBalanceIconsAndAsksForCredit) {
  ClientFixture c;
  c.log_in("ann", "pw", {{"credit", 1234.5}, {"andarbahar_on", 0}});
  EXPECT_EQ(c.text("user_name_txt"), "ann");
  EXPECT_EQ(c.text("balance_txt"), "1234.5");
  EXPECT_EQ(shown_icons(c).size(), 9u);
  EXPECT_FALSE(c.visible("andarbahar_icon"));
  // Nine icons: six on top, three below.
  EXPECT_EQ(c.t.position("screen/rltGreen_60_icon").y, 338);
  // The last of nine icons is the third of the lower row, hence 905.15.
  EXPECT_EQ(c.t.position("screen/rltBlue_60_icon").x, 905.15);
  auto& credit = c.http.last("/api/credit");
  EXPECT_EQ(credit.query_value("api_token"), "tok1");
  EXPECT_EQ(credit.query_value("cookie"), "0.25");
  EXPECT_TRUE(credit.fields.empty());
  EXPECT_EQ(c.text("error_txt"), "");
}

TEST(Lobby, EveryFlagOffShowsNoIcon) {
  ClientFixture c;
  json::object off;
  for (auto name : orv::app::lobby_flags::kNames) off[name] = 0;
  c.log_in("ann", "pw", off);
  EXPECT_TRUE(shown_icons(c).empty());
  // The exit button and the balance do not depend on the game flags.
  EXPECT_TRUE(c.visible("close_bt"));
  EXPECT_TRUE(c.visible("balance_txt"));
}

TEST(Lobby, CreditAnswerSwitchingAGameOffClosesTheGap) {
  ClientFixture c;
  c.log_in();
  ASSERT_EQ(shown_icons(c).size(), 10u);
  // The flag arrives as the text "0" here, not as a number, and still has to switch the game off.
  // The credit of 321.5 is credit_answer's default.
  c.http.last("/api/credit").respond_json(json::value(credit_answer({{"fun_rlt_europen_on", "0"}})));
  EXPECT_EQ(shown_icons(c).size(), 9u);
  EXPECT_FALSE(c.visible("fun_rlt_europen_icon"));
  // The third icon now stands where the second stood.
  EXPECT_EQ(c.t.position("screen/andarbahar_icon").x, 361.7);
  EXPECT_EQ(c.text("balance_txt"), "321.5");
  EXPECT_EQ(c.m().record.game_balance, 321.5);
}

TEST(Lobby, CreditAnswersThatChangeNothing) {
  struct Case {
    const char* name;
    std::string answer;
  };
  // The two refused answers carry a credit of 1, so a balance that stays at 7 shows that nothing
  // was taken from them. The text "true" does not count as a true status.
  const Case cases[] = {{"unreadable", "<html>"},
                        {"status false", R"({"status":false,"credit":1})"},
                        {"status text true", R"({"status":"true","credit":1})"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClientFixture c;
    c.log_in("ann", "pw", {{"credit", 7}});
    c.http.last("/api/credit").respond(k.answer);
    EXPECT_EQ(c.text("balance_txt"), "7");
    EXPECT_EQ(shown_icons(c).size(), 10u);
  }
  ClientFixture c;
  c.log_in("ann", "pw", {{"credit", 7}});
  c.http.last("/api/credit").fail_io();
  EXPECT_EQ(c.text("balance_txt"), "7");
  EXPECT_EQ(c.text("error_txt"), "");
}

TEST(Lobby, MissingCreditShowsNaN) {
  ClientFixture c;
  c.log_in();
  auto a = credit_answer();
  // The status is still true, so the answer is accepted and the absent credit replaces the
  // balance.
  a.erase("credit");
  c.http.last("/api/credit").respond_json(json::value(a));
  EXPECT_EQ(c.text("balance_txt"), "NaN");
}

TEST(Lobby, CreditAnswerOnAnotherScreenIsDropped) {
  ClientFixture c;
  c.log_in("ann", "pw", {{"credit", 7}});
  // The request is already out when the screen changes, so its answer meets a screen other than
  // the lobby. Neither the balance nor the flags may follow it.
  c.m().show_screen(4);
  c.http.last("/api/credit").respond_json(json::value(credit_answer({{"credit", 99}, {"zorbit_on", 0}})));
  EXPECT_EQ(c.m().record.game_balance, 7);
  EXPECT_TRUE(c.m().flags.on("zorbit_on"));
}

TEST(Lobby, LaunchIconsAndHiddenIcons) {
  ClientFixture c;
  int launches = 0;
  c.m().lobby().set_launch("fun_rlt_america_icon", [&] { ++launches; });
  c.log_in("ann", "pw", {{"zorbit_on", 0}});
  // Every press launches: nothing guards a second press.
  c.press("fun_rlt_america_icon");
  c.press("fun_rlt_america_icon");
  EXPECT_EQ(launches, 2);
  // An icon whose game has not landed does nothing.
  c.press("triplechance_icon");
  EXPECT_EQ(c.screen(), 2);
  // A hidden icon takes no press: the press reaches what lies beneath.
  auto* hidden = c.t.stage.find("screen/zorbit_icon");
  ASSERT_FALSE(hidden->visible());
  int zorbit = 0;
  // A launch is set so that a press taken by the hidden icon would be counted; without one, zero
  // would prove nothing.
  c.m().lobby().set_launch("zorbit_icon", [&] { ++zorbit; });
  // The press is aimed at a stage position, the icon's own origin, so the test does not pick the
  // icon as the target.
  c.t.press_at(hidden->local_to_global({0, 0}));
  EXPECT_EQ(zorbit, 0);
}

TEST(Lobby, ExitButtonEndsTheApplication) {
  ClientFixture c;
  c.log_in();
  c.click("close_bt");
  EXPECT_EQ(c.system.quits, 1);
}

}  // namespace
