#include "app/main_screen.h"

#include "app/decorations.h"
#include "games/fun_roulette/american_roulette.h"
#include "games/fun_roulette/european_roulette.h"
#include "games/fun_wheels/fun_target.h"
#include "games/fun_wheels/triple_chance.h"
#include "games/live_roulette/blue_60_table.h"
#include "games/live_roulette/green_60_table.h"
#include "games/live_roulette/mini_timer_table.h"
#include "games/live_roulette/roulette_spin.h"
#include "games/live_tables/andar_bahar.h"
#include "games/live_tables/ten_number_wheel.h"
#include "lobby/lobby_screen.h"
#include "lobby/login_link.h"
#include "lobby/login_screen.h"
#include "platform/system/trace.h"

namespace orv::app {

main_screen::main_screen(services& platform)
    : platform_(platform),
      api_(std::make_unique<net::api_request>(platform.http, platform.random)),
      login_(std::make_unique<login_screen>(*this)),
      lobby_(std::make_unique<lobby_screen>(*this)) {
  register_screen(1, [this](DisplayObject& root) { login_->build(root); }, [this] { login_screen_setup(); });
  register_screen(2, [this](DisplayObject& root) { lobby_->build(root); }, [this] { lobby_->lobby_screen_setup(); });
  // Screen 4 shows nothing; its set-up only holds the screen.
  register_screen(4, nullptr, [] {});
  // The games' screens (9 to 19) are registered by the games themselves.
  add_games();
}

void main_screen::add_games() {
  // The order here is the order of their start-up values at every showing of
  // the log-in screen: the American fun roulette, fun target, the European fun
  // roulette, triple chance, then andar bahar; the other tables after them.
  add_game(std::make_unique<games::american_roulette>(*this));
  add_game(std::make_unique<games::fun_target>(*this));
  add_game(std::make_unique<games::european_roulette>(*this));
  add_game(std::make_unique<games::triple_chance>(*this));
  add_game(std::make_unique<games::andar_bahar>(*this));
  add_game(std::make_unique<games::green_60_table>(*this));
  add_game(std::make_unique<games::mini_timer_table>(*this));
  add_game(std::make_unique<games::roulette_spin>(*this));
  add_game(std::make_unique<games::blue_60_table>(*this));
  add_game(std::make_unique<games::ten_number_wheel>(*this));
}

main_screen::~main_screen() {
  // Requests and sockets first: nothing of theirs may reach a half-destroyed controller.
  api_->cancel_all();
  link.reset();
  dead_links_.clear();
  games_.clear();
  if (screen_root_) screen_root_->destroy();
  kept_.clear();
}

void main_screen::set_keep_screens(bool on) {
  keep_screens_ = on;
  if (!on) kept_.clear();
}

void main_screen::put_away_screen(int n) {
  if (!screen_root_) return;
  auto k = kept_.find(n);
  if (keep_screens_ && k != kept_.end()) {
    platform_.stage.let_go(*screen_root_);
    k->second.root = platform_.stage.remove_child(screen_root_);
  } else {
    screen_root_->destroy();
  }
  screen_root_ = nullptr;
}

bool main_screen::bring_back_screen(int n) {
  auto k = kept_.find(n);
  if (k == kept_.end() || !k->second.root) return false;
  if (!k->second.built->restore()) {
    kept_.erase(k);
    return false;
  }
  screen_root_ = platform_.stage.add_child(std::move(k->second.root));
  return true;
}

void main_screen::start() { show_screen(1); }

void main_screen::register_screen(int n, build_fn build, setup_fn setup, leave_fn leave) {
  screens_[n] = screen_entry{std::move(build), std::move(setup), std::move(leave)};
}

void main_screen::show_screen(int n) {
  if (n == current_screen_) return;
  auto it = screens_.find(n);
  if (it == screens_.end()) {
    // Never shown: nothing leads to a screen without a set-up.
    trace("no screen " + std::to_string(n));
    return;
  }
  const int left = current_screen_;
  // The screen left stops what it owns beyond its objects (timers, sockets)
  // while its objects are still there.
  if (auto gone = screens_.find(left); gone != screens_.end() && gone->second.leave) gone->second.leave();
  current_screen_ = n;
  // The objects of the screen left go with their tweens and frame handlers.
  put_away_screen(left);
  if (!(keep_screens_ && bring_back_screen(n))) {
    screen_root_ = platform_.stage.add<DisplayObject>("screen");
    if (it->second.build) it->second.build(*screen_root_);
    if (keep_screens_ && n != 1) kept_[n] = kept_screen{nullptr, std::make_unique<SceneSnapshot>(*screen_root_)};
  }
  if (it->second.setup) it->second.setup();
  platform_.stage.mark_changed();
}

void main_screen::login_screen_setup() {
  // 1. The screen holds by itself: screens never advance on their own.
  // 2.
  fit_screen();
  // 3.
  login_->read_logindetails_fn();
  // 4.
  record.game_balance = 0;
  record.user = "";
  record.server_ip = platform_.settings.api_host;
  record.api = "";
  record.agent_id = "aaa";
  record.stock_id = "bbb";
  andar_bahar_time_fixers();
  // 5.
  replace_login_link();
  // 6.
  if (auto* offer = object("version_available")) offer->set_visible(false);
  // 7.
  record.version_no = platform_.settings.version;
  record.dev = platform_.settings.device;
  // 8.
  flags.set_all(1);
  // 9.
  login_->wire();
  // 10.
  sounds.make_callouts(platform_.sounds);
  // 11.
  time_fix = 0;
  for (auto& g : games_) g->won_amount_stores();
  // 12.
  sounds.make_effects(platform_.sounds);
  // 13. In the order the games were added: American fun roulette, fun target,
  // European fun roulette, triple chance, then andar bahar.
  for (auto& g : games_) g->startup_values();
  // 14.
  if (auto* close = object("close_bt")) close->on_click.on(this, &main_screen::close_game_fn);
  // 15.
  platform_.system.keep_awake();
}

void main_screen::close_game_fn() { platform_.system.quit(); }

void main_screen::fit_screen() {
  if (platform_.fit_stage) platform_.fit_stage();
}

void main_screen::andar_bahar_time_fixers() {
  for (auto& g : games_) g->time_fixers();
}

void main_screen::replace_login_link() {
  if (link) {
    link->end();
    // Not closed: a link left open stays open until its server ends it, and
    // nothing of it is listened to any more.
    if (link->connection_open()) dead_links_.push_back(std::move(link));
  }
  // Dead links that have ended by themselves are of no further use.
  std::erase_if(dead_links_, [](auto& l) { return !l->connection_open(); });
  link = std::make_unique<login_link>(*this);
}

void main_screen::close_login_socket() {
  if (link) link->close_if_connected();
}

}  // namespace orv::app
