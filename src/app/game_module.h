#pragma once
// game_module: what the controller knows of a game.
//
// Each game is a class in its own folder that holds its fields and handlers and
// reaches the shared state through the controller. The controller owns one
// object per game and calls these hooks; everything else is the game's own.

namespace orv::app {

class main_screen;

class game_module {
 public:
  explicit game_module(main_screen& main) : main_(main) {}
  virtual ~game_module() = default;
  game_module(const game_module&) = delete;
  game_module& operator=(const game_module&) = delete;

  // Registers the game's screens with the controller (at construction).
  virtual void register_screens() {}
  // Every showing of the log-in screen resets the game in three steps, in the
  // controller's order: its time corrections with the player record, its
  // stored win with the shared clock correction, then its start-up values.
  virtual void time_fixers() {}
  virtual void won_amount_stores() {}
  virtual void startup_values() {}

 protected:
  main_screen& main() { return main_; }

 private:
  main_screen& main_;
};

}  // namespace orv::app
