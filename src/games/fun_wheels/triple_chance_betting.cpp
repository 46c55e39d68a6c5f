/*
 * Turns presses on the three windows into stakes and hands stakes back on a cancel. A click on a
 * window zooms it in and wires the cells, row, column and hundred controls; their presses all end
 * in tripple_betting_fn, which moves one chip at a time from the player's balance to total_bet,
 * and held presses repeat through timers. Cancels run the other way through tripple_cancelling_fn.
 * The cells hold the live stakes, while the stake arrays are what value_setting_tripple_fn can
 * redraw them from. startIndex names the hundred the grid shows, and a grid chip is booked under
 * it.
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

// ---- Windows and cells ----------------------------------------------------------------------------

void triple_chance::functionForPushingObjects() {
  // Starts the grid over: stakes, labels and limits of the hundred cells are dropped until
  // value_setting_tripple_fn fills them again. triplePosArr keeps pointers into grid_cells, so the
  // cells must not move while the list is in use.
  triplePosArr.clear();
  for (int i = 0; i < 100; ++i) {
    grid_cells[i] = cell{};
    grid_cells[i].in = window::triple;
    grid_cells[i].index = i;
    if (auto* c = obj<Clip>(std::string(kGrid) + "/point_" + std::to_string(i))) grid_cells[i].clip = c->ref_as<Clip>();
    triplePosArr.push_back(&grid_cells[i]);
  }
}

// Looks up with find, so a clip that belongs to no cell gives null and adds no entry to the map.
triple_chance::cell* triple_chance::cell_of(const DisplayObject* clip) {
  auto it = cell_by_clip_.find(clip);
  return it == cell_by_clip_.end() ? nullptr : it->second;
}

// The enum value is the index into kWindowNames, so both must keep the order single, double,
// triple.
DisplayObject* triple_chance::window_object(window w) { return obj(kWindowNames[static_cast<int>(w)]); }

// Changes the look only and never c.value, so the caller keeps the two in step. Drawing also hides
// the winner look, which is how a redraw clears the marks of the last spin. A clip that lacks one
// of the three parts is left untouched rather than half drawn.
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

// Loads stakes, labels and limits into the cells and puts the controls back to frame 1. It does
// not touch total_bet or the balance, so a caller that changes the stakes has to set those itself.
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
    // entry() gives 0 past the end of a list, so a short or empty stake list leaves the remaining
    // cells without a stake.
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
    // One grid cell stands for ten numbers, one per hundred. For i = 7 and h = 3 the label is
    // "307" and the stake comes from triple[3][7].
    for (int h = 0; h < 10; ++h) {
      g.string_nos[h] = std::to_string(h) + two_digits(i);
      g.values[h] = entry(from.triple[h], i);
    }
    // Only the picture of hundred 0 is made here; g.value is not loaded until take_shown_hundred
    // copies the shown hundred into it.
    draw(g, g.values[0], g.string_nos[0]);
  }
  // Must agree with the hundred just drawn, because the next chip on the grid is booked at
  // values[startIndex].
  startIndex = 0;
  choose_tab(0, "000");
  if (auto* l = obj(std::string(kGrid) + "/blue_line")) l->set_visible(false);
  if (auto* l = obj(std::string(kGrid) + "/pink_line")) l->set_visible(true);
}

// Redraws the grid for hundred h but leaves startIndex alone; a caller that switches hundreds sets
// it too, or chips would land on a hundred other than the one on view. Even hundreds show the pink
// lines, odd ones the blue.
void triple_chance::numberDisplayingfN(int h) {
  if (h < 0 || h > 9) return;
  if (auto* l = obj(std::string(kGrid) + "/pink_line")) l->set_visible(h % 2 == 0);
  if (auto* l = obj(std::string(kGrid) + "/blue_line")) l->set_visible(h % 2 == 1);
  for (cell* g : triplePosArr) draw(*g, g->values[h], g->string_nos[h]);
}

// Affects the tabs only: the chosen one goes to frame 2 and takes the label, the others go to
// frame 1. Neither startIndex nor the grid follows from this call.
void triple_chance::choose_tab(int hundred, const std::string& label) {
  for (int d = 0; d < 10; ++d)
    if (auto* tab = obj<Clip>("tripple_base/tripple_select_" + std::to_string(d))) tab->goto_and_stop(d == hundred ? 2 : 1);
  if (auto* t = obj<TextField>("tripple_base/tripple_select_" + std::to_string(hundred) + "/no_txt")) t->set_text(label);
}

// Runs once per arming: it takes itself off the stage first, then redraws, so the first press
// after add_betting_tripple_fn wipes the winner marks and later presses do not redraw the cells.
void triple_chance::reset_tripple_values_fn() {
  unwire_stage();
  value_setting_tripple_fn();
}

void triple_chance::tripple_select_fn(const PointerEvent& e) {
  // The hundred is read from the tab's name: "tripple_select_3" gives 3, the label "300" and the
  // numbers 300 to 399. A name without a final digit is ignored.
  const int n = trailing_digit(e.current_target);
  if (n < 0) return;
  startIndex = n;
  choose_tab(n, n == 0 ? "000" : std::to_string(n * 100));
  numberDisplayingfN(n);
}

// ---- Chips ---------------------------------------------------------------------------------------------

void triple_chance::arm_chips(bool armed) {
  // The chips are found by names built from their values, such as "tripple_fun_coin_500", so a new
  // value in kChipValues needs an object of that name; one without it is skipped.
  for (int v : triple_chance_art::kChipValues) {
    auto* chip = obj("tripple_fun_coin_" + number_text(v));
    if (!chip) continue;
    if (armed) chip->on_click.on(this, &triple_chance::tripple_fun_coin_select_fn);
    else chip->on_click.off(this, &triple_chance::tripple_fun_coin_select_fn);
  }
}

void triple_chance::tripple_fun_coin_select_fn(const PointerEvent& e) {
  // A press from an object that matches no chip name leaves the chosen value as it was.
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
  // Each layout places all three windows, so going from one zoom to another also returns the
  // window that was large to its rest place.
  const layout& l = w == window::single ? kSingleZoomed : w == window::dbl ? kDoubleZoomed : kTripleZoomed;
  put(window_object(window::single), l.single);
  put(window_object(window::dbl), l.dbl);
  put(window_object(window::triple), l.triple);
  // The single window's layout has no clock place, so there the clock stays where it is.
  if (l.clock)
    if (auto* blink = obj("time_blink")) blink->set_position(l.clock->x, l.clock->y);
  // Just the zoomed window shows its tripple_click, the control that leads back out.
  for (int k = 0; k < 3; ++k)
    if (auto* c = obj(std::string(kWindowNames[k]) + "/tripple_click")) c->set_visible(k == static_cast<int>(w));
  if (w == window::single)
    for (const char* name : {"single_base/tripple_cancel_bet", "single_base/tripple_cancel_spc"})
      if (auto* o = obj(name)) o->set_visible(true);
  DisplayObject* win = window_object(w);
  if (!win) return;
  win->bring_to_front();
  // The zoomed window gives up its own zoom click, so that working inside it does not start the
  // zoom again. tripple_window_zoomout gives it back.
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

// Leaves at most one way out wired: the given window's control gets the handler and the others
// lose it. With nullopt all three lose it.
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
  // Has to come last: remove_betting_tripple_fn takes the zoom clicks off as part of its work, and
  // armed any earlier they would be lost, leaving no window to open.
  wire_zoom_clicks(true);
}

// Restores places and visibility only; the handlers are the business of wire_zoom_out and
// remove_betting_tripple_fn.
void triple_chance::window_zoom_out() {
  put(window_object(window::single), kRest.single);
  put(window_object(window::dbl), kRest.dbl);
  put(window_object(window::triple), kRest.triple);
  // The clock place is optional in a layout, but kRest always has one, so it is read without a
  // check. Another layout used here would need the check.
  if (auto* blink = obj("time_blink")) blink->set_position(kRest.clock->x, kRest.clock->y);
  for (const char* w : kWindowNames)
    if (auto* c = obj(std::string(w) + "/tripple_click")) c->set_visible(false);
  for (const char* name : {"single_base/tripple_cancel_bet", "single_base/tripple_cancel_spc"})
    if (auto* o = obj(name)) o->set_visible(false);
}

// ---- Betting on and off -----------------------------------------------------------------------------------

void triple_chance::add_betting_tripple_fn() {
  // Opens the way to betting but not betting itself: the cells take no chips until a window is
  // clicked and zoom() calls addCoinListeners.
  choose_tab(0, "000");
  m().platform().stage.on_press.on(this, &triple_chance::reset_tripple_values_fn);
  wire_zoom_clicks(true);
}

// Wires the controls of both the double and the triple window whichever one is zoomed.
// remove_betting_tripple_fn is the counterpart and has to cover whatever is added here.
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

// Ends the taking of chips but leaves stakes, total_bet and balance as they are, so a placed bet
// outlives a zoom out.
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
      // The release and out handlers exist only while a cell is held; they are removed here too
      // because betting can close in the middle of a press.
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
  // A null timer means no repeat, and the press still places its first chip. The reset keeps the
  // progress of an earlier press from carrying into this one.
  if (!timer) return;
  timer->reset();
  timer->start();
}

// ---- Placing -------------------------------------------------------------------------------------------------

void triple_chance::take_shown_hundred(cell& c) {
  // For a grid cell, value, string_no and hundred are a working copy of one of its ten stakes.
  // With startIndex 3, cell 7 gets values[3], "307" and hundred 3. Single and double cells have
  // one stake and pass through unchanged.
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
  // A chip goes on whole or not at all, without a message. With 95 staked and a limit of 100, a
  // chip of 10 is refused, while one of 5 fills the cell exactly. A chip equal to the whole
  // balance is accepted.
  if (!(chip <= m().record.game_balance && c.value + chip <= c.betLimit)) return;
  c.value += chip;
  draw(c, c.value, c.string_no);
  // What total_bet gains the balance loses, so their sum stays the same through placing and
  // cancelling.
  total_bet += chip;
  m().record.game_balance -= chip;
  show_total();
  show_balance();
  // Writes the working copy back to the hundred it came from; without this the chip would vanish
  // from the cell at the next change of tab.
  if (c.in == window::triple) c.values[startIndex] = c.value;
  light(kBetOk, true);
  // Once a chip is down the previous bet must not be offered: tripple_previous_fn overwrites
  // total_bet, and the chip paid for here would drop out of the count.
  if (auto* b = obj(kPrevious)) b->set_visible(false);
}

void triple_chance::add_tripple_coin_fn(const PointerEvent& e) {
  cell* c = cell_of(e.current_target);
  if (!c) return;
  show_message("you can either make a bet or press BETOK Button");
  // The cell is remembered before the first chip because the repeat timer, the release handler and
  // a later cancel all work on tripple_single_object.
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

// Keeps tripple_single_object set on purpose of use: double_specific_bet_canceling still needs to
// know the last cell after the press is over.
void triple_chance::stop_single_timer_betting() {
  if (tripple_single_timer) tripple_single_timer->stop();
  if (tripple_single_object)
    if (Clip* clip = tripple_single_object->clip.get()) {
      clip->on_release.off(this, &triple_chance::stop_single_timer_betting);
      clip->on_out.off(this, &triple_chance::stop_single_timer_betting);
    }
}

// Each repeat goes through the full checks again, so holding a cell past its limit or the balance
// simply adds nothing more.
void triple_chance::tripple_single_timer_fn() {
  if (tripple_single_object) tripple_betting_fn(*tripple_single_object);
}

// Cells are numbered row by row: row 4 is 40 to 49, column 4 is 4, 14 and so on to 94. Each cell
// is checked on its own, so when the balance runs out midway the first cells have their chip and
// the rest have none.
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
  // Looks at the price of one chip, not of ten; how many cells of the line really get one is
  // settled cell by cell in tripple_betting_fn.
  if (!(m().record.game_balance - tripple_fun_coin_value > 0)) return;
  auto* b = dynamic_cast<Clip*>(e.current_target);
  const int n = trailing_digit(b);
  if (!b || n < 0) return;
  b->goto_and_stop(2);
  // The members of line refer to the row's or the column's own fields, so what is stored here is
  // what the timer, the stop function and the cancel read later.
  line.object = b->ref_as<Clip>();
  line.number = n;
  // The buttons of both windows have the same names, so only the parent tells which window the
  // line belongs to.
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

// The button stays on frame 2 and remembered after the release; a cancel or a full redraw puts it
// back to frame 1.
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

// Needs no balance check ahead, as each of the hundred cells makes its own. The hundred is not
// stored either: every repeat books under the startIndex of that moment.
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
  // Gives back whatever c.value holds. For a grid cell the caller must first load value, string_no
  // and hundred, and must clear values[hundred] itself, since only the working copy and the stake
  // list are cleared here. A cell without a stake moves no money.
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
  // A stake list may be shorter than the window, so the index is checked before the write.
  if (static_cast<std::size_t>(c.index) < list.size()) list[c.index] = 0;
}

namespace {
bool may_cancel(const triple_chance& g) {
  // The cancels share this gate: no accepted bet, bet_send not set, something staked and at least
  // 11 left on round_time_remaining. tripple_previous_fn uses the same bound of 11.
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
      // Each of the ten hundreds is loaded in turn as the working copy and refunded, including
      // those not on view. values[h] can be cleared before the refund because the amount is
      // already in value.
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
  // The loop above ends on hundred 9, so cell 7 was last drawn as "907". This puts back the labels
  // of the hundred on view, "207" when startIndex is 2.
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
  // cancel_str names the kind of the last press, and only that cell, line or hundred is refunded.
  // The whole stake of each cell goes back, not just the chips of that press.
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
  // Cleared so that a second cancel does nothing until another press sets it.
  cancel_str = "";
}

// ---- Previous bet ------------------------------------------------------------------------------------------

void triple_chance::tripple_previous_fn() {
  // The earlier bet is taken whole or not at all: a balance below previous_total refuses it rather
  // than placing a part.
  if (!(previous_total > 0 && previous_total <= m().record.game_balance && !bet_accepted &&
        round_time_remaining >= 11 && !bet_send))
    return;
  if (auto* b = obj(kPrevious)) b->set_visible(false);
  light(kBetOk, true);
  // Set, not added: this counts on no chips being down, which holds as long as the first chip
  // hides the button.
  total_bet = previous_total;
  m().record.game_balance -= previous_total;
  show_total();
  show_balance();
  if (auto* arrow = obj("wheel_base/wheel_arrow")) arrow->set_visible(false);
  // The cells take the previous bet; the stake arrays keep what was last sent
  // or restored, so a cancel of these chips cannot bring them back.
  value_setting_tripple_fn(tripple_previous_stakes);
}

}  // namespace orv::games
