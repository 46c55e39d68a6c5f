/*
 * Runs a roulette without a clock: the player's press on the spin button starts the round. The
 * press sends the stakes and possible wins as one request, closes betting and sets the ball
 * circling at a fixed radius. When the answer brings a number, the circling stops and the engine's
 * own run takes the ball to its pocket. The waiting flag and the visit number keep the circling
 * and late answers from acting after their time.
 */
#include "games/live_roulette/roulette_spin.h"

#include <cmath>

#include "app/main_screen.h"
#include "games/live_roulette/roulette_spin_art.h"
#include "games/live_roulette/roulette_spin_wire.h"
#include "lobby/lobby_screen.h"
#include "net/api_request.h"
#include "net/wire_value.h"

namespace orv::games {

table_profile roulette_spin::spin_profile() {
  table_profile p;
  p.screen = kScreen;
  p.game_id = roulette_spin_wire::kGameId;
  p.port = nullptr;  // no socket
  p.limits = live_board::roulette_spin_limits;
  p.minimum_message = "Minimum allowed bet is : 10";
  p.hand_infix = "RTS";
  p.keeps_bank_status = false;
  p.depth_jitter = true;
  // The wheel sound belongs to the spin press as much as to the run: the table holds its own.
  p.sounds = {.click = "click1", .wheel = "", .secondsleft = "", .no_more = "", .playplease = "playplease"};
  p.history = {.red_x = 80, .black_x = 35, .black = 0xFFCC00};
  auto& n = p.names;
  n.clock_clip = n.ring_layer = n.clock_txt = "";
  n.balance_txt = "rltSpin_balance_txt";
  n.total_txt = "totalBets_text";
  n.clear_all = "rltSpin_clearAll_btn";
  n.rebet = "rltSpin_rebet_btn";
  n.doublebt = "rltSpin_doubleUp_btn";
  n.wheel = "container/wheel";
  n.ball = "container/wheel/ball";
  n.stand = "";
  n.history_prefix = "history/hst_";
  return p;
}

lifting_objects roulette_spin::spin_objects() {
  return {.score = "score", .rules_button = "gamerules", .rules_panel = "rules", .spin_button = "rltSpin_spin_btn"};
}

roulette_spin::roulette_spin(app::main_screen& main) : lifting_table(main, spin_profile(), spin_objects()) {}

// The frame handler is bound to this object, so it is taken off the screen before the object goes.
roulette_spin::~roulette_spin() { stop_waiting_spin(); }

void roulette_spin::register_screens() {
  main().register_screen(kScreen, [](DisplayObject& root) { roulette_spin_art::build_screen(root); },
                         [this] { roulette_spin_screen_setup(); });
  main().lobby().set_launch("rouletteSpin_icon", [this] { main().show_screen(kScreen); });
}

void roulette_spin::roulette_spin_screen_setup() {
  const auto& n = profile().names;
  waiting = false;
  screen_setup();
  lifting_setup();
  show(n.clear_all, false);
  show(extras().spin_button, false);
  set_text("rltSpin_userName", m().record.user);
  rltSpin_wheelSound = m().platform().sounds.make("roulettesound");
  if (auto* panel = obj(n.gameunavailable)) panel->on_click.on(this, &roulette_spin::rltSpin_gotoLobby_fn);
  rltSpin_getServerValues_fn();
}

// ---- Betting -----------------------------------------------------------------------

void roulette_spin::open_betting() {
  lifting_table::open_betting();
  if (auto* spin = obj(extras().spin_button)) spin->on_press.on(this, &roulette_spin::rltSpin_spin_fn);
}

void roulette_spin::init_good() {
  final_chips.fly();
  show(profile().names.home_btn, true);
  // With less than 5 the table is shown but neither the board nor the spin button is opened.
  if (m().record.game_balance >= 5) open_betting();
}

void roulette_spin::init_refused() {
  close_game();
  show(profile().names.gameunavailable, true);
}

// ---- The spin ------------------------------------------------------------------------

void roulette_spin::rltSpin_spin_fn() {
  if (!on_screen() || !betting_open || total_bets <= 0) return;
  auto& r = m().record;
  // -1 stands for no result yet, since 0 is a real pocket.
  rltSpin_winNo = -1;
  // The stakes and the possible wins are taken before betting closes, so the request carries the
  // board exactly as it was at the press.
  const auto s = stakes();
  const auto wins = live_board::possible_wins(s);
  net::api_handlers h;
  // The answer belongs to this visit: after leaving, or on a later visit, it does nothing.
  const std::uint64_t spun = visit();
  // Each handler carries the number of the visit that sent the bet and checks it when called,
  // since the request can outlive the screen.
  h.complete = [this, spun](const std::string& answer) {
    if (visit_open(spun)) rltSpin_betValuesComplete_fn(answer);
  };
  h.io_error = [this, spun] {
    if (visit_open(spun)) rltSpin_betValuesIoErr_fn();
  };
  h.security_error = [this, spun] {
    if (visit_open(spun)) rltSpin_betValuesSecErr_fn();
  };
  m().api().send("bet", net::api_query::token, r.api,
                 roulette_spin_wire::bet_form(r.dev, r.uniqid, r.game_balance, total_bets, s, wins), std::move(h));
  // The press is unhooked as soon as the bet is sent, so a second press cannot send the same
  // stakes again. open_betting() hooks it up again.
  if (auto* spin = obj(extras().spin_button)) spin->on_press.off(this, &roulette_spin::rltSpin_spin_fn);
  close_betting();
  show(profile().names.home_btn, false);
  m().platform().sounds.stop_all();
  if (rltSpin_wheelSound) rltSpin_wheelSound->play();
  if (auto* ball = obj(profile().names.ball)) {
    ball->set_visible(true);
    // The circling keeps an angle of its own, apart from the engine's run_angle, and starts at 1
    // radian each time.
    rltSpin_rotAngle = 1;
    rltSpin_rotNo = kWaitRadius;
    waiting = true;
    if (DisplayObject* screen = m().screen()) screen->on_enter_frame.on(this, &roulette_spin::rltSpin_simpleBallRotation_fn);
    ball->set_alpha(kWaitAlpha);
  }
  play_score();
}

void roulette_spin::rltSpin_simpleBallRotation_fn() {
  if (!waiting) return;
  // Only the angle changes, by the same step each frame, so the ball can circle for however long
  // the answer takes.
  rltSpin_rotAngle -= kWaitStep;
  if (auto* ball = obj(profile().names.ball))
    ball->set_position(std::cos(rltSpin_rotAngle) * kWaitRadius, std::sin(rltSpin_rotAngle) * kWaitRadius);
}

void roulette_spin::stop_waiting_spin() {
  waiting = false;
  // m().screen() is the root now shown, which belongs to another screen once the player has left.
  // The handler is therefore removed only while this screen is still the current one; otherwise
  // the cleared flag alone keeps it idle.
  if (m().current_screen() == kScreen)
    if (DisplayObject* screen = m().screen())
      screen->on_enter_frame.off(this, &roulette_spin::rltSpin_simpleBallRotation_fn);
}

void roulette_spin::rltSpin_betValuesComplete_fn(const std::string& answer) {
  if (!on_screen()) return;
  const auto o = net::read_object(answer);
  // An answer that cannot be read as an object counts as a network error, unlike a readable
  // refusal, which shows the unavailable panel.
  if (!o) {
    close_game();
    show(profile().names.networkerror, true);
    return;
  }
  // Both the waiting circle and the engine's run set the ball's position every frame, so the first
  // must end before rotateball() starts the second.
  stop_waiting_spin();
  const int n = roulette_spin_wire::accepted(*o) ? roulette_spin_wire::win_position(*o) : -1;
  // A good status without a number on the wheel is as unavailable as a refusal.
  if (n < 0) return bet_refused();
  rltSpin_winNo = n;
  // Undoes the kWaitAlpha set at the press, so the ball is fully visible for the run.
  if (auto* ball = obj(profile().names.ball)) ball->set_alpha(1);
  // The start angle is looked up by the winning number, and n is known to be 0 or more here. It
  // must be set before rotateball(), which copies it into run_angle.
  angle = start_angles[static_cast<std::size_t>(n)];
  rotateball();
}

void roulette_spin::bet_refused() {
  // The stakes stay drawn, the sound and the result clip go on, until the panel is pressed.
  stop_wheel();
  show(profile().names.gameunavailable, true);
}

void roulette_spin::rltSpin_betValuesIoErr_fn() {
  if (!on_screen()) return;
  close_game();
  show(profile().names.networkerror, true);
}

void roulette_spin::run_started() {
  // Stopping everything first makes the wheel sound start over with the run, as it has been
  // playing since the press. The engine's run_started() is not called, because this table holds
  // its own sound.
  m().platform().sounds.stop_all();
  if (rltSpin_wheelSound) rltSpin_wheelSound->play();
  show(profile().names.tip, false);
  show(profile().names.home_btn, false);
  // Runs while the stakes are still on the board; the engine's run_finished() zeroes them when the
  // ball has landed.
  rebet_add();
}

void roulette_spin::closing() {
  // The circling is this table's own addition, so it is ended here before the shared closing takes
  // over.
  stop_waiting_spin();
  lifting_table::closing();
}

}  // namespace orv::games
