/*
 * The bank and its sounds share one State holding the log, the lengths and the set of live sounds.
 * Each play() starts a Timer as a separate voice, so plays of one sound can overlap. When the
 * timer completes, the voice is removed, the completion logged and the sound's signal emitted;
 * stopping discards the timers, so those voices never complete.
 */
#include "tests/support/recording_sound_bank.h"

#include <algorithm>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/sound_files.h"

namespace orv {

namespace fs = std::filesystem;

namespace {
// Every fixture makes every sound: the packaged files are read once a process.
int length_ms(const fs::path& file) {
  static std::map<fs::path, int> known;
  auto it = known.find(file);
  // A negative length is stored as 0, and that result is remembered too, so the file is not read
  // again.
  if (it == known.end()) it = known.emplace(file, std::max(ogg_vorbis_length_ms(file), 0)).first;
  return it->second;
}
}  // namespace

class RecordingSound;

// Shared ownership lets a sound outlive the bank and still write to the log. The Loop is only
// referenced, so it must outlive both.
struct RecordingSoundBank::State {
  Loop& loop;
  fs::path dir;
  std::set<std::string> listed;
  std::map<std::string, int> lengths;
  std::vector<Entry> log;
  std::set<std::string> unknown;
  // Raw pointers, kept valid by RecordingSound, which enters itself on construction and leaves on
  // destruction.
  std::set<RecordingSound*> sounds;
  int made = 0;

  void write(Entry::Kind kind, const std::string& name, int loops = 0) {
    log.push_back({kind, name, loops, loop.now()});
  }
};

class RecordingSound : public Sound {
 public:
  RecordingSound(std::shared_ptr<RecordingSoundBank::State> state, std::string name)
      : state_(std::move(state)), name_(std::move(name)) {
    state_->sounds.insert(this);
  }
  ~RecordingSound() override {
    voices_.clear();
    state_->sounds.erase(this);
  }

  void play(int loops) override {
    // A negative count becomes a single play, while 0 passes through to the timer unchanged.
    if (loops < 0) loops = 1;
    state_->write(RecordingSoundBank::Entry::play, name_, loops);
    // A sound without a known length reports 0; the minimum of 1 still gives its voice a timer, so
    // completion does not happen inside play().
    auto timer = std::make_unique<Timer>(state_->loop, std::max(length_ms(), 1), loops);
    Timer* t = timer.get();
    t->complete.on(t, [this, t] {
      auto it = std::find_if(voices_.begin(), voices_.end(), [t](auto& p) { return p.get() == t; });
      if (it == voices_.end()) return;
      std::shared_ptr<Timer> done(std::move(*it));
      voices_.erase(it);
      // The timer is still emitting its own signal, so destroying it now would destroy the handler
      // that is running. The empty deferred task holds it until the loop gets there.
      state_->loop.defer([done] {});
      state_->write(RecordingSoundBank::Entry::complete, name_);
      // The voice is already gone from voices_, so a handler sees only the remaining voices in
      // playing() and can start a new one.
      complete.emit();
    });
    voices_.push_back(std::move(timer));
    t->start();
  }

  void stop() override {
    state_->write(RecordingSoundBank::Entry::stop, name_);
    voices_.clear();
  }
  // Unlike stop(), this logs nothing: stop_all() writes one entry for the whole bank.
  void halt() { voices_.clear(); }

  bool playing() const override { return !voices_.empty(); }
  std::size_t voice_count() const { return voices_.size(); }
  const std::string& name() const override { return name_; }
  int length_ms() const override {
    auto it = state_->lengths.find(name_);
    return it == state_->lengths.end() ? 0 : it->second;
  }

 private:
  std::shared_ptr<RecordingSoundBank::State> state_;
  std::string name_;
  std::vector<std::unique_ptr<Timer>> voices_;
};

RecordingSoundBank::RecordingSoundBank(Loop& loop, std::string dir)
    : state_(std::make_shared<State>(State{loop, sounds_dir(dir), {}, {}, {}, {}, {}})) {
  for (auto& n : read_sound_list(state_->dir)) state_->listed.insert(n);
}

RecordingSoundBank::~RecordingSoundBank() = default;

std::unique_ptr<Sound> RecordingSoundBank::make(std::string_view name) {
  std::string n(name);
  ++state_->made;
  // An unlisted name still yields a working sound, but no file is read for it. For a listed name,
  // a length the test set before make() is kept.
  if (!state_->listed.count(n)) {
    state_->unknown.insert(n);
  } else if (!state_->lengths.count(n)) {
    state_->lengths[n] = length_ms(sound_file(state_->dir, n));
  }
  return std::make_unique<RecordingSound>(state_, n);
}

void RecordingSoundBank::stop_all() {
  state_->write(Entry::stop_all, "");
  auto sounds = state_->sounds;
  for (RecordingSound* s : sounds) s->halt();
}

void RecordingSoundBank::set_length(const std::string& name, int ms) { state_->lengths[name] = ms; }

int RecordingSoundBank::length_of(const std::string& name) const {
  auto it = state_->lengths.find(name);
  if (it != state_->lengths.end()) return it->second;
  // Reached for a name that was neither made nor given a length; the result is not stored in the
  // bank's lengths.
  return length_ms(sound_file(state_->dir, name));
}

const std::vector<RecordingSoundBank::Entry>& RecordingSoundBank::log() const { return state_->log; }

int RecordingSoundBank::made() const { return state_->made; }

std::size_t RecordingSoundBank::voices() const {
  std::size_t n = 0;
  // Overlapping plays count separately: one sound played twice and another once give 3.
  for (const RecordingSound* s : state_->sounds) n += s->voice_count();
  return n;
}

std::vector<std::string> RecordingSoundBank::lines() const {
  std::vector<std::string> out;
  for (auto& e : state_->log) {
    switch (e.kind) {
      case Entry::play:
        out.push_back("play " + e.name + (e.loops == 1 ? "" : " loops=" + std::to_string(e.loops)));
        break;
      case Entry::stop: out.push_back("stop " + e.name); break;
      case Entry::stop_all: out.push_back("stop_all"); break;
      case Entry::complete: out.push_back("complete " + e.name); break;
    }
  }
  return out;
}

// Voices, lengths, unknown names and the made count stay, so a voice started earlier can still log
// its completion afterwards.
void RecordingSoundBank::clear_log() { state_->log.clear(); }

int RecordingSoundBank::plays(std::string_view name) const {
  return static_cast<int>(std::count_if(state_->log.begin(), state_->log.end(), [&](auto& e) {
    return e.kind == Entry::play && e.name == name;
  }));
}

bool RecordingSoundBank::playing(std::string_view name) const {
  return std::any_of(state_->sounds.begin(), state_->sounds.end(),
                     [&](RecordingSound* s) { return s->name() == name && s->playing(); });
}

const std::set<std::string>& RecordingSoundBank::unknown() const { return state_->unknown; }

}  // namespace orv
