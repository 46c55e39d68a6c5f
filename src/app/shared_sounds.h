#pragma once
// The sounds that the start-up makes for every game: the 38 number call-outs
// and the shared effects. They are made anew at every showing of the log-in
// screen; a game plays them through these fields.

#include <array>
#include <memory>

#include "platform/media/sound.h"

namespace orv::app {

struct shared_sounds {
  // sound0 .. sound37, from the packaged sound_0 .. sound_37 (37: double zero).
  std::array<std::unique_ptr<Sound>, 38> callouts;

  std::unique_ptr<Sound> load_snd;              // loading_sound
  std::unique_ptr<Sound> button_snd;            // Button_sound
  std::unique_ptr<Sound> bet_snd;               // bet_sound
  std::unique_ptr<Sound> take_snd;              // take_sound
  std::unique_ptr<Sound> win_snd;               // win_sound
  std::unique_ptr<Sound> lose_snd;              // lose_sound
  std::unique_ptr<Sound> timer_snd;             // tic_sound
  std::unique_ptr<Sound> wheel_snd;             // tripple_wheel
  std::unique_ptr<Sound> roul_wheel_start_snd;  // roul_wheel_start
  std::unique_ptr<Sound> roul_wheel_end_snd;    // roul_wheel_end
  std::unique_ptr<Sound> for_wheel_end_snd;     // for_wheel_end
  std::unique_ptr<Sound> exit_snd;              // exit_sound

  void make_callouts(SoundBank& bank);
  void make_effects(SoundBank& bank);
  // The call-out of a number, "sound" and the number; null outside 0..37.
  Sound* callout(double number) const;
};

}  // namespace orv::app
