#pragma once
// RecordingSoundBank: the sound bank of scenario tests.
//
// Nothing is heard. Every play, stop, stop_all and completion is written to one
// log in the order it happened, with the sound's name and the loop's time, so a
// test can assert "bet_sound played, then win_sound" exactly. A voice completes
// after its sound's length on the loop's timers (so a ManualClock drives it):
// the real length read from the packaged file, or one the test sets.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/media/sound.h"

namespace orv {

class Loop;

class RecordingSoundBank : public SoundBank {
 public:
  struct Entry {
    enum Kind { play, stop, stop_all, complete };
    Kind kind;
    std::string name;  // empty for stop_all
    int loops = 0;     // play: the loops asked for (0: endless)
    Ms at = 0;
    bool operator==(const Entry&) const = default;
  };

  // Lengths come from the files in `dir` (empty: the packaged sounds).
  explicit RecordingSoundBank(Loop& loop, std::string dir = {});
  ~RecordingSoundBank() override;

  std::unique_ptr<Sound> make(std::string_view name) override;
  void stop_all() override;

  // Gives `name` this length for every voice started from now on.
  void set_length(const std::string& name, int ms);
  int length_of(const std::string& name) const;

  const std::vector<Entry>& log() const;
  // The log as lines: "play bet_sound", "play ab_baground_snd loops=0",
  // "stop win_sound", "stop_all", "complete bet_sound" (loops shown unless 1).
  std::vector<std::string> lines() const;
  void clear_log();

  // Plays of `name` in the log.
  int plays(std::string_view name) const;
  // Whether any instance of `name` has a voice now.
  bool playing(std::string_view name) const;
  // Sound instances made so far.
  int made() const;
  // Voices sounding now, over every instance (each one a timer of the loop).
  std::size_t voices() const;
  // Names made that are not packaged sounds (a typo in a game).
  const std::set<std::string>& unknown() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orv
