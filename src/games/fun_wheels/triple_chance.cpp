/*
 * Runs a three-digit wheel game on top of round_engine: the engine calls the overrides here to
 * restore a round, send the stakes, judge the server's answers and update the screen. Stakes live
 * in two forms, the cells the player sees and the flat lists in tripple_stakes; the lists are
 * rebuilt from the cells when a bet is sent. A result from 0 to 999 is split into digits that set
 * the wheels and decide which single, double and triple stakes win. Screen setup must fill the
 * cells and create the timers before betting is opened.
 */
#include "games/fun_wheels/triple_chance.h"

#include <cmath>
#include <string>

#include <boost/json.hpp>

#include "app/main_screen.h"
#include "games/fun_wheels/triple_chance_art.h"
#include "lobby/lobby_screen.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "games/fun_wheels/triple_chance_common.h"

namespace orv::games {

using namespace triple_chance_detail;

// Leading zeros count: 407 gives 4, 0, 7 and 7 gives 0, 0, 7. Infinities, NaN, fractions and
// anything outside 0 to 999 give nullopt, and the conversion to int comes only after those checks.
std::optional<std::array<int, 3>> tripple_digits(double n) {
  if (!std::isfinite(n) || n < 0 || n > 999 || n != std::floor(n)) return std::nullopt;
  const int v = static_cast<int>(n);
  return std::array<int, 3>{v / 100, (v % 100) / 10, v % 10};
}

// Sets the lengths as well as the values: 10 singles, 100 doubles and 100 entries in each triple
// list. Code that writes by index, such as add_bet_fields, depends on this.
void triple_chance::stake_arrays::zero() {
  single.assign(10, 0);
  dbl.assign(100, 0);
  for (auto& t : triple) t.assign(100, 0);
}

// The settings by which the shared engine is fitted to this game: the keys it looks up, how the
// player is named, and the texts it shows.
round_rules triple_chance::triple_rules() {
  round_rules r;
  r.game_id = "17";
  r.screen = kScreen;
  r.round_seconds = kRoundSeconds;
  r.time_key = "tripple_time";
  r.total_bet_key = "tripple_total_bet";
  r.won_amount_key = "tripple_won_amount";
  // The three histories are read as lists, whatever else comes.
  r.start_history_keys = {};
  r.history_keys = {};
  r.player_id = round_rules::player::uid;
  r.start_player_id = round_rules::player::login_uid;
  r.start_sends_session = false;
  r.take_sends_session = false;
  r.bet_names_player = true;
  r.unreadable_start_closes_socket = true;
  r.on_expired = round_rules::expiry::lobby;
  r.round_end_off_screen = false;
  r.correction_ends_with_visit = true;
  r.win_check_first = false;
  r.bet_accepted_text = "Your Bet has been Accepted";
  r.bet_below_minimum_text = "";
  r.take_winning_points_text = "Please Take the Winning Points";
  return r;
}

triple_chance::triple_chance(app::main_screen& main) : round_engine(main, triple_rules()) {
  round_timer = std::make_unique<Timer>(m().platform().loop, 1, 1);
}

// The stage belongs to the platform, not to this object, so the handler bound to this object must
// come off before it is destroyed.
triple_chance::~triple_chance() { unwire_stage(); }


// Hands over three steps: building the objects, setting them up for a showing, and cleaning up
// when the screen is left. The lobby icon gets its launch action here too.
void triple_chance::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { triple_chance_art::build_screen(root); },
      [this] { triple_chance_screen_setup(); }, [this] { screen_left(); });
  m().lobby().set_launch("triplechance_icon", [this] { triple_chance_game_selection(); });
}

void triple_chance::startup_values() {
  startup_round_values();
  tripple_win_position = 0;
  // -1 means that no result is known yet; tripple_initial_conditions then leaves the wheels alone.
  tripple_pos_1 = tripple_pos_2 = tripple_pos_3 = -1;
  tripple_stakes = {};
  tripple_previous_stakes = {};
  tripple_history_singles.clear();
  tripple_history_doubles.clear();
  tripple_history_tripples.clear();
  tripple_fun_coin_value = 1;
}

// ---- Start answer --------------------------------------------------------------------

void triple_chance::restore_round(const json::object& o) {
  // A last result that is not a number of 0 to 999 leaves the wheels where they are.
  const double position = net::number_at(o, "tripple_win_position");
  // The position and its three digits change together or not at all, so they can't describe
  // different results.
  if (auto d = tripple_digits(position)) {
    tripple_win_position = position;
    tripple_pos_1 = (*d)[0];
    tripple_pos_2 = (*d)[1];
    tripple_pos_3 = (*d)[2];
  }
  tripple_stakes.single = stake_list(o, "single_bets", 10);
  tripple_stakes.dbl = stake_list(o, "double_bets", 100);
  // One list for each hundreds digit: the stake on 407 is entry 7 of the list read from
  // "tripple_bets4".
  for (int h = 0; h < 10; ++h) tripple_stakes.triple[h] = stake_list(o, "tripple_bets" + std::to_string(h), 100);
  // The restored stakes also become the previous ones.
  tripple_previous_stakes = tripple_stakes;
  tripple_history_singles = number_list(net::member(o, "tripple_history_singles"));
  tripple_history_doubles = number_list(net::member(o, "tripple_history_doubles"));
  tripple_history_tripples = number_list(net::member(o, "tripple_history_tripples"));
}

// Adds up singles, doubles and all ten triple lists as they stand in tripple_stakes; the cells are
// not consulted.
net::money triple_chance::restored_total() const {
  net::money sum = 0;
  for (net::money v : tripple_stakes.single) sum += v;
  for (net::money v : tripple_stakes.dbl) sum += v;
  for (const auto& t : tripple_stakes.triple)
    for (net::money v : t) sum += v;
  return sum;
}

// ---- Screen set-up and entry ------------------------------------------------------------

void triple_chance::triple_chance_screen_setup() {
  // 1.
  for (const char* name : {"wheel_base/wheel_bg", kPrevious, "wheel_base/wheel_arrow", "single_base/tripple_cancel_bet",
                           "single_base/tripple_cancel_spc"})
    if (auto* o = obj(name)) o->set_visible(false);
  if (auto* c = obj<Clip>("wheel_base/triple_center")) c->goto_and_stop(triple_chance_art::kCentreFrames);
  // 2.
  enter_round_screen();
  tripple_bet_refused = false;
  shrink_after_spin_ = false;
  startIndex = 0;
  cancel_str = "";
  tripple_single_object = nullptr;
  tripple_fun_coin_value = 5;
  // The cells of this showing.
  cell_by_clip_.clear();
  for (int d = 0; d < 10; ++d) {
    // A fresh cell drops the stake and clip of the last showing. If the screen has no such object,
    // the clip reference simply stays empty.
    single_cells[d] = cell{};
    single_cells[d].in = window::single;
    single_cells[d].index = d;
    if (auto* c = obj<Clip>("single_base/single_" + std::to_string(d))) single_cells[d].clip = c->ref_as<Clip>();
  }
  for (int i = 0; i < 100; ++i) {
    double_cells[i] = cell{};
    double_cells[i].in = window::dbl;
    double_cells[i].index = i;
    if (auto* c = obj<Clip>("double_window/point_" + std::to_string(i))) double_cells[i].clip = c->ref_as<Clip>();
  }
  functionForPushingObjects();
  // Each group is the address of the first cell of its table, and the comparison picks the length:
  // 10 for the singles, 100 for the other two. The map points into these tables, so a clicked clip
  // leads to the cell that holds its stake. Cells without a clip are left out.
  for (auto* group : {&single_cells[0], &double_cells[0], &grid_cells[0]}) {
    const std::size_t n = group == &single_cells[0] ? 10 : 100;
    for (std::size_t i = 0; i < n; ++i)
      if (Clip* c = group[i].clip.get()) cell_by_clip_[c] = &group[i];
  }
  zoomVarbl = true;
  if (auto* b = obj<Clip>("wheelZoom_ONbtn")) b->goto_and_stop(2);
  if (auto* b = obj<Clip>("wheelZoom_OFFbtn")) b->goto_and_stop(1);
  // 3.
  arm_chips(true);
  tripple_fun_coin_display_fn();
  tripple_history_fn();
  show_total();
  set_text("score_box/tripple_total_won_txt", number_text(won_amount > 0 ? won_amount : 0));
  show_balance();
  set_text("time_blink/tripple_time_txt", clock_text(round_time_remaining));
  // 4.
  choose_tab(0, "000");
  if (auto* grid = obj(kGrid)) grid->set_visible(true);
  for (int d = 0; d < 10; ++d)
    if (auto* tab = obj("tripple_base/tripple_select_" + std::to_string(d)))
      tab->on_click.on(this, &triple_chance::tripple_select_fn);
  value_setting_tripple_fn();
  tripple_initial_conditions();
  // 5.
  for (auto* t : {&tripple_single_timer, &tripple_row_timer, &tripple_column_timer, &tripple_hundred_timer}) {
    if (*t) (*t)->stop();
    *t = std::make_unique<Timer>(m().platform().loop, 110, 0);
  }
  tripple_single_timer->tick.on(this, &triple_chance::tripple_single_timer_fn);
  tripple_row_timer->tick.on(this, &triple_chance::tripple_row_timer_fn);
  tripple_column_timer->tick.on(this, &triple_chance::tripple_column_timer_fn);
  tripple_hundred_timer->tick.on(this, &triple_chance::tripple_hundred_timer_fn);
  // Each window has its own cancel button and handler, while the single-cell cancel of all windows
  // shares one.
  if (auto* b = obj("single_base/tripple_cancel_bet")) b->on_press.on(this, &triple_chance::single_bet_canceling_fn);
  if (auto* b = obj("double_window/tripple_cancel_bet")) b->on_press.on(this, &triple_chance::double_bet_canceling_fn);
  if (auto* b = obj("tripple_base/tripple_cancel_bet")) b->on_press.on(this, &triple_chance::tripple_bet_canceling_fn);
  for (const char* w : kWindowNames)
    if (auto* b = obj(std::string(w) + "/tripple_cancel_spc"))
      b->on_press.on(this, &triple_chance::double_specific_bet_canceling);
  for (const char* name : {"wheelZoom_ONbtn", "wheelZoom_OFFbtn"})
    if (auto* b = obj(name)) b->on_click.on(this, &triple_chance::WheelZooming_fN);
  if (auto* b = obj(kPrevious)) b->on_click.on(this, &triple_chance::tripple_previous_bet_fn);
  if (auto* b = obj(kBetOk)) b->on_click.on(this, &triple_chance::tripple_bet_ok_fn1);
  if (auto* b = obj(kTake)) b->on_click.on(this, &triple_chance::tripple_take_fn);
  if (auto* b = obj("tripple_exit_btn")) b->on_click.on(this, &triple_chance::tripple_exit_fn);
  if (auto* blink = obj<Clip>("time_blink")) blink->goto_and_stop(1);
  for (const char* w : kWindowNames)
    if (auto* c = obj(std::string(w) + "/tripple_click")) c->set_visible(false);
}

void triple_chance::tripple_initial_conditions() {
  if (auto* bg = obj("wheel_base/wheel_bg")) bg->set_visible(false);
  light(kTake, false);
  light(kBetOk, false);
  // Testing the first digit is enough, because the three are set together.
  if (tripple_pos_1 >= 0) set_wheels(tripple_pos_1, tripple_pos_2, tripple_pos_3);
  // Betting opens only on a clean start: nothing staked, no win waiting and at least 11 seconds
  // left. With 20 seconds left and a restored stake the chips are disarmed instead.
  if (total_bet == 0 && !(won_amount > 0) && round_time_remaining >= 11) {
    show_message("Please Bet to Start Game . Minimum Bet = 5");
    add_betting_tripple_fn();
    return;
  }
  arm_chips(false);
  // A waiting win comes before the clock: it must be taken first, even with 5 seconds or less to
  // go. Without one, that late in the round, the result is asked for at once; with 6 to 10 seconds
  // left nothing more happens here.
  if (won_amount > 0) {
    light(kTake, true);
    show_result_arrow();
    show_message("Congratulation!!! you Win.");
    DisplyWin_no();
  } else if (round_time_remaining <= 5) {
    access_win_value();
  }
}

// ---- Round clock -----------------------------------------------------------------------

void triple_chance::tick_display() {
  // The clock text and its ticking sound are held back while rotation_wait is set.
  if (!rotation_wait) {
    set_text("time_blink/tripple_time_txt", clock_text(round_time_remaining));
    play(m().sounds.timer_snd);
  }
  // Blinks from 15 down to 11 seconds, the last stretch in which betting is open;
  // betting_time_over puts the clip back on frame 1.
  if (round_time_remaining >= 11 && round_time_remaining <= 15)
    if (auto* blink = obj<Clip>("time_blink")) blink->play();
}

void triple_chance::betting_time_over() {
  light(kBetOk, false);
  if (auto* b = obj(kPrevious)) b->set_visible(false);
  if (auto* blink = obj<Clip>("time_blink")) blink->goto_and_stop(1);
  remove_betting_tripple_fn();
  arm_chips(false);
}

// If nothing was sent, the cells are redrawn only when no stake, win or pending bet exists that
// the player still needs to see.
void triple_chance::after_automatic_bet(bool sent) {
  if (sent) {
    show_message("Bet Time Over");
    if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(false);
  } else if (!bet_accepted && !(won_amount > 0) && !bet_send && total_bet == 0) {
    value_setting_tripple_fn();
  }
}

void triple_chance::completed_timefix_fn(const std::string& answer) {
  if (!on_screen()) return;
  auto o = net::read_object(answer);
  if (!o) return;
  double seconds = net::number_at(*o, "seconds");
  if (!std::isfinite(seconds)) return;
  // Whole seconds, as the clock counts them.
  seconds = std::floor(seconds);
  // Cleared only after a usable answer; an unreadable one returns earlier and leaves the counter
  // as it is.
  time_fix() = 0;
  // "seconds" is the time already gone on the server, so the rest of the round is what remains of
  // kRoundSeconds. The local clock is restarted only if it shows at least as much time as the
  // server has left.
  const double server_left = kRoundSeconds - seconds;
  if (round_time_remaining >= server_left) {
    // A run needs one second at least: a server past its round's end gives
    // the client's round its last second.
    const double run = server_left >= 1 ? server_left : 1;
    // Kept because restarting the clock may change the remaining time, and the tests below need
    // the value from before. Going from 12 to 8 seconds runs the ten-second step; going from 12 to
    // 4 runs both, the ten-second one first.
    const double before = round_time_remaining;
    round_time_left = run;
    start_round_clock(run);
    // The new run begins below a step the old one had still to reach: the
    // step runs now, as its tick would have.
    if (before > 10 && run <= 10) {
      round_time_remaining = run;
      ten_seconds_step();
    }
    // The screen is checked again because the ten-second step may have led away from it.
    if (before > 5 && run <= 5 && on_screen()) {
      round_time_remaining = run;
      five_seconds_step();
    }
  } else if (30 - seconds - round_time_remaining >= 10) {
    close_tripple_game_fn();
  }
}

// ---- Bet ---------------------------------------------------------------------------------

void triple_chance::tripple_bet_keyboard() {
  if (!bet_allowed()) return;
  tripple_stakes.zero();
  light(kBetOk, false);
  remove_betting_tripple_fn();
  roulette_bet_ok_fn();
}

void triple_chance::bet_request_screen() {
  // A refusal belongs to one request only; left set, it would make expected_win return 0 for a bet
  // accepted later.
  tripple_bet_refused = false;
  light(kBetOk, false);
  remove_betting_tripple_fn();
}

// The cells are the source here, and whatever the lists held is overwritten. A grid cell stands
// for the last two digits and carries ten stakes, one per hundreds digit: the stake on 407 is
// grid_cells[7].values[4] and goes out as entry 7 of "bet_tripple4".
void triple_chance::add_bet_fields(Params& form) {
  tripple_stakes.zero();
  for (int d = 0; d < 10; ++d) tripple_stakes.single[d] = single_cells[d].value;
  for (int n = 0; n < 100; ++n) {
    for (int h = 0; h < 10; ++h) tripple_stakes.triple[h][n] = grid_cells[n].values[h];
    tripple_stakes.dbl[n] = double_cells[n].value;
  }
  form.push_back({"bet_single", comma_list(tripple_stakes.single)});
  form.push_back({"bet_double", comma_list(tripple_stakes.dbl)});
  for (int h = 0; h < 10; ++h) form.push_back({"bet_tripple" + std::to_string(h), comma_list(tripple_stakes.triple[h])});
}

bet_verdict triple_chance::read_bet_answer(const std::optional<json::object>& answer) {
  // An answer that cannot be read tells nothing of the bet: the stakes stay on
  // the cells, and BET OK or the clock may send them again.
  if (!answer) return bet_verdict::nothing;
  const json::value* status = net::member(*answer, "status");
  // Acceptance needs a strict true, whereas the result and take answers use the looser test.
  if (net::strict_true(status)) return bet_verdict::accepted;
  if (status && status->is_string()) {
    if (status->get_string() == "expired") return bet_verdict::expired;
    if (status->get_string() == "fail") return bet_verdict::not_accepted;
  }
  // Any other readable status, or none at all, closes the game.
  return bet_verdict::closing;
}

void triple_chance::bet_not_accepted() {
  // The server holds nothing of this round's bet.
  tripple_bet_refused = true;
  if (!bet_accepted && total_bet > 0) show_message("Your Bet not Accepted");
}

// ---- Result --------------------------------------------------------------------------------

result_verdict triple_chance::read_result_answer(const std::optional<json::object>& answer) {
  // An answer that cannot be read is dropped.
  if (!answer) return result_verdict::nothing;
  const json::value* status = net::member(*answer, "status");
  // Tested before the loose truth check, so that "wait" can't be taken for a finished result.
  if (status && status->is_string() && status->get_string() == "wait") return result_verdict::wait;
  // A positive status with an unusable winNumber is dropped. This is also what lets store_result
  // use the digits without testing them.
  if (net::loose_true(status))
    return tripple_digits(net::number_at(*answer, "winNumber")) ? result_verdict::result : result_verdict::nothing;
  return result_verdict::closing;
}

// Pays on the full number, on its last two digits and on its last digit, and the three add up. For
// 407, stakes of 2 on the triple, 1 on double 07 and 3 on single 7 give 2 * kTriplePays + 1 *
// kDoublePays + 3 * kSinglePays. A result out of range wins 0, which also keeps the indexes within
// the tables.
net::money triple_chance::tripple_win_calculation(int result) const {
  if (result < 0 || result > 999) return 0;
  const int h = result / 100, n = result % 100, u = result % 10;
  return grid_cells[n].values[h] * kTriplePays + double_cells[n].value * kDoublePays + single_cells[u].value * kSinglePays;
}

net::money triple_chance::expected_win(const json::object& answer) {
  if (tripple_bet_refused) return 0;
  return tripple_win_calculation(static_cast<int>(net::number_at(answer, "winNumber")));
}

void triple_chance::store_result(const json::object& answer) {
  // Requires an answer that read_result_answer has judged to be a result: the optional is
  // dereferenced unchecked.
  const auto d = tripple_digits(net::number_at(answer, "winNumber"));
  tripple_pos_1 = (*d)[0];
  tripple_pos_2 = (*d)[1];
  tripple_pos_3 = (*d)[2];
  tripple_history_singles = number_list(net::member(answer, "tripple_history_singles"));
  tripple_history_doubles = number_list(net::member(answer, "tripple_history_doubles"));
  tripple_history_tripples = number_list(net::member(answer, "tripple_history_tripples"));
}

// ---- Take ------------------------------------------------------------------------------------

take_verdict triple_chance::read_take_answer(const std::optional<json::object>& answer) {
  if (!answer) return take_verdict::nothing;
  // Only an unreadable answer leaves things as they are; a readable one without a true status
  // closes the game.
  return net::loose_true(net::member(*answer, "status")) ? take_verdict::taken : take_verdict::closing;
}

void triple_chance::take_pressed() {
  show_message("you can either make a Bet or press BETOK Button");
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(false);
  play(m().sounds.take_snd);
}

void triple_chance::take_not_taken() {
  // What the count-up showed is put back, and TAKE works again.
  show_balance();
  set_text("score_box/tripple_total_won_txt", number_text(won_amount));
  light(kTake, true);
}

void triple_chance::take_accepted(const json::object& o) {
  set_text("score_box/tripple_total_won_txt", "0");
  show_total();
  // The lists are emptied before the cells are set again, so that the paid round's stakes are gone
  // when betting reopens.
  tripple_stakes.zero();
  value_setting_tripple_fn();
  // Betting and the rebet button return only if at least 11 seconds are left; otherwise the player
  // waits for the next round.
  if (round_time_remaining >= 11) {
    if (auto* b = obj(kPrevious)) b->set_visible(true);
    add_betting_tripple_fn();
    show_message("Game Over Press Prev Bet Button Or Make bet.");
  } else {
    show_message("Please Make a Bet . Your Minimum Bet is = 1");
  }
  tripple_history_singles = number_list(net::member(o, "tripple_history_singles"));
  tripple_history_doubles = number_list(net::member(o, "tripple_history_doubles"));
  tripple_history_tripples = number_list(net::member(o, "tripple_history_tripples"));
  // Without a valid winNumber the wheels stay where they stopped.
  if (auto d = tripple_digits(net::number_at(o, "winNumber"))) set_wheels((*d)[0], (*d)[1], (*d)[2]);
  if (auto* c = obj<Clip>("wheel_base/triple_center")) c->goto_and_stop(triple_chance_art::kCentreFrames);
  tripple_history_fn();
  arm_chips(true);
}

// ---- Closing ------------------------------------------------------------------------------------

void triple_chance::tripple_exit_fn() { close_tripple_game_fn(); }

void triple_chance::screen_left() {
  // Whatever leads away (closing, "expired", a start answer that shows the
  // log-in), no repeat of this visit goes on.
  remove_betting_tripple_fn();
}

void triple_chance::closing_screen() {
  // The spin handler and the stage handler come off in any case, but the betting handlers only
  // while this screen is showing.
  if (on_screen()) remove_betting_tripple_fn();
  // The spin runs as a frame handler on the root object; removing it before the reference is
  // dropped keeps a half-finished spin from calling in after closing.
  if (auto* root = spin_root_.get()) root->on_enter_frame.off(this, &triple_chance::tripple_rotate_wheel_fn);
  spin_root_.reset();
  unwire_stage();
}

void triple_chance::unwire_stage() { m().platform().stage.on_press.off(this, &triple_chance::reset_tripple_values_fn); }

void triple_chance::show_message(const std::string& text) { set_text("tripple_info_txt", text); }

// ---- Small helpers -----------------------------------------------------------------------------------------

void triple_chance::light(const char* button, bool on) {
  auto* b = obj<Clip>(button);
  if (!b) return;
  if (on) b->play();
  else b->goto_and_stop(1);
}

// Names may be paths such as "score_box/tripple_total_won_txt". A name that finds no text field
// does nothing, so a misspelt one shows up only as a text that never changes.
void triple_chance::set_text(std::string_view name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void triple_chance::show_balance() { set_text("winner_box/tripple_balance_txt", two_decimals(m().record.game_balance)); }

void triple_chance::show_total() { set_text("tripple_total_bet_txt", number_text(total_bet)); }

// A sound that isn't loaded is passed over, so callers needn't test for it.
void triple_chance::play(const std::unique_ptr<Sound>& sound) {
  if (sound) sound->play();
}

}  // namespace orv::games
