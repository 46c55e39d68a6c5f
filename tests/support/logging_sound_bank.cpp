/*
 * Each sound shares an entry with the bank, so the bank can mark or complete sounds that it does
 * not own. Playing and stopping append text and flip the entry's flag; no time passes, and a voice
 * ends on its own only through complete().
 */
#include "tests/support/logging_sound_bank.h"

#include <algorithm>

namespace orv::test {

struct LoggingSoundBank::entry {
  class LoggedSound* sound = nullptr;
  std::string name;
  bool playing = false;
};

class LoggedSound : public Sound {
 public:
  LoggedSound(LoggingSoundBank& bank, std::shared_ptr<LoggingSoundBank::entry> e) : bank_(bank), e_(std::move(e)) {
    e_->sound = this;
  }
  ~LoggedSound() override { e_->sound = nullptr; }
  void play(int loops) override {
    bank_.log.push_back("play " + e_->name + (loops == 1 ? "" : " x" + std::to_string(loops)));
    e_->playing = true;
  }
  void stop() override {
    bank_.log.push_back("stop " + e_->name);
    e_->playing = false;
  }
  bool playing() const override { return e_->playing; }
  const std::string& name() const override { return e_->name; }
  int length_ms() const override { return 500; }

 private:
  LoggingSoundBank& bank_;
  std::shared_ptr<LoggingSoundBank::entry> e_;
};

std::unique_ptr<Sound> LoggingSoundBank::make(std::string_view name) {
  ++makes;
  auto e = std::make_shared<entry>();
  e->name = std::string(name);
  // Entries of destroyed sounds are dropped before the new one goes in, since its own pointer
  // stays null until LoggedSound's constructor sets it.
  std::erase_if(sounds_, [](auto& s) { return s->sound == nullptr; });
  sounds_.push_back(e);
  return std::make_unique<LoggedSound>(*this, e);
}

void LoggingSoundBank::stop_all() {
  log.push_back("stop all");
  for (auto& s : sounds_) s->playing = false;
}

int LoggingSoundBank::plays(std::string_view name) const {
  std::string key = "play " + std::string(name);
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
    // For "bet" this counts "play bet" and "play bet x3", but not "play bet_sound".
    return l == key || l.rfind(key + " x", 0) == 0;
  }));
}

void LoggingSoundBank::complete(std::string_view name) {
  auto snapshot = sounds_;  // a completion handler may make new sounds
  for (auto& s : snapshot) {
    if (s->name == name && s->playing && s->sound) {
      // Cleared before the signal, so a handler that plays the sound again leaves the flag set.
      s->playing = false;
      s->sound->complete.emit();
    }
  }
}

}  // namespace orv::test
