// The ten-number wheel's show: the wheel's spin and its slow-down to the
// number, the you-win count-up, the history strip and the info window.

#include "games/live_tables/ten_number_wheel.h"

#include <algorithm>

#include "app/main_screen.h"
#include "games/live_tables/ten_number_wheel_art.h"
#include "games/live_tables/ten_number_wheel_names.h"
#include "net/number_text.h"
#include "platform/scene/scroll_pane.h"
#include "platform/system/trace.h"

namespace orv::games {

using namespace ten_number_wheel_names;

// Starts or ends the two per-frame works: the wheel's motion and the count-up.
void ten_number_wheel::frame_work(bool wheel, bool count_up) {
  // Away from the screen there is no root, so both works end whatever the arguments ask for.
  DisplayObject* root = on_screen() ? main().screen() : nullptr;
  // The held reference is also the sign that a work is running, which is how callers pass on the
  // state of the work they do not mean to change. The old handler is removed before a new one is
  // added, so asking twice does not run it twice a frame.
  auto set = [&](Ref<DisplayObject>& held, bool on, void (ten_number_wheel::*fn)()) {
    if (auto* old = held.get()) old->on_enter_frame.off(this, fn);
    held.reset();
    if (on && root) {
      held = root->ref();
      root->on_enter_frame.on(this, fn);
    }
  };
  set(wheel_frames_, wheel, &ten_number_wheel::zbtproTimer_rotate_wheel_fn);
  set(count_up_frames_, count_up, &ten_number_wheel::you_win_txt_fn);
}

// ---- Wheel ---------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_rotate_wheel_fn() {
  auto* wheel = obj("ZBPT_wheel");
  if (!wheel) return;
  // 1.
  wheel->set_rotation(wheel->rotation() + ZBPT_timer_whl_rotation_val);
  // 2.
  if (!ZBPT_timer_whl_rotation_valrecieved) return;
  // Until the result is in, the speed stays as it is. From then on it drops by 0.1 a frame, and
  // the first frame that finds it at 2 or less ends the spin.
  if (ZBPT_timer_whl_rotation_val > 2) {
    ZBPT_timer_whl_rotation_val -= 0.1;
    return;
  }
  wheel_stop();
}

void ten_number_wheel::wheel_stop() {
  // The slow-down ends close to the number but not exactly on it: take_result starts it 170
  // degrees ahead and it turns 171 short of six turns, about 1 degree off. Setting the angle
  // outright removes that and any rounding.
  const auto n = static_cast<std::size_t>(zbtproTimer_winNo);
  // 1.
  set_wheel(zbtproTimer_wheelAngle[n]);
  frame_work(false, static_cast<bool>(count_up_frames_));
  // 2.
  zbtproTimer_history_val.erase(zbtproTimer_history_val.begin());
  // One entry leaves the front and one joins the end in both lists, so they keep their length and
  // entry 9 stays the newest.
  zbtproTimer_history_bon.erase(zbtproTimer_history_bon.begin());
  zbtproTimer_history_val.push_back(zbtproTimer_winNo);
  zbtproTimer_history_bon.push_back(zbtproTimer_bnsNo);
  // 3.
  if (auto* glow = obj<Clip>("zbt_wheel_glow")) {
    glow->set_visible(true);
    glow->play();
  }
  // 4.
  set_text("zbtproTimer_totalwin_txt", net::two_decimals(zbtproTimer_win_amount));
  set_text(std::string(kResult) + "/win_position_text", plain(zbtproTimer_winNo));
  // 5.
  ZBPT_timer_whl_rotation_valrecieved = false;
  // 6.
  zbtproTimer_accessServer_fn();
  // 7.
  zbtproTimer_gamestarted = false;
  // 8.
  main().platform().sounds.stop_all();
  // 9.
  auto& result = zbtproTimer_wheel_complete_snd;
  // With a win, the pop-up waits for the end of this sound, and both the strip and the next round
  // wait with it. Without one, the strip is drawn and the next round let in at once.
  if (zbtproTimer_win_amount > 0) {
    result->complete.on(this, &ten_number_wheel::audioComplete);
    play(result);
  } else {
    // Takes off a handler an earlier win may have left, so a lost round cannot open the pop-up.
    result->complete.off(this, &ten_number_wheel::audioComplete);
    play(result);
    zbtproTimer_displayhistory_fn();
    game_started = 0;
  }
}

// ---- You win ---------------------------------------------------------------------------

void ten_number_wheel::audioComplete() {
  // The handler serves one win only and wheel_stop adds it again for the next.
  zbtproTimer_wheel_complete_snd->complete.off(this, &ten_number_wheel::audioComplete);
  if (!on_screen()) return;
  const net::money w = zbtproTimer_win_amount;
  const double b = zbtproTimer_bnsNo;
  // The base is the win before the bonus: 540 with a bonus of 3 gives 180. The count starts at 0,
  // 50 or 500 by its size, here at 50, to keep large wins from counting too long; each start lies
  // below the bases it is used for.
  const net::money base = w / net::money::from_double(b);
  // 1.
  minNum = base <= 100 ? 0 : base <= 1000 ? 50 : 500;
  // 2.
  if (auto* pop = obj<Clip>(popup_name(static_cast<int>(b)))) {
    pop->set_visible(true);
    if (auto* inner = pop->find("zbtpro_timer_youwon")) inner->set_visible(true);
    pop->bring_to_front();
    pop->goto_and_play(2);
  }
  // 3.
  play(sfx_youwin1);
  frame_work(static_cast<bool>(wheel_frames_), true);
  // The next round may start from here, while the pop-up is still counting.
  game_started = 0;
  trace("ten-number wheel: you win " + plain(w));
}

void ten_number_wheel::you_win_txt_fn() {
  const double b = zbtproTimer_bnsNo;
  const net::money base = zbtproTimer_win_amount / net::money::from_double(b);
  // The count gains 1 a frame, so from 50 to 180 takes 130 frames, and the total beside it reaches
  // 180 x 3 = 540. A base of 10.5 would stop at 11; audioComplete_win then writes the exact
  // figures.
  if (minNum < base) minNum += 1;
  const std::string pop = popup_name(static_cast<int>(b)) + "/zbtpro_timer_youwon/";
  set_text(pop + "youwon_txt", net::two_decimals(minNum));
  set_text(pop + "totwon_txt", net::two_decimals(minNum * b));
}

void ten_number_wheel::audioComplete_win() {
  if (!on_screen()) return;
  // The count-up must end before the final figures are set, or its next frame would write over
  // them.
  frame_work(static_cast<bool>(wheel_frames_), false);
  const double b = zbtproTimer_bnsNo;
  const std::string pop = popup_name(static_cast<int>(b)) + "/zbtpro_timer_youwon/";
  set_text(pop + "youwon_txt", net::two_decimals(zbtproTimer_win_amount / net::money::from_double(b)));
  set_text(pop + "totwon_txt", net::two_decimals(zbtproTimer_win_amount));
  zbtproTimer_displayhistory_fn();
}

// ---- History strip and info window --------------------------------------------------------

void ten_number_wheel::zbtproTimer_displayhistory_fn() {
  // The checks on both lengths let the strip be drawn before any history has come; boxes without
  // an entry stay as they are.
  for (std::size_t i = 0; i < 10 && i < zbtproTimer_history_val.size() && i < zbtproTimer_history_bon.size(); ++i) {
    const std::string at = "history_box_" + std::to_string(i);
    auto* box = obj<Clip>(at);
    if (!box) continue;
    const double n = zbtproTimer_history_val[i], b = zbtproTimer_history_bon[i];
    auto* number = obj<TextField>(at + "/number_txt");
    auto* bonus = obj<TextField>(at + "/bonusnumber_txt");
    auto* mark = obj<Clip>(at + "/bns");
    // 1. and 2.: a boosted result shows its number beside its mark instead
    // of alone; each field is set once, to what it ends with (a flood of
    // start messages sets the strip at every one).
    const bool boosted = b > 1;
    // Frames count from 1, so number 7 is frame 8. With a bonus of 3 the 7 goes to the bonus
    // field, the plain field is emptied and the mark shows frame 3.
    box->goto_and_stop(static_cast<int>(n) + 1);
    if (number) number->set_text(boosted ? std::string() : plain(n));
    if (bonus) bonus->set_text(boosted ? plain(n) : std::string());
    if (mark) mark->goto_and_stop(boosted ? static_cast<int>(b) : 1);
  }
}

void ten_number_wheel::zbtpro_showinfo_fn() {
  if (auto* info = obj(kInfo)) {
    info->set_visible(true);
    info->bring_to_front();
  }
  show_info_rules_fn();
}

// The tabs and the panes are set together from one flag, so a lit tab and the pane below it cannot
// disagree.
void ten_number_wheel::show_info_tab(bool rules) {
  const std::string w = std::string(kInfo) + "/";
  if (auto* t = obj<Clip>(w + "rules")) t->goto_and_stop(rules ? 2 : 1);
  if (auto* t = obj<Clip>(w + "history")) t->goto_and_stop(rules ? 1 : 2);
  if (auto* o = obj(w + "historywindow")) o->set_visible(!rules);
  if (auto* o = obj(w + "rules_window")) o->set_visible(rules);
}

void ten_number_wheel::show_info_rules_fn() {
  const std::string w = std::string(kInfo) + "/";
  show_info_tab(true);
  auto* pane = obj<ScrollPane>(w + "rules_window/scrlpanel");
  if (pane && pane->content()) pane->set_source(pane->content());
}

void ten_number_wheel::show_info_history_fn() {
  const std::string w = std::string(kInfo) + "/";
  show_info_tab(false);
  // The list is built afresh at each showing, so the old rows have to go first or they would
  // appear twice.
  remove_summary_rows();
  auto* pane = obj<ScrollPane>(w + "historywindow/historyscrlpane");
  DisplayObject* rows = pane ? pane->content() : nullptr;
  net::money bets = 0, wins = 0;
  // The shortest list sets the count, so no index runs past the end of another.
  const std::size_t count = std::min({gameSummaryId.size(), gameSummaryBet.size(), gameSummaryWon.size()});
  for (std::size_t i = 0; i < count; ++i) {
    bets += gameSummaryBet[i];
    wins += gameSummaryWon[i];
    // The totals are still added up when the pane is not there to take rows.
    if (!rows) continue;
    auto* row = rows->add_child(ten_number_wheel_art::make_historylist());
    // Rows stand 40 apart and their plates are 34 high, which leaves a gap of 6.
    row->set_y(40.0 * static_cast<double>(i));
    auto put = [&](const char* field, const std::string& v) {
      if (auto* t = row->find_as<TextField>(field)) t->set_text(v);
    };
    put("slNo_txt", plain(static_cast<double>(i + 1)));
    put("idNo_txt", plain(gameSummaryId[i]));
    put("btNo_txt", plain(gameSummaryBet[i]));
    put("wnNo_txt", plain(gameSummaryWon[i]));
    // The references are kept so that remove_summary_rows can find these rows again.
    summaryObjects.push_back(row->ref());
  }
  // The source is set again once the rows are in, since the content has grown since the pane last
  // took it.
  if (pane && rows) pane->set_source(rows);
  set_text(w + "historywindow/ttbtTxt", plain(bets));
  set_text(w + "historywindow/ttwnTxt", plain(wins));
}

void ten_number_wheel::close_infowindow_fn() {
  if (auto* info = obj(kInfo)) info->set_visible(false);
}

}  // namespace orv::games
