#pragma once
// lifting_table: what the "Mini Timer" table, the roulette spin and the blue
// table add to the live table engine alike.
//
// At the end of a ball run they stop their result clip on the number, lift
// the winning chips off the board onto the screen (where the next balance
// answer or round start flies them off) and clear the board; every position
// gives its stake back on a right-button press; each has a rules panel that
// works while betting is open. The roulette spin and the blue table also
// share one set of button rules: clear all, double (and the spin) show from
// the first chip until the board is empty again, and rebet is offered when
// the balance covers the last spun stakes.

#include <memory>
#include <string>

#include "games/live_roulette/flying_chips.h"
#include "games/live_roulette/live_table.h"

namespace orv::games {

// The names of the extra objects of a lifting table's screen.
struct lifting_objects {
  std::string score;         // the result clip
  std::string rules_button;  // its press shows the rules panel while betting is open
  std::string rules_panel;   // with its close button `close_btn`
  std::string spin_button = {};  // the roulette spin's; empty elsewhere
};

class lifting_table : public live_table {
 public:
  lifting_table(app::main_screen& main, table_profile profile, lifting_objects extras);

  const lifting_objects& extras() const { return extras_; }

  // ---- Shared handlers ---------------------------------------------------------
  // Right-button removal: one position's stake back to the balance.
  void right_press(const PointerEvent& e);
  void display_rules();
  void close_rules();
  // The buttons of the roulette spin and the blue table.
  virtual void clear_all_button();
  virtual void rebet_button();
  void double_button();
  // Offers rebet when the balance covers the rebet memory and that memory is
  // at least `least` (above 0 on the spin and blue table, at least 1 on the
  // "Mini Timer" table).
  void offer_rebet(net::money least);
  // Clear all does nothing at all unless the table's own screen is shown.
  void clearCoins() override;

  // The winning chips lifted off the board, waiting for or in their flight.
  flying_chips final_chips;

 protected:
  // The set-up steps the three share: the rules panel hidden and its close
  // button wired, the result clip stopped at frame 1.
  void lifting_setup();

  // The spin and blue table's opening and closing of betting.
  void open_betting() override;
  void close_betting() override;
  void chip_accepted(std::size_t index) override;
  void run_chips(int n) override;
  void run_finished(int n) override {}
  void closing() override { final_chips.clear(); }

  // A result, recorded before the winning chips are lifted ("Mini Timer").
  virtual void record_result(int n) {}
  // Further betting handlers of the opening (the blue racetrack).
  virtual void wire_extra(bool on) {}
  // After a right-button removal that left no stake on the board.
  virtual void board_emptied();

  // Wires or unwires the positions' click and right press.
  void wire_positions(bool on);
  // Shows or hides the buttons that need a stake: double, clear all, spin.
  void stake_buttons(bool shown);
  // A new instance of a packaged sound, played once.
  void play_new(const std::string& sound);
  void play_score();
  // Wires or unwires a press or click handler of a named object.
  void wire(const std::string& name, ObjectEvent<const PointerEvent&> DisplayObject::*event, void (lifting_table::*fn)(),
            bool on);

 private:
  lifting_objects extras_;
  std::unique_ptr<Sound> effect_;
};

}  // namespace orv::games
