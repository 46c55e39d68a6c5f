// The packaged sounds are generated files (scripts/make-sounds) that the sound
// bank loads by name. These tests hold the list, the directory and the decoder
// to each other: every sound the games name is listed, every listed file is
// there and nothing else is, and SDL2_mixer decodes each one to a plausible,
// unclipped sound.

#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(ORV_ASSETS_DIR) / "sounds";

struct SoundRow {
  std::string name;
  std::string file;
  std::string role;
};

std::vector<SoundRow> read_list() {
  std::ifstream in(kSoundDir / "sounds.tsv");
  std::vector<SoundRow> rows;
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (header) {
      header = false;
      EXPECT_EQ(line, "name\tfile\trole");
      continue;
    }
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    EXPECT_EQ(cells.size(), 3u) << "malformed line: " << line;
    if (cells.size() == 3) rows.push_back({cells[0], cells[1], cells[2]});
  }
  return rows;
}

bool is_callout(const std::string& name) { return name.rfind("sound_", 0) == 0; }

// Every packaged sound that some game creates by name.
std::set<std::string> sounds_the_games_name() {
  std::set<std::string> names;
  for (int n = 0; n <= 37; ++n) names.insert("sound_" + std::to_string(n));
  for (const char* n : {
           // shared effects of the round games
           "loading_sound", "Button_sound", "bet_sound", "take_sound", "win_sound", "lose_sound",
           "tic_sound", "tripple_wheel", "roul_wheel_start", "roul_wheel_end", "for_wheel_end",
           "exit_sound",
           // live roulette tables
           "click1", "roulettesound", "playplease", "secondsleft", "no_more_sound",
           // andar bahar
           "ab_baground_snd", "ab_button_snd", "ab_card_snd", "ab_chips_snd", "ab_chipsss_snd",
           "ab_clock_snd", "ab_lose_snd", "ab_slot_snd", "ab_win_snd",
           // ten-number wheel
           "sfx_selectchip", "sfx_chipplace", "sfx_removechip", "zbt_pro_timer_btnclick",
           "sfx_place_bets", "sfx_last_chance", "sfx_nomoregames", "sfx_simplerotation",
           "sfx_wheelspin", "sfx_result", "sfx_youwin"}) {
    names.insert(n);
  }
  return names;
}

TEST(SoundAssets, ListDirectoryAndGamesAgree) {
  const auto rows = read_list();
  ASSERT_FALSE(rows.empty());

  std::set<std::string> names;
  std::set<std::string> files;
  for (const auto& r : rows) {
    EXPECT_TRUE(names.insert(r.name).second) << "listed twice: " << r.name;
    EXPECT_EQ(r.file, r.name + ".ogg") << "file not named after its sound";
    EXPECT_FALSE(r.role.empty()) << r.name;
    EXPECT_TRUE(fs::is_regular_file(kSoundDir / r.file)) << "missing file " << r.file;
    files.insert(r.file);
  }
  for (const auto& entry : fs::directory_iterator(kSoundDir)) {
    const std::string f = entry.path().filename().string();
    if (f == "sounds.tsv") continue;
    EXPECT_TRUE(files.count(f)) << "stray file " << f;
  }
  EXPECT_EQ(names, sounds_the_games_name());
}

// Opens the mixer on SDL's silent driver, in the files' own format, so that
// the decoded chunks hold the samples as encoded.
class DecodedSounds : public ::testing::Test {
 protected:
  static constexpr int kRate = 22050;

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
    opened_ = true;
  }

  void TearDown() override {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  struct Chunk {
    explicit Chunk(const fs::path& p) : c(Mix_LoadWAV(p.string().c_str())) {}
    ~Chunk() {
      if (c) Mix_FreeChunk(c);
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    std::vector<int16_t> samples() const {
      std::vector<int16_t> s(c->alen / sizeof(int16_t));
      std::memcpy(s.data(), c->abuf, s.size() * sizeof(int16_t));
      return s;
    }
    Mix_Chunk* c;
  };

  bool opened_ = false;
};

TEST_F(DecodedSounds, EveryFileLoadsWithPlausibleLengthAndLevel) {
  for (const auto& r : read_list()) {
    SCOPED_TRACE(r.name);
    Chunk chunk(kSoundDir / r.file);
    ASSERT_NE(chunk.c, nullptr) << Mix_GetError();
    ASSERT_GT(chunk.c->alen, 0u);
    const auto s = chunk.samples();
    const double seconds = static_cast<double>(s.size()) / kRate;
    if (is_callout(r.name)) {
      EXPECT_GE(seconds, 0.3);
      EXPECT_LE(seconds, 2.5);
    } else {
      EXPECT_GE(seconds, 0.03);
      EXPECT_LE(seconds, 12.0);
    }
    int peak = 0;
    std::size_t at_full_scale = 0;
    for (int16_t v : s) {
      peak = std::max(peak, std::abs(static_cast<int>(v)));
      if (v >= 32767 || v <= -32767) ++at_full_scale;
    }
    EXPECT_EQ(at_full_scale, 0u) << "clipped";
    EXPECT_GT(peak, 32768 / 5) << "too quiet to hear";
  }
}

TEST_F(DecodedSounds, LoopedBackgroundJoinsWithoutAClick) {
  // Andar bahar's background plays looped without end: the jump from its
  // last sample to its first must be no larger than the steps within it.
  Chunk chunk(kSoundDir / "ab_baground_snd.ogg");
  ASSERT_NE(chunk.c, nullptr) << Mix_GetError();
  const auto s = chunk.samples();
  ASSERT_GT(s.size(), static_cast<std::size_t>(kRate));
  std::vector<int> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  const int typical = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), typical);
}

}  // namespace
