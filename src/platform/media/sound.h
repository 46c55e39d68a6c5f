#pragma once
// Packaged sounds as the games see them.
//
// A game makes its sound instances from the bank by their packaged names
// (e.g. "bet_sound", "sound_17") and keeps them in its fields. The real bank
// plays them through SDL2_mixer; when no audio device is open (a server, CI)
// every sound still completes after its length, so a game that waits for a
// sound's end never hangs. Tests use a recording bank instead.

#include <memory>
#include <string>
#include <string_view>

#include "platform/loop/event.h"

namespace orv {

class Sound {
 public:
  virtual ~Sound() = default;

  // Plays the sound `loops` times in a row (0: without end). Playing a sound
  // that already plays starts another voice of it.
  virtual void play(int loops = 1) = 0;
  // Stops every voice of this sound; no completion follows.
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  virtual const std::string& name() const = 0;
  // Length of one play, in milliseconds.
  virtual int length_ms() const = 0;

  // A voice played all its loops to the end (never after stop or stop_all).
  // Wire it before the play: a voice played while nothing listens need not
  // report its end.
  Event<> complete;
};

class SoundBank {
 public:
  virtual ~SoundBank() = default;

  // A new instance of a packaged sound. An unknown name gives a silent sound
  // of no length (and a trace line), so a missing file never breaks a game.
  virtual std::unique_ptr<Sound> make(std::string_view name) = 0;
  // Stops every voice of every sound; no completion follows.
  virtual void stop_all() = 0;
};

}  // namespace orv
