/*
 * Plays a spin from the known result digits to the opening of the next round.
 * rotate_tripple_fun_wheel_fn keeps the bet for later reuse, prepares the counters and hangs
 * tripple_rotate_wheel_fn on the screen root, which then runs once per frame. Its last frame
 * settles the wheels, lands the round, clears a lost bet, marks the winning cells and shrinks an
 * enlarged view. tripple_pos_1 to 3 are the hundreds, tens and units, and a negative first digit
 * means there is no result to show.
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

// ---- Spin -----------------------------------------------------------------------------------------------------

void triple_chance::set_wheels(double h, double t, double u) {
  // A negative digit would index outside the tables, so the wheels then stay as they are. The
  // middle wheel spins the other way and has its own table of resting angles; the outer two share
  // one.
  if (h < 0 || t < 0 || u < 0) return;
  if (auto* w = obj("wheel_base/tripple_wheel1")) w->set_rotation(last_posArr1[static_cast<std::size_t>(h)]);
  if (auto* w = obj("wheel_base/tripple_wheel2")) w->set_rotation(last_posArr2[static_cast<std::size_t>(t)]);
  if (auto* w = obj("wheel_base/tripple_wheel3")) w->set_rotation(last_posArr1[static_cast<std::size_t>(u)]);
}

void triple_chance::show_result_arrow() {
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(true);
  // Without a result the arrow still appears, with the texts it had. The digits are joined as
  // text, so 0, 4 and 7 read "047".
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
  // Saved at the start because the end of a lost round zeroes the stakes and total_bet. A spin
  // with nothing staked leaves 0 here, and the previous bet is then not offered.
  previous_total = total_bet;
  // 5.
  if (DisplayObject* root = on_screen() ? m().screen() : nullptr) {
    // Remembers which root carries the frame handler, so that the end of the spin takes it off
    // that same object.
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
  // Without the wheels, as when the screen is not shown, the counters stand still and the ending
  // below does not run.
  if (!w1 || !w2 || !w3 || tripple_pos_1 < 0) return;
  const auto h = static_cast<std::size_t>(tripple_pos_1), t = static_cast<std::size_t>(tripple_pos_2),
             u = static_cast<std::size_t>(tripple_pos_3);
  // The fast part: the counter falls from 40 to 4, which makes 36 frames of 15 degrees, one and a
  // half turns. The starting angles of the slow part are loaded when it reaches 5, one frame
  // before the change.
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
  // The slow part: the step shrinks from 15 by 0.1 a frame and the spin ends below 2, after about
  // 130 frames.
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
    // A win leaves the stakes in place and does not reopen betting here; it lights TAKE instead.
    if (won) {
      // 8.
      set_text("score_box/tripple_total_won_txt", number_text(won_amount));
      light(kTake, true);
      show_message("Congratulation!!! you Win.");
    } else {
      // 9.
      if (bet_accepted) {
        bet_accepted = false;
        // The arrays must be zero before the redraw below, or the lost chips would be drawn again.
        // The balance needs no change, as the chips left it when they were placed.
        tripple_stakes.zero();
        total_bet = 0;
        show_total();
        value_setting_tripple_fn();
        show_message("Game Over Press Prev Bet Button Or Make bet.");
        if (previous_total > 0 && previous_total <= m().record.game_balance &&
            round_time_remaining >= 11)
          if (auto* b = obj(kPrevious)) b->set_visible(true);
      }
      // Betting reopens after any round without a win, bet or no bet, provided enough time is
      // left.
      if (round_time_remaining >= 11) add_betting_tripple_fn();
    }
    // 10.
    DisplyWin_no();
    // Tens and units pick the grid cell: 4 and 7 give cell 47, whatever the hundred.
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
  // The wheels stop one after another: below 10 the first is held at its result, below 4.5 the
  // second too, and the third runs on to the end. This overrides the angles set above within the
  // same frame.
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
  // Cleared at once so that one enlarged spin asks for one shrink. The delay keeps the result
  // large for a while, and the background goes only when the shrink is complete.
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
  // The view was brought to the front for the spin and now returns to second place from the back.
  // That index exists only when the root has more than one child.
  if (base && root && root->num_children() > 1) root->set_child_index(base, 1);
}

// Sets the look alone, leaving the stake in the cell as it is; the next draw() of the cell removes
// the mark.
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
  // For 3, 0 and 7 this marks single 7, double "07" and grid cell 7 as "307", with tab 300 chosen.
  // It has to follow any redraw of the stakes, since a redraw hides the marks.
  if (tripple_pos_1 < 0) return;
  const int h = static_cast<int>(tripple_pos_1), t = static_cast<int>(tripple_pos_2),
            u = static_cast<int>(tripple_pos_3);
  mark_winner(single_cells[u], single_cells[u].string_no);
  mark_winner(double_cells[10 * t + u], double_cells[10 * t + u].string_no);
  choose_tab(h, h == 0 ? "000" : std::to_string(h * 100));
  if (auto* grid = obj(kGrid)) grid->set_visible(true);
  startIndex = h;
  // Redraws the whole grid, so the winning grid cell can only be marked after it.
  numberDisplayingfN(h);
  cell& g = grid_cells[10 * t + u];
  mark_winner(g, g.string_nos[h]);
}

// ---- History and zoom buttons --------------------------------------------------------------------------

void triple_chance::tripple_history_fn() {
  for (std::size_t i = 0; i < 5 && i < tripple_history_singles.size(); ++i) {
    // A single that is not a number skips its whole row, so the double and triple beside it also
    // keep their old texts.
    if (std::isnan(tripple_history_singles[i])) continue;
    const std::string n = std::to_string(i);
    set_text("single_hst_" + n, number_text(tripple_history_singles[i]));
    // The lists may differ in length; a missing double or triple leaves just its own text alone. A
    // double of 7 is shown as "07".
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
  // Only the button standing on frame 2 answers. After the flip ON has frame 2 while zooming is on
  // and OFF while it is off, so one of the two can be clicked next.
  if (!clicked || clicked->current_frame() != 2) return;
  zoomVarbl = !zoomVarbl;
  if (auto* b = obj<Clip>("wheelZoom_ONbtn")) b->goto_and_stop(zoomVarbl ? 2 : 1);
  if (auto* b = obj<Clip>("wheelZoom_OFFbtn")) b->goto_and_stop(zoomVarbl ? 1 : 2);
}

}  // namespace orv::games
