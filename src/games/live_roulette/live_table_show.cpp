// The live roulette engine's show: the wheel's and the ball's frames, the
// run to the result and the history strip.

#include "games/live_roulette/live_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/main_screen.h"
#include "games/fun_roulette/board_layout.h"
#include "games/live_roulette/live_table_art.h"

namespace orv::games {

namespace {

Color number_colour(int n) {
  if (n == 0) return 0x00CC00;
  return board_layout::is_red(n) ? 0xFF0000 : 0xFFCC00;
}

}  // namespace

// ---- Wheel and ball --------------------------------------------------------------------

void live_table::start_frames() {
  // Stopping first detaches the handlers from the root held since the last start, which need not
  // be the one now on screen. The new root is then remembered, so that stop_frames() can detach
  // from that same root later.
  stop_frames();
  if (!on_screen()) return;
  DisplayObject* root = m().screen();
  frame_root_ = root->ref();
  root->on_enter_frame.on(this, &live_table::wheel_turn);
  wheel_turning_ = true;
}

void live_table::stop_frames() {
  // The remembered root can be gone by now, so it is looked up again and a null one is passed
  // over. Both handlers come off here, which also ends the frames of a ball still on its run.
  if (auto* root = frame_root_.get()) {
    root->on_enter_frame.off(this, &live_table::wheel_turn);
    root->on_enter_frame.off(this, &live_table::ballRotation);
  }
  frame_root_.reset();
  wheel_turning_ = false;
}

void live_table::wheel_turn() {
  if (auto* wheel = obj(profile_.names.wheel)) wheel->set_rotation(wheel->rotation() + 2);
}

void live_table::rotateball() {
  // The run keeps the number and the angle it starts with: a number that comes
  // during the run belongs to the next round.
  run_number = return_value;
  run_angle = angle;
  i_number = live_board::kRunCounter;
  rotation_no = live_board::kRunRadius;
  show(profile_.names.stand, true);
  show(profile_.names.ball, true);
  if (auto* ball = obj(profile_.names.ball)) ball->set_z(0);
  show_balance();
  // ballRotation() returns at once while running is false, so the flag goes up before the handler
  // is attached.
  running = true;
  if (auto* root = frame_root_.get()) root->on_enter_frame.on(this, &live_table::ballRotation);
  run_started();
}

void live_table::run_started() {
  if (wheel_snd_) wheel_snd_->play();
}

// One frame of the spiral. The ball is placed first, then the angle falls by 0.2, the radius by
// 0.4 and the counter by 1.5, so every 60 of counter takes 40 frames and draws the ball 16 closer
// to the centre. The first frame that finds the counter at 0 or below ends the run.
void live_table::ballRotation() {
  if (!running) return;
  if (i_number > 0) {
    auto* ball = obj(profile_.names.ball);
    if (ball) ball->set_position(std::cos(run_angle) * rotation_no, std::sin(run_angle) * rotation_no);
    // Below 40 the 0.1 added here offsets half of the 0.2 taken off below, so the ball circles at
    // half its speed. From 39 down that is 26 frames.
    if (i_number < 40) {
      if (profile_.depth_jitter && ball) ball->set_z(m().platform().random() * 7);
      run_angle += 0.1;
    }
    run_angle -= 0.2;
    rotation_no -= 0.4;
    i_number -= 1.5;
    return;
  }
  ball_run_end();
}

void live_table::ball_run_end() {
  const auto& n = profile_.names;
  running = false;
  if (auto* root = frame_root_.get()) root->on_enter_frame.off(this, &live_table::ballRotation);
  m().platform().sounds.stop_all();
  const auto pocket = live_board::pocket(run_number);
  // A run number that is no pocket ends the run here: no win, no history entry and no
  // run_finished().
  if (!pocket) return;
  const int number = *pocket;
  const std::string num = std::to_string(number);
  auto* ball = obj(n.ball);
  if (auto* mark = obj(n.wheel + "/mark" + num); ball && mark) {
    ball->set_position(mark->x(), mark->y());
    ball->set_z(0);
  }
  // The straight bets start at index 2 of positions, so number 17 is at index 19. The tip goes to
  // the clip of the winning number.
  if (auto* tip = obj(n.tip); tip && positions[number + 2].clip) {
    Clip* pt = positions[number + 2].clip.get();
    tip->set_position(pt->x(), pt->y());
    tip->set_visible(true);
  }
  // The win is worked out from the stakes still on the board. It has to come before
  // run_finished(), which zeroes them.
  total_won = live_board::win(stakes(), number).value_or(0);
  if (profile_.sounds.callout)
    if (Sound* s = m().sounds.callout(number)) s->play();
  run_chips(number);
  if (auto* t = obj<TextField>(n.winval_txt)) {
    t->set_text(num);
    t->set_color(number_colour(number));
  }
  // The oldest number moves to the back and is overwritten there. With three places, 5, 12, 7
  // followed by a 9 becomes 12, 7, 9.
  std::rotate(history.begin(), history.begin() + 1, history.end());
  history.back() = number;
  history_redraw();
  set_text(n.won_txt, format(total_won, profile_.won_format));
  getvaluesfromserver();
  run_finished(number);
}

void live_table::run_chips(int) {}

void live_table::run_finished(int) {
  // The stakes go; the chips of a winning round stay until betting opens
  // again, and the stand hides 2 seconds after the result.
  zeroValue();
  if (total_won == 0) {
    // The chips go with nothing back (the stakes are 0); the result stays shown.
    for (std::size_t i = 0; i < positions.size(); ++i) clear_bets(i);
    total_bets = 0;
  }
  hide_wheel_stand_later();
}

void live_table::hide_wheel_stand_later() {
  auto* stand = obj(profile_.names.stand);
  if (!stand) return;
  TweenOptions o;
  o.on_complete = [this] { show(profile_.names.stand, false); };
  // The tween has no target values, so it serves as a plain delay of 2000 ms before on_complete
  // hides the stand.
  stand->tween(2000, TweenTo{}, std::move(o));
}

void live_table::history_redraw() {
  const auto& style = profile_.history;
  // Here m is the slot number and hides the m() accessor used elsewhere in the class.
  for (std::size_t m = 0; m < kHistory; ++m) {
    auto* t = obj<TextField>(profile_.names.history_prefix + std::to_string(m));
    if (!t) continue;
    const double v = history[m];
    const auto pocket = live_board::pocket(v);
    if (!pocket) {
      t->set_text("");
      continue;
    }
    t->set_text(std::to_string(*pocket));
    // Zero is not red either, so it is excluded by hand and keeps the green of number_colour() and
    // the red column's x.
    const bool black = *pocket != 0 && !board_layout::is_red(*pocket);
    t->set_color(black ? style.black : number_colour(*pocket));
    const double x = black ? style.black_x : style.red_x;
    // A NaN column in the profile leaves the field where the artwork put it. With red_x 85 and
    // black_x 35, a 32 goes to 85 and a 17 to 35.
    if (!std::isnan(x)) t->set_x(x);
  }
}

}  // namespace orv::games
