/*
 * Fits the engine out for 40-second rounds and hangs this table's buttons, panels and results on
 * the engine's hooks. The profile hands over timing, limits and clip names, and the screen setup
 * wires what belongs to one visit. After that the hooks switch the controls: init_good() and
 * start_timer_opening() open betting, while close_betting() and run_started() take the buttons
 * away. handId is set as a round opens and is read both by record_result() and by the results
 * board, so it has to be current before either runs.
 */
#include "games/live_roulette/mini_timer_table.h"

#include "app/main_screen.h"
#include "games/live_roulette/mini_timer_art.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "platform/scene/data_grid.h"

namespace orv::games {

namespace {
constexpr const char* kRules = "Mivra_40_rules";
constexpr const char* kBoard = "Mivra40_historyBoard";
constexpr const char* kResultsButton = "Mivra40_gameHistory";
constexpr const char* kMsgBox = "msgBox";
}  // namespace

table_profile mini_timer_table::mini_timer_profile() {
  table_profile p;
  p.screen = kScreen;
  p.game_id = "15";
  p.port = &Settings::mini_timer_port;
  p.round_length = 40;
  // Of the 40 seconds, the first 30 take bets. The ring turns yellow after 20 and red after 30, so
  // red coincides with the close of betting and should move along with it.
  p.bet_close = 30;
  p.ring_red_after = 30;
  p.ring_yellow_after = 20;
  p.limits = live_board::mini_timer_limits;
  p.minimum_message = "Minimum allowed bet is : 10";
  p.total_format = live_number_format::two_decimals;
  p.won_format = live_number_format::two_decimals;
  p.keys = live_values_keys::mini_timer;
  p.ring_radius = 37;
  p.depth_jitter = true;
  // The prompt to play sounds only when a round's start opens betting.
  p.sounds = {.click = "click1", .wheel = "roulettesound", .secondsleft = "secondsleft",
              .no_more = "no_more_sound", .playplease = ""};
  p.history = {.red_x = 85, .black_x = 35, .black = 0xFFCC00};
  auto& n = p.names;
  n.clock_clip = "Mivra_40_needle";
  n.ring_layer = "circle_40";
  n.clock_txt = "Mivra40_display_txt";
  n.refund = "mivra40_refund";
  n.won_txt = "Mivra40_Total_won_txt";
  n.home_btn = "mivra40_home_btn";
  n.balance_txt = "Mivra40_balance_txt";
  n.total_txt = "Mivra40_total_bets_text";
  n.info_txt = "Mivra40_info_txt";
  n.winval_txt = "Mivra40_winval_timer_txt";
  n.clear_all = "Mivra40_clear_all";
  n.rebet = "Mivra40_rebet";
  n.doublebt = "Mivra40_doublebt";
  n.tip = "Mivra40_tip";
  n.value_tip = "Mivra40_value_tip";
  n.networkerror = "Mivra40_networkerror";
  n.gameunavailable = "Mivra40_gameunavailable";
  n.wheel = "Mivra_40_container/wheel";
  n.ball = "Mivra_40_container/wheel/ball";
  n.stand = "";
  n.chip_prefix = "Mivra_40_";
  n.history_prefix = "history/Mivra_40_hst_";
  return p;
}

mini_timer_table::mini_timer_table(app::main_screen& main)
    : lifting_table(main, mini_timer_profile(),
                    {.score = "Mivra_40_score", .rules_button = "Mivra40_gamerules", .rules_panel = kRules}) {}

void mini_timer_table::register_screens() {
  main().register_screen(kScreen, [](DisplayObject& root) { mini_timer_art::build_screen(root); },
                         [this] { mini_timer_screen_setup(); });
  main().lobby().set_launch("rlt_miniTimer_icon", [this] { main().show_screen(kScreen); });
}

std::string mini_timer_table::hand_id_text() const {
  // m() cannot be called on a const object, hence the cast; the record is only read. The id is
  // uid, infix and uniqid run together, so 12 and 345 around an infix "X" give "12X345".
  const auto& r = const_cast<mini_timer_table*>(this)->m().record;
  return net::shortest_decimal(r.uid) + profile().hand_infix + net::shortest_decimal(r.uniqid);
}

void mini_timer_table::mini_timer_screen_setup() {
  const auto& n = profile().names;
  screen_setup();
  lifting_setup();
  player_name = m().record.user;
  game_name = "Mini Timer";
  // Results cover one visit only, so they are emptied on every entry. handId is left as it was
  // until a round opens.
  results.clear();
  show(kMsgBox, false);
  if (auto* ok = obj(std::string(kMsgBox) + "/okBtn")) ok->on_click.on(this, &mini_timer_table::msgBox_enablingfN);
  wire(n.clear_all, &DisplayObject::on_press, &lifting_table::clear_all_button, true);
  wire(n.rebet, &DisplayObject::on_press, &lifting_table::rebet_button, true);
  show(kBoard, false);
  if (auto* close = obj(std::string(kBoard) + "/closse"))
    close->on_press.on(this, &mini_timer_table::gameHistory_boardClosefN);
  if (auto* grid = obj<DataGrid>(std::string(kBoard) + "/gameHistory_grid")) {
    grid->set_columns(gameHistory_columns());
    grid->set_row_height(kGameHistoryRowHeight);
  }
}

// ---- Betting -----------------------------------------------------------------------

void mini_timer_table::open_betting() {
  // This does the opening by itself and does not call lifting_table's version, so whatever betting
  // needs on this table has to be switched on here and off again in close_betting().
  const auto& n = profile().names;
  set_text(n.info_txt, "");
  wire_positions(true);
  wire(extras().rules_button, &DisplayObject::on_press, &lifting_table::display_rules, true);
  if (auto* results_button = obj(kResultsButton))
    results_button->on_press.on(this, &mini_timer_table::gameHistory_boardVisiblefN);
  // Wherever this table opens betting, its clear-all button comes with it.
  wire(n.clear_all, &DisplayObject::on_press, &lifting_table::clear_all_button, true);
  show(n.clear_all, true);
  show(n.tip, false);
}

void mini_timer_table::close_betting() {
  const auto& n = profile().names;
  set_text(n.info_txt, "");
  wire_positions(false);
  wire(extras().rules_button, &DisplayObject::on_press, &lifting_table::display_rules, false);
  if (auto* results_button = obj(kResultsButton))
    results_button->on_press.off(this, &mini_timer_table::gameHistory_boardVisiblefN);
  // With their buttons unwired, the panels are also closed, so neither stays open over a round
  // that takes no more bets.
  show(kRules, false);
  show(kBoard, false);
  // The home button goes as well; init_good() is the hook here that brings it back.
  for (const auto* b : {&n.home_btn, &n.clear_all, &n.rebet, &n.doublebt}) show(*b, false);
}

void mini_timer_table::balance_refused() { show(kMsgBox, true); }

void mini_timer_table::msgBox_enablingfN() { show(kMsgBox, false); }

void mini_timer_table::clear_all_button() {
  if (!on_screen()) return;
  play_new("click1");
  clearAll();
}

void mini_timer_table::zeroValue() {
  if (on_screen()) live_table::zeroValue();
}

void mini_timer_table::rebet_button() {
  const net::money B = m().record.game_balance;
  // Read before rebet() runs, so the test uses the stakes as they stood at the press. The stakes
  // now on the board count towards what can be spent: a balance of 50 with 20 staked covers an
  // earlier total of 60, since 70 >= 60. The result decides only whether the click sounds; the
  // button gives way to the double in either case.
  const bool passes = B > 0 && B + total_bets >= total_bets_temp;
  const auto& n = profile().names;
  show(n.rebet, false);
  show(n.doublebt, true);
  wire(n.doublebt, &DisplayObject::on_click, &lifting_table::double_button, true);
  rebet();
  if (passes) play_click();
}

// ---- Round -------------------------------------------------------------------------

void mini_timer_table::init_good() {
  handId = hand_id_text();
  no_more_bets = false;
  final_chips.fly();
  show(profile().names.home_btn, true);
  // Below a balance of 5, or outside the betting time, the round is still joined: handId and the
  // home button are set, but the board stays closed.
  if (m().record.game_balance >= 5 && open_for_bets()) {
    set_text(profile().names.total_txt, "0.00");
    open_betting();
    offer_rebet(1);
  }
}

void mini_timer_table::init_refused() {
  live_table::init_refused();
  // An unreadable init answer is sent through here too, so both cases end with the game closed.
  close_game();
}

void mini_timer_table::start_timer_opening() {
  final_chips.fly();
  handId = hand_id_text();
  // The hand id and the flying chips are dealt with above in any case. Betting opens only with a
  // balance of at least 2, no_more_bets cleared and no ball still running, as a run's result is
  // worked out from the stakes on the board.
  if (m().record.game_balance >= 2 && !no_more_bets && !running) {
    open_betting();
    set_text(profile().names.total_txt, "0.00");
    offer_rebet(1);
    play_new("playplease");
  }
}

void mini_timer_table::run_started() {
  const auto& n = profile().names;
  // The engine's version starts the wheel sound; the rest takes away everything that could change
  // the stakes during the run.
  live_table::run_started();
  show(n.home_btn, false);
  wire(n.clear_all, &DisplayObject::on_press, &lifting_table::clear_all_button, false);
  show(n.clear_all, false);
  show(n.rebet, false);
  show(n.doublebt, false);
  play_score();
  show(n.tip, false);
}

// Takes total_won, total_bets and handId as they stand, so it must run while all three still
// belong to the finished round: before the stakes are zeroed and before the next round sets a new
// id.
void mini_timer_table::record_result(int n) { results.record(total_won, n, total_bets, handId); }

// ---- Results board -----------------------------------------------------------------

void mini_timer_table::gameHistory_boardVisiblefN() {
  auto* grid = obj<DataGrid>(std::string(kBoard) + "/gameHistory_grid");
  if (!grid) return;
  // The rows are filled in from the full list each time, so the old ones go first. Without this,
  // opening the board twice with 3 results would show 6 rows.
  grid->remove_all();
  show(kBoard, true);
  // Above the winning chips that may still be flying off.
  if (auto* board = obj(kBoard)) board->bring_to_front();
  set_text(std::string(kBoard) + "/notice/gameName/txt", game_name);
  set_text(std::string(kBoard) + "/notice/playerName/txt", player_name);
  // This is the id of the latest round opened, which can be newer than the one in the last row.
  set_text(std::string(kBoard) + "/notice/gameID/txt", handId);
  for (auto& row : results.rows()) grid->add_row(std::move(row));
}

void mini_timer_table::gameHistory_boardClosefN() { show(kBoard, false); }

}  // namespace orv::games
