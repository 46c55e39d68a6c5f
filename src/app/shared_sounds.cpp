/*
 * Fills the shared sound fields from a sound bank and finds a number's call-out among them. Making
 * a set again replaces the sounds held before, so a pointer from callout must not be kept across
 * it.
 */
#include "app/shared_sounds.h"

#include <cmath>
#include <string>

namespace orv::app {

void shared_sounds::make_callouts(SoundBank& bank) {
  for (std::size_t n = 0; n < callouts.size(); ++n) callouts[n] = bank.make("sound_" + std::to_string(n));
}

void shared_sounds::make_effects(SoundBank& bank) {
  load_snd = bank.make("loading_sound");
  button_snd = bank.make("Button_sound");
  bet_snd = bank.make("bet_sound");
  take_snd = bank.make("take_sound");
  win_snd = bank.make("win_sound");
  lose_snd = bank.make("lose_sound");
  timer_snd = bank.make("tic_sound");
  wheel_snd = bank.make("tripple_wheel");
  roul_wheel_start_snd = bank.make("roul_wheel_start");
  roul_wheel_end_snd = bank.make("roul_wheel_end");
  for_wheel_end_snd = bank.make("for_wheel_end");
  exit_snd = bank.make("exit_sound");
}

Sound* shared_sounds::callout(double number) const {
  // The negated test also turns away not-a-number before the cast; 37 passes, 38 and 2.5 give
  // null.
  if (!(number >= 0 && number < static_cast<double>(callouts.size())) || number != std::floor(number))
    return nullptr;
  return callouts[static_cast<std::size_t>(number)].get();
}

}  // namespace orv::app
