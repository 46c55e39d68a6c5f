// Scenario tests of triple chance: the client in-process on the manual
// clock, the test playing the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/fun_wheels/triple_chance.h"
#include "tests/games/fun_wheels/triple_chance_fixture.h"

namespace orv::test {
namespace {

using Triple = TripleChanceFixture;
using games::triple_chance;

// Starts with one empty entry and opens another at each comma, so n commas give n + 1 entries:
// "0,5," becomes "0", "5" and an empty one. Nothing is trimmed or dropped, so comparing the result
// with zeros_with also checks the exact length of a stake list.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out(1);
  for (char ch : s) {
    if (ch == ',') out.emplace_back();
    else out.back() += ch;
  }
  return out;
}

// A list of n "0" with some entries set.
std::vector<std::string> zeros_with(std::size_t n, std::vector<std::pair<std::size_t, std::string>> set = {}) {
  std::vector<std::string> v(n, "0");
  // The indexes are not checked, so each must be below n. If an index comes twice, the later text
  // stays.
  for (auto& [i, s] : set) v[i] = s;
  return v;
}

// ---- A whole round -----------------------------------------------------------------

TEST_F(Triple, RoundFromLaunchToTakeWithTheTwelveStakeLists) {
  c.m().record.uid = 9001;  // a live table's id: only the start names the log-in's
  launch();
  auto& start = c.http.last("/api/start");
  EXPECT_EQ(start.field("uid"), "42");
  EXPECT_EQ(start.field("game_id"), "17");
  EXPECT_FALSE(start.has_field("phpsessionid"));
  // Launching only sends the request. The lobby, screen 2, stays up until the start answer opens
  // the game on screen 10; screen 1 is the log-in.
  EXPECT_EQ(c.screen(), 2);
  start.respond_json(start_answer());
  ASSERT_EQ(c.screen(), 10);
  EXPECT_EQ(c.text("time_blink/tripple_time_txt"), "02:00");
  EXPECT_EQ(c.text("winner_box/tripple_balance_txt"), "1000.00");
  EXPECT_EQ(c.text("tripple_info_txt"), "Please Bet to Start Game . Minimum Bet = 5");
  EXPECT_FALSE(c.visible("tripple_previous_btn"));

  zoom("single_base");
  place(single(7));
  zoom("double_window");
  place(dbl(7), 2);
  zoom("tripple_base");
  c.click(tab(3));
  choose_chip(25);
  place(grid(7));
  // The opening chip is 5: one press gives the single cell 5, two give the double cell 10, and the
  // chosen 25 goes on the grid cell. That makes 40 in all and leaves 960 of 1000, with one bet
  // sound for each of the four presses.
  EXPECT_EQ(stake(single(7)), "5");
  EXPECT_EQ(stake(dbl(7)), "10");
  EXPECT_EQ(stake(grid(7)), "25");
  // A grid cell is one of a hundred on the screen and the chosen tab supplies the hundreds digit,
  // so cell 7 under tab 3 reads 307.
  EXPECT_EQ(c.text(grid(7) + "/frm2/no_txt"), "307");
  EXPECT_EQ(c.text("tripple_total_bet_txt"), "40");
  EXPECT_EQ(c.text("winner_box/tripple_balance_txt"), "960.00");
  EXPECT_TRUE(lit("tripple_bet_ok_btn"));
  EXPECT_EQ(c.sounds.plays("bet_sound"), 4);

  c.click("tripple_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");
  EXPECT_EQ(bet.field("uid"), "9001");
  EXPECT_EQ(bet.field("game_id"), "17");
  EXPECT_EQ(bet.field("dev"), "2");
  EXPECT_EQ(bet.field("current_balance"), "960");
  EXPECT_EQ(bet.field("total_bet"), "40");
  EXPECT_EQ(bet.field("game_play"), "7");
  EXPECT_EQ(split(bet.field("bet_single")), zeros_with(10, {{7, "5"}}));
  EXPECT_EQ(split(bet.field("bet_double")), zeros_with(100, {{7, "10"}}));
  // The grid goes out as ten lists of a hundred, one per hundreds digit. With the single and the
  // double list that makes twelve, and the stake on 307 may appear only as entry 7 of list 3.
  for (int h = 0; h < 10; ++h)
    EXPECT_EQ(split(bet.field("bet_tripple" + std::to_string(h))), h == 3 ? zeros_with(100, {{7, "25"}}) : zeros_with(100))
        << h;
  EXPECT_FALSE(lit("tripple_bet_ok_btn"));
  bet.respond(R"({"status":true})");
  EXPECT_EQ(c.text("tripple_info_txt"), "Your Bet has been Accepted");

  // The clock asks for the result when five seconds are left. The answer is held until the round
  // ends, so the wheels do not move before the next five seconds have passed.
  to_seconds_left(5);
  auto& win = c.http.last("/api/win");
  EXPECT_EQ(win.field("uid"), "9001");
  EXPECT_EQ(win.field("game_id"), "17");
  EXPECT_EQ(win.field("dev"), "2");
  // 25 x 900 + 10 x 90 + 5 x 9
  answer_win(307, 23445,
             {{"tripple_history_singles", json::array{7, 1}},
              {"tripple_history_doubles", json::array{7, 41}},
              {"tripple_history_tripples", json::array{307, 541}}});
  seconds(5);  // the round end spins
  // While the wheels turn, the arrow with the result is hidden. It comes back with the number
  // filled in once the spin is over, and the score, the history and the marked cells are checked
  // only after that.
  EXPECT_TRUE(clip("wheel_base/triple_center")->playing());
  EXPECT_EQ(c.sounds.plays("tripple_wheel"), 1);
  EXPECT_FALSE(c.visible("wheel_base/wheel_arrow"));
  finish_spin();
  EXPECT_FALSE(clip("wheel_base/triple_center")->playing());
  EXPECT_TRUE(c.visible("wheel_base/wheel_arrow"));
  EXPECT_EQ(c.text("wheel_base/wheel_arrow/main_txt"), "307");
  EXPECT_EQ(c.text("score_box/tripple_total_won_txt"), "23445");
  EXPECT_EQ(c.text("tripple_info_txt"), "Congratulation!!! you Win.");
  EXPECT_TRUE(lit("tripple_take_btn"));
  EXPECT_EQ(c.text("tripple_hst_0"), "307");
  EXPECT_EQ(c.text("double_hst_1"), "41");
  // The result 307 wins on three cells at once: its last digit on single 7, its last two digits on
  // double 07 and the whole number on cell 7 of hundred 3.
  EXPECT_TRUE(winner_face(single(7)));
  EXPECT_TRUE(winner_face(dbl(7)));
  EXPECT_TRUE(winner_face(grid(7)));
  EXPECT_EQ(c.text(grid(7) + "/frm3/no_txt"), "307");
  EXPECT_EQ(frame(tab(3)), 2);
  EXPECT_EQ(c.text(tab(3) + "/no_txt"), "300");
  EXPECT_EQ(frame(grid(7)), 3);

  c.click("tripple_take_btn");
  auto& take = c.http.last("/api/take");
  EXPECT_EQ(take.field("uid"), "9001");
  EXPECT_EQ(take.field("game_id"), "17");
  EXPECT_FALSE(take.has_field("phpsessid"));
  EXPECT_EQ(c.sounds.plays("take_sound"), 1);
  EXPECT_EQ(c.text("tripple_info_txt"), "you can either make a Bet or press BETOK Button");
  // The win runs over to the balance on the screen before the server has answered: 960 + 23445 =
  // 24405, while the score falls to 0. The answer below then brings the same balance, clears the
  // stakes and offers the previous bet.
  c.t.advance(550);
  EXPECT_EQ(c.text("winner_box/tripple_balance_txt"), "24405.00");
  EXPECT_EQ(c.text("score_box/tripple_total_won_txt"), "0");
  take.respond(R"({"status":true,"balance":24405,"game_play":9,"winNumber":307})");
  EXPECT_EQ(balance(), 24405);
  EXPECT_EQ(stake(single(7)), "");
  EXPECT_EQ(stake(grid(7)), "");
  EXPECT_EQ(c.text("tripple_total_bet_txt"), "0");
  EXPECT_TRUE(c.visible("tripple_previous_btn"));
  EXPECT_EQ(c.text("tripple_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  // Each wheel rests on one digit of 307: the first on 3, the second on 0, the third on 7. The
  // outer two wheels read the same table of positions and the middle one has its own.
  EXPECT_EQ(wheel(1), triple_chance::last_posArr1[3]);
  EXPECT_EQ(wheel(2), triple_chance::last_posArr2[0]);
  EXPECT_EQ(wheel(3), triple_chance::last_posArr1[7]);
}

// ---- The win check --------------------------------------------------------------

TEST_F(Triple, WinCheckPaysSingleDoubleAndTriple) {
  // Stakes of 1 on 307 (grid), on 07 (double) and on 7 (single), as a start
  // answer restores them.
  json::array hundred3(100, 0);
  hundred3[7] = 1;
  json::array doubles(100, 0);
  doubles[7] = 1;
  json::array singles(10, 0);
  singles[7] = 1;
  enter({{"tripple_total_bet", 3}, {"single_bets", singles}, {"double_bets", doubles}, {"tripple_bets3", hundred3}});
  struct Case {
    int result;
    double win;
  };
  // A stake of 1 pays 900 on the triple, 90 on the double and 9 on the single. So 307 pays 999,
  // 407 loses the triple and pays 99, and 317 keeps only the last digit for 9. 7 stands for 007,
  // whose hundred holds no stake, and in 370 the 7 is not the last digit.
  const Case cases[] = {{307, 999}, {407, 99}, {317, 9}, {300, 0}, {7, 99}, {370, 0}};
  for (const Case& k : cases) EXPECT_EQ(game().tripple_win_calculation(k.result), k.win) << k.result;

  to_seconds_left(5);
  c.http.last("/api/win").respond(R"({"status":true,"winNumber":"307","winAmount":"999"})");
  EXPECT_EQ(c.screen(), 10) << "a figure as text counts as its number";
  EXPECT_TRUE(game().win_recieved);
}

TEST_F(Triple, WinThatDiffersFromTheCellsClosesEvenAfterTheSpinStarted) {
  json::array singles(10, 0);
  singles[7] = 1;
  // The restored bet counts as accepted and is not taken off the credit, so the balance starts at
  // 1000 with a stake of 1 on the table.
  enter({{"tripple_total_bet", 1}, {"single_bets", singles}});
  to_seconds_left(0);  // the round ends waiting
  EXPECT_TRUE(game().rotation_wait);
  EXPECT_EQ(c.http.count("/api/win"), 1);
  // Of the stakes only single 7 matches 307, and it pays 1 x 9 = 9. The answer claims 990, so the
  // game closes to the lobby. A refund of the stake would show as a balance of 1001.
  answer_win(307, 990);
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 1000) << "an accepted bet is not given back";
}

TEST_F(Triple, WinNumberOtherThanAWholeNumberTo999IsNotRead) {
  enter({{"tripple_win_position", 1000}});
  EXPECT_EQ(game().tripple_pos_1, -1) << "the start's position leaves the wheels";
  for (const char* number : {"1000", "-1", "7.5", "\"x\"", "[3]"}) {
    // The second argument is the number of seconds left at the call. Each pass plays its round to
    // the end, so the next one starts from what the clock shows, with 0 taken as a full round of
    // 120.
    to_seconds_left(5, game().round_time_remaining > 0 ? static_cast<int>(game().round_time_remaining) : 120);
    c.http.last("/api/win").respond(std::string(R"({"status":true,"winAmount":0,"winNumber":)") + number + "}");
    EXPECT_EQ(c.screen(), 10) << number;
    EXPECT_FALSE(game().win_recieved) << number;
    seconds(5);
  }
}

// ---- Rows, columns, the hundred, limits --------------------------------------------------

TEST_F(Triple, RowsAndColumnsWithABalanceThatCoversPartOfThem) {
  enter({{"credit", 30}});
  zoom("double_window");
  choose_chip(10);
  c.click("double_window/tripple_row_4");
  EXPECT_EQ(frame("double_window/tripple_row_4"), 2);
  // Row 4 covers the cells 40 to 49 and is filled from the left while the balance lasts. A credit
  // of 30 pays for three chips of 10, the third with exactly the last 10, and the button still
  // turns to frame 2.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(stake(dbl(40 + k)), k < 3 ? "10" : "") << k;
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(c.sounds.plays("bet_sound"), 0) << "a row press plays no sound";

  // A column needs the balance to exceed the chip, not to equal it.
  c.m().record.game_balance = 10;
  c.click("double_window/tripple_column_9");
  EXPECT_EQ(frame("double_window/tripple_column_9"), 1);
  EXPECT_EQ(stake(dbl(9)), "");
  // Column 9 runs down 9, 19, 29 and so on. With 25 the first two cells take 10 each and the 5
  // left over cannot pay for a third. Together with the 30 from the row the total is 50.
  c.m().record.game_balance = 25;
  c.click("double_window/tripple_column_9");
  EXPECT_EQ(frame("double_window/tripple_column_9"), 2);
  EXPECT_EQ(stake(dbl(9)), "10");
  EXPECT_EQ(stake(dbl(19)), "10");
  EXPECT_EQ(stake(dbl(29)), "");
  EXPECT_EQ(total(), 50);

  // The grid's row and column buttons place on the shown hundred.
  c.m().record.game_balance = 1000;
  zoom("tripple_base");
  c.click(tab(6));
  choose_chip(5);
  c.click(grid_button("tripple_column_2"));
  // A grid cell keeps ten stakes, one per hundred, and the index into values is the tab. Tab 6 is
  // shown, so only entry 6 of cell 52 changes and the other hundreds keep theirs.
  EXPECT_EQ(game().grid_cells[52].values[6], 5);
  EXPECT_EQ(game().grid_cells[52].values[0], 0);
  c.click(grid_button("hundred"));
  EXPECT_EQ(frame(grid_button("hundred")), 1);
  EXPECT_EQ(game().grid_cells[52].values[6], 10);
  EXPECT_EQ(game().grid_cells[99].values[6], 5);
  // The first 50 are still on the double window, the column adds ten chips of 5 and the hundred
  // adds a hundred of them. Cell 52 lies in column 2, so it got both and holds 10, while cell 99
  // holds 5.
  EXPECT_EQ(total(), 50 + 50 + 500);
}

// One window with a chip and a number of presses, and the text the cell must show afterwards. An
// empty text means that no chip was taken at all.
struct LimitCase {
  const char* window;
  int cell;
  int chip;
  int presses;
  const char* shown;
};

class TripleLimits : public TripleChanceFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TripleLimits, EachWindowHoldsUpToItsLimit) {
  const LimitCase& k = GetParam();
  // The credit is far above every stake in the table, so a refused chip can only be due to the
  // limit of the window and not to the balance.
  enter({{"credit", 100000}});
  const std::string w = k.window;
  zoom(w);
  choose_chip(k.chip);
  const std::string cell = w == "single_base" ? single(k.cell) : w == "double_window" ? dbl(k.cell) : grid(k.cell);
  place(cell, k.presses);
  EXPECT_EQ(stake(cell), k.shown);
}

// The limits are 5000 for a single, 1000 for a double and 100 for a triple. A chip that would go
// past the limit is refused whole and not cut down: three presses of 500 on a double stop at 1000,
// and a chip of 500 on a triple leaves the cell empty.
INSTANTIATE_TEST_SUITE_P(Windows, TripleLimits,
                         ::testing::Values(LimitCase{"single_base", 3, 5000, 2, "5000"},
                                           LimitCase{"single_base", 3, 1000, 6, "5000"},
                                           LimitCase{"double_window", 55, 1000, 2, "1000"},
                                           LimitCase{"double_window", 55, 5000, 1, ""},
                                           LimitCase{"double_window", 55, 500, 3, "1000"},
                                           LimitCase{"tripple_base", 12, 100, 2, "100"},
                                           LimitCase{"tripple_base", 12, 500, 1, ""},
                                           LimitCase{"tripple_base", 12, 25, 5, "100"}));

TEST_F(Triple, AGridCellHoldsItsLimitOnEveryHundredApart) {
  enter({{"credit", 100000}});
  zoom("tripple_base");
  choose_chip(100);
  for (int h = 0; h < 10; ++h) {
    c.click(tab(h));
    // The second press is refused on each tab, yet the next tab takes a full 100 again, since the
    // limit counts the stake of one hundred and not the sum over the cell. Ten tabs of 100 make
    // the total of 1000.
    place(grid(42), 2);
    EXPECT_EQ(stake(grid(42)), "100") << h;
    EXPECT_EQ(c.text(grid(42) + "/frm2/no_txt"), std::to_string(h) + "42");
  }
  EXPECT_EQ(total(), 1000);
}

TEST_F(Triple, HoldingACellRepeatsEvery110msUntilReleased) {
  enter();
  zoom("single_base");
  choose_chip(10);
  c.press(single(2));
  // The press places the first chip and the repeats follow after 110, 220 and 330 ms, so four
  // chips of 10 are down at 335 ms. The 500 ms after the release must add nothing, and only the
  // press itself plays the sound.
  c.t.advance(335);
  c.t.release("screen/" + single(2));
  c.t.advance(500);
  EXPECT_EQ(stake(single(2)), "40");
  EXPECT_EQ(c.sounds.plays("bet_sound"), 1);
}

TEST_F(Triple, AHoldEndsWhenALateStartAnswerLeavesTheScreen) {
  // Two presses of the icon: the second start answer comes while a hold runs
  // and sends the player back to the log-in.
  struct Case {
    const char* what;
    const char* window;
    // Held as a string because the cell and button names are built at run time; a plain pointer
    // into such a temporary would dangle once the table is set up.
    std::string pressed;
  };
  const Case cases[] = {
      {"a cell", "single_base", single(2)},
      {"a row", "double_window", "double_window/tripple_row_3"},
      {"a column", "tripple_base", grid_button("tripple_column_4")},
      {"the hundred", "tripple_base", grid_button("hundred")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    launch();
    launch();
    auto starts = c.http.requests("/api/start");
    ASSERT_GE(starts.size(), 2u);
    // Requests pile up over the cases, so the two launches of this pass are picked from the end of
    // the list. The earlier one is accepted and opens the game, the later one stays open until a
    // button is held.
    starts[starts.size() - 2]->respond_json(start_answer());
    ASSERT_EQ(c.screen(), 10);
    zoom(k.window);
    c.press(k.pressed);
    c.t.advance(250);
    // The hold must have staked something before the screen goes away. Without that the checks
    // below would pass even if the press had never started a timer.
    ASSERT_GT(total(), 0);
    starts.back()->respond(R"({"status":false,"message":"User blocked"})");
    ASSERT_EQ(c.screen(), 1);
    auto& g = game();
    // All four repeat timers are looked at in each case, whichever button was held. A timer that
    // was never created counts as stopped, hence the null test before running().
    for (auto* t : {&g.tripple_single_timer, &g.tripple_row_timer, &g.tripple_column_timer, &g.tripple_hundred_timer})
      EXPECT_FALSE(*t && (*t)->running());

    c.log_in();
    json::object credit{{"status", true}, {"credit", 1000}};
    for (auto name : app::lobby_flags::kNames) credit[name] = 1;
    c.http.last("/api/credit").respond_json(credit);
    ASSERT_EQ(balance(), 1000);
    // A second is time for about nine repeats. A timer that outlived the screen would go on
    // placing chips and pull the fresh credit below 1000.
    c.t.advance(1000);
    EXPECT_EQ(balance(), 1000) << "no chip is taken off the screen";
  }
}

TEST_F(Triple, ChipsGoOnCellsOnlyWhileAWindowIsZoomed) {
  enter();
  place(single(1));
  EXPECT_EQ(stake(single(1)), "") << "at rest a window only zooms";
  EXPECT_TRUE(c.visible("single_base/tripple_click"));
  place(single(1));
  EXPECT_EQ(stake(single(1)), "5");
  // The press lands on the area that the zoom shows and the release comes at the corner of the
  // stage. The window goes back to scale 1, and the next press on a cell finds betting switched
  // off.
  c.press("single_base/tripple_click");
  c.t.release_at({0, 0});
  EXPECT_FALSE(c.visible("single_base/tripple_click"));
  EXPECT_EQ(c.t.get("screen/single_base")->scale_x(), 1);
  place(single(1));
  EXPECT_EQ(stake(single(1)), "5") << "the zoom-out switches betting off until the next zoom";
}

// ---- Cancels and the previous bet ---------------------------------------------------------

TEST_F(Triple, CancelLastAcrossTabsTakesTheRowOfTheHundredShownNow) {
  enter();
  zoom("tripple_base");
  c.click(tab(5));
  c.click(grid_button("tripple_row_3"));  // 50 on 530 to 539
  c.click(tab(2));
  c.click(grid_button("tripple_row_3"));  // 50 on 230 to 239
  EXPECT_EQ(total(), 100);
  c.click(tab(5));
  // Cancel last remembers the kind of the last press and its row, but takes the hundred from the
  // tab shown at the moment of the cancel. The last chips went on 230 to 239, yet with tab 5 open
  // it is 530 to 539 that are emptied.
  c.click("tripple_base/tripple_cancel_spc");
  EXPECT_EQ(total(), 50);
  EXPECT_EQ(balance(), 950) << "the refund equals the stakes removed";
  EXPECT_EQ(stake(grid(35)), "");
  EXPECT_EQ(frame(grid_button("tripple_row_3")), 1);
  c.click("tripple_base/tripple_cancel_spc");
  EXPECT_EQ(total(), 50) << "a second cancel last does nothing";

  c.click("tripple_bet_ok_btn");
  auto& bet = c.http.last("/api/bet");
  // The bet confirms it from the stored stakes and not from the drawing: list 5 is all zeros,
  // while list 2 still carries 5 on each of the entries 30 to 39.
  EXPECT_EQ(split(bet.field("bet_tripple5")), zeros_with(100));
  auto two = split(bet.field("bet_tripple2"));
  for (int i = 30; i < 40; ++i) EXPECT_EQ(two[i], "5") << i;
}

TEST_F(Triple, CancelLastOfACellAndCancelAllOfEachWindow) {
  enter();
  zoom("double_window");
  // Three presses of 5 make a stake of 15. Cancel last works on the cell and not on the press, so
  // all 15 go back and BET OK returns to its dark frame 1.
  place(dbl(12), 3);
  c.click("double_window/tripple_cancel_spc");
  EXPECT_EQ(stake(dbl(12)), "") << "the whole stake of the cell goes";
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(frame("tripple_bet_ok_btn"), 1);

  place(dbl(12));
  zoom("single_base");
  place(single(4));
  zoom("tripple_base");
  // The same cell is staked under tab 0 and tab 9 to show that cancel all reaches hundreds that
  // are not on the screen. Of the total of 20, these two stakes of 5 are refunded and the double
  // and the single keep theirs.
  for (int h : {0, 9}) {
    c.click(tab(h));
    place(grid(88));
  }
  EXPECT_EQ(total(), 20);
  c.click("tripple_base/tripple_cancel_bet");
  EXPECT_EQ(total(), 10) << "all ten hundreds are refunded";
  EXPECT_EQ(game().grid_cells[88].values[0], 0);
  EXPECT_EQ(c.text(grid(88) + "/no_txt"), "988");
  EXPECT_EQ(stake(dbl(12)), "5");
  EXPECT_EQ(stake(single(4)), "5");
  EXPECT_TRUE(c.visible("single_base/tripple_cancel_bet")) << "the single window's controls stay until the rest layout";
  c.click("single_base/tripple_cancel_bet");
  EXPECT_EQ(stake(single(4)), "");
  EXPECT_EQ(stake(dbl(12)), "5");
  EXPECT_EQ(balance(), 995);
}

TEST_F(Triple, PreviousBetAfterACancelDoesNotComeBackAtTenSeconds) {
  enter();
  zoom("single_base");
  choose_chip(10);
  place(single(3), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  to_seconds_left(5);
  // The staked digit is 3, so 111 loses. The end of the spin then clears the cells, keeps the
  // stakes as the previous bet and shows its button. The 20 are spent and the balance stays at
  // 980.
  answer_win(111, 0);
  seconds(5);
  finish_spin();
  EXPECT_EQ(c.text("tripple_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
  EXPECT_EQ(stake(single(3)), "");
  ASSERT_TRUE(c.visible("tripple_previous_btn"));
  EXPECT_EQ(balance(), 980);

  c.click("tripple_previous_btn");
  EXPECT_EQ(stake(single(3)), "20");
  EXPECT_EQ(total(), 20);
  EXPECT_EQ(balance(), 960);
  EXPECT_FALSE(c.visible("tripple_previous_btn"));
  zoom("single_base");
  c.click("single_base/tripple_cancel_bet");
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(balance(), 980);
  // With ten seconds left the clock sends whatever is staked. The previous bet was put back and
  // then cancelled, so its stored copy must not refill the cells here. The only bet request is the
  // one from the first round.
  to_seconds_left(10, static_cast<int>(game().round_time_remaining));
  EXPECT_EQ(stake(single(3)), "") << "the cancelled stakes stay cancelled";
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(c.http.count("/api/bet"), 1);
}

TEST_F(Triple, PreviousBetNeedsTheBalanceAndIgnoresTheLimits) {
  json::array singles(10, 0);
  singles[5] = 6000;  // over a single cell's limit, as a server may restore it
  enter({{"tripple_total_bet", 6000}, {"credit", 10000}, {"single_bets", singles}});
  // A restored bet is stored as the previous one at entry, so the button can repeat it after the
  // round although the player never placed it in this visit.
  EXPECT_EQ(game().previous_total, 6000);
  to_seconds_left(5);
  answer_win(0, 0);
  seconds(5);
  finish_spin();
  ASSERT_TRUE(c.visible("tripple_previous_btn"));
  // The whole previous bet must be covered: 5999 places nothing, and 6000 is just enough and
  // leaves 0. The limit of 5000 for a single cell is not applied on this path.
  c.m().record.game_balance = 5999;
  c.click("tripple_previous_btn");
  EXPECT_EQ(total(), 0);
  c.m().record.game_balance = 6000;
  c.click("tripple_previous_btn");
  EXPECT_EQ(stake(single(5)), "6000");
  EXPECT_EQ(balance(), 0);
}

// ---- The bet's answers --------------------------------------------------------------------

TEST_F(Triple, BetAnswerExpiredLeavesForTheLobbyWithoutGivingBack) {
  enter();
  zoom("single_base");
  place(single(1), 4);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":"expired"})");
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 980);
  EXPECT_TRUE(c.sockets.last().connected()) << "the login socket stays";
  // The requests so far are counted, then the clock runs for longer than a whole round of 120
  // seconds. A round clock still alive would pass its steps for the time, the bet and the result;
  // only the credit requests of the lobby may appear.
  const auto requests = c.http.requests().size();
  seconds(130);
  for (std::size_t i = requests; i < c.http.requests().size(); ++i)
    EXPECT_NE(c.http.requests()[i]->path.find("/api/credit"), std::string::npos) << "the round clock stopped";
}

TEST_F(Triple, BetAnswerFailKeepsTheStakesAndTheRoundExpectsNoWin) {
  enter();
  zoom("single_base");
  place(single(1), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  EXPECT_EQ(c.text("tripple_info_txt"), "Your Bet not Accepted");
  EXPECT_EQ(stake(single(1)), "10");
  EXPECT_EQ(balance(), 990);
  // The refusal leaves the cells as they are but does not switch betting on again, so this chip is
  // ignored and the stake stays at 10.
  place(single(1));
  EXPECT_EQ(stake(single(1)), "10") << "betting stays off";
  to_seconds_left(10);
  EXPECT_EQ(c.http.count("/api/bet"), 2) << "the clock sends the stakes again";
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  to_seconds_left(5, 10);
  // By the cells, a result of 1 would pay 10 x 9 = 90. As no bet was accepted the round expects 0,
  // so a win of 0 agrees and the game stays open.
  answer_win(1, 0);  // the server holds no stake on 1
  EXPECT_EQ(c.screen(), 10);
  seconds(5);
  finish_spin();
  // A finished round clears the cells only for an accepted bet. Here the 10 are still the player's
  // stake and are carried on after the spin.
  EXPECT_EQ(game().single_cells[1].value, 10) << "unaccepted stakes stay on the cells";
  EXPECT_EQ(total(), 10);
  EXPECT_EQ(c.screen(), 10);
}

TEST_F(Triple, StakesCancelledAfterARefusedBetStayCancelled) {
  enter();
  zoom("double_window");
  place(dbl(31), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  // A refused bet may still be cancelled, unlike an accepted one. The refund brings the balance
  // back to 1000, and the step at ten seconds finds nothing to send, so the count of bet requests
  // stays at one.
  c.click("double_window/tripple_cancel_bet");
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(balance(), 1000);
  to_seconds_left(10);  // nothing staked: the cells are drawn again from the stake lists
  EXPECT_EQ(stake(dbl(31)), "");
  EXPECT_EQ(game().double_cells[31].value, 0);
  EXPECT_EQ(c.http.count("/api/bet"), 1);
}

TEST_F(Triple, BetAnswerFailThenAWinFigureForTheStakesCloses) {
  enter();
  zoom("single_base");
  place(single(1), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  to_seconds_left(10);
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  to_seconds_left(5, 10);
  // The figure is what the cells would pay for 1, 10 x 9. Both bets were refused, so the expected
  // win is 0 and the 90 closes the game. The stake was never accepted, so its 10 return to the
  // balance.
  answer_win(1, 90);
  EXPECT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 1000) << "the closing gives the unaccepted stakes back";
}

TEST_F(Triple, AnUnreadableBetAnswerOnlyClearsTheInFlightMark) {
  enter();
  zoom("single_base");
  place(single(1), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond("<html>");
  EXPECT_EQ(c.screen(), 10);
  // The mark is what holds back a second bet while one is under way. It must be cleared here, or
  // BET OK and the clock could not send the stakes again. The bet does not count as accepted, and
  // nothing is refunded.
  EXPECT_FALSE(game().bet_send);
  EXPECT_FALSE(game().bet_accepted);
  EXPECT_EQ(stake(single(1)), "10");
  EXPECT_EQ(total(), 10);
  EXPECT_EQ(balance(), 990);
  place(single(1));
  EXPECT_EQ(stake(single(1)), "10") << "betting stays off";

  // Nothing is in flight any more: BET OK sends the stakes again.
  c.click("tripple_bet_ok_btn");
  ASSERT_EQ(c.http.count("/api/bet"), 2);
  EXPECT_EQ(split(c.http.last("/api/bet").field("bet_single")), zeros_with(10, {{1, "10"}}));
  // JSON that breaks off in the middle is handled like the HTML page above: the game stays open
  // and the stakes can be sent once more.
  c.http.last("/api/bet").respond("{\"status\":");
  EXPECT_EQ(c.screen(), 10);
  // And so does the clock at 10 seconds left.
  to_seconds_left(10);
  EXPECT_EQ(c.http.count("/api/bet"), 3);
  c.http.last("/api/bet").respond(R"({"status":true})");
  EXPECT_TRUE(game().bet_accepted);
}

TEST_F(Triple, AnAcceptedResendAfterAFailIsPaidItsWin) {
  enter();
  zoom("single_base");
  place(single(1), 2);
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":"fail"})");
  c.click("tripple_bet_ok_btn");
  ASSERT_EQ(c.http.count("/api/bet"), 2);
  c.http.last("/api/bet").respond(R"({"status":true})");
  ASSERT_TRUE(game().bet_accepted);
  to_seconds_left(5);
  // The same figure closes the game when both bets were refused. Here the second one was accepted,
  // which sets the expected win to what the cells pay, so the 90 agrees and can be taken.
  answer_win(1, 90);  // 10 x 9: the server holds the re-sent stakes
  ASSERT_EQ(c.screen(), 10);
  seconds(5);
  finish_spin();
  EXPECT_EQ(c.text("score_box/tripple_total_won_txt"), "90");
  EXPECT_TRUE(lit("tripple_take_btn"));
}

TEST_F(Triple, NoCancelTouchesAnAcceptedBet) {
  enter();
  zoom("double_window");
  place(dbl(12), 2);
  zoom("tripple_base");
  place(grid(40));
  c.click("tripple_bet_ok_btn");
  c.http.last("/api/bet").respond(R"({"status":true})");
  ASSERT_TRUE(game().bet_accepted);
  // The two windows' cancel buttons stay shown and wired all the visit.
  for (const char* button : {"double_window/tripple_cancel_bet", "tripple_base/tripple_cancel_bet",
                             "double_window/tripple_cancel_spc", "tripple_base/tripple_cancel_spc"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(c.visible(button));
    // The clicks follow one another on the same accepted bet, so each of the four must leave the
    // 10 on the double and the 5 on the grid alone. Any refund would show as a balance above 985.
    c.click(button);
    EXPECT_EQ(total(), 15);
    EXPECT_EQ(balance(), 985);
    EXPECT_EQ(stake(dbl(12)), "10");
    EXPECT_EQ(stake(grid(40)), "5");
  }
}

TEST_F(Triple, LeavingWithABetInFlightGivesNothingBack) {
  enter();
  zoom("single_base");
  place(single(4), 3);
  c.click("tripple_bet_ok_btn");
  // Three chips of 5 are out and the answer is still pending at the exit. The balance stays at 985
  // when the game closes, and the late answer changes neither the balance nor the screen's mark of
  // a bet under way.
  c.click("tripple_exit_btn");
  ASSERT_EQ(c.screen(), 2);
  EXPECT_EQ(balance(), 985) << "the server may hold the stakes: its balance comes with the credit";
  c.http.last("/api/bet").respond(R"({"status":true})");
  EXPECT_EQ(balance(), 985);
  EXPECT_FALSE(game().bet_send);
}

TEST_F(Triple, BetAnswersThatCloseTheGame) {
  // Only the exact text "fail" keeps the game open. The boolean false, the same word with a
  // capital and the number 1 all close it, and since none of them accepts the bet, the stake of 5
  // is given back.
  for (const char* answer : {R"({"status":false})", R"({"status":"Fail"})", R"({"status":1})"}) {
    enter();
    zoom("single_base");
    place(single(1));
    c.click("tripple_bet_ok_btn");
    c.http.last("/api/bet").respond(answer);
    EXPECT_EQ(c.screen(), 2) << answer;
    EXPECT_EQ(balance(), 1000) << answer;
  }
}

// ---- The clock and the time answer ------------------------------------------------------------

TEST_F(Triple, ClockTextsAndTheStartsTime) {
  // The server sends the seconds already passed, so 55 leaves 120 - 55 = 65, shown as 01:05. After
  // one second and another 55 the clock is at 9, which is padded to 00:09.
  enter({{"tripple_time", 55}});
  EXPECT_EQ(c.text("time_blink/tripple_time_txt"), "01:05");
  seconds(1);
  EXPECT_EQ(c.text("time_blink/tripple_time_txt"), "01:04");
  seconds(55);
  EXPECT_EQ(c.text("time_blink/tripple_time_txt"), "00:09");
}

// The new time left is 120 less the server's seconds, and left_after is one lower because the
// check comes a second later: 93 gives 27 and then 26. With 85 the result would be 35, more than
// the 30 on the clock, so the clock keeps its own count and shows 29.
struct TimeCase {
  double seconds;       // the server's seconds passed, answered at 30 left
  double left_after;    // seconds left one second after the answer
  bool bet_at_once;     // the step at 10 ran with the answer
  bool result_at_once;  // the step at 5 ran with the answer
  bool closes;
};

class TripleTime : public TripleChanceFixture, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TripleTime, TheTimeAnswerRestartsTheClockWithoutSkippingASteps) {
  const TimeCase& k = GetParam();
  enter();
  zoom("single_base");
  // The step at ten seconds sends a bet only if something is staked, so without this chip the
  // counts of bet requests below would stay at 0.
  place(single(1));
  to_seconds_left(30);
  c.http.last("/api/time").respond_json(json::object{{"seconds", k.seconds}});
  if (k.closes) {
    EXPECT_EQ(c.screen(), 2);
    return;
  }
  EXPECT_EQ(c.http.count("/api/bet"), k.bet_at_once ? 1 : 0);
  EXPECT_EQ(c.http.count("/api/win"), k.result_at_once ? 1 : 0);
  seconds(1);
  EXPECT_EQ(game().round_time_remaining, k.left_after);
  // Runs the round out. Steps that the jump passed over have already run with the answer and must
  // not run a second time, while the others still have to come, so both counts end at one either
  // way.
  seconds(static_cast<int>(k.left_after));
  EXPECT_EQ(c.http.count("/api/bet"), 1) << "one bet in the round";
  EXPECT_EQ(c.http.count("/api/win"), 1) << "one result request in the round";
}

INSTANTIATE_TEST_SUITE_P(Answers, TripleTime,
                         ::testing::Values(TimeCase{90, 29, false, false, false},   // level
                                           TimeCase{93, 26, false, false, false},   // behind
                                           TimeCase{85, 29, false, false, false},   // ahead: kept
                                           TimeCase{110, 9, true, false, false},    // at 10
                                           TimeCase{112, 7, true, false, false},    // below 10
                                           TimeCase{115, 4, true, true, false},     // at 5
                                           TimeCase{119, 0, true, true, false},     // the last second
                                           TimeCase{-10, 0, false, false, true}));  // far ahead

// The clock asks for the time with 30 seconds left. An answer that cannot be read neither moves
// the clock nor closes the game, so a second later it stands at 29.
TEST_F(Triple, UnreadableTimeAnswerChangesNothing) {
  enter();
  to_seconds_left(30);
  c.http.last("/api/time").respond("<html>");
  EXPECT_EQ(c.screen(), 10);
  seconds(1);
  EXPECT_EQ(game().round_time_remaining, 29);
}

// ---- The wheels ----------------------------------------------------------------------------------------

struct SpinCase {
  // The drawn number from 0 to 999. Its hundreds, tens and units digits set the values of the
  // first, second and third wheel below.
  int result;
  double start1, start2, start3;  // where the slow-down begins
  double rest1, rest2, rest3;
};

class TripleSpin : public TripleChanceFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(TripleSpin, ThreeWheelsComeToRestInTurnOn167Frames) {
  const SpinCase& k = GetParam();
  enter();
  // The round has ended without a result, so the answer sets the spin up at once. The three start
  // values can then be read before any frame has run.
  to_seconds_left(0);  // the round end waits for its result
  answer_win(k.result, 0);
  auto& g = game();
  EXPECT_EQ(g.tripple_rotation_count1, k.start1);
  EXPECT_EQ(g.tripple_rotation_count2, k.start2);
  EXPECT_EQ(g.tripple_rotation_count3, k.start3);
  // The frames of the spin, one by one, without the loop's own.
  int still1 = 0, still2 = 0, end = 0;
  for (int f = 1; f <= 170 && !end; ++f) {
    // The frames are called directly while the manual clock stands still, so the game's own loop
    // adds none and f is the true frame number. The limit of 170 leaves three frames to spare and
    // ends the loop even if the wheels never stop.
    g.tripple_rotate_wheel_fn();
    if (!still1 && wheel(1) == k.rest1) still1 = f;
    if (!still2 && wheel(2) == k.rest2) still2 = f;
    if (!clip("wheel_base/triple_center")->playing()) end = f;
  }
  // The wheels stop from the first to the third, at the frames 87, 142 and 167. The third has no
  // counter of its own because the spin ends with it, so its position is compared after the loop.
  EXPECT_EQ(still1, 87);
  EXPECT_EQ(still2, 142);
  EXPECT_EQ(end, 167);
  EXPECT_EQ(wheel(3), k.rest3);
  // The arrow shows three digits, so small numbers are padded: 7 gets two zeros and becomes 007,
  // 92 gets one and becomes 092. Each wheel's own text is then one character of this string.
  const std::string digits = (k.result < 100 ? "0" : "") + std::string(k.result < 10 ? "0" : "") + std::to_string(k.result);
  EXPECT_EQ(c.text("wheel_base/wheel_arrow/main_txt"), digits);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(c.text("wheel_base/wheel_arrow/wheel_" + std::to_string(i + 1) + "_txt"), std::string(1, digits[i]));
}

// Neighbouring digits lie 36 apart, a tenth of a turn. On the outer wheels 0 rests at 1440 and 1
// at 1404; the middle wheel turns the other way and has 0 at -1080 and 9 at -1044. From the start
// of the slow-down to the rest each wheel covers 1089, for example 351 to 1440 or 9 to -1080.
INSTANTIATE_TEST_SUITE_P(Results, TripleSpin,
                         ::testing::Values(SpinCase{0, 351, 9, 351, 1440, -1080, 1440},
                                           SpinCase{907, 27, 9, 99, 1116, -1080, 1188},
                                           SpinCase{7, 351, 9, 99, 1440, -1080, 1188},
                                           SpinCase{458, 207, 189, 63, 1296, -900, 1152},
                                           // with those above, every digit on every wheel
                                           SpinCase{111, 315, 333, 315, 1404, -756, 1404},
                                           SpinCase{222, 279, 297, 279, 1368, -792, 1368},
                                           SpinCase{333, 243, 261, 243, 1332, -828, 1332},
                                           SpinCase{544, 171, 225, 207, 1260, -864, 1296},
                                           SpinCase{665, 135, 153, 171, 1224, -936, 1260},
                                           SpinCase{776, 99, 117, 135, 1188, -972, 1224},
                                           SpinCase{889, 63, 81, 27, 1152, -1008, 1116},
                                           SpinCase{92, 351, 45, 279, 1440, -1044, 1368}));

TEST_F(Triple, TheWheelViewFollowsTheZoomAtEachEndOfTheSpin) {
  enter();
  auto* view = c.t.get("screen/wheel_base");
  to_seconds_left(5);
  answer_win(42, 0);
  seconds(5);
  c.t.advance(1100);
  EXPECT_DOUBLE_EQ(view->scale_x(), 3);
  EXPECT_TRUE(c.visible("wheel_base/wheel_bg"));
  // The two buttons work in turn, and the one that can be used stands on frame 2. The zoom is on
  // here, so the OFF button is dead; a click on the ON button switches the zoom off and brings the
  // OFF button to frame 2.
  c.click("wheelZoom_OFFbtn");
  EXPECT_TRUE(game().zoomVarbl) << "a button on its frame 1 does nothing";
  c.click("wheelZoom_ONbtn");
  EXPECT_FALSE(game().zoomVarbl);
  EXPECT_EQ(frame("wheelZoom_OFFbtn"), 2);
  // The spin began large and returns to 1.3 at its end. The setting was switched off on the way,
  // but the view still goes back behind the other parts, as this pass shows.
  c.t.advance(4500 + 3100);
  EXPECT_DOUBLE_EQ(view->scale_x(), 1.3);
  EXPECT_FALSE(c.visible("wheel_base/wheel_bg"));
  EXPECT_EQ(c.m().screen()->child_index(view), 1) << "second from the back";

  // With the zoom off the next spin stays small and the view stays in front.
  to_seconds_left(5, static_cast<int>(game().round_time_remaining));
  answer_win(43, 0);
  seconds(5);
  // The view is read while the second spin's outcome is settling, 7 seconds after the round end.
  // It never grew and stays the last child of the screen, which is drawn on top.
  c.t.advance(7000);
  EXPECT_DOUBLE_EQ(view->scale_x(), 1.3);
  EXPECT_FALSE(c.visible("wheel_base/wheel_bg"));
  EXPECT_EQ(c.m().screen()->child_index(view), static_cast<int>(c.m().screen()->num_children()) - 1);

  // Switched on during a small spin: the end goes by the setting it finds.
  to_seconds_left(5, static_cast<int>(game().round_time_remaining));
  answer_win(44, 0);
  seconds(5);
  c.t.advance(1100);
  EXPECT_DOUBLE_EQ(view->scale_x(), 1.3);
  // Switching the zoom on in mid-spin does not enlarge the running one. It only decides what the
  // end does with the view: this time it goes to index 1, where the spin before left it in front.
  c.click("wheelZoom_OFFbtn");
  ASSERT_TRUE(game().zoomVarbl);
  c.t.advance(4500 + 3100);
  EXPECT_DOUBLE_EQ(view->scale_x(), 1.3);
  EXPECT_EQ(c.m().screen()->child_index(view), 1) << "second from the back";
}

TEST_F(Triple, HistoryRowsAsTheServerSendsThem) {
  enter({{"tripple_history_singles", json::array{3, 8}},
         {"tripple_history_doubles", json::array{43, 8}},
         {"tripple_history_tripples", json::array{143, 8}}});
  // Doubles are padded to two digits and triples to three, while singles are written as they are,
  // so 8 reads 8, 08 and 008. A place without an entry stays empty.
  EXPECT_EQ(c.text("single_hst_0"), "3");
  EXPECT_EQ(c.text("double_hst_0"), "43");
  EXPECT_EQ(c.text("tripple_hst_0"), "143");
  EXPECT_EQ(c.text("single_hst_1"), "8");
  EXPECT_EQ(c.text("double_hst_1"), "08");
  EXPECT_EQ(c.text("tripple_hst_1"), "008");
  EXPECT_EQ(c.text("tripple_hst_2"), "");

  // A row whose entry is null keeps its texts.
  c.click("tripple_exit_btn");
  enter({{"tripple_history_singles", json::array{nullptr, 6}},
         {"tripple_history_doubles", json::array{nullptr, 56}},
         {"tripple_history_tripples", json::array{nullptr, 456}}});
  // The first visit wrote 3, 43 and 143 here. They are gone on the new entry, so a row that the
  // null leaves alone reads empty, and the next row is still filled.
  EXPECT_EQ(c.text("single_hst_0"), "");
  EXPECT_EQ(c.text("double_hst_0"), "");
  EXPECT_EQ(c.text("tripple_hst_0"), "");
  EXPECT_EQ(c.text("tripple_hst_1"), "456");
}

TEST_F(Triple, EntryWithAnUntakenWinMarksTheCellsAndAsksForNothing) {
  // With 117 seconds passed only three are left, which would normally ask for the result at entry.
  // A win that has not been taken holds that request back, through the end of the round as well.
  enter({{"tripple_won_amount", 90}, {"tripple_win_position", 7}, {"tripple_time", 117}});
  EXPECT_TRUE(lit("tripple_take_btn"));
  EXPECT_EQ(c.text("wheel_base/wheel_arrow/main_txt"), "007");
  EXPECT_TRUE(winner_face(single(7)));
  EXPECT_TRUE(winner_face(dbl(7)));
  EXPECT_TRUE(winner_face(grid(7)));
  EXPECT_EQ(c.text(tab(0) + "/no_txt"), "000");
  EXPECT_EQ(frame(grid(7)), 1) << "only a spin's end sends the cell to frame 3";
  seconds(3);
  EXPECT_EQ(c.http.count("/api/win"), 0);
  EXPECT_EQ(c.text("tripple_info_txt"), "Please Take the Winning Points");
  seconds(1);
  c.click("tripple_take_btn");
  c.http.last("/api/take").respond(R"({"status":true,"balance":1090,"game_play":8,"winNumber":7})");
  EXPECT_EQ(c.http.count("/api/win"), 0) << "more than 5 seconds left in the new round";
  EXPECT_EQ(c.text("tripple_info_txt"), "Game Over Press Prev Bet Button Or Make bet.");
}

TEST_F(Triple, TheResultIsAskedForAtOnceWithFiveSecondsOrLessLeft) {
  json::array singles(10, 0);
  singles[1] = 5;
  struct Case {
    const char* what;
    // The fields that differ from the usual start answer. The time in it counts seconds passed, so
    // 116 means four seconds left.
    json::object start;
    int at_entry;     // result requests sent by the entry
    int three_later;  // and three seconds later, in all
  };
  const Case cases[] = {
      {"4 seconds left", {{"tripple_time", 116}}, 1, 1},
      {"5 seconds left", {{"tripple_time", 115}}, 1, 1},
      {"8 seconds left", {{"tripple_time", 112}}, 0, 1},
      {"a restored bet, 3 seconds left", {{"tripple_time", 117}, {"tripple_total_bet", 5}, {"single_bets", singles}}, 1, 1},
      {"a win waits, 3 seconds left",
       {{"tripple_time", 117}, {"tripple_won_amount", 90}, {"tripple_win_position", 7}},
       0,
       0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Requests of the earlier cases stay in the count, so it is read before each entry and the
    // expected numbers are added to it. With eight seconds left the request comes three seconds
    // later, when the clock reaches five.
    const auto wins = c.http.count("/api/win");
    enter(k.start);
    EXPECT_EQ(c.http.count("/api/win"), wins + k.at_entry);
    seconds(3);
    EXPECT_EQ(c.http.count("/api/win"), wins + k.three_later);
    c.click("tripple_exit_btn");
  }
}

TEST_F(Triple, ATakeWithFiveSecondsOrLessLeftAsksForTheResult) {
  struct Case {
    int passed;  // tripple_time
    int asks;
  };
  // The seconds left are 3, 5 and 6, so the limit of five is included. The count is read after the
  // entry, where the waiting win holds the request back; what is added comes from the answer to
  // the take.
  for (const Case& k : {Case{117, 1}, Case{115, 1}, Case{114, 0}}) {
    SCOPED_TRACE(k.passed);
    enter({{"tripple_time", k.passed}, {"tripple_won_amount", 90}, {"tripple_win_position", 7}});
    const auto wins = c.http.count("/api/win");
    c.click("tripple_take_btn");
    c.http.last("/api/take").respond(R"({"status":true,"balance":1090,"game_play":8,"winNumber":7})");
    EXPECT_EQ(c.http.count("/api/win"), wins + k.asks);
    c.click("tripple_exit_btn");
  }
}

TEST_F(Triple, TakeSendsThreeTimesBeforeClosing) {
  enter({{"tripple_won_amount", 90}, {"tripple_win_position", 7}});
  c.click("tripple_take_btn");
  // A failed connection sends the take again by itself. The first send and two repeats make three,
  // and the failure of the third closes the game to the lobby.
  for (int i = 0; i < 2; ++i) c.http.last("/api/take").fail_io();
  EXPECT_EQ(c.http.count("/api/take"), 3);
  c.http.last("/api/take").fail_io();
  EXPECT_EQ(c.screen(), 2);
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST_F(Triple, StartRefusalsWriteTheLobbysStatusLine) {
  struct Case {
    const char* answer;
    const char* status_line;
  };
  // "Game blocked" is replaced by a fixed line, while another message is shown as the server wrote
  // it. Both leave the player in the lobby.
  const Case cases[] = {{R"({"status":false,"message":"Game blocked"})", "Could Not Connect To Server"},
                        {R"({"status":false,"message":"Come back later"})", "Come back later"}};
  for (const Case& k : cases) {
    launch();
    c.http.last("/api/start").respond(k.answer);
    EXPECT_EQ(c.screen(), 2) << k.answer;
    EXPECT_EQ(c.text("error_txt"), k.status_line);
  }
}

TEST_F(Triple, BlockedOrUnreadableStartsCloseTheLoginSocketAndResetTheGame) {
  // A round played far enough to leave state behind.
  enter({{"tripple_win_position", 307}, {"tripple_history_singles", json::array{7}}});
  zoom("single_base");
  place(single(1));
  c.click("tripple_exit_btn");
  ASSERT_EQ(c.screen(), 2);
  for (const char* answer : {R"({"status":false,"message":"User blocked"})", "<html>"}) {
    // Taken afresh in each pass, because the log-in at the end of the loop opens a new socket. It
    // must be fetched before the launch, so that the check is made on the socket in use when the
    // answer came.
    auto& socket = c.sockets.last();
    launch();
    c.http.last("/api/start").respond(answer);
    EXPECT_EQ(c.screen(), 1) << answer;
    EXPECT_FALSE(socket.connected()) << answer;
    auto& g = game();
    // These are the values of a game never entered: no position, no stakes, no history, a coin
    // value of 1 and a total of 0. The visit before had left the position 307 and a history row,
    // which must not show up at the next entry.
    EXPECT_EQ(g.tripple_pos_1, -1);
    EXPECT_TRUE(g.tripple_stakes.empty());
    EXPECT_TRUE(g.tripple_history_singles.empty());
    EXPECT_EQ(g.tripple_fun_coin_value, 1);
    EXPECT_EQ(g.total_bet, 0);
    c.log_in();
  }
}

}  // namespace
}  // namespace orv::test
