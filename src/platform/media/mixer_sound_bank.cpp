#include "platform/media/mixer_sound_bank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/sound_files.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

class MixerSound;

// What the mixer's finish callback may reach from the audio thread. Only one
// mixer is open per process, so one slot serves; it is emptied before the
// mixer closes, under the mutex, so no report is posted after that.
struct CallbackTarget {
  std::mutex mutex;
  std::weak_ptr<MixerSoundBank::Core> core;
  boost::asio::io_context* io = nullptr;
  std::atomic<std::uint64_t>* serials = nullptr;
  int channels = 0;
};

CallbackTarget& callback_target() {
  static CallbackTarget t;
  return t;
}

void on_channel_finished(int channel);

}  // namespace

class MixerSoundBank::Core : public std::enable_shared_from_this<MixerSoundBank::Core> {
 public:
  // A packaged sound: its length, read from its file's header when first
  // made, and its samples, decoded at its first play while the device is open
  // and dropped when the device closes or the last instance of it goes.
  struct Decoded {
    fs::path file;
    int length_ms = 0;
    bool tried = false;
    Mix_Chunk* chunk = nullptr;
    int users = 0;  // instances made of it and not yet destroyed
  };
  // A mixer channel as the loop's thread sees it: which sound's voice it plays
  // and the serial of that voice. A channel is free once its voice has been
  // reported finished or was halted here.
  struct Slot {
    MixerSound* owner = nullptr;
    std::uint64_t serial = 0;
  };

  Core(Loop& loop, const Options& options);
  ~Core();

  Decoded* find(const std::string& name);
  // The sound's samples, decoded now if this is their first use since the
  // device opened; null if they do not decode.
  Mix_Chunk* samples(Decoded& d);
  // Opens the audio device unless it is open; false in silent mode or when
  // no device opens (the bank is silent from then on).
  bool open_device();
  // Halts every channel, frees every decoded sound and closes the device
  // with SDL's audio subsystem, so that its threads end.
  void close_device();
  // Once no channel sounds: puts the device's thread to sleep and starts the
  // close countdown.
  void note_silence();
  // The device's thread asleep (held out of its mixing by the device's lock,
  // which this thread keeps) or let run again.
  void hold_device();
  void release_device();
  // The last instance of a sound went: its samples go too.
  void release(Decoded& d);
  int decoded_count() const;
  int free_channel() const;
  // Starts a voice on a free channel; false if none is free or the mixer refused.
  bool start_voice(MixerSound* owner, Mix_Chunk* chunk, int loops, int* channel_out);
  void halt(int channel);
  // A channel's finish report, on the loop's thread.
  void finished(int channel, std::uint64_t serial);

  Loop& loop;
  fs::path dir;
  std::set<std::string> listed;
  // Not silent: a device is open or will be opened at the next play.
  bool audible = false;
  bool device_open = false;
  // The open device, and whether its thread is held asleep.
  SDL_AudioDeviceID device_id = 0;
  bool device_held = false;
  Ms close_after_ms = 0;
  Timer idle_close;
  std::map<std::string, Decoded> decoded;
  std::vector<Slot> slots;
  std::unique_ptr<std::atomic<std::uint64_t>[]> serials;
  std::uint64_t next_serial = 0;
  std::set<MixerSound*> sounds;
};

namespace {

// One instance of a packaged sound: its voices on mixer channels and its
// silent voices (timers of its length).
class MixerSound : public Sound {
 public:
  MixerSound(std::shared_ptr<MixerSoundBank::Core> core, std::string name, MixerSoundBank::Core::Decoded* sound)
      : core_(std::move(core)), name_(std::move(name)), sound_(sound), length_ms_(sound ? sound->length_ms : 0) {
    core_->sounds.insert(this);
    if (sound_) ++sound_->users;
  }
  ~MixerSound() override {
    stop();
    core_->sounds.erase(this);
    if (sound_) core_->release(*sound_);
  }

  void play(int loops) override {
    if (loops < 0) loops = 1;
    int channel = -1;
    Mix_Chunk* chunk = sound_ && core_->open_device() ? core_->samples(*sound_) : nullptr;
    if (chunk && core_->start_voice(this, chunk, loops, &channel)) {
      channels_.push_back(channel);
      return;
    }
    core_->note_silence();
    play_silent(loops);
  }

  void stop() override {
    auto channels = std::move(channels_);
    channels_.clear();
    for (int c : channels) core_->halt(c);
    silent_.clear();
    ++stops_;
  }

  bool playing() const override {
    return !channels_.empty() || std::any_of(silent_.begin(), silent_.end(), [this](auto& v) { return sounding(v); });
  }
  const std::string& name() const override { return name_; }
  int length_ms() const override { return length_ms_; }

  // A voice of this sound played to its end on `channel`.
  void channel_done(int channel) {
    channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
    complete.emit();
  }

 private:
  // A silent voice, and the completions it emits when it ends: its own play's
  // (none for an endless one) and those of the voices it replaced. Only a
  // voice with a completion to emit to a handler keeps a timer; any other
  // (an endless one, one played with nothing wired to `complete`, such as a
  // clock's tick) is only the time it ends, so it never wakes the loop.
  struct SilentVoice {
    std::unique_ptr<Timer> timer;
    int completions = 0;
    bool endless = false;
    Ms ends = 0;  // for a voice without a timer
  };

  bool sounding(const SilentVoice& v) const {
    return v.timer ? v.timer->running() : v.endless || v.ends > core_->loop.now();
  }
  // Forgets the timerless voices that have ended.
  void drop_ended() {
    std::erase_if(silent_, [this](const SilentVoice& v) { return !v.timer && !sounding(v); });
  }

  void play_silent(int loops) {
    drop_ended();
    int completions = loops > 0 ? 1 : 0;
    if (silent_.size() >= static_cast<std::size_t>(MixerSoundBank::kMaxSilentVoices)) completions += replace_a_silent_voice(loops > 0);
    SilentVoice voice{nullptr, completions, loops == 0, 0};
    if (completions == 0 || complete.empty()) {
      voice.completions = 0;
      voice.ends = loops > 0 ? core_->loop.now() + Ms{length_ms_} * loops : Loop::kNever;
      silent_.push_back(std::move(voice));
      return;
    }
    voice.timer = std::make_unique<Timer>(core_->loop, std::max(length_ms_, 1), loops);
    Timer* t = voice.timer.get();
    t->complete.on(t, [this, t] {
      auto it = std::find_if(silent_.begin(), silent_.end(), [t](auto& v) { return v.timer.get() == t; });
      if (it == silent_.end()) return;
      // The timer's own handler: hand it to the next turn to be destroyed.
      std::shared_ptr<Timer> done(std::move(it->timer));
      const int n = it->completions;
      silent_.erase(it);
      core_->loop.defer([done] {});
      std::weak_ptr<char> alive = life_;
      const auto stops = stops_;
      for (int i = 0; i < n; ++i) {
        complete.emit();
        // A handler may have stopped or destroyed the sound: no completion follows.
        if (alive.expired() || stops_ != stops) return;
      }
    });
    silent_.push_back(std::move(voice));
    t->start();
  }

  // Drops the oldest silent voice and returns the completions the new voice
  // takes over from it. A new endless voice never ends, so it takes none: it
  // replaces the oldest endless voice, or else the oldest voice's completions
  // go to the newest voice that will end.
  int replace_a_silent_voice(bool new_voice_ends) {
    auto victim = silent_.begin();
    if (!new_voice_ends) {
      auto endless = std::find_if(silent_.begin(), silent_.end(), [](auto& v) { return v.endless; });
      if (endless != silent_.end()) victim = endless;
    }
    const int owed = victim->completions;
    // A voice whose timer is firing has left silent_ already, so none is dropped mid-tick.
    silent_.erase(victim);
    if (new_voice_ends || owed == 0) return owed;
    for (auto it = silent_.rbegin(); it != silent_.rend(); ++it) {
      if (it->timer && !it->endless) {
        it->completions += owed;
        return 0;
      }
    }
    // No other voice has a completion to emit (every other one is endless or
    // was played with nothing listening): nobody is waiting for these.
    return 0;
  }

  std::shared_ptr<MixerSoundBank::Core> core_;
  std::string name_;
  MixerSoundBank::Core::Decoded* sound_;  // null: not packaged
  int length_ms_;
  std::vector<int> channels_;
  std::vector<SilentVoice> silent_;
  std::uint64_t stops_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

void on_channel_finished(int channel) {
  // SDL's audio thread (or the loop's, inside Mix_HaltChannel): only post.
  CallbackTarget& t = callback_target();
  std::lock_guard lock(t.mutex);
  if (!t.io || channel < 0 || channel >= t.channels) return;
  std::uint64_t serial = t.serials[channel].load();
  boost::asio::post(*t.io, [core = t.core, channel, serial] {
    if (auto c = core.lock()) c->finished(channel, serial);
  });
}

}  // namespace

MixerSoundBank::Core::Core(Loop& loop, const Options& options)
    : loop(loop),
      dir(sounds_dir(options.dir)),
      audible(!options.silent),
      close_after_ms(std::max<Ms>(options.close_after_ms, 1)),
      idle_close(loop, close_after_ms, 1) {
  for (auto& n : read_sound_list(dir)) listed.insert(n);
  if (listed.empty()) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no sound list in %s", dir.string().c_str());
  const int channels = std::max(options.channels, 1);
  slots.resize(channels);
  serials = std::make_unique<std::atomic<std::uint64_t>[]>(channels);
  idle_close.complete.on(this, [this] {
    if (std::none_of(slots.begin(), slots.end(), [](auto& s) { return s.owner != nullptr; })) close_device();
  });
}

MixerSoundBank::Core::~Core() { close_device(); }

bool MixerSoundBank::Core::open_device() {
  if (device_open) return true;
  if (!audible) return false;
  CallbackTarget& t = callback_target();
  {
    std::lock_guard lock(t.mutex);
    if (t.io) {
      // Another bank holds the one mixer of the process.
      audible = false;
      return false;
    }
  }
  // SDL's audio subsystem lives only while the device is open: its threads
  // (the mixing thread, a driver's device watch) would wake the process
  // however silent it is.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_LogInfo(SDL_LOG_CATEGORY_AUDIO, "no audio (%s): sounds are silent", SDL_GetError());
    audible = false;
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_LogInfo(SDL_LOG_CATEGORY_AUDIO, "no audio device (%s): sounds are silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audible = false;
    return false;
  }
  Mix_AllocateChannels(static_cast<int>(slots.size()));
  {
    std::lock_guard lock(t.mutex);
    t.core = weak_from_this();
    t.io = &loop.io();
    t.serials = serials.get();
    t.channels = static_cast<int>(slots.size());
  }
  Mix_ChannelFinished(on_channel_finished);
  // The mixer keeps its device's id to itself; it is the one device this
  // process has open.
  device_id = 0;
  for (SDL_AudioDeviceID id = 1; id <= 16 && !device_id; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device_id = id;
  }
  device_open = true;
  return true;
}

void MixerSoundBank::Core::close_device() {
  idle_close.stop();
  if (!device_open) return;
  // Closing waits for the device's thread to end, so it must be let run.
  release_device();
  {
    CallbackTarget& t = callback_target();
    std::lock_guard lock(t.mutex);
    t.io = nullptr;
    t.serials = nullptr;
    t.channels = 0;
    t.core.reset();
  }
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& slot : slots) slot = {};
  for (auto& [name, d] : decoded) {
    if (d.chunk) Mix_FreeChunk(d.chunk);
    d.chunk = nullptr;
    d.tried = false;
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_open = false;
  device_id = 0;
}

void MixerSoundBank::Core::note_silence() {
  if (!device_open) return;
  if (std::any_of(slots.begin(), slots.end(), [](auto& s) { return s.owner != nullptr; })) return;
  // Nothing left to mix: the device's thread would otherwise wake for every
  // buffer of silence (dozens a second) until the device closes. The last
  // voice's last samples are mixed already: the thread hands them to the
  // device before it next asks for the lock, so nothing is cut short.
  hold_device();
  // A fresh countdown from the last voice's end.
  idle_close.reset();
  idle_close.start();
}

void MixerSoundBank::Core::hold_device() {
  if (device_held || !device_id) return;
  // Waits at most for the mixing of one buffer in progress.
  SDL_LockAudioDevice(device_id);
  device_held = true;
}

void MixerSoundBank::Core::release_device() {
  if (!device_held) return;
  device_held = false;
  SDL_UnlockAudioDevice(device_id);
}

void MixerSoundBank::Core::release(Decoded& d) {
  if (--d.users > 0 || !d.chunk) return;
  // stop() has halted this instance's channels; no other instance plays it.
  Mix_FreeChunk(d.chunk);
  d.chunk = nullptr;
  d.tried = false;
}

MixerSoundBank::Core::Decoded* MixerSoundBank::Core::find(const std::string& name) {
  if (auto it = decoded.find(name); it != decoded.end()) return &it->second;
  if (!listed.count(name)) return nullptr;
  Decoded d;
  d.file = sound_file(dir, name);
  d.length_ms = std::max(ogg_vorbis_length_ms(d.file), 0);
  return &decoded.emplace(name, std::move(d)).first->second;
}

Mix_Chunk* MixerSoundBank::Core::samples(Decoded& d) {
  if (!d.tried && device_open) {
    d.tried = true;
    d.chunk = Mix_LoadWAV(d.file.string().c_str());
    if (!d.chunk) {
      SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "sound '%s' does not decode: %s", d.file.string().c_str(), Mix_GetError());
    }
  }
  return d.chunk;
}

int MixerSoundBank::Core::decoded_count() const {
  return static_cast<int>(std::count_if(decoded.begin(), decoded.end(), [](auto& kv) { return kv.second.chunk != nullptr; }));
}

int MixerSoundBank::Core::free_channel() const {
  for (std::size_t c = 0; c < slots.size(); ++c) {
    if (!slots[c].owner) return static_cast<int>(c);
  }
  return -1;
}

bool MixerSoundBank::Core::start_voice(MixerSound* owner, Mix_Chunk* chunk, int loops, int* channel_out) {
  int c = free_channel();
  if (c < 0) return false;
  // The serial is in place before the channel starts, so the finish report of
  // this voice, however soon it comes, carries it.
  idle_close.stop();
  std::uint64_t serial = ++next_serial;
  serials[c].store(serial);
  slots[c] = {owner, serial};
  // The device's lock is this thread's own (it nests), so the voice is set up
  // while the device's thread still sleeps, and the first buffer it mixes
  // once let go carries the voice's start.
  if (Mix_PlayChannel(c, chunk, loops == 0 ? -1 : loops - 1) != c) {
    slots[c] = {};
    return false;
  }
  release_device();
  *channel_out = c;
  return true;
}

void MixerSoundBank::Core::halt(int channel) {
  // Free in the books first: the report the halt posts then matches no voice.
  slots[channel] = {};
  Mix_HaltChannel(channel);
  note_silence();
}

void MixerSoundBank::Core::finished(int channel, std::uint64_t serial) {
  if (channel < 0 || channel >= static_cast<int>(slots.size())) return;
  Slot s = slots[channel];
  if (!s.owner || s.serial != serial) return;
  slots[channel] = {};
  note_silence();
  s.owner->channel_done(channel);
}

MixerSoundBank::MixerSoundBank(Loop& loop, Options options)
    : core_(std::make_shared<Core>(loop, options)) {}

MixerSoundBank::~MixerSoundBank() = default;

std::unique_ptr<Sound> MixerSoundBank::make(std::string_view name) {
  std::string n(name);
  Core::Decoded* d = core_->find(n);
  if (!d) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "no packaged sound '%s'", n.c_str());
  return std::make_unique<MixerSound>(core_, n, d);
}

void MixerSoundBank::stop_all() {
  auto sounds = core_->sounds;
  for (MixerSound* s : sounds) s->stop();
}

bool MixerSoundBank::audible() const { return core_->audible; }

bool MixerSoundBank::device_open() const { return core_->device_open; }

int MixerSoundBank::busy_channels() const {
  return static_cast<int>(std::count_if(core_->slots.begin(), core_->slots.end(),
                                        [](auto& s) { return s.owner != nullptr; }));
}

int MixerSoundBank::decoded_count() const { return core_->decoded_count(); }

}  // namespace orv
