#include "games/fun_roulette/american_roulette.h"

#include <cmath>
#include <string>

#include "app/main_screen.h"
#include "games/fun_roulette/american_table_art.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "net/wire_value.h"
#include "platform/scene/text_field.h"

namespace orv::games {

namespace json = boost::json;

namespace {

constexpr int kChipValues[8] = {1, 5, 10, 50, 100, 500, 1000, 5000};
constexpr int kPositionLimit = 5000;

// Places of the objects that move between the board's two views.
struct view_place {
  const char* name;
  double normal_x, normal_y, big_x, big_y;
};
constexpr view_place kViewPlaces[] = {
    {"roulette_cancel_bet", 505.2, 680, 505.2, 691.2},     {"roulette_cancel_spc", 854.95, 680, 884.95, 691.2},
    {"roulette_coin_1", 56, 338, 612, 137},                {"roulette_coin_5", 147, 338, 692, 137},
    {"roulette_coin_10", 240, 338, 772, 137},              {"roulette_coin_50", 331, 338, 535, 195},
    {"roulette_coin_100", 56, 391, 606, 195},              {"roulette_coin_500", 147, 391, 677, 195},
    {"roulette_coin_1000", 240, 391, 748, 195},            {"roulette_coin_5000", 331, 391, 819, 195},
    {"roulette_bet_ok_btn", 1281.95, 320, 1150.95, 270.4},
};

std::string chip_name(int value) { return "roulette_coin_" + std::to_string(value); }

bool whole_result(double n) { return n >= 0 && n <= double_zero && std::floor(n) == n; }

// The held result of a true answer whose number names no pocket: such a
// number is covered by no position, so it is a lost round, landed without a
// spin.
constexpr double kNoPocket = -2;

}  // namespace

round_rules american_roulette::rules_of_the_game() {
  round_rules r;
  r.game_id = "16";
  r.screen = kScreen;
  return r;
}

american_roulette::american_roulette(app::main_screen& main) : round_engine(main, rules_of_the_game()) {
  roulette_bankstatus_array = american_art::kBallStartAngles;
}

american_roulette::~american_roulette() {
  stop_spin();
  unwire_stage();
}

void american_roulette::unwire_stage() {
  auto& stage = m().platform().stage;
  stage.on_release.off(this, &american_roulette::stop_roulette_betting);
  stage.on_key_down.off(this, &american_roulette::roulette_stake_box_key);
}

void american_roulette::register_screens() {
  m().register_screen(
      kScreen, [](DisplayObject& root) { american_art::build_screen(root); },
      [this] { american_roulette_screen_setup(); });
  m().lobby().set_launch("fun_rlt_america_icon", [this] { roulette_fun_game_selection(); });
}

void american_roulette::startup_values() {
  startup_round_values();
  roulette_win_position = 0;
  roulette_history.clear();
  roulette_bet_array.clear();
  roulette_coin_value = 1;
  roulette_bankstatus_array = american_art::kBallStartAngles;
  roulette_ball_radius = american_art::kBallRadius;
}

void american_roulette::roulette_fun_game_selection() { game_selection(); }

void american_roulette::launched() {
  if (m().sounds.load_snd) m().sounds.load_snd->play();
}

// ---- small helpers ----

Clip* american_roulette::clip(const char* name) { return on_screen() ? m().object<Clip>(name) : nullptr; }

void american_roulette::set_text(const char* name, const std::string& text) {
  if (!on_screen()) return;
  if (auto* t = m().object<TextField>(name)) t->set_text(text);
}

void american_roulette::rest(const char* name) {
  if (auto* c = clip(name)) c->goto_and_stop(1);
}

void american_roulette::show_message(const std::string& text) { set_text("roulette_info_txt", text); }

void american_roulette::hide_result_markers() {
  if (!on_screen()) return;
  if (auto* t = m().object("roulette_table/tip")) t->set_visible(false);
  if (auto* t = m().object("roulette_table/tip_0")) t->set_visible(false);
}

void american_roulette::ball_on_mark(double result) {
  if (!on_screen() || !whole_result(result)) return;
  auto* ball = m().object("container/wheel/ball");
  auto* mark = m().object("container/wheel/mark" + net::shortest_decimal(result));
  if (ball && mark) ball->set_position(mark->x(), mark->y());
}

std::ptrdiff_t american_roulette::index_of(const DisplayObject* c) const {
  auto it = index_by_clip_.find(c);
  return it == index_by_clip_.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

std::array<net::money, american_board::size> american_roulette::stakes() const {
  std::array<net::money, american_board::size> out{};
  for (std::size_t i = 0; i < roulette_positions_array.size() && i < out.size(); ++i)
    out[i] = roulette_positions_array[i].value;
  return out;
}

// ---- set-up ----

void american_roulette::american_roulette_screen_setup() {
  // 1. The controller holds on screen 15 by itself.
  // 2.
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  if (auto* box = m().object("add_text_bet")) box->set_visible(false);
  hide_result_markers();
  if (auto* view = m().object("container")) {
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  big_view = false;
  betting_open = false;
  spinning_ = false;
  // 3.
  enter_round_screen();
  // 4.
  roulette_coin_value = 1;
  rest("container/diamond");
  if (auto* ball = m().object("container/wheel/ball")) ball->set_visible(true);
  // 5.
  if (auto* field = m().object<TextField>("add_text_bet/inputText")) {
    field->set_allowed("0-9");
    field->set_max_chars(4);
  }
  // 6.
  roulette_positions_array.assign(american_board::size, {});
  index_by_clip_.clear();
  for (std::size_t i = 0; i < american_board::size; ++i) {
    auto* c = m().object<Clip>("roulette_table/" + std::string(american_board::positions[i].name.view()));
    if (!c) continue;
    roulette_positions_array[i].clip = c->ref_as<Clip>();
    index_by_clip_[c] = i;
  }
  roulette_bet_point = -1;
  // 7.
  chips_on();
  roulette_coin_display_fn();
  // 8.
  roulette_history_fn();
  // 9.
  if (auto* wheel = m().object("container/wheel")) wheel->set_rotation(m().bot_rotation_value);
  ball_on_mark(roulette_win_position);
  // 10.
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  set_text("roulette_time_txt", "0 : " + net::shortest_decimal(round_time_remaining));
  // 11.
  roulette_reset_values_fn();
  // 12.
  roulette_initial_conditions();
  // 13.
  previous_total = total_bet;
  for (std::size_t i = 0; i < roulette_positions_array.size(); ++i)
    roulette_positions_array[i].rebet_value = i < roulette_bet_array.size() ? roulette_bet_array[i] : 0;
  // 14.
  value_setting_roulette_fn();
  // 15.
  timer36 = std::make_unique<Timer>(m().platform().loop, 150, 0);
  timer36->tick.on(this, &american_roulette::timer36_addCoins);
  // 16.
  if (auto* c = m().object("roulette_cancel_spc"))
    c->on_click.on(this, &american_roulette::roulette_specific_bet_canceling);
  if (auto* c = m().object("roulette_cancel_bet")) {
    c->on_click.on(this, &american_roulette::roulette_total_bet_canceling);
    c->on_press.on(this, &american_roulette::roulette_cancel_mouse_down_fn);
    c->on_release.on(this, &american_roulette::roulette_cancel_mouse_up_fn);
  }
  if (auto* c = m().object("roulette_previous_btn"))
    c->on_click.on(this, &american_roulette::roulette_previous_bet_fn);
  if (auto* c = m().object("roulette_bet_ok_btn")) c->on_click.on(this, &american_roulette::roulette_bet_ok_fn1);
  // 17.
  access_win_value_count = 5;
  take_count = 5;
  if (auto* c = m().object("roulette_take_btn")) c->on_click.on(this, [this](const PointerEvent&) { roulette_take_fn(); });
  rest("time_blink");
  if (auto* c = m().object("roulette_exit_btn")) c->on_click.on(this, &american_roulette::roulette_exit_fn);
  // A hold that slid off its position ends wherever it is let go; the stage
  // hears every release. The typed-stake box takes its Enter and Escape here.
  auto& stage = m().platform().stage;
  stage.on_release.on(this, &american_roulette::stop_roulette_betting);
  stage.on_key_down.on(this, &american_roulette::roulette_stake_box_key);
}

void american_roulette::roulette_initial_conditions() {
  // 1.
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  rest("roulette_take_btn");
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  rest("roulette_cancel_spc");
  // 2. to 5.
  if (!(total_bet > 0) && !(won_amount > 0) && round_time_remaining >= 11) {
    show_message("Please Bet to Start Game . Minimum Bet = 1");
    add_betting_roulette_fn();
  } else if (won_amount > 0) {
    if (auto* take = clip("roulette_take_btn")) take->play();
    show_message("Congratulation!!! you Win.");
  } else if (round_time_remaining <= 5) {
    access_win_value();
  }
}

// ---- buttons ----

void american_roulette::roulette_bet_ok_fn1() { roulette_bet_keyboard(); }

void american_roulette::roulette_bet_keyboard() {
  if (m().sounds.bet_snd) m().sounds.bet_snd->play();
  if (!bet_allowed()) return;
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  remove_betting_roulette_fn();
  roulette_bet_ok_fn();
}

void american_roulette::roulette_exit_fn() { close_roulette_game_fn(); }

// ---- the round's screen steps ----

void american_roulette::tick_display() {
  if (!rotation_wait) {
    if (m().sounds.timer_snd) m().sounds.timer_snd->play();
    set_text("roulette_time_txt", "0 : " + net::shortest_decimal(round_time_remaining));
    if (round_time_remaining < 10) chips_off();
  }
  if (round_time_remaining >= 11 && round_time_remaining <= 15)
    if (auto* blink = clip("time_blink")) blink->play();
}

void american_roulette::betting_time_over() {
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  rest("time_blink");
  hide_result_markers();
  remove_betting_roulette_fn();
}

void american_roulette::bet_request_screen() {
  rest("roulette_bet_ok_btn");
  remove_betting_roulette_fn();
}

void american_roulette::expired_screen() {
  remove_betting_roulette_fn();
  unwire_stage();
}

void american_roulette::chips_enabled(bool on) { on ? chips_on() : chips_off(); }

void american_roulette::take_pressed() {
  roulette_reset_values_fn();
  if (m().sounds.take_snd) m().sounds.take_snd->play();
  show_message(" You Can Either Make Bet Or Press BETOK Button");
}

void american_roulette::take_button_rest() { rest("roulette_take_btn"); }

void american_roulette::show_take_balance(const std::string& text) { set_text("roulette_balance_txt", text); }

void american_roulette::show_take_win(const std::string& text) { set_text("roulette_total_won_txt", text); }

void american_roulette::take_not_taken() {
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
  if (auto* take = clip("roulette_take_btn")) take->play();
}

void american_roulette::closing_screen() {
  if (on_screen()) remove_betting_roulette_fn();
  stop_spin();
  unwire_stage();
}

// ---- the wire ----

void american_roulette::add_bet_fields(Params& form) {
  const auto s = stakes();
  std::string values = "[";
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i) values += ",";
    values += net::shortest_decimal(s[i]);
  }
  values += "]";
  form.push_back({"bet_values", values});
  form.push_back({"roulette_win_values", american_board::roulette_win_values(s)});
}

void american_roulette::restore_round(const json::object& answer) {
  roulette_win_position = final_position = net::number_at(answer, "win_position");
  take_if_number(answer, "bot_rotation_value", m().bot_rotation_value);
  roulette_history.clear();
  if (auto* h = net::member(answer, "roulette_history"); h && h->is_array()) roulette_history = h->get_array();
  roulette_bet_array.assign(american_board::size, 0);
  for (std::size_t i = 0; i < american_board::size; ++i) {
    const net::money stake = net::money_at(answer, american_board::positions[i].wire_key.view());
    // A position the answer leaves out holds nothing: a not-a-number stake
    // would spoil every later bet's figures.
    roulette_bet_array[i] = stake.is_nan() ? 0 : stake;
  }
}

net::money american_roulette::restored_total() const {
  net::money sum = 0;
  for (net::money v : roulette_bet_array) sum += v;
  return sum;
}

net::money american_roulette::expected_win(const json::object& answer) {
  const auto s = stakes();
  return american_board::roulette_win_calculation(s, net::number_at(answer, "winNumber"));
}

void american_roulette::store_result(const json::object& answer) {
  const double n = net::number_at(answer, "winNumber");
  if (!whole_result(n)) {
    // Nothing of it goes to the wheel or the history: the ball stays.
    held_result = kNoPocket;
    return;
  }
  held_result = final_position = n;
  take_if_number(answer, "roulette_bot_rotation", m().bot_rotation_value);
  roulette_history.clear();
  if (auto* h = net::member(answer, "history"); h && h->is_array()) roulette_history = h->get_array();
}

void american_roulette::take_accepted(const json::object& answer) {
  set_text("roulette_total_won_txt", "0");
  set_text("roulette_total_bet_txt", "0");
  ball_on_mark(net::number_at(answer, "winNumber"));
  hide_result_markers();
  if (round_time_remaining >= 11) {
    if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(true);
    add_betting_roulette_fn();
  }
  roulette_history.clear();
  if (auto* h = net::member(answer, "history"); h && h->is_array()) roulette_history = h->get_array();
  roulette_history_fn();
  chips_on();
}

// ---- chips ----

void american_roulette::chips_on() {
  if (!on_screen()) return;
  for (int v : kChipValues)
    if (auto* c = m().object(chip_name(v))) c->on_click.on(this, &american_roulette::roulette_coin_select_fn);
}

void american_roulette::chips_off() {
  if (!on_screen()) return;
  for (int v : kChipValues)
    if (auto* c = m().object(chip_name(v))) c->on_click.off(this, &american_roulette::roulette_coin_select_fn);
}

void american_roulette::roulette_coin_select_fn(const PointerEvent& e) {
  for (int v : kChipValues)
    if (e.current_target && e.current_target->name() == chip_name(v)) roulette_coin_value = v;
  if (m().sounds.button_snd) m().sounds.button_snd->play();
  roulette_coin_display_fn();
}

void american_roulette::roulette_coin_display_fn() {
  for (int v : kChipValues)
    if (auto* c = clip(chip_name(v).c_str())) c->goto_and_stop(1);
  for (int v : kChipValues)
    if (v == roulette_coin_value)
      if (auto* c = clip(chip_name(v).c_str())) c->goto_and_stop(2);
}

// ---- betting ----

void american_roulette::add_betting_roulette_fn() {
  // Betting stays closed while a win waits to be taken, whatever opens it.
  if (!on_screen() || betting_open || won_amount > 0) return;
  betting_open = true;
  big_view = false;
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    p.clip->on_press.on(this, &american_roulette::big_view_fn);
    p.clip->on_right_press.on(this, &american_roulette::add_right_click_coin_fn);
  }
}

void american_roulette::move_views(bool big) {
  constexpr Ms kMove = 500;
  if (auto* table = m().object("roulette_table")) {
    if (big) table->tween(kMove, {.x = 702.2, .y = 473.45, .scale_x = 0.95, .scale_y = 1.25});
    else table->tween(kMove, {.x = 702.2, .y = 573.45, .scale_x = 0.956, .scale_y = 0.942});
  }
  for (const auto& p : kViewPlaces) {
    auto* o = m().object(p.name);
    if (!o) continue;
    TweenTo to{.x = big ? p.big_x : p.normal_x, .y = big ? p.big_y : p.normal_y};
    if (big && std::string_view(p.name).starts_with("roulette_coin_")) {
      to.scale_x = 1.017;
      to.scale_y = 1.25;
    }
    o->tween(kMove, to);
  }
}

void american_roulette::big_view_fn() {
  if (!on_screen() || big_view) return;
  big_view = true;
  move_views(true);
  if (auto* view = m().object("container")) view->set_visible(false);
  hide_result_markers();
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    p.clip->on_press.off(this, &american_roulette::big_view_fn);
    p.clip->on_press.on(this, &american_roulette::add_coin_fn);
  }
}

void american_roulette::remove_betting_roulette_fn() {
  if (!on_screen()) return;
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    p.clip->on_press.off(this, &american_roulette::big_view_fn);
    p.clip->on_press.off(this, &american_roulette::add_coin_fn);
    p.clip->on_right_press.off(this, &american_roulette::add_right_click_coin_fn);
  }
  betting_open = false;
  big_view = false;
  move_views(false);
  if (auto* view = m().object("container")) {
    view->set_visible(true);
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  close_stake_box();
  if (timer36) timer36->stop();
}

bool american_roulette::placing_allowed() const {
  const net::money balance = m().record.game_balance;
  auto* box = m().object("add_text_bet");
  const bool box_hidden = !box || !box->visible();
  return balance >= roulette_coin_value && box_hidden && balance > 1;
}

void american_roulette::place_on(std::size_t index, net::money amount) {
  auto& p = roulette_positions_array[index];
  m().record.game_balance -= amount;
  p.value += amount;
  total_bet += amount;
  display_roulette_coins_fn(index, p.value);
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  if (m().sounds.bet_snd) m().sounds.bet_snd->play();
  if (auto* ok = clip("roulette_bet_ok_btn")) {
    if (total_bet > 0) ok->play();
    else ok->goto_and_stop(1);
  }
}

void american_roulette::add_coin_fn(const PointerEvent& e) {
  const auto index = index_of(e.current_target);
  if (index < 0) return;
  // 1.
  if (!placing_allowed()) {
    show_message("Score Insufficient");
    return;
  }
  // 2.
  show_message("You Can Either Make Bet Or Press BETOK Button");
  // 3.
  auto& p = roulette_positions_array[static_cast<std::size_t>(index)];
  p.clip->on_release.on(this, &american_roulette::stop_roulette_betting);
  p.clip->on_out.off(this, &american_roulette::stop_roulette_betting);
  // 4. to 6.
  if (timer36) timer36->stop();
  hide_result_markers();
  roulette_bet_point = index;
  // 7.
  if (p.value + roulette_coin_value <= kPositionLimit) place_on(static_cast<std::size_t>(index), roulette_coin_value);
  // 8. The first repeat comes one delay after the press.
  if (timer36) {
    timer36->reset();
    timer36->start();
  }
}

void american_roulette::timer36_addCoins() {
  if (roulette_bet_point < 0 || !on_screen()) return;
  auto& point = roulette_positions_array[static_cast<std::size_t>(roulette_bet_point)];
  // 1.
  if (placing_allowed() && point.value + roulette_coin_value <= kPositionLimit)
    place_on(static_cast<std::size_t>(roulette_bet_point), roulette_coin_value);
  // 2.
  for (auto& p : roulette_positions_array) {
    if (!p.clip) continue;
    p.clip->on_release.on(this, &american_roulette::stop_roulette_betting);
    p.clip->on_out.on(this, &american_roulette::stop_roulette_betting);
  }
}

void american_roulette::stop_roulette_betting() {
  if (timer36) timer36->stop();
}

void american_roulette::add_right_click_coin_fn(const PointerEvent& e) {
  const auto index = index_of(e.current_target);
  if (index < 0) return;
  if (timer36) timer36->stop();
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  auto& p = roulette_positions_array[static_cast<std::size_t>(index)];
  if (p.value != 0) return;
  if (auto* box = m().object("add_text_bet")) {
    // Over the position, in the screen's units.
    const Point at = p.clip->local_to_global({0, 0});
    const Point in_root = m().screen()->global_to_local(at);
    box->set_position(in_root.x, in_root.y);
    box->set_visible(true);
    box->bring_to_front();
    if (auto* field = m().object<TextField>("add_text_bet/inputText")) {
      field->set_text("");
      m().platform().stage.set_focus(field);
    }
  }
  roulette_bet_point = index;
}

void american_roulette::close_stake_box() {
  if (auto* box = m().object("add_text_bet")) box->set_visible(false);
  auto& stage = m().platform().stage;
  if (auto* field = m().object<TextField>("add_text_bet/inputText"); field && stage.focus() == field)
    stage.set_focus(nullptr);
}

void american_roulette::roulette_stake_box_key(const KeyEvent& key) {
  if (!on_screen() || (key.code != key::enter && key.code != key::escape)) return;
  auto* box = m().object("add_text_bet");
  if (!box || !box->visible()) return;
  std::string digits;
  if (auto* field = m().object<TextField>("add_text_bet/inputText")) digits = field->text();
  close_stake_box();
  if (key.code == key::escape || roulette_bet_point < 0 || digits.empty()) return;
  // The field takes up to four digits, so the figure is a whole number below 10000.
  int amount = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return;
    amount = amount * 10 + (ch - '0');
  }
  if (!(amount > 0)) return;
  // The placing tests of a press, with the typed figure for the chip.
  const net::money balance = m().record.game_balance;
  if (!(balance >= amount && balance > 1)) {
    show_message("Score Insufficient");
    return;
  }
  const auto index = static_cast<std::size_t>(roulette_bet_point);
  if (roulette_positions_array[index].value + amount > kPositionLimit) return;
  show_message("You Can Either Make Bet Or Press BETOK Button");
  hide_result_markers();
  place_on(index, amount);
}

void american_roulette::roulette_specific_bet_canceling() {
  if (bet_accepted || round_time_remaining < 11 || bet_send || !(total_bet > 0) ||
      roulette_bet_point < 0)
    return;
  auto& p = roulette_positions_array[static_cast<std::size_t>(roulette_bet_point)];
  m().record.game_balance += p.value;
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  total_bet -= p.value;
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  for (auto& c : p.coins_array)
    if (auto* marker = c.get()) marker->destroy();
  p.coins_array.clear();
  p.value = 0;
  if (total_bet < 1) {
    rest("roulette_bet_ok_btn");
    rest("roulette_cancel_bet");
    rest("roulette_cancel_spc");
  }
  add_betting_roulette_fn();
}

void american_roulette::roulette_total_bet_canceling() {
  if (bet_accepted || round_time_remaining < 11 || bet_send) return;
  rest("roulette_bet_ok_btn");
  rest("roulette_cancel_bet");
  roulette_reset_values_fn();
  m().record.game_balance += total_bet;
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  total_bet = 0;
  set_text("roulette_total_bet_txt", "0");
  add_betting_roulette_fn();
}

void american_roulette::roulette_cancel_mouse_down_fn() {
  if (auto* c = clip("roulette_cancel_bet")) c->goto_and_stop(6);
}

void american_roulette::roulette_cancel_mouse_up_fn() { rest("roulette_cancel_bet"); }

void american_roulette::roulette_previous_bet_fn() { roulette_previous_fn(); }

void american_roulette::roulette_previous_fn() {
  // 1.
  if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(false);
  rest("roulette_cancel_bet");
  if (auto* ok = clip("roulette_bet_ok_btn")) ok->play();
  // 2.
  if (!(previous_total > 0 && previous_total <= m().record.game_balance) ||
      bet_accepted || round_time_remaining < 11 || bet_send)
    return;
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  set_text("roulette_total_bet_txt", net::shortest_decimal(total_bet));
  set_text("roulette_balance_txt", two_decimals(m().record.game_balance));
  roulette_bet_array.assign(american_board::size, 0);
  for (std::size_t i = 0; i < roulette_positions_array.size(); ++i)
    roulette_bet_array[i] = roulette_positions_array[i].rebet_value;
  value_setting_roulette_fn();
  hide_result_markers();
}

void american_roulette::roulette_reset_values_fn() {
  for (auto& p : roulette_positions_array) {
    if (!(p.value > 0) && p.coins_array.empty()) continue;
    for (auto& c : p.coins_array)
      if (auto* marker = c.get()) marker->destroy();
    p.coins_array.clear();
    p.value = 0;
  }
}

void american_roulette::value_setting_roulette_fn() {
  for (std::size_t i = 0; i < roulette_bet_array.size() && i < roulette_positions_array.size(); ++i) {
    const net::money stake = roulette_bet_array[i];
    if (!(stake > 0)) continue;
    roulette_positions_array[i].value = stake;
    display_roulette_coins_fn(i, stake);
  }
}

void american_roulette::display_roulette_coins_fn(std::size_t index, net::money stake) {
  auto& p = roulette_positions_array[index];
  if (!p.clip) return;
  DisplayObject* marker = p.coins_array.empty() ? nullptr : p.coins_array.front().get();
  if (!marker) {
    p.coins_array.clear();
    marker = p.clip->add_child(american_art::make_coin_marker());
    p.coins_array.push_back(marker->ref());
  }
  if (auto* t = marker->find_as<TextField>("txt")) t->set_text(net::shortest_decimal(stake));
}

// ---- wheel and result ----

void american_roulette::rotate_roulette_wheel_fn() {
  if (held_result == -1) return;
  const bool pocket = held_result != kNoPocket;
  // 1.
  if (pocket) final_position = held_result;
  // 2.
  previous_total = total_bet;
  for (auto& p : roulette_positions_array) p.rebet_value = p.value;
  landing_without_spin_ = !pocket;
  if (!pocket) {
    // It lands as a spin would, in the next round: on the first frame after
    // that round's clock has counted its first second.
    roulette_ball_rotationno = 0;
    spinning_ = true;
    m().platform().loop.frame.on(this, &american_roulette::roulette_rotate_wheel_fn);
    return;
  }
  // 3.
  roulette_ball_angle = roulette_bankstatus_array[static_cast<std::size_t>(final_position)];
  roulette_ball_rotationno = 350;
  roulette_ball_radius = american_art::kBallRadius;
  // 4.
  show_message("");
  if (auto* ball = m().object("container/wheel/ball")) ball->set_visible(true);
  hide_result_markers();
  // 5.
  if (m().sounds.roul_wheel_start_snd) m().sounds.roul_wheel_start_snd->play();
  if (auto* d = clip("container/diamond")) d->play();
  // 6.
  if (!(won_amount > 0)) show_message("For Amusement Only . No Cash Value");
  // 7.
  spinning_ = true;
  m().platform().loop.frame.on(this, &american_roulette::roulette_rotate_wheel_fn);
  // 8.
  if (auto* view = m().object("container")) {
    view->tween(500, {.x = 672.6, .y = 250, .scale_x = 0.95, .scale_y = 0.6});
    if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(true);
  }
}

void american_roulette::stop_spin() {
  spinning_ = false;
  m().platform().loop.frame.off(this, &american_roulette::roulette_rotate_wheel_fn);
}

void american_roulette::roulette_rotate_wheel_fn() {
  // The spin belongs to its screen: off it, it ends without landing.
  if (!on_screen()) {
    stop_spin();
    return;
  }
  auto* wheel = m().object("container/wheel");
  auto* ball = m().object("container/wheel/ball");
  if (roulette_ball_rotationno > 0) {
    const double bx = roulette_ball_radius * std::cos(roulette_ball_angle);
    const double by = roulette_ball_radius * std::sin(roulette_ball_angle);
    double wheel_step, ball_step;
    if (roulette_ball_rotationno >= 300) {
      wheel_step = -10;
      ball_step = 0.5;
    } else if (roulette_ball_rotationno >= 190) {
      wheel_step = -9;
      ball_step = 0.4;
    } else {
      wheel_step = -6;
      ball_step = 0.2;
    }
    m().bot_rotation_value += wheel_step;
    roulette_ball_angle += ball_step;
    roulette_ball_rotationno -= 3;
    if (wheel) wheel->set_rotation(m().bot_rotation_value);
    if (ball) {
      ball->set_visible(true);
      ball->set_position(bx, by);
    }
    return;
  }
  if (landing_without_spin_ && round_time_remaining == 0) return;
  roulette_landing(!landing_without_spin_);
}

void american_roulette::roulette_landing(bool spun) {
  auto* ball = m().object("container/wheel/ball");
  if (spun) landing_on_the_wheel();
  // 4. (and 7.: the held result is consumed)
  const bool won = land_round();
  roulette_history_fn();
  if (won) {
    // 5.
    if (m().sounds.win_snd) m().sounds.win_snd->play();
    set_text("roulette_total_won_txt", net::shortest_decimal(won_amount));
    if (auto* take = clip("roulette_take_btn")) take->play();
    show_message("Congratulation!!! you Win.");
  } else {
    // 6.
    if (m().sounds.lose_snd) m().sounds.lose_snd->play();
    if (bet_accepted) {
      bet_accepted = false;
      total_bet = 0;
      set_text("roulette_total_bet_txt", "0");
      roulette_reset_values_fn();
      show_message("Game Over Press Prev Bet Button Or Make bet.");
      if (previous_total > 0 && previous_total <= m().record.game_balance &&
          round_time_remaining >= 11)
        if (auto* rebet = m().object("roulette_previous_btn")) rebet->set_visible(true);
    }
    if (round_time_remaining >= 11) add_betting_roulette_fn();
  }
  // 7.
  stop_spin();
  if (ball) ball->set_visible(true);
  // 8. A round landed without a spin never grew the wheel view.
  if (auto* view = m().object("container"); view && spun)
    view->tween(500, {.x = 672.6, .y = 176, .scale_x = 0.55, .scale_y = 0.3},
                {.delay = 2000, .on_complete = [this] { roulette_wheel_bg_invisible_fn(); }});
  // 9.
  chips_on();
}

void american_roulette::landing_on_the_wheel() {
  // 1.
  if (auto* wheel = m().object("container/wheel")) wheel->set_rotation(m().bot_rotation_value);
  ball_on_mark(final_position);
  // 2.
  const double n = final_position;
  if (whole_result(n)) {
    auto* tip = m().object("roulette_table/tip");
    auto* tip0 = m().object("roulette_table/tip_0");
    const bool zero = n == 0 || n == double_zero;
    auto* spot = m().object("roulette_table/pt" + net::shortest_decimal(n));
    auto* shown = zero ? tip0 : tip;
    if (shown && spot) {
      shown->set_position(spot->x(), spot->y());
      shown->set_visible(true);
      shown->bring_to_front();
    }
    if (auto* hidden = zero ? tip : tip0) hidden->set_visible(false);
  }
  // 3.
  m().platform().sounds.stop_all();
  if (auto* d = clip("container/diamond")) d->stop();
  if (m().sounds.roul_wheel_end_snd) m().sounds.roul_wheel_end_snd->play();
}

void american_roulette::roulette_wheel_bg_invisible_fn() {
  if (!on_screen()) return;
  if (auto* bg = m().object("container/roulette_wheel_bg")) bg->set_visible(false);
  if (auto* view = m().object("container")) {
    view->set_scale_x(0.544);
    view->set_scale_y(0.31);
  }
  show_message("Please Bet to Start Game . Minimum Bet = 1");
}

void american_roulette::roulette_history_fn() {
  if (!on_screen()) return;
  for (std::size_t i = 0; i < 5 && i < roulette_history.size(); ++i) {
    auto* t = m().object<TextField>("hst_" + std::to_string(i));
    if (!t) continue;
    const double n = net::to_number(roulette_history[i]);
    Color colour = 0xFFFFFF;
    std::string text = net::shortest_decimal(n);
    if (n == 0) {
      colour = 0x00CC00;
      text = "0";
    } else if (n == double_zero) {
      colour = 0x00CC00;
      text = "00";
    } else if (n >= 1 && n <= 36 && n == std::floor(n) && board_layout::is_red(static_cast<int>(n))) {
      colour = 0xFF0000;
    }
    t->set_text(text);
    t->set_color(colour);
  }
}

}  // namespace orv::games
