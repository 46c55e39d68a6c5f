// The sound bank as the games rely on it: a completion after the sound's
// length (with or without an audio device), none after a stop, lengths that
// agree with the decoder, and the recording double's log.

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/loop/loop.h"
#include "platform/loop/timer.h"
#include "platform/media/mixer_sound_bank.h"
#include "platform/media/sound_files.h"
#include "tests/support/recording_sound_bank.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

TEST(SoundFiles, OggLengthAgreesWithTheDecoder) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  constexpr int kRate = 22050;
  ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  const fs::path dir = sounds_dir();
  const auto names = read_sound_list(dir);
  ASSERT_GT(names.size(), 70u);
  for (const auto& n : names) {
    SCOPED_TRACE(n);
    Mix_Chunk* c = Mix_LoadWAV(sound_file(dir, n).string().c_str());
    ASSERT_NE(c, nullptr);
    const double decoded_ms = c->alen / 2.0 * 1000.0 / kRate;
    EXPECT_NEAR(ogg_vorbis_length_ms(sound_file(dir, n)), decoded_ms, 1.0);
    Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}

TEST(SoundFiles, NotAnOggFileHasNoLength) {
  const fs::path tmp = fs::temp_directory_path() / "orv_not_ogg.ogg";
  {
    std::ofstream(tmp) << "name\tfile\trole\n";
  }
  EXPECT_EQ(ogg_vorbis_length_ms(tmp), -1);
  EXPECT_EQ(ogg_vorbis_length_ms(fs::temp_directory_path() / "orv_missing.ogg"), -1);
  // A truncated real file: the pages stop in the middle.
  const fs::path real = sound_file(sounds_dir(), "win_sound");
  std::ifstream in(real, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(tmp, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  EXPECT_EQ(ogg_vorbis_length_ms(tmp), -1);
  fs::remove(tmp);
}

TEST(SoundFiles, DirectoryFromArgumentThenEnvironmentThenAssets) {
  unsetenv("ORV_SOUNDS_DIR");
  EXPECT_EQ(sounds_dir(), fs::path(ORV_ASSETS_DIR) / "sounds");
  setenv("ORV_SOUNDS_DIR", "/tmp/elsewhere", 1);
  EXPECT_EQ(sounds_dir(), fs::path("/tmp/elsewhere"));
  EXPECT_EQ(sounds_dir("/tmp/given"), fs::path("/tmp/given"));
  unsetenv("ORV_SOUNDS_DIR");
}

// Silent mode on a manual clock: what a game sees when no device is open.
class SilentBank : public ::testing::Test {
 protected:
  ManualClock clock;
  Loop loop{clock};
  MixerSoundBank bank{loop, {.dir = {}, .silent = true, .channels = 32}};
};

TEST_F(SilentBank, CompletesAfterEachLoopOfItsLength) {
  struct Case { int loops; int completes_after_lengths; };
  for (Case c : {Case{1, 1}, Case{3, 3}, Case{-2, 1}}) {
    SCOPED_TRACE(c.loops);
    auto s = bank.make("win_sound");
    const int len = s->length_ms();
    ASSERT_GT(len, 100);
    int completions = 0;
    s->complete.on(this, [&] { ++completions; });
    s->play(c.loops);
    EXPECT_TRUE(s->playing());
    clock.advance(Ms{len} * c.completes_after_lengths - 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(s->playing());
    clock.advance(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(s->playing());
    clock.advance(Ms{len} * 5);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(SilentBank, EndlessNeverCompletesAndStopsSilence) {
  auto loop_snd = bank.make("ab_baground_snd");
  auto once = bank.make("bet_sound");
  auto other = bank.make("take_sound");
  int completions = 0;
  for (Sound* s : {loop_snd.get(), once.get(), other.get()}) s->complete.on(this, [&] { ++completions; });
  loop_snd->play(0);
  once->play();
  once->play();  // a second voice of the same sound
  other->play();
  clock.advance(60'000);
  EXPECT_TRUE(loop_snd->playing());
  EXPECT_EQ(completions, 3);  // two voices of bet_sound, one of take_sound

  once->play();
  other->play();
  once->stop();
  EXPECT_FALSE(once->playing());
  EXPECT_TRUE(other->playing());
  bank.stop_all();
  EXPECT_FALSE(loop_snd->playing());
  EXPECT_FALSE(other->playing());
  clock.advance(60'000);
  EXPECT_EQ(completions, 3);
}

TEST_F(SilentBank, SoundMayGoInsideItsOwnCompletionOrWhilePlaying) {
  auto s = bank.make("bet_sound");
  bool done = false;
  s->complete.on(this, [&] {
    s.reset();
    done = true;
  });
  s->play();
  s->play();
  clock.advance(10'000);
  EXPECT_TRUE(done);
  EXPECT_EQ(s, nullptr);

  auto gone = bank.make("win_sound");
  gone->play(0);
  gone.reset();
  clock.advance(10'000);  // nothing left to fire
}

// A sound played far more often than it lasts (a peer flooding the table):
// a few silent voices, whatever the count of plays, and still one completion
// for each play of a finite count, none before a sound's length has passed
// since the first play and all by a length after the last.
TEST_F(SilentBank, AFloodOfPlaysKeepsAFewVoicesAndEveryCompletion) {
  struct Case { const char* what; int plays; Ms apart; bool stop_after; };
  for (Case c : {Case{"all at one instant", 2000, 0, false}, Case{"one a millisecond", 2000, 1, false},
                 Case{"stopped after the flood", 500, 1, true}}) {
    SCOPED_TRACE(c.what);
    auto s = bank.make("bet_sound");
    const Ms len = s->length_ms();
    ASSERT_GT(len, 10);
    int completions = 0;
    Ms first_completion = -1;
    s->complete.on(this, [&] {
      if (completions++ == 0) first_completion = clock.now();
    });
    const Ms start = clock.now();
    const auto timers_before = loop.timer_count();
    std::size_t most = 0;
    for (int i = 0; i < c.plays; ++i) {
      s->play();
      most = std::max(most, loop.timer_count());
      if (c.apart) clock.advance(c.apart);
    }
    EXPECT_LE(most, timers_before + MixerSoundBank::kMaxSilentVoices);
    const int at_stop = completions;
    if (c.stop_after) s->stop();
    clock.advance(len + 1);
    if (c.stop_after) {
      EXPECT_EQ(completions, at_stop) << "a completion after the stop";
    } else {
      EXPECT_EQ(completions, c.plays);
      EXPECT_GE(first_completion, start + len);
    }
    EXPECT_FALSE(s->playing());
    clock.advance(10 * len);
    EXPECT_LE(loop.timer_count(), timers_before);
  }
}

// Endless voices among finite ones: a new endless voice replaces an endless
// one first, and a finite voice it must drop hands its completion on, so no
// completion of a finite play is lost and none comes from an endless one.
TEST_F(SilentBank, EndlessVoicesInAFloodLoseNoFiniteCompletion) {
  struct Case { const char* what; std::vector<int> loops; int completions; bool playing_after; };
  const Case cases[] = {
      {"endless ones replace each other", {0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, true},
      {"finite ones then endless ones", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 4, true},
      {"finite ones replace an endless one", {0, 1, 1, 1, 1, 1, 1}, 6, false},
      {"counts of several loops", {3, 2, 0, 0, 2, 0, 1, 0}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = bank.make("bet_sound");
    int completions = 0;
    s->complete.on(this, [&] { ++completions; });
    const auto timers_before = loop.timer_count();
    for (int loops : c.loops) {
      s->play(loops);
      EXPECT_LE(loop.timer_count(), timers_before + MixerSoundBank::kMaxSilentVoices);
    }
    clock.advance(60'000);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(s->playing(), c.playing_after);
  }
}

// A voice that nobody waits for (an endless one, one played while nothing is
// wired to `complete`, as a clock's tick is) is only a time: nothing is left
// for the loop to wake for, yet it plays for its length as any other.
TEST_F(SilentBank, AVoiceNobodyWaitsForLeavesTheLoopNothingToWakeFor) {
  struct Case { const char* what; int loops; bool listened; bool loop_has_a_deadline; };
  for (Case c : {Case{"once, nothing wired", 1, false, false}, Case{"three times, nothing wired", 3, false, false},
                 Case{"endless, listened", 0, true, false}, Case{"once, listened", 1, true, true}}) {
    SCOPED_TRACE(c.what);
    auto s = bank.make("tic_sound");
    const Ms len = s->length_ms();
    ASSERT_GT(len, 10);
    int completions = 0;
    if (c.listened) s->complete.on(this, [&] { ++completions; });
    s->play(c.loops);
    EXPECT_EQ(loop.next_deadline() != Loop::kNever, c.loop_has_a_deadline);
    const Ms played = c.loops > 0 ? len * c.loops : 10 * len;
    clock.advance(played - 1);
    EXPECT_TRUE(s->playing());
    clock.advance(1);
    EXPECT_EQ(s->playing(), c.loops == 0);
    EXPECT_EQ(completions, c.listened && c.loops > 0 ? 1 : 0);
    s->stop();
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(loop.next_deadline(), Loop::kNever);
  }
}

TEST_F(SilentBank, UnknownNameIsASilentSoundOfNoLength) {
  auto s = bank.make("no_such_sound");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name(), "no_such_sound");
  EXPECT_EQ(s->length_ms(), 0);
  int completions = 0;
  s->complete.on(this, [&] { ++completions; });
  s->play();
  clock.advance(1);
  EXPECT_EQ(completions, 1);
  // A name that reaches outside the sounds directory is not a packaged sound either.
  EXPECT_EQ(bank.make("../sounds/win_sound")->length_ms(), 0);
}

// The real mixer on SDL's dummy driver: an audio thread that consumes samples
// in real time, as a sound card would, with completions posted to the loop.
class MixerBank : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  // Runs the loop until `done` or `limit_ms` of real time.
  void run_until(Loop& loop, const std::function<bool()>& done, Ms limit_ms) {
    Timer check(loop, 5, 0);
    check.tick.on(this, [&] {
      if (done() || loop.now() > start_ + limit_ms) loop.quit();
    });
    start_ = loop.now();
    check.start();
    loop.run();
  }

  Ms start_ = 0;
};

TEST_F(MixerBank, CompletionArrivesOnTheLoopThreadAfterTheSound) {
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4});
  ASSERT_TRUE(bank.audible());
  auto s = bank.make("bet_sound");
  auto again = bank.make("bet_sound");
  EXPECT_EQ(bank.decoded_count(), 0) << "nothing is decoded before its first play";
  const auto loop_thread = std::this_thread::get_id();
  int completions = 0;
  Ms completed_at = 0;
  s->complete.on(this, [&] {
    EXPECT_EQ(std::this_thread::get_id(), loop_thread);
    ++completions;
    completed_at = loop.now();
  });
  const Ms started = loop.now();
  s->play(2);
  EXPECT_EQ(bank.busy_channels(), 1);
  EXPECT_EQ(bank.decoded_count(), 1);
  run_until(loop, [&] { return completions > 0; }, 5000);
  ASSERT_EQ(completions, 1);
  EXPECT_GE(completed_at - started, 2 * s->length_ms() - 50);
  EXPECT_FALSE(s->playing());
  EXPECT_EQ(bank.busy_channels(), 0);
}

TEST_F(MixerBank, StoppedOrDestroyedVoicesNeverComplete) {
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4});
  ASSERT_TRUE(bank.audible());
  auto a = bank.make("bet_sound");
  auto b = bank.make("take_sound");
  auto c = bank.make("ab_baground_snd");
  int completions = 0;
  for (Sound* s : {a.get(), b.get(), c.get()}) s->complete.on(this, [&] { ++completions; });
  a->play();
  b->play();
  c->play(0);
  a->stop();
  c.reset();  // its voice goes with it
  bank.stop_all();
  EXPECT_EQ(bank.busy_channels(), 0);
  // A stopped channel is free for the next voice at once, and that voice's
  // completion is its own.
  a->play();
  run_until(loop, [] { return false; }, a->length_ms() + b->length_ms() + 300);
  EXPECT_EQ(completions, 1);
}

TEST_F(MixerBank, AllChannelsBusyStillCompletesSilently) {
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 2});
  ASSERT_TRUE(bank.audible());
  auto s = bank.make("bet_sound");
  int completions = 0;
  s->complete.on(this, [&] { ++completions; });
  for (int i = 0; i < 3; ++i) s->play();
  EXPECT_EQ(bank.busy_channels(), 2);
  run_until(loop, [&] { return completions == 3; }, 5000);
  EXPECT_EQ(completions, 3);
}

// The threads of this process: SDL's audio thread is one of them while a
// device is open.
std::size_t thread_count() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator{}));
}

TEST_F(MixerBank, TheDeviceOpensAtTheFirstPlayAndClosesAfterSilence) {
  SteadyClock clock;
  Loop loop(clock);
  const std::size_t threads = thread_count();
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4, .close_after_ms = 300});
  EXPECT_TRUE(bank.audible());
  EXPECT_FALSE(bank.device_open()) << "no device before a sound plays";
  EXPECT_EQ(thread_count(), threads) << "no audio thread before a sound plays";
  auto s = bank.make("bet_sound");
  int completions = 0;
  s->complete.on(this, [&] { ++completions; });
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first play" : "a play after the device closed");
    s->play();
    EXPECT_TRUE(bank.device_open());
    EXPECT_EQ(bank.busy_channels(), 1) << "the voice is on the device, not a silent timer";
    run_until(loop, [&] { return completions == round + 1; }, 5000);
    ASSERT_EQ(completions, round + 1);
    EXPECT_TRUE(bank.device_open()) << "the device waits a while for the next sound";
    const Ms silent_from = loop.now();
    run_until(loop, [&] { return !bank.device_open(); }, 3000);
    EXPECT_FALSE(bank.device_open());
    EXPECT_GE(loop.now() - silent_from, 250);
    EXPECT_EQ(bank.decoded_count(), 0) << "closing frees the decoded sounds";
    EXPECT_EQ(thread_count(), threads) << "SDL's audio threads end with the device";
  }
}

// A thread's sleep-wake cycles so far, by its id.
long voluntary_switches(const std::string& tid) {
  std::ifstream in("/proc/self/task/" + tid + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
  }
  return -1;
}
std::set<std::string> thread_ids() {
  std::set<std::string> out;
  for (const auto& t : fs::directory_iterator("/proc/self/task")) out.insert(t.path().filename().string());
  return out;
}

// A short sound every second (a round's clock): between two of them the device
// stays open but its thread sleeps instead of mixing silence buffer after
// buffer, and it still closes after the silence that follows the last. The
// mixer's reports come in real time; the bank's own countdown runs on the
// manual clock.
TEST_F(MixerBank, BetweenShortSoundsTheDevicesThreadSleeps) {
  ManualClock clock;
  Loop loop(clock);
  const auto before = thread_ids();
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4, .close_after_ms = 3000});
  auto tick = bank.make("tic_sound");
  auto waited = bank.make("bet_sound");
  int completions = 0;
  waited->complete.on(this, [&] { ++completions; });
  auto until_quiet = [&] {
    for (int i = 0; i < 1000 && bank.busy_channels() > 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      loop.turn();
    }
  };
  Ms silent_from = 0;
  for (int second = 0; second < 3; ++second) {
    SCOPED_TRACE(second);
    Sound& s = second == 1 ? *waited : *tick;
    s.play();
    ASSERT_TRUE(bank.device_open());
    until_quiet();
    ASSERT_EQ(bank.busy_channels(), 0);
    std::set<std::string> audio;
    for (const auto& t : thread_ids()) {
      if (!before.count(t)) audio.insert(t);
    }
    ASSERT_FALSE(audio.empty()) << "the device's thread";
    std::vector<long> at_rest;
    for (const auto& t : audio) at_rest.push_back(voluntary_switches(t));
    // Several buffers' time: a running device's thread wakes for each.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    loop.turn();
    std::size_t i = 0;
    for (const auto& t : audio) EXPECT_LE(voluntary_switches(t) - at_rest[i++], 1) << "thread " << t;
    EXPECT_TRUE(bank.device_open()) << "the device waits for the next sound";
    silent_from = clock.now();
    clock.advance(1000);
  }
  EXPECT_EQ(completions, 1) << "a waited-for sound still completes";
  clock.advance(silent_from + 3000 - 1 - clock.now());
  EXPECT_TRUE(bank.device_open());
  clock.advance(1);
  EXPECT_FALSE(bank.device_open()) << "closed after the silence";
  EXPECT_EQ(thread_ids(), before);
}

TEST_F(MixerBank, ASoundingVoiceKeepsTheDeviceOpen) {
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4, .close_after_ms = 100});
  auto endless = bank.make("ab_baground_snd");
  auto once = bank.make("bet_sound");
  endless->play(0);
  once->play();
  // Far past the close delay and the short sound's end.
  run_until(loop, [] { return false; }, once->length_ms() + 600);
  EXPECT_TRUE(bank.device_open());
  EXPECT_TRUE(endless->playing());
  // A stop is silence too.
  endless->stop();
  run_until(loop, [&] { return !bank.device_open(); }, 2000);
  EXPECT_FALSE(bank.device_open());
}

TEST_F(MixerBank, ASoundsSamplesGoWithItsLastInstance) {
  SteadyClock clock;
  Loop loop(clock);
  MixerSoundBank bank(loop, {.dir = {}, .silent = false, .channels = 4});
  auto a = bank.make("bet_sound");
  auto b = bank.make("bet_sound");
  auto other = bank.make("take_sound");
  a->play();
  other->play();
  EXPECT_EQ(bank.decoded_count(), 2);
  a.reset();
  EXPECT_EQ(bank.decoded_count(), 2) << "another instance of it is still there";
  b.reset();
  EXPECT_EQ(bank.decoded_count(), 1);
  EXPECT_TRUE(other->playing());
}

TEST_F(MixerBank, SilentModeNeverOpensADevice) {
  SteadyClock clock;
  Loop loop(clock);
  const std::size_t threads = thread_count();
  MixerSoundBank bank(loop, {.dir = {}, .silent = true, .channels = 4});
  auto s = bank.make("bet_sound");
  int completions = 0;
  s->complete.on(this, [&] { ++completions; });
  s->play();
  EXPECT_FALSE(bank.device_open());
  EXPECT_EQ(thread_count(), threads);
  run_until(loop, [&] { return completions == 1; }, 5000);
  EXPECT_EQ(completions, 1) << "a silent voice still completes after its length";
}

TEST(RecordingBank, LogsInOrderAndCompletesAfterTheLength) {
  ManualClock clock;
  Loop loop(clock);
  RecordingSoundBank bank(loop);
  auto win = bank.make("win_sound");
  auto bg = bank.make("ab_baground_snd");
  auto typo = bank.make("win_sond");
  EXPECT_EQ(bank.unknown(), std::set<std::string>{"win_sond"});
  EXPECT_EQ(win->length_ms(), ogg_vorbis_length_ms(sound_file(sounds_dir(), "win_sound")));

  bank.set_length("ab_baground_snd", 100);
  win->play();
  bg->play(0);
  clock.advance(win->length_ms());
  bg->stop();
  bg->play(2);
  clock.advance(150);
  bank.stop_all();
  clock.advance(1000);
  EXPECT_EQ(bank.lines(), (std::vector<std::string>{
                              "play win_sound", "play ab_baground_snd loops=0", "complete win_sound",
                              "stop ab_baground_snd", "play ab_baground_snd loops=2", "stop_all"}));
  EXPECT_EQ(bank.log()[2].at, win->length_ms());
  EXPECT_EQ(bank.plays("ab_baground_snd"), 2);
  EXPECT_FALSE(bank.playing("ab_baground_snd"));
}

}  // namespace
}  // namespace orv
