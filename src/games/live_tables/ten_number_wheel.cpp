// The ten-number wheel: its sounds and screen helpers, the entry to screen 19
// and the closing of a visit.

#include "games/live_tables/ten_number_wheel.h"

#include <type_traits>

#include "app/main_screen.h"
#include "games/live_tables/table_screen.h"
#include "games/live_tables/ten_number_wheel_art.h"
#include "games/live_tables/ten_number_wheel_names.h"
#include "lobby/lobby_screen.h"
#include "net/number_text.h"
#include "platform/scene/scroll_pane.h"

namespace orv::games {

using namespace ten_number_wheel_names;

ten_number_wheel::ten_number_wheel(app::main_screen& main) : app::game_module(main) {}

// Ends both frame jobs, the turning wheel and the win's count-up, so that no later frame calls
// into a destroyed game.
ten_number_wheel::~ten_number_wheel() { frame_work(false, false); }

void ten_number_wheel::register_screens() {
  // The first callback builds the artwork, the second resets the game's state and connects; the
  // set-up finds its objects by name, so it needs the built screen.
  main().register_screen(
      kScreen, [](DisplayObject& root) { ten_number_wheel_art::build_screen(root); },
      [this] { ten_number_wheel_screen_setup(); });
  // No request before the change of screen: the table is reached from its set-up.
  main().lobby().set_launch("zorbit_icon", [this] { main().show_screen(kScreen); });
}

bool ten_number_wheel::on_screen() const {
  return const_cast<ten_number_wheel*>(this)->main().current_screen() == kScreen;
}

// Answers from the cache only if the entry was stored in the current visit and its object still
// exists; otherwise it searches the scene and stores the result under the current visit number.
DisplayObject* ten_number_wheel::found(std::string_view name) const {
  auto it = found_.find(name);
  if (it != found_.end() && it->second.visit == visit_)
    if (DisplayObject* o = it->second.object.get()) return o;
  // A missing name is reported at every lookup, as it always was.
  DisplayObject* o = table_kit::object_on(const_cast<ten_number_wheel*>(this)->main(), kScreen, name);
  // A miss is not stored, so an object added later under this name is still found.
  if (!o) return nullptr;
  if (it == found_.end())
    found_.emplace(std::string(name), Found{o->ref(), visit_});
  else
    it->second = Found{o->ref(), visit_};
  return o;
}

// Returns null off screen 19, for a missing name and for an object of another type, so callers
// test the result. The body lives in this source file: a type used from another one needs an
// explicit instantiation below, or the program does not link.
template <class T>
T* ten_number_wheel::obj(std::string_view name) const {
  // Tested before the cache, which may still hold live objects of this visit while another screen
  // is shown.
  if (!on_screen()) return nullptr;
  DisplayObject* o = found(name);
  if (!o) return nullptr;
  if constexpr (std::is_same_v<T, DisplayObject>) return o;
  T* t = dynamic_cast<T*>(o);
  if (!t) scene_trace("'" + std::string(name) + "' has another type than asked");
  return t;
}
// The game's other files look up these kinds too.
template DisplayObject* ten_number_wheel::obj<DisplayObject>(std::string_view) const;
template Clip* ten_number_wheel::obj<Clip>(std::string_view) const;
template ScrollPane* ten_number_wheel::obj<ScrollPane>(std::string_view) const;
template TextField* ten_number_wheel::obj<TextField>(std::string_view) const;

void ten_number_wheel::set_text(std::string_view name, const std::string& text) {
  if (auto* t = obj<TextField>(name)) t->set_text(text);
}

void ten_number_wheel::show_balance() {
  const std::string b = net::two_decimals(main().record.game_balance);
  set_text("zbtproTimerBalance_txt", b);
  set_text("zbtproTimerBalance0_txt", b);
}

void ten_number_wheel::play(const std::unique_ptr<Sound>& s) { table_kit::play(s); }

void ten_number_wheel::make_sounds() {
  auto& bank = main().platform().sounds;
  zbtproTimer_coin_select_snd = bank.make("sfx_selectchip");
  zbtproTimer_chipplace = bank.make("sfx_chipplace");
  zbtproTimer_removechip = bank.make("sfx_removechip");
  zbtproTimer_button_snd = bank.make("zbt_pro_timer_btnclick");
  zbtproTimer_pls_bets_snd = bank.make("sfx_place_bets");
  zbtproTimer_lstchs_snd = bank.make("sfx_last_chance");
  zbtproTimer_noMre_bets_snd = bank.make("sfx_nomoregames");
  zbtproTimer_whl_rotation_snd = bank.make("sfx_simplerotation");
  zbtproTimer_wheel_rotation_snd = bank.make("sfx_wheelspin");
  zbtproTimer_wheel_complete_snd = bank.make("sfx_result");
  sfx_youwin1 = bank.make("sfx_youwin");
  // The sounds are made anew at every entry, so the handler must be attached to the new object
  // each time.
  sfx_youwin1->complete.on(this, &ten_number_wheel::audioComplete_win);
}

// ---- Entry ---------------------------------------------------------------------------

void ten_number_wheel::ten_number_wheel_screen_setup() {
  // Comes before any lookup, so that cached objects of an earlier visit are not reused. Closing
  // raises the number as well: the first entry is visit 1, its closing makes it 2, and the next
  // entry is visit 3.
  ++visit_;
  auto& loop = main().platform().loop;
  // 1.
  make_sounds();
  // 2.
  gameSummaryId.clear();
  gameSummaryBet.clear();
  gameSummaryWon.clear();
  summaryObjects.clear();
  // Betting waits for both flags. One left true from an earlier visit would let it open on a
  // single message.
  server_value_recieved = false;
  socket_value_recieved = false;
  game_started = 0;
  unique_id = 0;
  // A single-shot guard of 10 seconds, made here but not started.
  waiting_timer = std::make_unique<Timer>(loop, kGuardMs, 1);
  waiting_timer->complete.on(this, &ten_number_wheel::waiting_timer_complete_fn);
  // 3.
  set_text("player_txt", "welcome, " + main().record.user_name);
  show_balance();
  set_text("zbtproTimer_totalBet_txt", "0.00");
  set_text("zbtproTimer_totalwin_txt", "0.00");
  // 4.
  zbtproTimer_gamestarted = false;
  zbtpro_round_bets_open = false;
  zbtproTimer_totalBet = 0;
  zbtproTimer_previous_total = 0;
  zbtproTimer_win_amount = 0;
  // Ten entries of number 0 with bonus 1 fill the history until the table sends its own, so the
  // strip drawn in step 9 has values to show.
  zbtproTimer_history_val.assign(10, 0);
  zbtproTimer_history_bon.assign(10, 1);
  // 5.
  for (int b = 1; b <= 5; ++b)
    if (auto* p = obj<Clip>(popup_name(b))) {
      p->set_visible(false);
      p->goto_and_play(11);
    }
  for (const char* name : {"insufficient_balance", "game_unavailable", "network_error"})
    if (auto* o = obj(name)) o->set_visible(false);
  if (auto* glow = obj<Clip>("zbt_wheel_glow")) {
    glow->goto_and_stop(1);
    glow->set_visible(false);
  }
  // 6. The round clock is an idle timer until a round message starts one.
  zbtproTimer_actual_time = 0;
  zbtproTimer_timeleft = 0;
  zbtproTimer_timer = std::make_unique<Timer>(loop, 1, 1);
  ZBPT_timer_whl_rotation_val = kStartSpeed;
  ZBPT_timer_whl_rotation_valrecieved = false;
  zbtproTimer_winNo = 0;
  zbtproTimer_bnsNo = 1;
  // Ten numbers lie 36 degrees apart: 0 rests at 144, 1 at 108, 4 at 0 and 8 at -144. For 9 the
  // formula would give -180, the same position, which is stored as 180.
  for (int n = 0; n < 10; ++n) zbtproTimer_wheelAngle[n] = n == 9 ? 180 : 144 - 36 * n;
  if (auto* r = obj<Clip>(kResult)) {
    r->set_visible(true);
    r->goto_and_stop(6);
  }
  set_text(std::string(kResult) + "/win_position_text", "");
  // 7. The board's entry state.
  show_buttons({kOdd, kEven, kDouble, kPrevious, kClear}, false);
  // All chips go to frame 1 first, since an earlier visit may have left another one selected; then
  // the chip of 5 alone goes to frame 2, to agree with the coin value set between the two steps.
  for (int v : kChipValues)
    if (auto* chip = obj<Clip>(chip_name(v))) chip->goto_and_stop(1);
  wire_chips(true);
  zbtproTimer_coinValue = 5;
  if (auto* chip = obj<Clip>(chip_name(5))) chip->goto_and_stop(2);
  for (std::size_t n = 0; n < 10; ++n) {
    auto& p = zbtproTimer_positions_array[n];
    // Replacing the whole entry drops the stake, the previous stake, the chip references and the
    // bet field of an earlier visit. The field stays empty here and is looked up at its first use.
    p = zbtpro_position{};
    if (auto* c = obj<Clip>(kPositionNames[n])) p.clip = c->ref_as<Clip>();
  }
  zbtproTimer_reset_values_fn();
  if (auto* ok = obj("insufficient_balance/insuf/ok_btn"))
    ok->on_press.on(this, &ten_number_wheel::insufficient_balance_hide_fn);
  if (auto* info = obj(kInfo)) info->set_visible(false);
  if (auto* o = obj(std::string(kInfo) + "/rules")) o->on_press.on(this, &ten_number_wheel::show_info_rules_fn);
  if (auto* o = obj(std::string(kInfo) + "/history"))
    o->on_press.on(this, &ten_number_wheel::show_info_history_fn);
  if (auto* o = obj(std::string(kInfo) + "/close_btn"))
    o->on_press.on(this, &ten_number_wheel::close_infowindow_fn);
  if (auto* cover = obj("zbt_connect")) cover->set_visible(true);
  // 8.
  zbtproTimer_accessServer_fn();
  // The balance request and the socket are started one after the other without waiting, which is
  // why each has its own flag. Both come after the resets above, so that no answer is wiped by
  // them.
  zbtproTimer_connect();
  // 9.
  if (auto* bar = obj("zbt_timer_mask")) bar->set_mask(obj("zbt_timer_masktop"));
  // Back to the start of a round: at 5 units a second from 965, the mask stands at 1015 after 10
  // seconds.
  if (auto* top = obj("zbt_timer_masktop")) top->set_x(kMaskStartX);
  minNum = 0;
  zbtproTimer_displayhistory_fn();
  // 10.
  for (const char* name : {"game_unavailable", "network_error", "zbtproTimer_close_btn", "close_zbtp"})
    if (auto* o = obj(name)) o->on_press.on(this, &ten_number_wheel::zbtproTimer_close_fn);
}

// ---- Closing ---------------------------------------------------------------------------

void ten_number_wheel::zbtproTimer_closing() {
  // 1. A connection still under way is abandoned too: nothing of this visit
  // may talk to the table after it, nor its balance request act.
  if (zbtproTimer_socket) zbtproTimer_socket->close();
  // The cached objects become stale here too, so the steps below look theirs up in the scene
  // again.
  ++visit_;
  // 2.
  zbtproTimer_disableAllEvents_fn();
  // 3.
  frame_work(false, false);
  // 4.
  if (waiting_timer) waiting_timer->reset();
  // 5.
  if (zbtproTimer_timer) zbtproTimer_timer->stop();
  // 6.
  remove_summary_rows();
  // 7.
  main().platform().sounds.stop_all();
}

void ten_number_wheel::zbtproTimer_close_fn() {
  // Has to run before the change of screen: once screen 2 is current, lookups by name return null
  // and the closing could no longer reach this screen's objects.
  zbtproTimer_closing();
  main().show_screen(2);
}

void ten_number_wheel::remove_summary_rows() {
  // A row may already be gone with its parent, leaving an empty reference, so each is tested
  // before it is destroyed. Clearing the list afterwards makes a repeated call harmless.
  for (auto& row : summaryObjects)
    if (auto* r = row.get()) r->destroy();
  summaryObjects.clear();
}

}  // namespace orv::games
