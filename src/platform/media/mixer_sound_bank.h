#pragma once
// MixerSoundBank: the packaged sounds played through SDL2_mixer.
//
// make() reads only a sound's length; its samples are decoded at its first
// play and shared by every instance made from it, and dropped when the last
// instance goes. So start-up draws its first frame before any sound is
// decoded, and a sound that is never played costs no memory.
//
// The audio device is opened at the first play and closed, with SDL's whole
// audio subsystem, after `close_after_ms` of silence: a process with nothing
// to say has no audio thread to wake it (a sound card's mixing thread runs
// dozens of times a second, some drivers watch for devices ten times a
// second). Closing frees every decoded sound; the next play opens the device
// and decodes again. Between the last voice's end and the close (a round's
// clock ticking once a second) the device stays open with its thread asleep:
// this thread holds the device's lock, so the thread waits on it instead of
// mixing silence; the next voice is set up under the lock and the lock let go,
// so that voice starts in the very next buffer. Voices play on a fixed set of mixer
// channels; the mixer reports a finished channel on SDL's audio thread, and
// that report is posted to the loop's io_context, so `complete` is always
// emitted on the loop's thread and never for a sound that has gone.
//
// Silent mode: when no audio device can be opened (a server, CI) or when asked
// to, every voice is a timer of the sound's length on the loop, so a game that
// waits for a sound's end never hangs. A voice with no completion to give (an
// endless one, or one played while nothing is wired to `complete`: wire it
// before the play) is only the time it ends, which `playing()` reads, and no
// timer, so a clock's tick sound costs the loop no wake-up of its own. A voice that finds every channel busy
// plays silently the same way rather than cut off a voice that a game may be
// waiting for. One sound keeps at most kMaxSilentVoices silent voices, so a
// peer that makes the client play a sound thousands of times a second makes no
// more timers: a new play replaces the oldest silent voice and takes over its
// completion, so `complete` still follows once for each play of a finite count
// (later, when the new voice ends).

#include <memory>
#include <string>

#include "platform/loop/clock.h"
#include "platform/media/sound.h"

namespace orv {

class Loop;

class MixerSoundBank : public SoundBank {
 public:
  struct Options {
    // The sounds directory; empty: $ORV_SOUNDS_DIR, else the packaged assets.
    std::string dir;
    // Never open an audio device.
    bool silent = false;
    // Voices that can sound at once.
    int channels = 32;
    // Silence after which the device closes.
    Ms close_after_ms = 3000;
  };
  // Silent voices one sound keeps at once.
  static constexpr int kMaxSilentVoices = 4;

  explicit MixerSoundBank(Loop& loop) : MixerSoundBank(loop, Options{}) {}
  MixerSoundBank(Loop& loop, Options options);
  ~MixerSoundBank() override;
  MixerSoundBank(const MixerSoundBank&) = delete;
  MixerSoundBank& operator=(const MixerSoundBank&) = delete;

  std::unique_ptr<Sound> make(std::string_view name) override;
  void stop_all() override;

  // Whether sounds go to an audio device, open or opened at the next play
  // (false: silent mode, asked for or because no device opened).
  bool audible() const;
  // Whether the audio device is open now.
  bool device_open() const;
  // Voices sounding on mixer channels now.
  int busy_channels() const;
  // Sounds whose samples are decoded so far (each name once).
  int decoded_count() const;

  class Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace orv
