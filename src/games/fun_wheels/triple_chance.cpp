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

namespace orv::games {

namespace json = boost::json;

namespace {

std::string number_text(double v) { return net::shortest_decimal(v); }
std::string number_text(net::money v) { return net::shortest_decimal(v); }

// The index on two digits: "07".
std::string two_digits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// A number of 0 to 999 on three digits: "007".
std::string three_digits(double n) {
  const std::string s = number_text(n);
  return n < 10 ? "00" + s : n < 100 ? "0" + s : s;
}

// The clock's text: whole minutes and two-digit seconds, "02:00".
std::string clock_text(double r) {
  if (!std::isfinite(r) || r < 0) r = 0;
  const double minutes = std::floor(r / 60), secs = std::fmod(r, 60);
  return "0" + number_text(minutes) + ":" + (secs < 10 ? "0" : "") + number_text(secs);
}

// The digit a control's name ends with ("tripple_row_7"), or -1.
int trailing_digit(const DisplayObject* o) {
  if (!o || o->name().empty()) return -1;
  const char ch = o->name().back();
  return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

// A stake list of the start answer: a JSON list or the comma list of the bet,
// held at `size` entries; what is missing or not a number is no stake.
std::vector<net::money> stake_list(const json::object& o, std::string_view key, std::size_t size) {
  std::vector<net::money> out(size, 0);
  const json::value* v = net::member(o, key);
  if (!v) return out;
  std::vector<net::money> read;
  if (v->is_array()) {
    for (const auto& e : v->as_array()) read.push_back(net::to_money(&e));
  } else if (v->is_string()) {
    std::string s(v->as_string());
    std::size_t from = 0;
    while (from <= s.size()) {
      const std::size_t comma = std::min(s.find(',', from), s.size());
      read.push_back(net::money_from_text(std::string_view(s).substr(from, comma - from)));
      from = comma + 1;
    }
  }
  for (std::size_t i = 0; i < size && i < read.size(); ++i) out[i] = read[i] > 0 ? read[i] : 0;
  return out;
}

// A history list; an entry that is null or no number is held as not-a-number,
// so that its row keeps what it showed.
std::vector<double> number_list(const json::value* v) {
  std::vector<double> out;
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->as_array()) out.push_back(e.is_null() ? std::nan("") : net::to_number(e));
  return out;
}

net::money entry(const std::vector<net::money>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

std::string comma_list(const std::vector<net::money>& v) { return net::shortest_decimal_list(v); }

// Rest layouts of the three windows and the clock: place and scale.
struct place {
  double x, y, sx, sy;
};
struct layout {
  place single, dbl, triple;
  std::optional<Point> clock;
};
constexpr layout kRest{{685, 575, 1, 1}, {205, 368, 1, 1}, {1170, 368, 1, 1}, Point{690, 140}};
constexpr layout kSingleZoomed{{685, 560, 2.05, 2.08}, {205, 368, 1, 1}, {1170, 368, 1, 1}, std::nullopt};
constexpr layout kDoubleZoomed{{685, 575, 1, 1}, {690, 300, 1.56, 1.44}, {1170, 368, 1, 1}, Point{220, 290}};
constexpr layout kTripleZoomed{{685, 575, 1, 1}, {205, 368, 1, 1}, {700, 300, 1.56, 1.44}, Point{1150, 290}};

void put(DisplayObject* o, const place& p) {
  if (!o) return;
  o->set_position(p.x, p.y);
  o->set_scale_x(p.sx);
  o->set_scale_y(p.sy);
}

constexpr const char* kWindowNames[3] = {"single_base", "double_window", "tripple_base"};
constexpr const char* kBetOk = "tripple_bet_ok_btn";
constexpr const char* kTake = "tripple_take_btn";
constexpr const char* kPrevious = "tripple_previous_btn";
constexpr const char* kGrid = "tripple_base/tripple_window";

}  // namespace

std::optional<std::array<int, 3>> tripple_digits(double n) {
  if (!std::isfinite(n) || n < 0 || n > 999 || n != std::floor(n)) return std::nullopt;
  const int v = static_cast<int>(n);
  return std::array<int, 3>{v / 100, (v % 100) / 10, v % 10};
}

void triple_chance::stake_arrays::zero() {
  single.assign(10, 0);
  dbl.assign(100, 0);
  for (auto& t : triple) t.assign(100, 0);
}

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

triple_chance::~triple_chance() { unwire_stage(); }

template <class T>
T* triple_chance::obj(std::string_view name) {
  if (!on_screen()) return nullptr;
  return m().object<T>(name);
}

void triple_chance::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { triple_chance_art::build_screen(root); },
      [this] { triple_chance_screen_setup(); }, [this] { screen_left(); });
  m().lobby().set_launch("triplechance_icon", [this] { triple_chance_game_selection(); });
}

void triple_chance::startup_values() {
  startup_round_values();
  tripple_win_position = 0;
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
  if (auto d = tripple_digits(position)) {
    tripple_win_position = position;
    tripple_pos_1 = (*d)[0];
    tripple_pos_2 = (*d)[1];
    tripple_pos_3 = (*d)[2];
  }
  tripple_stakes.single = stake_list(o, "single_bets", 10);
  tripple_stakes.dbl = stake_list(o, "double_bets", 100);
  for (int h = 0; h < 10; ++h) tripple_stakes.triple[h] = stake_list(o, "tripple_bets" + std::to_string(h), 100);
  tripple_previous_stakes = tripple_stakes;
  tripple_history_singles = number_list(net::member(o, "tripple_history_singles"));
  tripple_history_doubles = number_list(net::member(o, "tripple_history_doubles"));
  tripple_history_tripples = number_list(net::member(o, "tripple_history_tripples"));
}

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
  if (tripple_pos_1 >= 0) set_wheels(tripple_pos_1, tripple_pos_2, tripple_pos_3);
  if (total_bet == 0 && !(won_amount > 0) && round_time_remaining >= 11) {
    show_message("Please Bet to Start Game . Minimum Bet = 5");
    add_betting_tripple_fn();
    return;
  }
  arm_chips(false);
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
  if (!rotation_wait) {
    set_text("time_blink/tripple_time_txt", clock_text(round_time_remaining));
    play(m().sounds.timer_snd);
  }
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
  time_fix() = 0;
  const double server_left = kRoundSeconds - seconds;
  if (round_time_remaining >= server_left) {
    // A run needs one second at least: a server past its round's end gives
    // the client's round its last second.
    const double run = server_left >= 1 ? server_left : 1;
    const double before = round_time_remaining;
    round_time_left = run;
    start_round_clock(run);
    // The new run begins below a step the old one had still to reach: the
    // step runs now, as its tick would have.
    if (before > 10 && run <= 10) {
      round_time_remaining = run;
      ten_seconds_step();
    }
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
  tripple_bet_refused = false;
  light(kBetOk, false);
  remove_betting_tripple_fn();
}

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
  if (net::strict_true(status)) return bet_verdict::accepted;
  if (status && status->is_string()) {
    if (status->get_string() == "expired") return bet_verdict::expired;
    if (status->get_string() == "fail") return bet_verdict::not_accepted;
  }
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
  if (status && status->is_string() && status->get_string() == "wait") return result_verdict::wait;
  if (net::loose_true(status))
    return tripple_digits(net::number_at(*answer, "winNumber")) ? result_verdict::result : result_verdict::nothing;
  return result_verdict::closing;
}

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
  tripple_stakes.zero();
  value_setting_tripple_fn();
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
  if (on_screen()) remove_betting_tripple_fn();
  if (auto* root = spin_root_.get()) root->on_enter_frame.off(this, &triple_chance::tripple_rotate_wheel_fn);
  spin_root_.reset();
  unwire_stage();
}

void triple_chance::unwire_stage() { m().platform().stage.on_press.off(this, &triple_chance::reset_tripple_values_fn); }

void triple_chance::show_message(const std::string& text) { set_text("tripple_info_txt", text); }

// ---- Windows and cells ----------------------------------------------------------------------------

void triple_chance::functionForPushingObjects() {
  triplePosArr.clear();
  for (int i = 0; i < 100; ++i) {
    grid_cells[i] = cell{};
    grid_cells[i].in = window::triple;
    grid_cells[i].index = i;
    if (auto* c = obj<Clip>(std::string(kGrid) + "/point_" + std::to_string(i))) grid_cells[i].clip = c->ref_as<Clip>();
    triplePosArr.push_back(&grid_cells[i]);
  }
}

triple_chance::cell* triple_chance::cell_of(const DisplayObject* clip) {
  auto it = cell_by_clip_.find(clip);
  return it == cell_by_clip_.end() ? nullptr : it->second;
}

DisplayObject* triple_chance::window_object(window w) { return obj(kWindowNames[static_cast<int>(w)]); }

void triple_chance::draw(cell& c, net::money value, const std::string& label) {
  Clip* clip = c.clip.get();
  if (!clip) return;
  auto* empty = clip->find_as<TextField>("no_txt");
  auto* stake = clip->find_as<Clip>("frm2");
  auto* winner = clip->find_as<Clip>("frm3");
  if (!empty || !stake || !winner) return;
  winner->set_visible(false);
  if (value > 0) {
    empty->set_visible(false);
    stake->set_visible(true);
    if (auto* t = stake->find_as<TextField>("no_txt")) t->set_text(label);
    if (auto* t = stake->find_as<TextField>("value_txt")) t->set_text(number_text(value));
  } else {
    empty->set_visible(true);
    empty->set_text(label);
    stake->set_visible(false);
  }
}

void triple_chance::value_setting_tripple_fn(const stake_arrays& from) {
  for (int d = 0; d < 10; ++d) {
    for (const char* base : {"double_window/", "tripple_base/tripple_window/"}) {
      if (auto* b = obj<Clip>(std::string(base) + "tripple_row_" + std::to_string(d))) b->goto_and_stop(1);
      if (auto* b = obj<Clip>(std::string(base) + "tripple_column_" + std::to_string(d))) b->goto_and_stop(1);
    }
    if (auto* b = obj<Clip>(std::string(kGrid) + "/hundred")) b->goto_and_stop(1);
    if (auto* tab = obj<Clip>("tripple_base/tripple_select_" + std::to_string(d))) tab->goto_and_stop(1);
    cell& s = single_cells[d];
    s.betLimit = kSingleLimit;
    s.string_no = std::to_string(d);
    s.value = entry(from.single, d);
    draw(s, s.value, s.string_no);
  }
  for (int i = 0; i < 100; ++i) {
    cell& dc = double_cells[i];
    dc.betLimit = kDoubleLimit;
    dc.string_no = two_digits(i);
    dc.value = entry(from.dbl, i);
    draw(dc, dc.value, dc.string_no);
    cell& g = grid_cells[i];
    g.betLimit = kGridLimit;
    for (int h = 0; h < 10; ++h) {
      g.string_nos[h] = std::to_string(h) + two_digits(i);
      g.values[h] = entry(from.triple[h], i);
    }
    draw(g, g.values[0], g.string_nos[0]);
  }
  startIndex = 0;
  choose_tab(0, "000");
  if (auto* l = obj(std::string(kGrid) + "/blue_line")) l->set_visible(false);
  if (auto* l = obj(std::string(kGrid) + "/pink_line")) l->set_visible(true);
}

void triple_chance::numberDisplayingfN(int h) {
  if (h < 0 || h > 9) return;
  if (auto* l = obj(std::string(kGrid) + "/pink_line")) l->set_visible(h % 2 == 0);
  if (auto* l = obj(std::string(kGrid) + "/blue_line")) l->set_visible(h % 2 == 1);
  for (cell* g : triplePosArr) draw(*g, g->values[h], g->string_nos[h]);
}

void triple_chance::choose_tab(int hundred, const std::string& label) {
  for (int d = 0; d < 10; ++d)
    if (auto* tab = obj<Clip>("tripple_base/tripple_select_" + std::to_string(d))) tab->goto_and_stop(d == hundred ? 2 : 1);
  if (auto* t = obj<TextField>("tripple_base/tripple_select_" + std::to_string(hundred) + "/no_txt")) t->set_text(label);
}

void triple_chance::reset_tripple_values_fn() {
  unwire_stage();
  value_setting_tripple_fn();
}

void triple_chance::tripple_select_fn(const PointerEvent& e) {
  const int n = trailing_digit(e.current_target);
  if (n < 0) return;
  startIndex = n;
  choose_tab(n, n == 0 ? "000" : std::to_string(n * 100));
  numberDisplayingfN(n);
}

// ---- Chips ---------------------------------------------------------------------------------------------

void triple_chance::arm_chips(bool armed) {
  for (int v : triple_chance_art::kChipValues) {
    auto* chip = obj("tripple_fun_coin_" + number_text(v));
    if (!chip) continue;
    if (armed) chip->on_click.on(this, &triple_chance::tripple_fun_coin_select_fn);
    else chip->on_click.off(this, &triple_chance::tripple_fun_coin_select_fn);
  }
}

void triple_chance::tripple_fun_coin_select_fn(const PointerEvent& e) {
  for (int v : triple_chance_art::kChipValues)
    if (e.current_target && e.current_target->name() == "tripple_fun_coin_" + number_text(v)) tripple_fun_coin_value = v;
  play(m().sounds.button_snd);
  tripple_fun_coin_display_fn();
}

void triple_chance::tripple_fun_coin_display_fn() {
  for (int v : triple_chance_art::kChipValues)
    if (auto* chip = obj<Clip>("tripple_fun_coin_" + number_text(v)))
      chip->goto_and_stop(v == tripple_fun_coin_value ? 2 : 1);
}

// ---- Zoom -------------------------------------------------------------------------------------------------

void triple_chance::zoom(window w) {
  const layout& l = w == window::single ? kSingleZoomed : w == window::dbl ? kDoubleZoomed : kTripleZoomed;
  put(window_object(window::single), l.single);
  put(window_object(window::dbl), l.dbl);
  put(window_object(window::triple), l.triple);
  if (l.clock)
    if (auto* blink = obj("time_blink")) blink->set_position(l.clock->x, l.clock->y);
  for (int k = 0; k < 3; ++k)
    if (auto* c = obj(std::string(kWindowNames[k]) + "/tripple_click")) c->set_visible(k == static_cast<int>(w));
  if (w == window::single)
    for (const char* name : {"single_base/tripple_cancel_bet", "single_base/tripple_cancel_spc"})
      if (auto* o = obj(name)) o->set_visible(true);
  DisplayObject* win = window_object(w);
  if (!win) return;
  win->bring_to_front();
  if (w == window::single) win->on_click.off(this, &triple_chance::single_window_zoom);
  if (w == window::dbl) win->on_click.off(this, &triple_chance::double_window_zoom);
  if (w == window::triple) win->on_click.off(this, &triple_chance::tripple_window_zoom);
  wire_zoom_out(w);
  addCoinListeners();
}

void triple_chance::wire_zoom_clicks(bool armed) {
  auto wire = [&](window w, void (triple_chance::*fn)(const PointerEvent&)) {
    if (auto* win = window_object(w)) {
      if (armed) win->on_click.on(this, fn);
      else win->on_click.off(this, fn);
    }
  };
  wire(window::single, &triple_chance::single_window_zoom);
  wire(window::dbl, &triple_chance::double_window_zoom);
  wire(window::triple, &triple_chance::tripple_window_zoom);
}

void triple_chance::wire_zoom_out(std::optional<window> w) {
  for (int k = 0; k < 3; ++k) {
    auto* c = obj(std::string(kWindowNames[k]) + "/tripple_click");
    if (!c) continue;
    if (w && static_cast<int>(*w) == k) c->on_press.on(this, &triple_chance::tripple_window_zoomout);
    else c->on_press.off(this, &triple_chance::tripple_window_zoomout);
  }
}

void triple_chance::tripple_window_zoomout() {
  wire_zoom_out(std::nullopt);
  window_zoom_out();
  remove_betting_tripple_fn();
  wire_zoom_clicks(true);
}

void triple_chance::window_zoom_out() {
  put(window_object(window::single), kRest.single);
  put(window_object(window::dbl), kRest.dbl);
  put(window_object(window::triple), kRest.triple);
  if (auto* blink = obj("time_blink")) blink->set_position(kRest.clock->x, kRest.clock->y);
  for (const char* w : kWindowNames)
    if (auto* c = obj(std::string(w) + "/tripple_click")) c->set_visible(false);
  for (const char* name : {"single_base/tripple_cancel_bet", "single_base/tripple_cancel_spc"})
    if (auto* o = obj(name)) o->set_visible(false);
}

// ---- Betting on and off -----------------------------------------------------------------------------------

void triple_chance::add_betting_tripple_fn() {
  choose_tab(0, "000");
  m().platform().stage.on_press.on(this, &triple_chance::reset_tripple_values_fn);
  wire_zoom_clicks(true);
}

void triple_chance::addCoinListeners() {
  for (auto& [clip, c] : cell_by_clip_)
    if (Clip* cl = c->clip.get()) cl->on_press.on(this, &triple_chance::add_tripple_coin_fn);
  for (const char* base : {"double_window/", "tripple_base/tripple_window/"}) {
    for (int d = 0; d < 10; ++d) {
      if (auto* b = obj(std::string(base) + "tripple_row_" + std::to_string(d)))
        b->on_press.on(this, &triple_chance::tripple_row_bet_fn);
      if (auto* b = obj(std::string(base) + "tripple_column_" + std::to_string(d)))
        b->on_press.on(this, &triple_chance::tripple_column_bet_fn);
    }
  }
  if (auto* b = obj(std::string(kGrid) + "/hundred")) b->on_press.on(this, &triple_chance::hundred_bet_fn);
}

void triple_chance::remove_betting_tripple_fn() {
  // The repeats and the stage's one-shot redraw end on any screen; the rest
  // is the screen's own.
  for (auto* t : {&tripple_single_timer, &tripple_row_timer, &tripple_column_timer, &tripple_hundred_timer})
    if (*t) (*t)->stop();
  unwire_stage();
  if (!on_screen()) return;
  for (auto& [clip, c] : cell_by_clip_)
    if (Clip* cl = c->clip.get()) {
      cl->on_press.off(this, &triple_chance::add_tripple_coin_fn);
      cl->on_release.off(this, &triple_chance::stop_single_timer_betting);
      cl->on_out.off(this, &triple_chance::stop_single_timer_betting);
    }
  for (const char* base : {"double_window/", "tripple_base/tripple_window/"}) {
    for (int d = 0; d < 10; ++d) {
      if (auto* b = obj(std::string(base) + "tripple_row_" + std::to_string(d)))
        b->on_press.off(this, &triple_chance::tripple_row_bet_fn);
      if (auto* b = obj(std::string(base) + "tripple_column_" + std::to_string(d)))
        b->on_press.off(this, &triple_chance::tripple_column_bet_fn);
    }
  }
  if (auto* b = obj(std::string(kGrid) + "/hundred")) b->on_press.off(this, &triple_chance::hundred_bet_fn);
  wire_zoom_clicks(false);
  window_zoom_out();
}

void triple_chance::restart(const std::unique_ptr<Timer>& timer) {
  if (!timer) return;
  timer->reset();
  timer->start();
}

// ---- Placing -------------------------------------------------------------------------------------------------

void triple_chance::take_shown_hundred(cell& c) {
  if (c.in != window::triple) return;
  c.value = c.values[startIndex];
  c.string_no = c.string_nos[startIndex];
  c.hundred = startIndex;
}

void triple_chance::tripple_betting_fn(cell& c) {
  // The cells are the screen's: a hidden screen takes no chip.
  if (!on_screen()) return;
  const net::money chip = tripple_fun_coin_value;
  take_shown_hundred(c);
  if (!(chip <= m().record.game_balance && c.value + chip <= c.betLimit)) return;
  c.value += chip;
  draw(c, c.value, c.string_no);
  total_bet += chip;
  m().record.game_balance -= chip;
  show_total();
  show_balance();
  if (c.in == window::triple) c.values[startIndex] = c.value;
  light(kBetOk, true);
  if (auto* b = obj(kPrevious)) b->set_visible(false);
}

void triple_chance::add_tripple_coin_fn(const PointerEvent& e) {
  cell* c = cell_of(e.current_target);
  if (!c) return;
  show_message("you can either make a bet or press BETOK Button");
  tripple_single_object = c;
  play(m().sounds.bet_snd);
  cancel_str = "single";
  tripple_betting_fn(*c);
  if (Clip* clip = c->clip.get()) {
    clip->on_release.on(this, &triple_chance::stop_single_timer_betting);
    clip->on_out.on(this, &triple_chance::stop_single_timer_betting);
  }
  restart(tripple_single_timer);
}

void triple_chance::stop_single_timer_betting() {
  if (tripple_single_timer) tripple_single_timer->stop();
  if (tripple_single_object)
    if (Clip* clip = tripple_single_object->clip.get()) {
      clip->on_release.off(this, &triple_chance::stop_single_timer_betting);
      clip->on_out.off(this, &triple_chance::stop_single_timer_betting);
    }
}

void triple_chance::tripple_single_timer_fn() {
  if (tripple_single_object) tripple_betting_fn(*tripple_single_object);
}

void triple_chance::place_row(window w, int r) {
  for (int k = 0; k < 10; ++k) tripple_betting_fn(cell_in(w, 10 * r + k));
}

void triple_chance::place_column(window w, int col) {
  for (int k = 0; k < 10; ++k) tripple_betting_fn(cell_in(w, 10 * k + col));
}

void triple_chance::place_hundred() {
  for (cell* g : triplePosArr) tripple_betting_fn(*g);
}

// A row and a column are the same press: ten cells of a line get a chip now
// and at every repeat of the line's timer, until the press is released or left.
void triple_chance::press_line(const PointerEvent& e, const line_press& line, const char* cancel,
                               void (triple_chance::*place)(window, int), void (triple_chance::*stop)()) {
  if (!(m().record.game_balance - tripple_fun_coin_value > 0)) return;
  auto* b = dynamic_cast<Clip*>(e.current_target);
  const int n = trailing_digit(b);
  if (!b || n < 0) return;
  b->goto_and_stop(2);
  line.object = b->ref_as<Clip>();
  line.number = n;
  line.where = b->parent() && b->parent()->name() == "double_window" ? window::dbl : window::triple;
  cancel_str = cancel;
  (this->*place)(line.where, n);
  b->on_release.on(this, stop);
  b->on_out.on(this, stop);
  restart(line.timer);
}

void triple_chance::tripple_row_bet_fn(const PointerEvent& e) {
  press_line(e, {tripple_row_object, tripple_row_number, tripple_row_window, tripple_row_timer}, "row",
             &triple_chance::place_row, &triple_chance::stop_tripple_row_betting);
}

void triple_chance::tripple_row_timer_fn() { place_row(tripple_row_window, tripple_row_number); }

void triple_chance::stop_tripple_row_betting() {
  if (tripple_row_timer) tripple_row_timer->stop();
  if (Clip* b = tripple_row_object.get()) {
    b->on_release.off(this, &triple_chance::stop_tripple_row_betting);
    b->on_out.off(this, &triple_chance::stop_tripple_row_betting);
  }
}

void triple_chance::tripple_column_bet_fn(const PointerEvent& e) {
  press_line(e, {tripple_column_object, tripple_column_number, tripple_column_window, tripple_column_timer},
             "column", &triple_chance::place_column, &triple_chance::stop_tripple_column_betting);
}

void triple_chance::tripple_column_timer_fn() { place_column(tripple_column_window, tripple_column_number); }

void triple_chance::stop_tripple_column_betting() {
  if (tripple_column_timer) tripple_column_timer->stop();
  if (Clip* b = tripple_column_object.get()) {
    b->on_release.off(this, &triple_chance::stop_tripple_column_betting);
    b->on_out.off(this, &triple_chance::stop_tripple_column_betting);
  }
}

void triple_chance::hundred_bet_fn(const PointerEvent& e) {
  auto* b = dynamic_cast<Clip*>(e.current_target);
  if (!b) return;
  tripple_hundred_object = b->ref_as<Clip>();
  cancel_str = "hundred";
  place_hundred();
  b->on_release.on(this, &triple_chance::stop_tripple_hundred_betting);
  b->on_out.on(this, &triple_chance::stop_tripple_hundred_betting);
  restart(tripple_hundred_timer);
}

void triple_chance::tripple_hundred_timer_fn() { place_hundred(); }

void triple_chance::stop_tripple_hundred_betting() {
  if (tripple_hundred_timer) tripple_hundred_timer->stop();
  if (Clip* b = tripple_hundred_object.get()) {
    b->on_release.off(this, &triple_chance::stop_tripple_hundred_betting);
    b->on_out.off(this, &triple_chance::stop_tripple_hundred_betting);
  }
}

// ---- Cancels ------------------------------------------------------------------------------------------------

void triple_chance::tripple_cancelling_fn(cell& c) {
  m().record.game_balance += c.value;
  total_bet -= c.value;
  show_balance();
  show_total();
  c.value = 0;
  draw(c, 0, c.string_no);
  if (total_bet < 1) light(kBetOk, false);
  // The stake arrays may still hold this stake from a bet the server refused;
  // a redraw from them must not bring back what was just given back.
  std::vector<net::money>& list = c.in == window::single ? tripple_stakes.single
                              : c.in == window::dbl  ? tripple_stakes.dbl
                                                     : tripple_stakes.triple[c.hundred];
  if (static_cast<std::size_t>(c.index) < list.size()) list[c.index] = 0;
}

namespace {
bool may_cancel(const triple_chance& g) {
  return !g.bet_accepted && g.round_time_remaining >= 11 && !g.bet_send && g.total_bet > 0;
}
}  // namespace

void triple_chance::single_bet_canceling_fn() {
  if (!may_cancel(*this)) return;
  for (auto& s : single_cells) tripple_cancelling_fn(s);
}

void triple_chance::double_bet_canceling_fn() {
  if (!may_cancel(*this)) return;
  for (auto& d : double_cells) tripple_cancelling_fn(d);
  for (int k = 0; k < 10; ++k) {
    if (auto* b = obj<Clip>("double_window/tripple_row_" + std::to_string(k))) b->goto_and_stop(1);
    if (auto* b = obj<Clip>("double_window/tripple_column_" + std::to_string(k))) b->goto_and_stop(1);
  }
}

void triple_chance::tripple_bet_canceling_fn() {
  if (!may_cancel(*this)) return;
  for (cell* g : triplePosArr) {
    for (int h = 0; h < 10; ++h) {
      g->value = g->values[h];
      g->string_no = g->string_nos[h];
      g->hundred = h;
      g->values[h] = 0;
      tripple_cancelling_fn(*g);
    }
  }
  for (int k = 0; k < 10; ++k) {
    if (auto* b = obj<Clip>(std::string(kGrid) + "/tripple_row_" + std::to_string(k))) b->goto_and_stop(1);
    if (auto* b = obj<Clip>(std::string(kGrid) + "/tripple_column_" + std::to_string(k))) b->goto_and_stop(1);
  }
  if (auto* b = obj<Clip>(std::string(kGrid) + "/hundred")) b->goto_and_stop(1);
  for (cell* g : triplePosArr) draw(*g, 0, g->string_nos[startIndex]);
}

void triple_chance::double_specific_bet_canceling() {
  if (!may_cancel(*this)) return;
  // A grid cell gives up its stake of the hundred shown now.
  auto refund = [this](cell& c) {
    if (c.in == window::triple) {
      take_shown_hundred(c);
      c.values[startIndex] = 0;
    }
    tripple_cancelling_fn(c);
  };
  if (cancel_str == "single") {
    if (!tripple_single_object || !(tripple_single_object->value > 0)) return;
    refund(*tripple_single_object);
  } else if (cancel_str == "row") {
    for (int k = 0; k < 10; ++k) refund(cell_in(tripple_row_window, 10 * tripple_row_number + k));
    if (Clip* b = tripple_row_object.get()) b->goto_and_stop(1);
  } else if (cancel_str == "column") {
    for (int k = 0; k < 10; ++k) refund(cell_in(tripple_column_window, 10 * k + tripple_column_number));
    if (Clip* b = tripple_column_object.get()) b->goto_and_stop(1);
  } else if (cancel_str == "hundred") {
    for (cell* g : triplePosArr) refund(*g);
    if (Clip* b = tripple_hundred_object.get()) b->goto_and_stop(1);
  } else {
    return;
  }
  cancel_str = "";
}

// ---- Previous bet ------------------------------------------------------------------------------------------

void triple_chance::tripple_previous_fn() {
  if (!(previous_total > 0 && previous_total <= m().record.game_balance && !bet_accepted &&
        round_time_remaining >= 11 && !bet_send))
    return;
  if (auto* b = obj(kPrevious)) b->set_visible(false);
  light(kBetOk, true);
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  show_total();
  show_balance();
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(false);
  // The cells take the previous bet; the stake arrays keep what was last sent
  // or restored, so a cancel of these chips cannot bring them back.
  value_setting_tripple_fn(tripple_previous_stakes);
}

// ---- Spin -----------------------------------------------------------------------------------------------------

void triple_chance::set_wheels(double h, double t, double u) {
  if (h < 0 || t < 0 || u < 0) return;
  if (auto* w = obj("wheel_base/tripple_wheel1")) w->set_rotation(last_posArr1[static_cast<std::size_t>(h)]);
  if (auto* w = obj("wheel_base/tripple_wheel2")) w->set_rotation(last_posArr2[static_cast<std::size_t>(t)]);
  if (auto* w = obj("wheel_base/tripple_wheel3")) w->set_rotation(last_posArr1[static_cast<std::size_t>(u)]);
}

void triple_chance::show_result_arrow() {
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(true);
  if (tripple_pos_1 < 0) return;
  set_text("wheel_base/wheel_arrow/main_txt", number_text(tripple_pos_1) + number_text(tripple_pos_2) + number_text(tripple_pos_3));
  set_text("wheel_base/wheel_arrow/wheel_1_txt", number_text(tripple_pos_1));
  set_text("wheel_base/wheel_arrow/wheel_2_txt", number_text(tripple_pos_2));
  set_text("wheel_base/wheel_arrow/wheel_3_txt", number_text(tripple_pos_3));
}

void triple_chance::rotate_tripple_fun_wheel_fn() {
  if (tripple_pos_1 == -1) return;
  const auto h = static_cast<std::size_t>(tripple_pos_1), t = static_cast<std::size_t>(tripple_pos_2),
             u = static_cast<std::size_t>(tripple_pos_3);
  // 1.
  tripple_num = 15;
  tripple_rotation_count1 = tripple_wheel_pos[h];
  tripple_rotation_count2 = tripple_wheel_pos1[t];
  tripple_rotation_count3 = tripple_wheel_pos[u];
  // 2.
  if (!(won_amount > 0)) show_message("FOR AMUSEMENT ONLY. NO CASH VALUE");
  // 3.
  play(m().sounds.wheel_snd);
  // 4.
  tripple_previous_stakes = tripple_stakes;
  previous_total = total_bet;
  // 5.
  if (DisplayObject* root = on_screen() ? m().screen() : nullptr) {
    spin_root_ = root->ref();
    root->on_enter_frame.on(this, &triple_chance::tripple_rotate_wheel_fn);
  }
  // 6.
  if (auto* c = obj<Clip>("wheel_base/triple_center")) c->play();
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(false);
  // 7.
  if (zoomVarbl) {
    if (auto* bg = obj("wheel_base/wheel_bg")) bg->set_visible(true);
    if (auto* base = obj("wheel_base")) {
      base->tween(1000, {.scale = 3.0});
      base->bring_to_front();
    }
    shrink_after_spin_ = true;
  }
  // 8.
  wire_zoom_out(std::nullopt);
  window_zoom_out();
  // 9.
  rotationtime_setter = 40;
}

void triple_chance::tripple_rotate_wheel_fn() {
  auto* w1 = obj("wheel_base/tripple_wheel1");
  auto* w2 = obj("wheel_base/tripple_wheel2");
  auto* w3 = obj("wheel_base/tripple_wheel3");
  if (!w1 || !w2 || !w3 || tripple_pos_1 < 0) return;
  const auto h = static_cast<std::size_t>(tripple_pos_1), t = static_cast<std::size_t>(tripple_pos_2),
             u = static_cast<std::size_t>(tripple_pos_3);
  if (rotationtime_setter > 4) {
    w1->set_rotation(w1->rotation() + tripple_num);
    w2->set_rotation(w2->rotation() - tripple_num);
    w3->set_rotation(w3->rotation() + tripple_num);
    rotationtime_setter -= 1;
    if (rotationtime_setter == 5) {
      tripple_num = 15;
      tripple_rotation_count1 = tripple_wheel_pos[h];
      tripple_rotation_count2 = tripple_wheel_pos1[t];
      tripple_rotation_count3 = tripple_wheel_pos[u];
    }
    return;
  }
  tripple_num -= 0.1;
  w1->set_rotation(tripple_rotation_count1);
  w2->set_rotation(tripple_rotation_count2);
  w3->set_rotation(tripple_rotation_count3);
  if (tripple_num < 2) {
    // ---- the end of the spin ----
    // 1.
    set_wheels(tripple_pos_1, tripple_pos_2, tripple_pos_3);
    // 2.
    if (auto* root = spin_root_.get()) root->on_enter_frame.off(this, &triple_chance::tripple_rotate_wheel_fn);
    spin_root_.reset();
    m().platform().sounds.stop_all();
    // 3.
    show_result_arrow();
    if (auto* c = obj<Clip>("wheel_base/triple_center")) c->goto_and_stop(triple_chance_art::kCentreFrames);
    // 4.
    if (auto* base = obj("wheel_base")) base->bring_to_front();
    // 5.
    tripple_history_fn();
    // 6, 7 (and 11: the held result is consumed).
    const bool won = land_round();
    if (won) {
      // 8.
      set_text("score_box/tripple_total_won_txt", number_text(won_amount));
      light(kTake, true);
      show_message("Congratulation!!! you Win.");
    } else {
      // 9.
      if (bet_accepted) {
        bet_accepted = false;
        tripple_stakes.zero();
        total_bet = 0;
        show_total();
        value_setting_tripple_fn();
        show_message("Game Over Press Prev Bet Button Or Make bet.");
        if (previous_total > 0 && previous_total <= m().record.game_balance &&
            round_time_remaining >= 11)
          if (auto* b = obj(kPrevious)) b->set_visible(true);
      }
      if (round_time_remaining >= 11) add_betting_tripple_fn();
    }
    // 10.
    DisplyWin_no();
    if (Clip* g = grid_cells[10 * t + u].clip.get()) g->goto_and_stop(3);
    // 12.
    m().platform().sounds.stop_all();
    // 13. The setting counts as it stands now; a view this spin grew goes
    // back even when the zoom was switched off meanwhile.
    if (shrink_after_spin_ || zoomVarbl) shrink_wheel_view();
    // 14.
    arm_chips(true);
    return;
  }
  if (tripple_num < 4.5) {
    w1->set_rotation(last_posArr1[h]);
    w2->set_rotation(last_posArr2[t]);
  } else if (tripple_num < 10) {
    w1->set_rotation(last_posArr1[h]);
  }
  tripple_rotation_count1 += tripple_num;
  tripple_rotation_count2 -= tripple_num;
  tripple_rotation_count3 += tripple_num;
}

void triple_chance::shrink_wheel_view() {
  shrink_after_spin_ = false;
  auto* base = obj("wheel_base");
  if (!base) return;
  base->tween(1000, {.scale = triple_chance_art::kWheelRestScale},
              {.delay = 2000, .on_complete = [this] { wheel_bg_invisible_fn(); }});
}

void triple_chance::wheel_bg_invisible_fn() {
  if (auto* bg = obj("wheel_base/wheel_bg")) bg->set_visible(false);
  DisplayObject* base = obj("wheel_base");
  DisplayObject* root = on_screen() ? m().screen() : nullptr;
  if (base && root && root->num_children() > 1) root->set_child_index(base, 1);
}

void triple_chance::mark_winner(cell& c, const std::string& label) {
  Clip* clip = c.clip.get();
  if (!clip) return;
  if (auto* t = clip->find_as<TextField>("no_txt")) t->set_visible(false);
  if (auto* s = clip->find_as<Clip>("frm2")) s->set_visible(false);
  if (auto* w = clip->find_as<Clip>("frm3")) {
    w->set_visible(true);
    if (auto* t = w->find_as<TextField>("no_txt")) t->set_text(label);
  }
}

void triple_chance::DisplyWin_no() {
  if (tripple_pos_1 < 0) return;
  const int h = static_cast<int>(tripple_pos_1), t = static_cast<int>(tripple_pos_2),
            u = static_cast<int>(tripple_pos_3);
  mark_winner(single_cells[u], single_cells[u].string_no);
  mark_winner(double_cells[10 * t + u], double_cells[10 * t + u].string_no);
  choose_tab(h, h == 0 ? "000" : std::to_string(h * 100));
  if (auto* grid = obj(kGrid)) grid->set_visible(true);
  startIndex = h;
  numberDisplayingfN(h);
  cell& g = grid_cells[10 * t + u];
  mark_winner(g, g.string_nos[h]);
}

// ---- History and zoom buttons --------------------------------------------------------------------------

void triple_chance::tripple_history_fn() {
  for (std::size_t i = 0; i < 5 && i < tripple_history_singles.size(); ++i) {
    if (std::isnan(tripple_history_singles[i])) continue;
    const std::string n = std::to_string(i);
    set_text("single_hst_" + n, number_text(tripple_history_singles[i]));
    if (i < tripple_history_doubles.size() && !std::isnan(tripple_history_doubles[i])) {
      const double d = tripple_history_doubles[i];
      set_text("double_hst_" + n, (d < 10 ? "0" : "") + number_text(d));
    }
    if (i < tripple_history_tripples.size() && !std::isnan(tripple_history_tripples[i]))
      set_text("tripple_hst_" + n, three_digits(tripple_history_tripples[i]));
  }
}

void triple_chance::WheelZooming_fN(const PointerEvent& e) {
  auto* clicked = dynamic_cast<Clip*>(e.current_target);
  if (!clicked || clicked->current_frame() != 2) return;
  zoomVarbl = !zoomVarbl;
  if (auto* b = obj<Clip>("wheelZoom_ONbtn")) b->goto_and_stop(zoomVarbl ? 2 : 1);
  if (auto* b = obj<Clip>("wheelZoom_OFFbtn")) b->goto_and_stop(zoomVarbl ? 1 : 2);
}

// ---- Small helpers -----------------------------------------------------------------------------------------

void triple_chance::light(const char* button, bool on) {
  auto* b = obj<Clip>(button);
  if (!b) return;
  if (on) b->play();
  else b->goto_and_stop(1);
}

void triple_chance::set_text(std::string_view name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void triple_chance::show_balance() { set_text("winner_box/tripple_balance_txt", two_decimals(m().record.game_balance)); }

void triple_chance::show_total() { set_text("tripple_total_bet_txt", number_text(total_bet)); }

void triple_chance::play(const std::unique_ptr<Sound>& sound) {
  if (sound) sound->play();
}

}  // namespace orv::games
