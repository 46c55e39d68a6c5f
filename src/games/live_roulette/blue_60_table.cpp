/*
 * Runs the blue 60-second roulette on top of lifting_table, adding a profile of settings and
 * object names, a racetrack of extra bets, and its own conditions for opening betting. The
 * constructor hands the profile to the base class, and register_screens ties the artwork and the
 * set-up to the screen number. In a round, init_good and start_timer_opening can open betting,
 * while close_betting and run_started hide the home button. Clip names link the racetrack's
 * artwork to its lighting and stakes.
 */
#include "games/live_roulette/blue_60_table.h"

#include "app/main_screen.h"
#include "games/live_roulette/blue_table_art.h"
#include "lobby/lobby_screen.h"

namespace orv::games {

table_profile blue_60_table::blue_profile() {
  table_profile p;
  p.screen = kScreen;
  p.game_id = "92";
  p.port = &Settings::blue_port;
  p.round_length = 60;
  // Betting closes when 10 seconds of the round remain.
  p.bet_close = 50;
  p.limits = live_board::blue_limits;
  p.minimum_message = "";  // every minimum is the smallest chip
  p.keys = live_values_keys::blue;
  p.keeps_bank_status = false;
  p.depth_jitter = true;
  p.sounds = {.click = "click1", .wheel = "roulettesound", .secondsleft = "secondsleft",
              .no_more = "no_more_sound", .playplease = "playplease"};
  p.history = {.red_x = 80, .black_x = 35, .black = 0xFFCC00};
  // Names that blue_art::build_screen gives its objects, such as rltBlue_40_tip, must match here,
  // and a slash steps into a child. Fields left unset, such as home_btn, keep table_profile's
  // defaults.
  auto& n = p.names;
  n.ring_layer = "rltBlue_40_clockCircle";
  n.balance_txt = "rltBlue_40_balance_txt";
  n.total_txt = "totalBets_text";
  n.clear_all = "rltBlue_40_clearAll_btn";
  n.rebet = "rltBlue_40_rebet_btn";
  n.doublebt = "rltBlue_40_doubleUp_btn";
  n.tip = "rltBlue_40_tip";
  n.wheel = "container/wheel";
  n.ball = "container/wheel/ball";
  n.stand = "";
  n.history_prefix = "history/rltBlue_40_hst_";
  return p;
}

blue_60_table::blue_60_table(app::main_screen& main)
    : lifting_table(main, blue_profile(),
                    {.score = "score", .rules_button = "rltBlue_40_gamerules", .rules_panel = "rltBlue_40_rules"}) {}

void blue_60_table::register_screens() {
  main().register_screen(kScreen, [](DisplayObject& root) { blue_art::build_screen(root); },
                         [this] { blue_60_screen_setup(); });
  main().lobby().set_launch("rltBlue_60_icon", [this] { main().show_screen(kScreen); });
}

double blue_60_table::rltBlue_40_remTime() const {
  if (!again_timer || !again_timer->running()) return 0;
  // With 20 ticks counted and a time_fix of 15, 60 - (20 + 15) leaves 25 seconds.
  return profile().round_length - (again_timer->current_count() + time_fix);
}

Clip* blue_60_table::racetrack_clip(std::size_t index) {
  return obj<Clip>("racetrack/" + racetrack::clip_name(index));
}

void blue_60_table::blue_60_screen_setup() {
  const auto& n = profile().names;
  screen_setup();
  lifting_setup();
  show(n.clear_all, false);
  set_text("rltBlue_40_userName", m().record.user);
  for (std::size_t i = 0; i < racetrack::kClips; ++i)
    if (Clip* clip = racetrack_clip(i)) clip->on_over.on(this, &blue_60_table::rltGrn_40_Neighbour_mouseOver);
  // wire_unavailable_exit is overridden to do nothing, so this line gives the panel its way back
  // to the lobby.
  if (auto* panel = obj(n.gameunavailable)) panel->on_click.on(this, &blue_60_table::rltBlue_40_gotoLobby_fn);
}

// ---- Racetrack ---------------------------------------------------------------------

void blue_60_table::rltGrn_40_Neighbour_mouseOver(const PointerEvent& e) {
  auto* clip = dynamic_cast<Clip*>(e.current_target);
  if (!clip) return;
  const auto index = racetrack::index_of(clip->name());
  if (!index) return;
  clip->goto_and_stop(2);
  for (auto c : racetrack::lists()[*index].Neighbours)
    if (Clip* lit = racetrack_clip(c)) lit->goto_and_stop(2);
  clip->on_out.on(this, &blue_60_table::rltGrn_40_Neighbour_mouseOut);
}

void blue_60_table::rltGrn_40_Neighbour_mouseOut(const PointerEvent&) {
  // Unlights the whole track instead of remembering which sector was lit, so no neighbour stays on
  // frame 2.
  for (std::size_t i = 0; i < racetrack::kClips; ++i)
    if (Clip* clip = racetrack_clip(i)) clip->goto_and_stop(1);
}

void blue_60_table::rltGrn_40_Neighbour_addCoin_fn(const PointerEvent& e) {
  if (!e.current_target) return;
  if (const auto index = racetrack::index_of(e.current_target->name())) racetrack_bet(*index);
}

void blue_60_table::racetrack_bet(std::size_t index) {
  if (!betting_open || index >= racetrack::kClips) return;
  set_text(profile().names.winval_txt, "");
  // Each bet point takes the chip by the board's own rule; a refusal leaves
  // the chips already placed and the next point is tried all the same.
  for (auto p : racetrack::lists()[index].BetPoints) place_chip(p);
  show_balance();
  show_total();
}

// Only the stake follows this switch; the hover lighting is wired at set-up and works with betting
// closed too.
void blue_60_table::wire_extra(bool on) {
  for (std::size_t i = 0; i < racetrack::kClips; ++i) {
    Clip* clip = racetrack_clip(i);
    if (!clip) continue;
    if (on) clip->on_click.on(this, &blue_60_table::rltGrn_40_Neighbour_addCoin_fn);
    else clip->on_click.off(this, &blue_60_table::rltGrn_40_Neighbour_addCoin_fn);
  }
}

// ---- Round -------------------------------------------------------------------------

void blue_60_table::init_good() {
  // Cleared even when betting does not open below, because start_timer_opening refuses while the
  // flag is set.
  no_more_bets = false;
  final_chips.fly();
  show(profile().names.home_btn, true);
  if (m().record.game_balance >= 5 && open_for_bets()) open_betting();
}

bool blue_60_table::open_for_bets() const {
  const double left = rltBlue_40_remTime();
  // The strict lower bound shuts out the last 10 seconds and also the 0 that rltBlue_40_remTime
  // returns without a running timer: 25 left passes, 10 does not.
  return !running && left > 10 && left <= 60;
}

void blue_60_table::start_timer_opening() {
  final_chips.fly();
  // The threshold is 2 here and 5 in init_good, so a balance of 3 passes this test but not that
  // one.
  if (m().record.game_balance >= 2 && !no_more_bets && !running) open_betting();
}

void blue_60_table::close_betting() {
  lifting_table::close_betting();
  show(profile().names.home_btn, false);
}

void blue_60_table::run_started() {
  // Names live_table's version directly, so a run_started in lifting_table would be bypassed.
  live_table::run_started();
  play_score();
  show(profile().names.tip, false);
  show(profile().names.home_btn, false);
}

}  // namespace orv::games
