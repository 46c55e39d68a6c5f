/*
 * Runs the networked cycle of a timed betting round and keeps its state in step with the server's
 * answers. A start answer seeds the balance, stakes and clock; the clock's ticks then trigger the
 * automatic bet, the time check and the result request. A result and the round's end may come in
 * either order, and whichever is later starts the spin. The game's landing then turns the stored
 * win into an untaken one, which a take request collects. Requests go through one sender, and
 * game-specific stakes, checks and display through virtual hooks. Set-up must call
 * enter_round_screen() and each landing land_round().
 */
#include "games/rounds/round_engine.h"

#include <cmath>
#include <cstdio>

#include "app/main_screen.h"
#include "lobby/lobby_screen.h"
#include "net/api_request.h"
#include "net/number_text.h"
#include "net/wire_value.h"

namespace orv::games {

namespace json = boost::json;

round_engine::round_engine(app::main_screen& main, round_rules rules)
    : app::game_module(main), main_(&main), rules_(std::move(rules)) {
  win_wait = std::make_unique<Timer>(main.platform().loop, 1000, 1);
}

round_engine::~round_engine() = default;

// Returns a reference so that callers can both read the correction and assign to it, whichever of
// the two stores is in use.
double& round_engine::time_fix() { return own_time_fix_ ? *own_time_fix_ : main_->time_fix; }

bool round_engine::on_screen() const { return main_->current_screen() == rules_.screen; }

Params round_engine::player_fields() const { return player_fields(rules_.player_id); }

Params round_engine::player_fields(round_rules::player who) const {
  const double id = who == round_rules::player::uid ? main_->record.uid : main_->record.login_uid;
  return {{"uid", net::form_number(id)}};
}

void round_engine::send(const std::string& name, Params fields, std::function<void(const std::string&)> complete,
                        std::function<void()> failed) {
  // The same failure handler fills both error slots, so a caller does not learn which kind of
  // error occurred.
  main_->api().send(name, net::api_query::token, main_->record.api, std::move(fields),
                    {std::move(complete), failed, failed});
}

// An absent key passes; only a value that is present and not a list makes the whole answer
// unreadable.
bool round_engine::history_readable(const json::object& o, const std::vector<std::string>& keys) const {
  for (const auto& k : keys)
    if (auto* v = net::member(o, k); v && !v->is_array()) return false;
  return true;
}

bool round_engine::take_if_number(const json::object& answer, std::string_view key, double& into) {
  const double v = net::number_at(answer, key);
  if (!std::isfinite(v)) return false;
  into = v;
  return true;
}

// ---- start ----

void round_engine::game_selection() {
  Params f = player_fields(rules_.start_player_id.value_or(rules_.player_id));
  f.push_back({"game_id", rules_.game_id});
  if (rules_.start_sends_session) f.push_back({"phpsessionid", net::form_text(main_->record.phpsessid)});
  // A failed start is dropped without any change of state. launched() runs once the request is
  // posted, not when it is answered.
  send("start", std::move(f), [this](const std::string& a) { complete_roulette_login(a); }, [] {});
  launched();
}

// Order matters here: the engine's own figures come first, then restore_round(), then the clock,
// and the screen change last, so that the set-up finds a complete round. A status that is neither
// strictly true nor strictly false is ignored.
void round_engine::complete_roulette_login(const std::string& answer) {
  auto obj = net::read_object(answer);
  if (!obj || !history_readable(*obj, rules_.start_history_keys)) {
    if (rules_.unreadable_start_closes_socket) main_->close_login_socket();
    main_->show_screen(1);
    return;
  }
  const json::value* status = net::member(*obj, "status");
  if (net::strict_true(status)) {
    main_->record.game_balance = net::money_at(*obj, "credit");
    total_bet = net::money_at(*obj, rules_.total_bet_key);
    // A positive total in the start answer means the server already holds this round's bet, so it
    // must be neither sent again nor refunded on closing.
    bet_accepted = total_bet > 0;
    previous_total = total_bet;
    game_play = net::number_at(*obj, "game_play");
    won_amount = net::money_at(*obj, rules_.won_amount_key);
    // The clock counts whole seconds and a run needs one at least: a part
    // second already begun counts as passed, a missing or broken figure as a
    // round just begun, one past the round's end as its last second.
    double passed = std::floor(net::number_at(*obj, rules_.time_key));
    if (!std::isfinite(passed) || passed < 0) passed = 0;
    // With a 60 second round, 12.7 seconds passed becomes 12 and leaves 48, while 75 becomes 59
    // and leaves 1.
    if (passed > rules_.round_seconds - 1) passed = rules_.round_seconds - 1;
    round_time_left = round_time_remaining = rules_.round_seconds - passed;
    restore_round(*obj);
    // A total that cannot be read would leave every later test of the stakes
    // false: the board's own sum stands in for it.
    if (total_bet.is_nan()) {
      total_bet = restored_total();
      bet_accepted = total_bet > 0;
      previous_total = total_bet;
    }
    start_round_clock(round_time_left);
    if (main_->current_screen() == 2) main_->show_screen(rules_.screen);
  } else if (net::strict_false(status)) {
    auto message = net::to_text(net::member(*obj, "message"));
    // Only this message is replaced by a fixed text. A blocked user is sent to screen 1 with the
    // login socket closed, and other messages are shown as received.
    if (message == "Game blocked") {
      main_->lobby().show_status("Could Not Connect To Server");
    } else if (message == "User blocked") {
      main_->close_login_socket();
      main_->show_screen(1);
    } else if (message) {
      main_->lobby().show_status(*message);
    }
  }
}

// ---- round clock ----

void round_engine::stop_round_clock() {
  if (round_timer) round_timer->stop();
  round_timer.reset();
}

double round_engine::run_length(double seconds) const {
  // Tested first because a NaN also fails the comparison with 1 below and would otherwise give a
  // one-second run.
  if (std::isnan(seconds)) return rules_.round_seconds;
  const double longest = rules_.round_seconds + kLargestCorrection;
  if (!(seconds >= 1)) return 1;
  if (seconds > longest) return longest;
  // For a 60 second round the bounds are 1 and 68: 0.4 gives 1, 75 gives 68, and 52.5 rounds to
  // 53.
  return std::round(seconds);
}

void round_engine::start_round_clock(double seconds) {
  stop_round_clock();
  // Bounded first, so the cast below is always in range.
  const int n = static_cast<int>(run_length(seconds));
  round_timer = std::make_unique<Timer>(main_->platform().loop, 1000, n);
  round_timer->tick.on(this, &round_engine::roulette_timer_fn);
  round_timer->complete.on(this, &round_engine::roulette_timercomplete_fn);
  round_timer->start();
}

void round_engine::roulette_timer_fn() {
  // Worked out before the screen test, so the count stays right while another screen is shown. A
  // run of 48 reaches 10 at its 38th tick.
  round_time_remaining = round_time_left - round_timer->current_count();
  if (!on_screen()) return;
  tick_display();
  // These steps test for equality, so they depend on run_length() giving whole seconds. A run that
  // starts at 10 or less never meets the first test, as its first tick already shows one second
  // fewer.
  if (round_time_remaining == 10) ten_seconds_step();
  if (round_time_remaining == 5) five_seconds_step();
  if (round_time_remaining == 30) roulette_timefix_fn();
}

void round_engine::ten_seconds_step() {
  // Betting closes before the automatic bet is tested, so the stakes can no longer change once
  // they are sent.
  betting_time_over();
  // Stakes are sent only if they are on the board, not yet accepted, not already on their way, and
  // no earlier win is still untaken.
  const bool automatic =
      !bet_accepted && !(won_amount > 0) && !bet_send && total_bet > 0;
  if (automatic) roulette_bet_ok_fn();
  after_automatic_bet(automatic);
}

void round_engine::five_seconds_step() {
  // With a win untaken the result is not asked for here; completed_roulette_take_fn() asks for it
  // once the take succeeds with 5 seconds or less left.
  if (won_amount > 0) return;
  access_win_value_count = 5;
  access_win_value();
}

// If the result is already held the spin starts now. Otherwise rotation_wait is set, and
// store_and_spin() starts the spin when the result comes. The early return leaves the clock
// without a new run.
void round_engine::roulette_timercomplete_fn() {
  if (!on_screen()) {
    if (!rules_.round_end_off_screen) return;
    // Unseen rounds only keep count: a held result waits for the screen.
    if (!win_recieved) rotation_wait = true;
  } else if (win_recieved) {
    start_spin();
  } else {
    rotation_wait = true;
    if (won_amount > 0 && !rules_.take_winning_points_text.empty())
      show_message(rules_.take_winning_points_text);
  }
  // The correction is used for one run and then cleared, or it would shift every later round. A
  // correction of 3 makes the next 60 second round last 63.
  round_time_left = run_length(rules_.round_seconds + time_fix());
  start_round_clock(round_time_left);
  time_fix() = 0;
}

// ---- bet ----

bool round_engine::bet_allowed() const {
  // The limit is 11 because the tick at 10 closes betting and may send the bet itself.
  return !bet_accepted && total_bet > 0 && round_time_remaining >= 11 && !bet_send;
}

void round_engine::roulette_bet_ok_fn() {
  // Set before anything else, so that bet_allowed() and the automatic bet hold back a second
  // request until this one is answered or fails.
  bet_send = true;
  bet_request_screen();
  Params f;
  if (rules_.bet_names_player) f = player_fields();
  f.push_back({"game_id", rules_.game_id});
  f.push_back({"dev", main_->record.dev});
  add_bet_fields(f);
  f.push_back({"current_balance", net::form_number(main_->record.game_balance)});
  f.push_back({"total_bet", net::form_number(total_bet)});
  f.push_back({"game_play", net::form_number(game_play)});
  send("bet", std::move(f), [this](const std::string& a) { completed_betok(a); }, [this] { bet_failed(); });
}

// Anything other than a clear acceptance or expiry closes the game, including a false status with
// another message. This default never gives not_accepted or nothing; those verdicts are for games
// that override it.
bet_verdict round_engine::read_bet_answer(const std::optional<json::object>& answer) {
  if (!answer) return bet_verdict::closing;
  const json::value* status = net::member(*answer, "status");
  if (net::strict_true(status)) return bet_verdict::accepted;
  if (net::strict_false(status) && net::text_at(*answer, "msg") == "Expired") return bet_verdict::expired;
  return bet_verdict::closing;
}

void round_engine::completed_betok(const std::string& answer) {
  bet_send = false;
  if (!on_screen()) return;
  switch (read_bet_answer(net::read_object(answer))) {
    case bet_verdict::accepted:
      // An acceptance that finds no stakes on the board does not count as a bet; at most the
      // below-minimum text is shown.
      if (total_bet > 0) {
        bet_accepted = true;
        show_message(rules_.bet_accepted_text);
        chips_enabled(false);
      } else if (!rules_.bet_below_minimum_text.empty()) {
        show_message(rules_.bet_below_minimum_text);
      }
      break;
    case bet_verdict::expired:
      // The clock stops before the screen changes, so no further tick can send a request for the
      // ended session.
      stop_round_clock();
      expired_screen();
      if (rules_.on_expired == round_rules::expiry::lobby) {
        main_->show_screen(2);
      } else {
        if (rules_.on_expired == round_rules::expiry::screen1_closing_socket) main_->close_login_socket();
        main_->show_screen(1);
      }
      break;
    case bet_verdict::not_accepted:
      bet_not_accepted();
      break;
    case bet_verdict::closing:
      close_roulette_game_fn();
      break;
    case bet_verdict::nothing:
      break;
  }
}

void round_engine::bet_failed() {
  // Cleared before closing, because close_roulette_game_fn() refunds unaccepted stakes only when
  // no bet is in flight.
  bet_send = false;
  if (on_screen()) close_roulette_game_fn();
}

// ---- result ----

void round_engine::access_win_value() {
  Params f = player_fields();
  f.push_back({"game_id", rules_.game_id});
  f.push_back({"dev", main_->record.dev});
  // Copied when the request is sent, so that completed_result() can tell whether a spin has landed
  // since then.
  const auto landings = landings_;
  send("win", std::move(f), [this, landings](const std::string& a) { completed_result(a, landings); },
       [this] { access_win_failed(); });
}

result_verdict round_engine::read_result_answer(const std::optional<json::object>& answer) {
  if (!answer) return result_verdict::closing;
  const json::value* status = net::member(*answer, "status");
  // Tested before the loose truth test, so that "wait" is never read as a result, whatever that
  // test makes of a string.
  if (status && status->is_string() && status->get_string() == "wait") return result_verdict::wait;
  if (net::loose_true(status)) return result_verdict::result;
  if (net::text_at(*answer, "msg") == "Fail") return result_verdict::closing;
  return result_verdict::nothing;
}

// Passes the current landing count, so an answer given this way is never dropped as belonging to
// an earlier round; only a result already held can make it a duplicate.
void round_engine::completed_access_win_value(const std::string& answer) { completed_result(answer, landings_); }

void round_engine::completed_result(const std::string& answer, std::uint64_t landings_at_send) {
  if (!on_screen()) return;
  auto obj = net::read_object(answer);
  // Emptying the object sends a broken history down the same path as an unreadable answer, which
  // by default closes the game.
  if (obj && !history_readable(*obj, rules_.history_keys)) obj.reset();
  switch (read_result_answer(obj)) {
    case result_verdict::wait:
      // The old wait is stopped first so that only one poll is pending. complete_win_wait()
      // restores the five attempts, so "wait" answers never use them up.
      if (win_wait) win_wait->stop();
      win_wait = std::make_unique<Timer>(main_->platform().loop, 1000, 1);
      win_wait->complete.on(this, &round_engine::complete_win_wait);
      win_wait->start();
      break;
    case result_verdict::result: {
      // A missing winAmount is not a number and so never matches.
      const bool matches = net::money_at(*obj, "winAmount") == expected_win(*obj);
      // Two result requests can be out at once: the second answer of a round
      // would hold its result again and spin it once more at the next round
      // end.
      if (matches && (win_recieved || landings_at_send != landings_)) return;
      // When the check runs first, a mismatch closes the game with nothing stored. Otherwise the
      // result is stored, and may even start a waiting spin, before a mismatch closes the game.
      if (rules_.win_check_first) {
        if (!matches) {
          close_roulette_game_fn();
          return;
        }
        store_and_spin(*obj);
      } else {
        store_and_spin(*obj);
        if (!matches) close_roulette_game_fn();
      }
      break;
    }
    case result_verdict::closing:
      close_roulette_game_fn();
      break;
    case result_verdict::nothing:
      break;
  }
}

void round_engine::store_and_spin(const json::object& answer) {
  win_recieved = true;
  // Kept apart from won_amount until land_round(), so the clock and TAKE do not treat a win as
  // untaken before its spin has landed.
  won_amount_store = net::money_at(answer, "winAmount");
  store_result(answer);
  if (rotation_wait) {
    // Cleared before the spin so that one waiting round end starts one spin.
    rotation_wait = false;
    start_spin();
  }
}

void round_engine::access_win_failed() {
  if (!on_screen()) return;
  // Counting from 5, the first failure leaves 4 and resends at once; the fifth failure reaches 0
  // and closes the game.
  access_win_value_count -= 1;
  if (access_win_value_count > 0) access_win_value();
  else close_roulette_game_fn();
}

void round_engine::complete_win_wait() {
  access_win_value_count = 5;
  access_win_value();
}

// ---- take ----

void round_engine::roulette_take_fn() {
  // A count of 5 also means that no take is under way: sending lowers it, so a second press is
  // ignored until an answer restores it.
  if (!(take_count == 5 && won_amount > 0)) return;
  act_bal = main_->record.game_balance + won_amount;
  // With a balance of 100 and a win of 50, each of the ten 50 ms ticks moves 5 from the win to the
  // balance shown. The record's balance changes only with the server's answer.
  temp_winAmt = tempWinAmt_1 = won_amount;
  balance_temp = main_->record.game_balance;
  if (on_screen()) show_take_balance(two_decimals(balance_temp));
  if (take_timer) take_timer->stop();
  take_timer = std::make_unique<Timer>(main_->platform().loop, 50, 10);
  take_timer->tick.on(this, &round_engine::take_timer_fn);
  take_timer->complete.on(this, &round_engine::take_timer_cmplt);
  take_timer->start();
  take_pressed();
  take_count = 5;
  roulette_take_call_fn();
}

void round_engine::take_timer_fn() {
  balance_temp += temp_winAmt / 10;
  tempWinAmt_1 -= temp_winAmt / 10;
  if (!on_screen()) return;
  show_take_balance(two_decimals(balance_temp));
  show_take_win(two_decimals(tempWinAmt_1));
}

void round_engine::take_timer_cmplt() {
  if (!on_screen()) return;
  // Shows the total worked out at the start, not the sum of the ten steps, so rounding in the
  // tenths cannot remain on display.
  show_take_balance(two_decimals(act_bal));
  show_take_win("0");
}

void round_engine::roulette_take_call_fn() {
  // Each send takes one off the count and each failure another: the sends leave 4, 2 and 0, the
  // failures between them 3 and 1, and the third failure gives -1 and closes the game.
  take_count -= 1;
  if (on_screen()) take_button_rest();
  Params f;
  if (rules_.take_sends_session) f.push_back({"phpsessid", net::form_text(main_->record.phpsessid)});
  for (auto& p : player_fields()) f.push_back(p);
  f.push_back({"game_id", rules_.game_id});
  f.push_back({"dev", main_->record.dev});
  send("take", std::move(f), [this](const std::string& a) { completed_roulette_take_fn(a); },
       [this] { take_failed(); });
}

take_verdict round_engine::read_take_answer(const std::optional<json::object>& answer) {
  if (!answer) return take_verdict::closing;
  const json::value* status = net::member(*answer, "status");
  if (net::loose_true(status)) return take_verdict::taken;
  if (net::loose_false(status) && net::text_at(*answer, "msg") == "Fail") return take_verdict::closing;
  return take_verdict::nothing;
}

void round_engine::completed_roulette_take_fn(const std::string& answer) {
  take_count = 5;
  if (!on_screen()) return;
  auto obj = net::read_object(answer);
  if (obj && !history_readable(*obj, rules_.history_keys)) obj.reset();
  switch (read_take_answer(obj)) {
    case take_verdict::taken:
      // The server's balance replaces the local one and already settles the win, so won_amount is
      // cleared and not added.
      main_->record.game_balance = net::money_at(*obj, "balance");
      game_play = net::number_at(*obj, "game_play");
      won_amount = 0;
      total_bet = 0;
      bet_accepted = false;
      // A round may have ended while the win was untaken. Without this reset, the result requested
      // next would spin at once and not at the coming round end.
      rotation_wait = false;
      take_accepted(*obj);
      // The 5 second step skipped its request because of the untaken win, so it is made up for
      // here. The screen is tested again because take_accepted() is the game's own code and may
      // have changed it.
      if (on_screen() && round_time_remaining <= 5) {
        access_win_value_count = 5;
        access_win_value();
      }
      break;
    case take_verdict::closing:
      close_roulette_game_fn();
      break;
    case take_verdict::nothing:
      // The win stays untaken; the count-up must not go on showing it as
      // collected.
      if (take_timer) take_timer->stop();
      take_not_taken();
      break;
  }
}

void round_engine::take_failed() {
  if (!on_screen()) return;
  take_count -= 1;
  if (take_count > 0) roulette_take_call_fn();
  else close_roulette_game_fn();
}

// ---- time ----

void round_engine::roulette_timefix_fn() {
  // A failed time request is ignored; the next round then runs without a new correction.
  send("time", {{"game_id", rules_.game_id}}, [this](const std::string& a) { completed_timefix_fn(a); }, [] {});
}

void round_engine::completed_timefix_fn(const std::string& answer) {
  if (!on_screen()) return;
  auto obj = net::read_object(answer);
  if (!obj) {
    close_roulette_game_fn();
    return;
  }
  const double seconds = net::number_at(*obj, "seconds");
  // Without a figure there is nothing to correct; the round keeps its length.
  if (!std::isfinite(seconds)) return;
  // With 30 seconds left on the clock when the answer arrives and 27 in the answer, the fix is 3.
  // It does not touch the current run but lengthens the next one.
  const double fix = round_time_remaining - seconds;
  // A correction out of bounds ends the game and is never kept: a kept one
  // would size a round of a later visit.
  if (fix > kLargestCorrection || fix < -kLargestCorrection) {
    close_roulette_game_fn();
    return;
  }
  // The clock's steps need whole seconds.
  time_fix() = std::round(fix);
}

// ---- closing and entry ----

void round_engine::close_roulette_game_fn() {
  stop_round_clock();
  // A visit's waiting spin ends with it, and so does its correction unless the
  // game carries it: the next visit starts from its own start answer.
  if (rules_.correction_ends_with_visit) time_fix() = 0;
  rotation_wait = false;
  // Only stakes the server has not accepted go back to the balance. A bet still in flight may yet
  // be accepted, so it is not refunded, which is why bet_send is cleared only after this test.
  // Zeroing the total keeps a second call from refunding twice.
  if (!bet_accepted && total_bet > 0 && !bet_send) {
    main_->record.game_balance += total_bet;
    total_bet = 0;
  }
  closing_screen();
  bet_send = false;
  main_->show_screen(2);
}

// Leaves the clock, stakes and balance alone, because the start answer has set them before the
// screen is shown. Stopping the wait keeps a poll from an earlier visit from sending a request in
// this one.
void round_engine::enter_round_screen() {
  win_recieved = false;
  bet_send = false;
  if (rules_.correction_ends_with_visit) time_fix() = 0;
  rotation_wait = false;
  if (win_wait) win_wait->stop();
  win_wait = std::make_unique<Timer>(main_->platform().loop, 1000, 1);
  access_win_value_count = 5;
  take_count = 5;
}

// Call once for each landed spin: a second call would overwrite the win with the emptied store and
// raise the play counter again.
bool round_engine::land_round() {
  won_amount = won_amount_store;
  won_amount_store = 0;
  game_play += 1;
  win_recieved = false;
  held_result = -1;
  // From here on, a matching result answer to a request sent before this landing is dropped by
  // completed_result().
  ++landings_;
  return won_amount > 0;
}

// The held-result flag, the in-flight flag and the attempt counts are not reset here;
// enter_round_screen() does that.
void round_engine::startup_round_values() {
  total_bet = 0;
  won_amount = 0;
  won_amount_store = 0;
  previous_total = 0;
  round_time_left = 0;
  round_time_remaining = 0;
  game_play = 0;
  bet_accepted = false;
  rotation_wait = false;
  held_result = -1;
  // A clock that is never started, until the first start answer replaces it.
  stop_round_clock();
  round_timer = std::make_unique<Timer>(main_->platform().loop, 1, 1);
}

}  // namespace orv::games
